/*
 * Draws one shortcut tile and turns mouse messages into its hover and check state. InitSkin loads
 * the frames and SetIcon supplies name and picture, and both read the package name, so that must
 * be set before them. The state changes only set a flag and invalidate; Paint later chooses the
 * layers from the flags. Clicks go through ToggleCheck, which tells observers, while SetChecked
 * changes the tile silently for a caller that sets many at once.
 */
#include "import/ImportIconItem.h"

#include "draw/ZenpaImage.h"
#include "import/IconAlphaRepair.h"
#include "text/XText.h"
#include "window/XWindow.h"

namespace {

const wchar_t kHoverImage[] = L"\\ImportIcon\\Item_Hover.png";
const wchar_t kCheckImage[] = L"\\ImportIcon\\Item_Check.png";
const wchar_t kDefaultIcon[] = L"\\UnitedBkg\\icon_default48.png";

template <class T>
void ReleaseDrawable(T*& drawable) {
    // The member is cleared before the release, so nothing that runs during it can reach the old
    // object through the tile.
    T* old = drawable;
    drawable = nullptr;
    if (old) old->Release();
}

// The drawable at its own size with its top left corner at (x, y).
void DrawAt(CXDraw* drawable, HDC hdc, int x, int y) {
    if (!drawable) return;
    int w = 0, h = 0;
    drawable->GetSize(&w, &h);
    drawable->Draw(hdc, x, y, x + w, y + h);
}

}  // namespace

CImportIconItem::~CImportIconItem() {
    ReleaseDrawable(m_icon);
    ReleaseDrawable(m_hoverImage);
    ReleaseDrawable(m_checkImage);
    ReleaseDrawable(m_name);
}

// Each image is made only while its pointer is null, so a repeated call loads nothing twice.
void CImportIconItem::InitSkin() {
    if (!m_hoverImage) {
        m_hoverImage = new CZenpaImage;
        m_hoverImage->AddRef();
        m_hoverImage->SetPackageName(m_packageName.c_str());
        m_hoverImage->LoadFile(kHoverImage);
    }
    if (!m_checkImage) {
        m_checkImage = new CZenpaImage;
        m_checkImage->AddRef();
        m_checkImage->SetPackageName(m_packageName.c_str());
        m_checkImage->LoadFile(kCheckImage);
        // The check mark keeps its own size instead of being stretched.
        m_checkImage->SetDrawType(CZenpaImage::kUnscaled);
    }
    SetNCHittest(HTCLIENT);
    SetName(L"ImportIconItem");
    SetEnableDrag(FALSE);
}

// May be called again: each new drawable is fully set up before it replaces the old one, which is
// then released.
void CImportIconItem::SetIcon(const std::wstring& name, HICON icon) {
    CXText* text = new CXText;
    text->AddRef();
    text->SetFormat(kNameFormat);
    text->SetColor(RGB(255, 255, 255));
    // GDI text would leave holes in the window's alpha.
    text->SetSupportAlpha(true);
    text->SetText(name.c_str());
    ReleaseDrawable(m_name);
    m_name = text;
    SetToolTip(name);

    CZenpaImage* image = new CZenpaImage;
    image->AddRef();
    image->SetPackageName(m_packageName.c_str());
    image->SetDrawType(CZenpaImage::kUnscaled);
    // A null icon is a normal case for a shortcut whose icon could not be found.
    if (icon)
        image->SetIcon(icon);
    else
        image->LoadFile(kDefaultIcon);
    ReleaseDrawable(m_icon);
    m_icon = image;
    Invalidate();
}

void CImportIconItem::ToggleCheck() {
    m_checked = m_checked ? 0 : 1;
    Invalidate();
    // Fired after the flag has changed, so an observer that asks IsChecked gets the new value.
    FireEvent(kCheckChangedEvent, 0);
}

void CImportIconItem::SetChecked(int checked) {
    // Reduced to 0 or 1 so that the comparison works: 5 on a checked tile counts as no change.
    checked = checked ? 1 : 0;
    if (checked == m_checked) return;
    m_checked = checked;
    Invalidate();
}

int CImportIconItem::OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam,
                               BOOL* handled) {
    BOOL ignored = FALSE;
    // Callers may pass null; the local flag lets the code below and the base class write without
    // testing.
    if (!handled) handled = &ignored;
    // Only messages of the tile itself, or without a sender, change its state. Those of other
    // frames go straight to the base class.
    if (sender == this || !sender) {
        switch (msg) {
            case XWM_MOUSEENTER:
                *handled = TRUE;
                m_hover = 1;
                Invalidate();
                break;
            case XWM_MOUSELEAVE: {
                *handled = TRUE;
                POINT cursor = {0, 0};
                ::GetCursorPos(&cursor);
                const RECT screen = GetScreenRect();
                // A leave message can come while the cursor is still over the tile. The hover then
                // stays, which keeps the frame from flickering.
                if (!::PtInRect(&screen, cursor)) m_hover = 0;
                Invalidate();
                break;
            }
            case XWM_CLICK:
                *handled = TRUE;
                ToggleCheck();
                break;
            default:
                break;
        }
    }
    // The base class sees every message, including those marked as handled above.
    return CDragItem::OnMessage(sender, msg, wParam, lParam, handled);
}

RECT CImportIconItem::IconRect(int left, int top, int right) const {
    int w = 0, h = 0;
    if (m_icon) m_icon->GetSize(&w, &h);
    // The icon is centred across the tile: with left 0, right 90 and a 48-pixel icon, x is 21 and
    // the icon spans 21 to 69, from 14 to 62 below the top. Without an icon the rectangle is
    // empty.
    const int x = left + (right - left - w) / 2, y = top + kIconTop;
    return RECT{x, y, x + w, y + h};
}

HRESULT CImportIconItem::Paint(HDC hdc, int left, int top, int right, int bottom) {
    if (IsSuppressDraw()) return S_OK;
    CDragItem::Paint(hdc, left, top, right, bottom);
    // Hover and check go under the icon and the name, so the order of these calls is the stacking
    // order.
    if (m_hover) DrawAt(m_hoverImage, hdc, left, top);
    if (m_checked) DrawAt(m_checkImage, hdc, left, top);
    const RECT icon = IconRect(left, top, right);
    // Made after the background and frames are drawn, so their alpha is the state to return to,
    // and before the icon, whose drawing it checks.
    CIconAlphaGuard guard(hdc, icon);
    if (m_icon) m_icon->Draw(hdc, icon.left, icon.top, icon.right, icon.bottom);
    if (m_name)
        m_name->Draw(hdc, left + kNameInset, top + kNameTop, right - kNameInset, bottom + 2);
    // Must follow the icon's drawing. It touches only the icon's rectangle, so the name depends on
    // its own alpha support instead.
    guard.Repair();
    return S_OK;
}
