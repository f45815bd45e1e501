// The folder window's construction: its skin images, its parts bound by name
// when the window is made, and the events and notifications it answers.
#include "folder/FolderWnd.h"

#include "OSVersion.h"
#include "animation/XAnimationEx.h"
#include "childwnd/XLayerEdit.h"
#include "drag/DragContainer.h"
#include "draw/XDraw.h"
#include "frame/DrawableAccess.h"
#include "grid/XNBPage.h"
#include "layout/XDockPanel.h"
#include "notify/GeneralNotify.h"
#include "scroll/XScrollFrame.h"
#include "singletons/Singletons.h"
#include "statictext/XStatic.h"
#include "text/XFont.h"
#include "text/XText.h"
#include "tile/XNBItem.h"

namespace {

const wchar_t kWndName[] = L"ZQFloderWnd";
const wchar_t* const kNotifications[] = {L"OnShowFolder", L"OnChangeEdit", L"OnSetEdit",
                                         L"OnSetPoint"};
// DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS
const UINT kTitleFormat = 0x8825;
const int kHandCursor = 1;

// The page's events the window answers.
const int kPageEvents[] = {
    CDragContainer::kDropEvent,      CDragContainer::kAutoScrollEvent, CXNBItem::kLongPressEvent,
    CXNBItem::kClickEvent,           CXNBItem::kRightClickEvent,       CXNBPage::kRenameEndEvent,
    CMatrixBox::kRightButtonUpEvent, CMatrixBox::kClickEvent,          CXNBItem::kBadgeEvent};
const int kPanelEvents[] = {CXDockPanelEx::kClickEvent, CXDockPanelEx::kRightButtonUpEvent};
const int kEditEvents[] = {CXEdit::kCharEvent, CXEdit::kFocusLostEvent};

// Nulls the pointer after the release, so releasing the same member twice does nothing the second
// time. ReleaseParts depends on this, as it runs both before each binding and in the destructor.
template <class T>
void ReleaseHeld(T*& element) {
    if (element) element->Release();
    element = nullptr;
}

// The named part of the tree as a T (a reference for the caller), or null
// when the tree has no such element or it is of another class.
template <class T>
T* FindPart(CXFrame* root, const wchar_t* name) {
    CXElement* found = nullptr;
    if (!root || root->FindByName(name, &found) != S_OK || !found) return nullptr;
    T* part = QueryElement<T>(found);
    // The query gives the caller a reference of its own, so the one from FindByName is dropped
    // here whether or not the class matched.
    found->Release();
    return part;
}

// The drawable a "Properties" key holds, with a reference; null without.
CXDraw* DrawableOf(const XAttributeMap& attributes, const char* key) {
    const XAttrValue* value = attributes.Find(key);
    return value ? QueryDrawable(value->Object()) : nullptr;
}

void ReplaceDrawable(CXDraw** slot, CXDraw* drawable) {
    if (drawable == *slot) return;
    DrawableAddRef(drawable);
    CXDraw* old = *slot;
    *slot = drawable;
    DrawableRelease(old);
}

// Unpacks an address that the sender of an event or notification passed as its int parameter. The
// caller has to know from the event which type it points to.
template <class T>
T* PointerParam(int param) {
    return reinterpret_cast<T*>(static_cast<INT_PTR>(param));
}

bool BeforeVista() {
    DetectOSVersion();
    return GetOSVersionCode() < kOSVista;
}

}  // namespace

// The notifications are joined here, before the window and its parts exist, so their handlers have
// to cope with null parts; Show returns FALSE while there is no window.
CFolderWnd::CFolderWnd()
    : CInnerWnd(GetWndMgr(), kWndName),
      m_logic(this),
      m_eventObserver(this, &CFolderWnd::OnElementEvent),
      m_generalObserver(this, &CFolderWnd::OnGeneralEvent) {
    for (const wchar_t* name : kNotifications) AddGeneralObserver(name, &m_generalObserver);
}

CFolderWnd::~CFolderWnd() {
    // Unsubscribed first, so that no notification can reach the object while it is being taken
    // apart.
    for (const wchar_t* name : kNotifications) RemoveGeneralObserver(name, &m_generalObserver);
    // Destroyed while the object is still whole, so its handlers run before
    // anything is released.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    SetDraggedTile(nullptr);
    ReleaseParts();
    for (CXDraw*& image : m_badgeImages) ReplaceDrawable(&image, nullptr);
    ReplaceDrawable(&m_progressBkg, nullptr);
    ReplaceDrawable(&m_progressFore, nullptr);
}

