/*
 * Turns the taskbar's orientation, icon size and Windows version into a mode from 1 to 6, and the
 * mode into the image paths from which a button item is built. Mode 0 means no pictures: the image
 * lookup refuses it, so creating an item for it gives null.
 */
#include "taskbar/TaskBarBtnLayout.h"

namespace {
const wchar_t kShadow[] = L"\\TaskBarBtn\\TaskBarBtnShadow.png";
const wchar_t kShadowXsml[] = L"\\TaskBarBtn\\TaskBarBtnShadow_Xsml.png";
const wchar_t kShadowYsml[] = L"\\TaskBarBtn\\TaskBarBtnShadow_Ysml.png";
const wchar_t kDot[] = L"\\TaskBarBtn\\TipsDot.png";

// Mode n reads row n - 1, so the row order must follow the mode numbers: odd modes are horizontal,
// even ones vertical.
const TaskBarBtnImages kModes[6] = {
    {kStripSideBySide, L"\\TaskBarBtn\\TaskBarBtn_X.png", kShadow, kDot},
    {kStripStacked, L"\\TaskBarBtn\\TaskBarBtn_Y.png", kShadow, kDot},
    {kStripSideBySide, L"\\TaskBarBtn\\TaskBarBtn_Xsml.png", kShadowXsml, kDot},
    {kStripStacked, L"\\TaskBarBtn\\TaskBarBtn_Ysml.png", kShadowYsml, kDot},
    {kStripSideBySide, L"\\TaskBarBtn\\TaskBarBtnXp.png", kShadowXsml, kDot},
    {kStripSideBySide, L"\\TaskBarBtn\\TaskBarBtnXp.png", kShadowXsml, kDot},
};
}  // namespace

int GetTaskBarBtnLayoutMode(int itemId, int edgeClass, bool smallIcons, bool windowsXp) {
    if (itemId != 1) return 0;
    const bool vertical = edgeClass == kEdgeClassVertical;
    if (!vertical && edgeClass != kEdgeClassHorizontal) return 0;
    // Tested before the icon size: a vertical taskbar with small icons on Windows XP gives 6, not
    // 4.
    if (windowsXp) return vertical ? 6 : 5;
    if (smallIcons) return vertical ? 4 : 3;
    return vertical ? 2 : 1;
}

bool GetTaskBarBtnImages(int mode, TaskBarBtnImages* images) {
    if (mode < 1 || mode > 6 || !images) return false;
    *images = kModes[mode - 1];
    return true;
}

CTaskBarBtnItem* CreateTaskBarBtnItem(int mode) {
    TaskBarBtnImages images;
    if (!GetTaskBarBtnImages(mode, &images)) return nullptr;
    CTaskBarBtnItem* item = new CTaskBarBtnItem;
    item->AddRef();
    // Must come before the images, since this call makes the button and shadow layer that they are
    // set on.
    item->SetParent(nullptr);
    BuildTaskBarBtnItemImages(item, images.layout, images.strip, images.shadow, images.dot);
    return item;
}
