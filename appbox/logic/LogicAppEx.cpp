/*
 * Translates the app manager's callbacks into tile changes on the page. The callbacks look up a
 * tile in the grid by the item's id and then add, refresh or remove it. Work that arrives as a
 * window message comes in through m_sink, whose handler table the constructor fills; a failed item
 * takes both ways, first the callback and then a posted message. Attach registers this object with
 * the manager, and the destructor undoes that.
 */
#include "logic/LogicAppEx.h"

#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "controls/XProgressCtrl.h"
#include "logic/LogicServices.h"
#include "notify/GeneralNotify.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t kCaption[] = L"Tavrin";
const wchar_t kOkText[] = L"确定";
const wchar_t kLoadingTitle[] = L"正在加载...";

}  // namespace

CLogicAppEx::CLogicAppEx(CXAppBox* page) : CLogicApp(page), m_sink(this), m_page(page) {
    m_sink.m_handlers[kItemAddedMessage] = &CLogicAppEx::OnItemAdded;
    m_sink.m_handlers[kDeleteRequestMessage] = &CLogicAppEx::OnDeleteRequest;
    m_sink.m_handlers[kItemFailedMessage] = &CLogicAppEx::OnItemFailedMsg;
    // The window is made once the table is full, so its first message already finds a handler.
    m_sink.Create();
}

CLogicAppEx::~CLogicAppEx() {
    // The manager outlives the page: it must not report to a handler that
    // is gone.
    if (m_registeredWith && m_registeredWith == m_manager) m_manager->RegisterHandler(nullptr);
    ClearIconCache();
    // The sink goes before the manager reference (in the base): a message
    // still queued finds no handler.
    m_sink.m_handlers.clear();
    m_sink.m_owner = nullptr;
}

CXNBBox* CLogicAppEx::Box() const {
    return m_page ? m_page->GetGrid() : nullptr;
}

HWND CLogicAppEx::HostWindow() const {
    return m_page ? m_page->GetHostHwnd() : nullptr;
}

int CLogicAppEx::Ask(const wchar_t* text, int flags, const wchar_t* cancelText) {
    return GetAppLogicServices().messageBox(text, flags, kCaption, kOkText, cancelText,
                                            HostWindow());
}

void CLogicAppEx::Attach() {
    RetakeManager();
    if (!Ready()) return;
    // Registration precedes Start so that whatever Start reports reaches this handler.
    m_manager->RegisterHandler(this);
    // Remembered for the destructor, which clears the manager's handler only while this still
    // equals m_manager.
    m_registeredWith = m_manager;
    m_manager->Start();
}

int CLogicAppEx::OnDataInited() {
    RebuildPage();
    FireGeneralNotify(L"AppDataInited", 0);
    return 1;
}

int CLogicAppEx::OnDataLoaded() {
    OnDataInited();
    if (HWND loading = FindWindowW(L"ZQLoadingWnd", nullptr)) DestroyWindow(loading);
    return 1;
}

int CLogicAppEx::OnItemChanged(DWORD id, int index) {
    if (!Ready()) return 0;
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(id, &item) || !item) return 0;
    // GetItem serves only as a check that the id exists, so its reference is given back at once.
    item->Release();
    CXNBBox* box = Box();
    // The index matters only for a new tile; when the id already has one, it is ignored.
    if (box && box->FindItemByData(static_cast<int>(id)))
        RefreshTile(id);
    else
        AddTile(id, index, TRUE);
    ShowPageOf(id);
    FireGeneralNotify(L"AppDataInited", 0);
    return 1;
}

int CLogicAppEx::OnItemRemoved(DWORD id) {
    if (!Ready()) return 1;
    EraseIconCache(id, FALSE);
    m_manager->RemoveItem(id);
    if (CXNBBox* box = Box()) box->RemoveItemByData(static_cast<int>(id));
    // Save comes after RemoveItem so that what is written reflects the removal.
    m_manager->Save();
    FireGeneralNotify(L"OnLoadRecommend", 0);
    return 1;
}

int CLogicAppEx::OnUpdateApp() {
    FireGeneralNotify(L"OnUpdateApp", 0);
    return 1;
}

int CLogicAppEx::OnItemProgress(DWORD id, unsigned int percent) {
    if (!m_page) return 0;
    CXNBBox* box = Box();
    CXNBItem* tile = box ? box->FindItemByData(static_cast<int>(id)) : nullptr;
    // Progress for an item without a tile is accepted and ignored.
    if (!tile) return 1;
    tile->SetEnabled(FALSE);
    CXProgressCtrl* bar = tile->GetProgressBar();
    if (bar && !tile->IsAddTile()) bar->SetVisible(TRUE);
    tile->SetTitle(kLoadingTitle);
    // The bar takes a fraction: 45 percent becomes 0.45.
    if (bar) bar->SetPos(static_cast<float>(static_cast<double>(percent) / 100.0));
    ShowBadgePerEditMode(tile);
    return 1;
}

int CLogicAppEx::OnItemFailed(DWORD id, int) {
    if (!Ready()) return 0;
    IAppItem* item = nullptr;
    if (!m_manager->GetItem(id, &item) || !item) return 0;
    item->Release();
    RefreshTile(id);
    // The handler shows a message box, so it is left to the message queue instead of holding up
    // the manager's callback.
    PostMessageW(m_sink.GetHwnd(), kItemFailedMessage, id, 0);
    return 1;
}

int CLogicAppEx::OnItemAdded(HWND, UINT, WPARAM wParam, LPARAM) {
    const DWORD id = static_cast<DWORD>(wParam);
    CXNBBox* box = Box();
    // A manager that reported the item already (OnItemChanged) has its tile
    // on the page: a second tile would share the cached icon, and erasing
    // it for the new one would delete the bitmap the first still draws.
    if (box && box->FindItemByData(static_cast<int>(id)))
        RefreshTile(id);
    else
        AddTile(id, -1, TRUE);
    ShowPageOf(id);
    return 0;
}

int CLogicAppEx::OnDeleteRequest(HWND, UINT, WPARAM wParam, LPARAM) {
    // Saves the change and, with keep FALSE, lets the item go from the manager along with its
    // tile.
    DeleteTile(static_cast<DWORD>(wParam), TRUE, FALSE);
    return 0;
}

int CLogicAppEx::OnItemFailedMsg(HWND, UINT, WPARAM wParam, LPARAM) {
    const DWORD id = static_cast<DWORD>(wParam);
    CXNBBox* box = Box();
    CXNBItem* tile = box ? box->FindItemByData(static_cast<int>(id)) : nullptr;
    if (!tile) return 0;
    wchar_t text[512];
    // At most 511 characters are written, and a longer text is cut without a terminator, which is
    // why the last slot is set by hand.
    _snwprintf(text, 511, L"%ls 加载失败，请检查网络是否畅通！", tile->GetTitle().c_str());
    text[511] = L'\0';
    // The item goes whatever the user answers.
    Ask(text, 0, L"");
    // The tile is addressed by id again, since the pointer found above may have gone stale while
    // the message box was open.
    DeleteTile(id, TRUE, FALSE);
    return 0;
}
