/*
 * Runs the import window: it lists desktop shortcuts as tiles, adds the checked ones to the app
 * manager and later deletes the shortcut files that the list no longer needs. BuildUI binds the
 * named parts and fills the grid, and from then on OnEvent routes clicks and check changes.
 * ImportChecked saves the list and sets m_deletePending; the timer, either way of ending the
 * dialog or the window's destruction then calls DeleteImportedShortcuts, whichever comes first.
 * m_importDone and m_deletePending keep both steps to a single run.
 */
#include "import/ImportIconWnd.h"

#include <shlwapi.h>

#include "Shortcut.h"
#include "contracts/AppManager.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "desktop/DesktopShortcuts.h"
#include "import/ImportIconItem.h"
#include "import/ImportPaths.h"
#include "logic/LogicServices.h"
#include "notify/GeneralNotify.h"

const wchar_t CImportIconWnd::kWndClassName[] = L"ZQImportIconWnd";

namespace {

// The named part of the tree as T, with one reference; null when it is
// missing or of another class.
template <class T>
T* FindPart(CXFrame* root, const wchar_t* name) {
    if (!root) return nullptr;
    CXElement* found = nullptr;
    if (root->FindByName(name, &found) != S_OK || !found) return nullptr;
    // The result has a reference of its own, so the one from FindByName is dropped whether or not
    // the class matched.
    T* part = QueryElement<T>(found);
    found->Release();
    return part;
}

template <class T>
void ReleasePart(T*& part) {
    // Cleared before the release, so the window never holds a pointer to a part that is going
    // away.
    T* old = part;
    part = nullptr;
    if (old) old->Release();
}

// Programs whose own icon is the one their shortcut carries.
bool UsesShortcutIcon(const std::wstring& target) {
    // Matches the name anywhere in the target path and without regard to case.
    return StrStrIW(target.c_str(), L"Zenpawapp.exe") || StrStrIW(target.c_str(), L"Corvellor.exe");
}

}  // namespace

CImportIconWnd::CImportIconWnd() : m_observer(this, &CImportIconWnd::OnEvent) {
    // Set at the start, so a dialog that ends without a choice reports a cancel.
    SetModalResult(kCancelled);
}

CImportIconWnd::~CImportIconWnd() {
    ReleaseParts();
    if (m_manager) m_manager->Release();
}

// Starts by releasing, so binding again does not leave the observer registered twice. A part that
// the tree lacks stays null, and the code using it tests for that.
void CImportIconWnd::BindParts() {
    ReleaseParts();
    CXFrame* root = GetRootFrame();
    m_btnClose = FindPart<CXButton>(root, L"BtnClose");
    m_btnImport = FindPart<CXButton>(root, L"BtnImport");
    m_btnCancel = FindPart<CXButton>(root, L"BtnCancel");
    m_btnComplete = FindPart<CXButton>(root, L"BtnComplete");
    for (CXButton* button : {m_btnClose, m_btnImport, m_btnCancel, m_btnComplete})
        if (button) button->AddEventObserver(CXButton::kClickEvent, &m_observer);
    m_checkAll = FindPart<CXCheckBox>(root, L"CheckAll");
    // The observer is on before BuildUI sets the box, so that change can arrive as an event;
    // OnEvent ignores it because box and tiles agree.
    if (m_checkAll) m_checkAll->AddEventObserver(CXCheckBox::kStateChangedEvent, &m_observer);
    m_infoBar = FindPart<CXFrame>(root, L"InfoBar");
    m_bottomBar = FindPart<CXFrame>(root, L"BottomBar");
    m_bottomBar2 = FindPart<CXFrame>(root, L"BottomBar2");
    m_tipsBar = FindPart<CXFrame>(root, L"TipsBar");
    m_matrix = FindPart<CXFrame>(root, L"MatrixApp");
}

