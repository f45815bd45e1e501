/*
 * Offers to delete a program's desktop shortcut and stores the user's answer. ShouldShow decides
 * whether the notice may appear and, on success, leaves the shortcut and program paths in members
 * that OnRemove relies on. At creation the parts are bound and filled, the time is written and the
 * window is placed. A button or the timeout then stores a state that depends on the tick box;
 * buttons hide the window first and close it by timer, the timeout closes it directly.
 */
#include "instnotice/InstCompleteWnd.h"

#include <shlwapi.h>

#include "Shortcut.h"
#include "contracts/AppManager.h"
#include "controls/XCheckBox.h"
#include "desktop/DesktopShortcuts.h"
#include "draw/ZenpaImage.h"
#include "instnotice/InstNoticeRules.h"
#include "logic/LogicServices.h"
#include "options/Options.h"
#include "options/OrvaneConfig.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

const wchar_t kDefaultIcon[] = L"\\UnitedBkg\\icon_default48.png";

// Null when the root, the name or the requested type is missing. The lookup's reference ends here;
// the returned part has its own, which ReleaseParts gives back.
template <class T>
T* FindPart(CXFrame* root, const wchar_t* name) {
    if (!root) return nullptr;
    CXElement* found = nullptr;
    if (root->FindByName(name, &found) != S_OK || !found) return nullptr;
    T* part = QueryElement<T>(found);
    found->Release();
    return part;
}

template <class T>
void ReleasePart(T*& part) {
    // The member is cleared before the release, so code that runs during it finds null and not a
    // dying part.
    T* old = part;
    part = nullptr;
    if (old) old->Release();
}

IAppManager* Manager() {
    return GetAppLogicServices().appManager ? GetAppLogicServices().appManager() : nullptr;
}

// The item of the id with a reference for the caller, or null.
IAppItem* ItemOf(int id) {
    IAppManager* manager = Manager();
    IAppItem* item = nullptr;
    if (!manager || !manager->GetItem(static_cast<DWORD>(id), &item)) return nullptr;
    return item;
}

struct TopLevelSearch {
    bool visiblePanel = false;
    bool notice = false;
};

// Top-level windows of every process, as FindWindow sees them: a visible
// panel or any notice keeps this one away.
BOOL CALLBACK LookAtTopLevel(HWND hwnd, LPARAM lParam) {
    auto* search = reinterpret_cast<TopLevelSearch*>(lParam);
    // Room for 31 characters: a longer class name is cut and still cannot match the two shorter
    // names below. A failed read skips this window and the enumeration goes on.
    wchar_t name[32] = {};
    if (!::GetClassNameW(hwnd, name, 32)) return TRUE;
    if (lstrcmpiW(name, L"ZQTimerWnd") == 0) search->notice = true;
    if (lstrcmpiW(name, L"ZQOrvaneWnd") == 0 && ::IsWindowVisible(hwnd))
        search->visiblePanel = true;
    return TRUE;
}

// Compares the text only, ignoring case, so a short and a long spelling of one file differ. An
// empty first path matches nothing.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return !a.empty() && lstrcmpiW(a.c_str(), b.c_str()) == 0;
}

}  // namespace

CInstCompleteWnd::CInstCompleteWnd() : m_observer(this, &CInstCompleteWnd::OnElementEvent) {
    SetModalResult(2);
}

CInstCompleteWnd::~CInstCompleteWnd() {
    ReleaseParts();
}

void CInstCompleteWnd::ReleaseParts() {
    // Comes before the releases, which clear the pointers. A button that outlives the window would
    // otherwise still call into it.
    for (CXFrame* button : {m_btnReserve, m_btnRemove, m_btnClose})
        if (button) button->RemoveEventObserver(0, &m_observer);
    ReleasePart(m_btnReserve);
    ReleasePart(m_btnRemove);
    ReleasePart(m_btnClose);
    ReleasePart(m_checkNoRemind);
    ReleasePart(m_appName);
    ReleasePart(m_appIcon);
}

bool CInstCompleteWnd::ShouldShow() {
    // Each test can refuse on its own; the stored settings are asked first and the search of the
    // desktop folders comes last.
    if (GetInstallComplete() != kRemind) return false;
    if (ReadOrvaneConfigInt(L"OrvaneSet", L"InstallCompleteSwitch", 0) == 0) return false;
    TopLevelSearch search;
    ::EnumWindows(&LookAtTopLevel, reinterpret_cast<LPARAM>(&search));
    if (search.visiblePanel || search.notice) return false;
    if (GetInstNoticeServices().fullScreenAppActive()) return false;
    if (!IsInstallCompleteDue()) return false;
    const DesktopFolders desktops = GetDesktopFolders();
    // A hit on the common desktop ends the search, so the user's desktop is read only when the
    // common one has no match.
    return FindDesktopShortcut(desktops.common) || FindDesktopShortcut(desktops.user);
}

bool CInstCompleteWnd::FindDesktopShortcut(const std::wstring& folder) {
    IAppItem* item = ItemOf(m_appId);
    if (!item) return false;
    // Copied before the item is released, because the returned pointer may not outlive it.
    const std::wstring programPath = item->GetPath() ? item->GetPath() : L"";
    item->Release();
    if (programPath.empty() || folder.empty()) return false;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*.lnk").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    bool found = false;
    // Stops at the first link whose target equals the program path and passes over links that do
    // not resolve. Only a match writes the two members.
    do {
        const std::wstring path = folder + L"\\" + data.cFileName;
        std::wstring target, arguments;
        if (ResolveShortcut(path.c_str(), target, arguments) && SamePath(target, programPath)) {
            m_shortcutPath = path;
            m_itemPath = programPath;
            found = true;
        }
    } while (!found && ::FindNextFileW(find, &data));
    ::FindClose(find);
    return found;
}