// A key that is absent leaves the current image alone, while a key that is present but holds no
// drawable clears it. The base class then gets the whole map, including these keys.
HRESULT CFolderWnd::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    static const char* const kBadgeKeys[3] = {"BtnNormal", "BtnOn", "BtnDown"};
    for (int i = 0; i < 3; ++i) {
        if (!a.Find(kBadgeKeys[i])) continue;
        CXDraw* image = DrawableOf(a, kBadgeKeys[i]);
        ReplaceDrawable(&m_badgeImages[i], image);
        // ReplaceDrawable took its own reference, so the one from DrawableOf is given back here.
        DrawableRelease(image);
    }
    if (a.Find("ProgBkg")) {
        CXDraw* image = DrawableOf(a, "ProgBkg");
        ReplaceDrawable(&m_progressBkg, image);
        DrawableRelease(image);
    }
    if (a.Find("ProgFore")) {
        CXDraw* image = DrawableOf(a, "ProgFore");
        ReplaceDrawable(&m_progressFore, image);
        DrawableRelease(image);
    }
    return CInnerWnd::SetAttribute(attributes);
}

LRESULT CFolderWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    // The layered window and the host set up the root first.
    LRESULT base = 0;
    CInnerWnd::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, base);
    // Returning -1 from WM_CREATE makes Windows destroy the window, so no parts are bound in that
    // case.
    if (base == -1) return -1;
    BuildUI();
    return 0;
}

// Mirrors the registrations in BuildUI: an event id added there for a part must also be removed
// here. The observers are taken off and the animation is stopped while the references are still
// held, and only then are the parts released. Each pointer may be null, so this works before the
// first binding and after a partial one.
void CFolderWnd::ReleaseParts() {
    if (m_observedRoot)
        for (int id : kPanelEvents) m_observedRoot->RemoveEventObserver(id, &m_eventObserver);
    if (m_titleFrame)
        for (int id : kPanelEvents) m_titleFrame->RemoveEventObserver(id, &m_eventObserver);
    if (m_scrollFrame)
        m_scrollFrame->RemoveEventObserver(CXScrollFrame::kClickEvent, &m_eventObserver);
    if (m_title) m_title->RemoveEventObserver(CXStatic::EventClick, &m_eventObserver);
    if (m_page)
        for (int id : kPageEvents) m_page->RemoveEventObserver(id, &m_eventObserver);
    if (m_renameEdit)
        for (int id : kEditEvents) m_renameEdit->RemoveEventObserver(id, &m_eventObserver);
    if (m_animateFrame) m_animateFrame->Stop();
    ReleaseHeld(m_observedRoot);
    ReleaseHeld(m_page);
    ReleaseHeld(m_animateFrame);
    ReleaseHeld(m_folderFrame);
    ReleaseHeld(m_titleFrame);
    ReleaseHeld(m_title);
    ReleaseHeld(m_renameEdit);
    ReleaseHeld(m_scrollFrame);
}

// A part missing from the skin is left null and its set-up is skipped, so the other methods test
// each part before using it. Releasing the old parts first keeps a second call from registering
// the observer twice. Without a root it returns before that, and the old bindings stay.
bool CFolderWnd::BuildUI() {
    CXFrame* root = GetRootFrame();
    if (!root) return false;
    ReleaseParts();

    // The window keeps its own reference to the root it observes, so ReleaseParts unregisters from
    // this same frame even if GetRootFrame returns another one by then.
    root->AddRef();
    m_observedRoot = root;
    for (int id : kPanelEvents) root->AddEventObserver(id, &m_eventObserver);

    // Bound before the page, which is given this frame as its edge further down.
    m_folderFrame = FindPart<CXFrame>(root, L"FolderFrame");
    m_titleFrame = FindPart<CXFrame>(root, L"TitleFrame");
    if (m_titleFrame)
        for (int id : kPanelEvents) m_titleFrame->AddEventObserver(id, &m_eventObserver);
    m_animateFrame = FindPart<CXAnimationEx>(root, L"AnimateFrame");
    m_scrollFrame = FindPart<CXScrollFrame>(root, L"ScrollFrame");
    if (m_scrollFrame)
        m_scrollFrame->AddEventObserver(CXScrollFrame::kClickEvent, &m_eventObserver);

    // The larger font reads better from Vista on.
    const bool beforeVista = BeforeVista();
    const int fontHeight = beforeVista ? 16 : 20;
    m_title = FindPart<CXStatic>(root, L"Title");
    if (m_title) {
        if (CXText* text = m_title->GetTextDrawable()) {
            text->SetFormat(kTitleFormat);
            text->SetSupportAlpha(true);
            if (CXFont* font = text->GetFont()) font->SetHeight(fontHeight);
        }
        m_title->SetCursorType(kHandCursor);
        m_title->AddEventObserver(CXStatic::EventClick, &m_eventObserver);
    }

    m_page = FindPart<CXNBPage>(root, L"NBPage");
    if (m_page) {
        // A dragged tile asks to leave when it passes the folder frame, not
        // the page's own (scrolled) rectangle.
        m_page->SetEdgeFrame(m_folderFrame);
        for (int id : kPageEvents) m_page->AddEventObserver(id, &m_eventObserver);
    }

    m_renameEdit = FindPart<CXLayerEdit>(root, L"RenameEdit");
    if (m_renameEdit) {
        // The style is set before the edit window is made, and that window has to exist before the
        // font can be sent to it.
        m_renameEdit->GetEdit()->SetExtraStyle(ES_CENTER | ES_AUTOHSCROLL);
        m_renameEdit->EnsureEditWindow();
        CXFont font;
        font.SetHeight(fontHeight);
        if (HWND edit = m_renameEdit->GetEditHwnd())
            ::SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetHFONT()), TRUE);
        if (beforeVista)
            m_renameEdit->SetGaps(1, 2, 1, 2);
        else
            m_renameEdit->SetGaps(1, 1, 1, 1);
        m_renameEdit->LimitText();
        for (int id : kEditEvents) m_renameEdit->AddEventObserver(id, &m_eventObserver);
    }
    return true;
}

