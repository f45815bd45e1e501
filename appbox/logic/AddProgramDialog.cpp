/*
 * Fills an OPENFILENAMEW for a single file, runs it through the openFileName service and returns
 * the path buffer as a string.
 */
#include "logic/AddProgramDialog.h"

#include <commdlg.h>

#include "logic/LogicServices.h"

namespace {

// Description and pattern, each ended by a null, and a final null.
const wchar_t kFilter[] = L"文件类型(*.*)\0*.*\0";

}  // namespace

UINT_PTR CALLBACK AddProgramDialogHook(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

std::wstring AskForProgramFile(HWND owner) {
    // The dialog reads this buffer as its initial file name, so it must start empty rather than
    // uninitialised.
    wchar_t path[MAX_PATH] = L"";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = kAddProgramDialogFlags;
    dialog.lpfnHook = &AddProgramDialogHook;
    if (!GetAppLogicServices().openFileName(&dialog)) return std::wstring();
    path[MAX_PATH - 1] = L'\0';
    return path;
}
