// Which pictures the taskbar button's item shows: one layout mode per
// taskbar orientation, icon size and Windows XP.
#pragma once
#include "taskbar/TaskBarBtnItem.h"

// Edge classes of the taskbar: 0 unknown, 1 vertical (left, right),
// 2 horizontal (top, bottom).
enum TaskbarEdgeClass { kEdgeClassNone = 0, kEdgeClassVertical = 1, kEdgeClassHorizontal = 2 };

// 1-6 as in the table of layout modes; 0 for any item but 1 and for an
// unknown edge class.
int GetTaskBarBtnLayoutMode(int itemId, int edgeClass, bool smallIcons, bool windowsXp);

struct TaskBarBtnImages {
    StripLayout layout;
    const wchar_t* strip;
    const wchar_t* shadow;
    const wchar_t* dot;
};
// The images of a mode 1-6; false for any other mode.
bool GetTaskBarBtnImages(int mode, TaskBarBtnImages* images);

// A new item (one reference for the caller) with the mode's images, or null
// for a mode outside 1-6.
CTaskBarBtnItem* CreateTaskBarBtnItem(int mode);
