/*
 * Reads the taskbar's edge and icon size and turns them into the orientation class and the
 * button's layout mode. The last non-zero edge is shared by the whole process, so the layout stays
 * put while the strategy reports 0. Placing the button ignores that memory and hides it when the
 * current edge is 0.
 */
#include "taskbar/TaskbarState.h"

#include <shlwapi.h>

#include "OSVersion.h"
#include "placement/LauncherStrategy.h"
#include "system/FullScreen.h"
#include "taskbar/TaskBarBtnLayout.h"

namespace {
int g_rememberedEdge = 0;
}

BOOL IsTaskbarSmallIcons() {
    DWORD value = 0, size = sizeof(value), type = 0;
    if (SHGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced",
                    L"TaskbarSmallIcons", &type, &value, &size) != ERROR_SUCCESS)
        return FALSE;
    // The type is checked as well, because a value of another type could also fit the four-byte
    // buffer.
    return type == REG_DWORD && value == 1;
}

int GetTaskbarEdgeClassOf(int edge) {
    switch (edge) {
    case 1:
    case 3: return kEdgeClassVertical;
    case 2:
    case 4: return kEdgeClassHorizontal;
    default: return kEdgeClassNone;
    }
}

int GetTaskbarEdgeClass(ILauncherStrategy* strategy) {
    const int edge = strategy ? static_cast<int>(strategy->GetTaskBarPos()) : 0;
    if (edge != 0) g_rememberedEdge = edge;
    // After an edge of 3, a later 0 still gives vertical; before any edge was seen, 0 gives none.
    return GetTaskbarEdgeClassOf(edge != 0 ? edge : g_rememberedEdge);
}

void ResetRememberedTaskbarEdge() { g_rememberedEdge = 0; }

int GetTaskBarBtnLayoutMode(ILauncherStrategy* strategy, int itemId) {
    return GetTaskBarBtnLayoutMode(itemId, GetTaskbarEdgeClass(strategy), IsTaskbarSmallIcons() != FALSE,
                                   GetOSVersionCode() == kOSWinXP);
}

int PlaceButton(ILauncherStrategy* strategy, int reason) {
    if (!strategy) return 0;
    if (strategy->GetTaskBarPos() != 0 && !IsFullScreenAppActive())
        return strategy->AdjustTaskBar(reason);
    strategy->Hide();
    return 0;
}