void CInstCompleteWnd::OnTimeout() {
    // Stores the same state as OnKeep, but closes without the hide timer.
    SetInstallComplete(IsNoRemindTicked() ? kKept : kRemind);
    CloseNotice();
}

bool CInstCompleteWnd::IsNoRemindTicked() const {
    // A skin without the tick box counts as unticked, so the reminder stays on.
    return m_checkNoRemind && m_checkNoRemind->GetCheck();
}

void CInstCompleteWnd::BindParts() {
    ReleaseParts();
    IAppItem* item = ItemOf(m_appId);
    // Without an item nothing is bound: the part pointers stay null after ReleaseParts and no
    // button is observed.
    if (!item) return;
    BOOL isBitmap = FALSE;
    HANDLE icon = item->GetIcon(&isBitmap, 48);
    const std::wstring name = item->GetName() ? item->GetName() : L"";
    item->Release();

    CXFrame* root = GetRootFrame();
    m_btnClose = FindPart<CXFrame>(root, L"BtnClose");
    m_btnRemove = FindPart<CXFrame>(root, L"BtnRemove");
    m_btnReserve = FindPart<CXFrame>(root, L"BtnReserve");
    for (CXFrame* button : {m_btnReserve, m_btnRemove, m_btnClose})
        if (button) button->AddEventObserver(0, &m_observer);
    m_checkNoRemind = FindPart<CXCheckBox>(root, L"CheckNoRemind");

    m_appIcon = FindPart<CXFrame>(root, L"AppIcon");
    if (m_appIcon) {
        CZenpaImage* image = new CZenpaImage;
        image->AddRef();
        image->SetPackageName(m_appIcon->GetPackageName().c_str());
        // isBitmap tells which kind of handle GetIcon returned, and the cast must follow it. No
        // handle means the default picture.
        if (!icon)
            image->LoadFile(kDefaultIcon);
        else if (isBitmap)
            image->ShareBitmap(static_cast<HBITMAP>(icon));  // the component's
        else
            image->SetIcon(static_cast<HICON>(icon));
        m_appIcon->SetBackground(image);
        image->Release();
    }
    m_appName = FindPart<CXStatic>(root, L"AppName");
    if (m_appName) {
        if (CXText* text = m_appName->GetTextDrawable()) text->SetFormat(kNameFormat);
        m_appName->SetText(name);
    }
}

void CInstCompleteWnd::PlaceNotice() {
    RECT rc;
    if (!::GetWindowRect(m_hWnd, &rc)) return;
    POINT pt = {0, 0};
    // Only the position is worked out, from the current rectangle and m_edge; the size is passed
    // on unchanged.
    CalcPopupPosition(pt, m_edge, rc.left, rc.top, rc.right, rc.bottom, 0, 0);
    // Wine activates a WS_EX_NOACTIVATE window that SWP_SHOWWINDOW shows.
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, pt.x, pt.y, rc.right - rc.left, rc.bottom - rc.top,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void CInstCompleteWnd::OnKeep() {
    SetInstallComplete(IsNoRemindTicked() ? kKept : kRemind);
    HideAndClose();
}

void CInstCompleteWnd::OnRemove() {
    // Found some time ago: the file must still be the program's shortcut.
    std::wstring target, arguments;
    if (!m_shortcutPath.empty() && ::PathFileExistsW(m_shortcutPath.c_str()) &&
        ResolveShortcut(m_shortcutPath.c_str(), target, arguments) && SamePath(target, m_itemPath))
        ::DeleteFileW(m_shortcutPath.c_str());
    // The tick alone picks the state, whether or not a file was deleted.
    SetInstallComplete(IsNoRemindTicked() ? kRemoved : kRemind);
    HideAndClose();
}

void CInstCompleteWnd::HideAndClose() {
    ::ShowWindow(m_hWnd, SW_HIDE);
    // OnTimerInst does the closing when this timer fires.
    StartTimer(kHideCloseTimer, kHideCloseMs);
}

int CInstCompleteWnd::OnElementEvent(int id, CXFrame* sender, int) {
    if (id != 0 || !sender) return 0;
    if (sender == m_btnReserve || sender == m_btnClose)
        OnKeep();
    else if (sender == m_btnRemove)
        OnRemove();
    return 0;
}

LRESULT CInstCompleteWnd::OnCreateInst(UINT, WPARAM, LPARAM, BOOL& handled) {
    // The parts are filled before PlaceNotice shows the window, so it does not appear empty.
    BindParts();
    WriteInstallCompleteTime();
    PlaceNotice();
    handled = FALSE;  // the notice's own creation follows
    return 0;
}

LRESULT CInstCompleteWnd::OnTimerInst(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
    if (wParam == kHideCloseTimer) {
        // Stopped first, because a window timer repeats until it is killed. This and other timer
        // messages then go on to the next handler, since handled is false.
        StopTimer(kHideCloseTimer);
        CloseNotice();
    }
    handled = FALSE;
    return 0;
}
