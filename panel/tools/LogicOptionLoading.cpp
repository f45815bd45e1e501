/*
 * Answers OnLoading by building the loading pop-up from its description, provided none is held,
 * the data file does not exist and no ZQInstructionWnd window is found. The built window's
 * reference passes to a LoadingWndSlot, which keeps it until it is replaced or the slot is
 * destroyed.
 */
#include "tools/LogicOptionLoading.h"

#include <windows.h>

#include "Paths.h"
#include "builder/XmlBuilder.h"
#include "singletons/Singletons.h"
#include "tools/LogicOption.h"
#include "window/XWindow.h"
#include "wndmgr/IWndMgr.h"

namespace {

std::wstring& DataFileOverride() {
    static std::wstring path;
    return path;
}

bool FileExists(const std::wstring& path) {
    return !path.empty() && GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

LoadingWndSlot::~LoadingWndSlot() {
    Take(nullptr);
}

void LoadingWndSlot::Take(CXWindow* window) {
    // The slot changes before the old window is released, so code run by that release already sees
    // the new value.
    CXWindow* old = m_window;
    m_window = window;
    if (old) old->Release();
}

std::wstring GetLoadingDataFilePath() {
    // An empty override counts as none, so setting an empty path brings the default back.
    if (!DataFileOverride().empty()) return DataFileOverride();
    return GetAppDataFilePath(L"Quenlow\\DUZavuAppMgr.dat");
}

void SetLoadingDataFileOverride(const std::wstring& path) {
    DataFileOverride() = path;
}

void CLogicOption::OnLoading(int) {
    ShowLoadingWnd();
}

void CLogicOption::ShowLoadingWnd() {
    // Once per panel, before the app list was ever saved, and never over a
    // guide.
    if (m_loadingWnd.Get()) return;
    if (FileExists(GetLoadingDataFilePath())) return;
    if (FindWindowW(L"ZQInstructionWnd", nullptr)) return;

    IInnerWnd* panel = GetWndMgr()->FindWnd(L"ZQOrvaneWnd");
    HWND owner = panel ? panel->GetHWnd() : nullptr;
    CXElement* element = nullptr;
    LoadElementFromFile(L"\\Loading\\LoadingWnd.xml", "LoadingWnd", &element, L"");
    if (!element) return;
    CXWindow* window = QueryElement<CXWindow>(element);
    element->Release();
    if (!window) return;
    // Stored before Create, so an OnLoading that arrives during creation stops at the first check.
    m_loadingWnd.Take(window);
    // The window centres and shows itself, and goes after five seconds.
    const RECT rect = window->GetCreateRect();
    window->Create(owner, &rect, nullptr, WS_POPUP,
                   WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED);
}