// The observer comes off every part before its reference goes, since the parts may outlive this
// window's interest in them. Calling it again with null parts does nothing.
void CImportIconWnd::ReleaseParts() {
    for (CXButton* button : {m_btnClose, m_btnImport, m_btnCancel, m_btnComplete})
        if (button) button->RemoveEventObserver(CXButton::kClickEvent, &m_observer);
    if (m_checkAll) m_checkAll->RemoveEventObserver(CXCheckBox::kStateChangedEvent, &m_observer);
    // Tiles() reads m_matrix, so this loop has to run before the grid is released below.
    for (CImportIconItem* tile : Tiles())
        tile->RemoveEventObserver(CImportIconItem::kCheckChangedEvent, &m_observer);
    ReleasePart(m_btnClose);
    ReleasePart(m_btnImport);
    ReleasePart(m_btnCancel);
    ReleasePart(m_btnComplete);
    ReleasePart(m_checkAll);
    ReleasePart(m_infoBar);
    ReleasePart(m_bottomBar);
    ReleasePart(m_bottomBar2);
    ReleasePart(m_tipsBar);
    ReleasePart(m_matrix);
}

// The order matters: the grid must be bound before it is filled, and the button and CheckAll are
// set from the tiles that the fill has made.
void CImportIconWnd::BuildUI() {
    BindParts();
    if (m_matrix) {
        const DesktopFolders desktops = GetDesktopFolders();
        // Shortcuts of the common desktop come first, then the user's own. A name found on both
        // gives two tiles, as each has its own file.
        FillFromFolder(desktops.common);
        FillFromFolder(desktops.user);
        if (CXFrame* parent = m_matrix->GetParentFrame())
            parent->RequestRelayout();
        else
            m_matrix->RequestRelayout();
    }
    if (m_manager) m_manager->Release();
    // The service function may be unset. The manager is then null, and ImportChecked returns
    // E_FAIL without adding or deleting anything.
    m_manager = GetAppLogicServices().appManager ? GetAppLogicServices().appManager() : nullptr;
    if (m_manager) m_manager->AddRef();
    if (m_manager && !AnyChecked() && m_btnImport) m_btnImport->SetEnabled(FALSE);
    // CheckAll starts as the tiles are (all of them, also for an empty grid).
    if (m_checkAll && m_checkAll->GetCheck() != AllChecked()) m_checkAll->SetCheck(AllChecked());
}