// References the new tile before releasing the old one, so the window shares ownership of the tile
// while it is dragged. Null ends the hold.
void CFolderWnd::SetDraggedTile(CXNBItem* tile) {
    if (tile == m_draggedTile) return;
    if (tile) tile->AddRef();
    CXNBItem* old = m_draggedTile;
    m_draggedTile = tile;
    if (old) old->Release();
}

// Picks the action by sender first and by event id second. The result is 1 for any sender, even
// when no branch matched, and 0 only for a null sender.
int CFolderWnd::OnElementEvent(int id, CXFrame* sender, int param) {
    if (!sender) return 0;
    // A handler may close the window and empty the page under the sender.
    sender->AddRef();
    const bool panel = sender == m_observedRoot || sender == m_titleFrame;
    if (panel && id == CXDockPanelEx::kClickEvent) {
        AnimateHide();
    } else if (panel && id == CXDockPanelEx::kRightButtonUpEvent) {
        m_logic.ShowBlankMenu(m_hWnd);
    } else if (sender == m_scrollFrame && id == CXScrollFrame::kClickEvent) {
        AnimateHide();
    } else if (sender == m_title && id == CXStatic::EventClick) {
        // The editor starts with the current title, so leaving it unchanged commits the same name.
        ShowTitleEditor(GetTitle(), TRUE);
    } else if (sender == m_renameEdit) {
        if (id == CXEdit::kCharEvent) {
            const int* character = PointerParam<const int>(param);
            // The editor losing the focus ends the rename.
            if (character && *character == VK_RETURN && m_hWnd) ::SetFocus(m_hWnd);
        } else if (id == CXEdit::kFocusLostEvent) {
            // Return gets here through the SetFocus above, and any other loss of the focus gets
            // here directly, so the name is committed in one place.
            EndTitleEdit();
        }
    } else if (sender == m_page) {
        // Cast for each page event, but used only in the cases where the event carries a tile; the
        // drop case reads the same parameter as a DragDropRecord.
        CXNBItem* tile = PointerParam<CXNBItem>(param);
        switch (id) {
            case CMatrixBox::kClickEvent:
                AnimateHide();
                break;
            case CMatrixBox::kRightButtonUpEvent:
                m_logic.ShowBlankMenu(m_hWnd);
                break;
            case CDragContainer::kDropEvent:
                // Once the tile is dropped, a drag-out timer that is still pending finds no tile
                // to move out.
                SetDraggedTile(nullptr);
                m_logic.OnItemReordered(PointerParam<const DragDropRecord>(param));
                break;
            case CDragContainer::kAutoScrollEvent:
                OnDragPastEdge(tile);
                break;
            case CXNBItem::kLongPressEvent:
                m_logic.ToggleEdit();
                break;
            case CXNBItem::kClickEvent:
                m_logic.RunItem(tile);
                break;
            case CXNBItem::kRightClickEvent:
                m_logic.ShowItemMenu(m_hWnd, tile);
                break;
            case CXNBPage::kRenameEndEvent:
                m_logic.CommitRename(tile);
                break;
            case CXNBItem::kBadgeEvent:
                // Deleting the tile inside its own badge's event chain would
                // pull it from under the chain.
                if (tile) m_logic.RequestDelete(static_cast<DWORD>(tile->GetData()));
                break;
            default:
                break;
        }
    }
    sender->Release();
    return 1;
}