// Adds a tile for each shortcut directly in the folder; subfolders are not searched. An empty
// folder name or one without matches adds nothing.
void CImportIconWnd::FillFromFolder(const std::wstring& folder) {
    if (!m_matrix || folder.empty()) return;
    const std::wstring pattern = folder + L"\\*.lnk";
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        // In a do-while loop, continue goes on to the condition, so the next file is still
        // fetched.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        const std::wstring full = folder + L"\\" + data.cFileName;
        std::wstring target, arguments;
        // A shortcut that cannot be resolved still gets a tile and can be imported. Its empty
        // target later keeps its file from being deleted.
        if (!ResolveShortcut(full.c_str(), target, arguments)) target.clear();

        HICON icon = nullptr;
        if (UsesShortcutIcon(target)) {
            icon = GetIconForPath(full.c_str(), kIconSize);
        } else {
            // The target's icon is preferred, with the shortcut's as the second choice. If both
            // fail, the tile shows its default picture.
            icon = GetIconForPath(target.empty() ? full.c_str() : target.c_str(), kIconSize);
            if (!icon) icon = GetIconForPath(full.c_str(), kIconSize);
        }

        CImportIconItem* tile = new CImportIconItem;
        tile->AddRef();
        // Set before InitSkin and SetIcon, which load their images from this package.
        tile->SetPackageName(m_matrix->GetPackageName().c_str());
        tile->InitSkin();
        tile->SetLinkPath(full);
        tile->SetTargetPath(target);
        tile->SetIcon(GetShortcutDisplayName(full.c_str()), icon);
        // Only a tile that the grid accepted is observed, because ReleaseParts finds the tiles to
        // detach through the grid.
        if (SUCCEEDED(m_matrix->AppendFrame(tile)))
            tile->AddEventObserver(CImportIconItem::kCheckChangedEvent, &m_observer);
        // Ends the local reference. A tile that the grid refused goes away here.
        tile->Release();
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

// Returns pointers without references of their own, valid only while the grid keeps its tiles.
// Frames of another class are skipped.
std::vector<CImportIconItem*> CImportIconWnd::Tiles() const {
    std::vector<CImportIconItem*> tiles;
    if (!m_matrix) return tiles;
    for (int i = 0, n = m_matrix->GetFrameCount(); i < n; ++i) {
        CImportIconItem* tile = QueryElement<CImportIconItem>(m_matrix->GetFrame(i));
        if (!tile) continue;
        tile->Release();  // the grid holds it
        tiles.push_back(tile);
    }
    return tiles;
}

int CImportIconWnd::AnyChecked() {
    for (CImportIconItem* tile : Tiles())
        if (tile->IsChecked()) return 1;
    return 0;
}

// An empty grid gives 1 here but 0 from AnyChecked, so the box can be ticked while the import
// button is off.
int CImportIconWnd::AllChecked() {
    for (CImportIconItem* tile : Tiles())
        if (!tile->IsChecked()) return 0;
    return 1;
}

HRESULT CImportIconWnd::SetAllChecked() {
    if (!m_checkAll || !m_matrix) return E_FAIL;
    const int state = m_checkAll->GetCheck() ? 1 : 0;
    // SetChecked fires no event, so OnEvent does not run once for each tile and change the box
    // halfway through the loop.
    for (CImportIconItem* tile : Tiles()) tile->SetChecked(state);
    // An empty grid has nothing to import whatever the box says.
    if (m_btnImport) m_btnImport->SetEnabled(AnyChecked() ? TRUE : FALSE);
    return S_OK;
}

HRESULT CImportIconWnd::ImportChecked() {
    // The flag allows one import for each window: a second click would add the same shortcuts
    // again.
    if (!m_matrix || !m_manager || m_importDone) return E_FAIL;
    m_importDone = true;
    bool added = false;
    for (CImportIconItem* tile : Tiles()) {
        if (!tile->IsChecked()) continue;
        // The manager gets the path of the shortcut file, not its target. The outcome is kept in
        // the tile because the deletion later depends on it.
        const bool imported = m_manager->AddPath(tile->GetLinkPath().c_str(), 0, 0) != FALSE;
        tile->SetImported(imported);
        added = added || imported;
    }
    // The list is on disk before any shortcut file goes: a program that ends
    // before the panel hides (which saves too) must not lose both.
    if (added) m_manager->Save();
    FireGeneralNotify(L"OnRefresh", 0);
    // Set even without a window handle for the timer; the deletion then waits for EndOk, EndCancel
    // or the window's destruction.
    m_deletePending = true;
    if (m_hWnd) ::SetTimer(m_hWnd, kDeleteTimer, kDeleteDelayMs, nullptr);
    ShowCompletion();
    return S_OK;
}

// Swaps the selection bars for the completion bars, whose button ends the dialog with kOk. The
// layout runs once, after all four have changed.
void CImportIconWnd::ShowCompletion() {
    if (m_infoBar) m_infoBar->SetVisible(FALSE);
    if (m_bottomBar) m_bottomBar->SetVisible(FALSE);
    if (m_tipsBar) m_tipsBar->SetVisible(TRUE);
    if (m_bottomBar2) m_bottomBar2->SetVisible(TRUE);
    if (CXFrame* root = GetRootFrame()) root->RequestRelayout();
}

// Tells whether the shortcut file can go: some item must run the target, and none may run the
// shortcut. With C:\a.exe in the list and the shortcut itself inside a folder, the answer is
// false. An unresolved target also gives false.
bool CImportIconWnd::ListHoldsWithoutLink(const CImportIconItem* tile) {
    const std::wstring& link = tile->GetLinkPath();
    const std::wstring& target = tile->GetTargetPath();
    if (!m_manager || target.empty()) return false;
    const int count = m_manager->GetCount();
    if (count <= 0) return false;
    // Sized from a separate count, so the loop below stops at the smaller of got and count and
    // never reads past the array.
    std::vector<DWORD> ids(static_cast<size_t>(count));
    const int got = m_manager->GetIds(ids.data(), count);
    bool holds = false;
    // Every item is looked at: one that runs the shortcut file itself (also
    // inside a folder) keeps the file whatever else the list holds.
    auto look = [&](IAppItem* item) -> bool {
        const wchar_t* path = item->GetPath();
        if (!path) return true;
        // Returning false ends the whole search; it means that the file is still in use.
        if (lstrcmpiW(path, link.c_str()) == 0) return false;
        if (lstrcmpiW(path, target.c_str()) == 0) holds = true;
        return true;
    };
    for (int i = 0; i < got && i < count; ++i) {
        IAppItem* item = nullptr;
        if (!m_manager->GetItem(ids[static_cast<size_t>(i)], &item) || !item) continue;
        bool keepGoing = look(item);
        IAppFolder* folder = nullptr;
        // Only items that are folders give this interface. Their children are checked one level
        // down.
        if (keepGoing && item->QueryInterface(IID_IAppFolder, reinterpret_cast<void**>(&folder)) &&
            folder) {
            for (int c = 0, n = folder->GetCount(); c < n && keepGoing; ++c) {
                IAppItem* child = nullptr;
                if (!folder->GetChildAt(c, &child) || !child) continue;
                keepGoing = look(child);
                child->Release();
            }
            folder->Release();
        }
        // Released before the early return, so leaving the loop does not leak the item.
        item->Release();
        if (!keepGoing) return false;
    }
    return holds;
}

// Safe to call from several endings: the first call clears the flag before it deletes, and later
// ones only stop the timer.
void CImportIconWnd::DeleteImportedShortcuts() {
    if (m_hWnd) ::KillTimer(m_hWnd, kDeleteTimer);
    if (!m_deletePending) return;
    m_deletePending = false;
    for (CImportIconItem* tile : Tiles()) {
        // A tile unchecked after the import keeps its file. The list is read again for each tile,
        // so items changed since the import are taken into account.
        if (!tile->IsImported() || !tile->IsChecked() || !ListHoldsWithoutLink(tile)) continue;
        // A shortcut the user may not delete (read-only, the common desktop
        // without the right) simply stays.
        ::DeleteFileW(tile->GetLinkPath().c_str());
    }
}

void CImportIconWnd::EndOk() {
    // Deletes while the grid and the manager are still held, before the dialog is told to end.
    DeleteImportedShortcuts();
    EndModal(kOk);
}

void CImportIconWnd::EndCancel() {
    // Cancelling does not undo an import already made, so its pending deletion runs here as well.
    // Without an import this does nothing.
    DeleteImportedShortcuts();
    EndModal(kCancelled);
}

// Compares senders by pointer with the bound parts. The test for null at the top matters because
// an unbound part is null too and would match.
int CImportIconWnd::OnEvent(int id, CXFrame* sender, int) {
    if (!sender) return 0;
    if (id == CXButton::kClickEvent && (sender == m_btnClose || sender == m_btnCancel)) {
        EndCancel();
    } else if (id == CXButton::kClickEvent && sender == m_btnImport) {
        ImportChecked();
    } else if (id == CXButton::kClickEvent && sender == m_btnComplete) {
        EndOk();
    } else if (id == CXCheckBox::kStateChangedEvent && sender == m_checkAll) {
        // The box's events come later, from the message loop. Only a state
        // the tiles do not show is the user's: the box following the tiles,
        // or the state its description gave it, changes nothing.
        if ((m_checkAll->GetCheck() ? 1 : 0) != AllChecked()) SetAllChecked();
    } else if (id == CImportIconItem::kCheckChangedEvent) {
        // The button follows every single change, so it is on exactly while at least one tile is
        // checked.
        if (m_btnImport) m_btnImport->SetEnabled(AnyChecked() ? TRUE : FALSE);
        const int all = AllChecked();
        // Unchecking one of three checked tiles clears the box. Its later event finds the box
        // equal to AllChecked and stops, so the other two stay checked.
        if (m_checkAll && all != (m_checkAll->GetCheck() ? 1 : 0)) m_checkAll->SetCheck(all);
    }
    return 0;
}

LRESULT CImportIconWnd::OnCreateImport(UINT, WPARAM, LPARAM, BOOL& handled) {
    // The parts are looked up in the root frame, so the tree must already be built when this
    // message arrives.
    BuildUI();
    handled = FALSE;  // the layered window's creation follows
    return 0;
}

LRESULT CImportIconWnd::OnTimerImport(UINT, WPARAM wParam, LPARAM, BOOL&) {
    // The deletion stops the timer itself, so it fires for one round only; other timer ids are
    // ignored.
    if (wParam == kDeleteTimer) DeleteImportedShortcuts();
    return 0;
}

LRESULT CImportIconWnd::OnDestroyImport(UINT, WPARAM, LPARAM, BOOL& handled) {
    // A window that goes before its timer (Alt+F4, its owner's end) still
    // deletes what it said it moved.
    DeleteImportedShortcuts();
    // Left unhandled so that the base window's own clean-up still runs.
    handled = FALSE;
    return 0;
}