// The meaning of the parameter depends on the name: OnShowFolder passes the folder id by value,
// OnSetEdit and OnSetPoint pass pointers, and OnChangeEdit ignores it. OnSetPoint has to arrive
// before OnShowFolder, because Show reads the origin at once and the zoom would otherwise start
// from the previous point.
int CFolderWnd::OnGeneralEvent(std::wstring name, int param) {
    if (name == L"OnShowFolder") {
        m_folderId = static_cast<DWORD>(param);
        Show();
    } else if (name == L"OnChangeEdit") {
        SetEditMode(!m_editMode);
    } else if (name == L"OnSetEdit") {
        // A null pointer leaves the mode as it is; it does not mean FALSE.
        if (param) SetEditMode(*PointerParam<const int>(param) ? TRUE : FALSE);
    } else if (name == L"OnSetPoint") {
        if (const POINT* origin = PointerParam<const POINT>(param)) {
            m_originX = origin->x;
            m_originY = origin->y;
        }
    }
    return 0;
}

LRESULT CFolderWnd::OnSysCommand(UINT, WPARAM wParam, LPARAM, BOOL& handled) {
    // Any close request shrinks the window back into its folder: it is
    // hidden, never destroyed, while the window manager holds it, or no
    // folder could open again.
    if ((wParam & 0xFFF0) == SC_CLOSE) {
        AnimateHide();
        return 0;
    }
    // Lets other system commands, such as moving the window, go on to the base class's message
    // map.
    handled = FALSE;
    return 0;
}

// The message counts as handled, so it does not reach the default procedure, which would destroy
// the window.
LRESULT CFolderWnd::OnClose(UINT, WPARAM, LPARAM, BOOL&) {
    AnimateHide();
    return 0;
}

LRESULT CFolderWnd::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL&) {
    if (wParam == kDragOutTimer) OnDragOutTimer();
    return 0;
}

void CFolderWnd::SetEditMode(BOOL editMode) {
    // Brought down to TRUE or FALSE so that the comparison holds: with the mode already TRUE, an
    // argument of 2 becomes 1 and nothing is done.
    editMode = editMode ? TRUE : FALSE;
    if (editMode == m_editMode) return;
    if (m_page) {
        // Reaches the tiles on the page at this moment; ApplyTileLook does not set badge
        // visibility for a tile appended later.
        for (int i = 0, n = m_page->GetFrameCount(); i < n; ++i)
            if (CXNBItem* tile = dynamic_cast<CXNBItem*>(m_page->GetFrame(i)))
                tile->ShowBadge(editMode);
    }
    m_editMode = editMode;
}

// The images go on before the tile joins the page, in the order normal, on, down in which
// SetAttribute stored them. Without a page the tile still gets its images but is appended nowhere.
void CFolderWnd::ApplyTileLook(CXNBItem* tile) {
    if (!tile) return;
    tile->SetBadgeImages(m_badgeImages[0], m_badgeImages[1], m_badgeImages[2]);
    tile->SetProgressImages(m_progressBkg, m_progressFore);
    if (m_page) m_page->AppendFrame(tile);
}

// Gives -1 when there is no page or no tile.
int CFolderWnd::IndexOfTile(CXNBItem* tile) {
    return m_page && tile ? m_page->IndexOfFrame(tile) : -1;
}

// Walks the page in order and returns the first tile whose data equals the id, the same value a
// badge click passes to RequestDelete. The caller must add a reference to keep the tile beyond its
// removal from the page.
CXNBItem* CFolderWnd::FindTileById(DWORD id) {
    if (!m_page) return nullptr;
    for (int i = 0, n = m_page->GetFrameCount(); i < n; ++i) {
        CXNBItem* tile = dynamic_cast<CXNBItem*>(m_page->GetFrame(i));
        if (tile && static_cast<DWORD>(tile->GetData()) == id) return tile;
    }
    return nullptr;
}

// Counts every frame on the page, whereas FindTileById skips frames that are not tiles.
int CFolderWnd::GetTileCount() {
    return m_page ? m_page->GetFrameCount() : 0;
}

void CFolderWnd::ScrollToTop() {
    if (m_scrollFrame) m_scrollFrame->SetScrollPos(0);
}

void CFolderWnd::ScrollToEnd() {
    // Clamped to where the content's bottom meets the view's.
    if (m_scrollFrame) m_scrollFrame->SetScrollPos(0x7FFFFFFF);
}
