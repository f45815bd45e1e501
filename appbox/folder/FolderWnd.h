// CFolderWnd: the folder window "ZQFloderWnd", a layered pop-up over the
// panel that shows one folder's items as tiles in a grid of three columns
// under the folder's name. It grows out of the folder tile with a zoom and
// shrinks back into it; its tiles start, reorder, are renamed, deleted and
// leave the folder (by the item menu or dragged out of the window and held
// there); a click on the title renames the folder. The work on the app list
// is its logic's, CLogicFolder.
#pragma once
#include <string>

#include "element/ObserverTemplates.h"
#include "folder/LogicFolder.h"
#include "wndmgr/InnerWnd.h"

class CXAnimationEx;
class CXDraw;
class CXFrame;
class CXLayerEdit;
class CXNBItem;
class CXNBPage;
class CXScrollFrame;
class CXStatic;

class CFolderWnd : public CInnerWnd {
public:
    // {2A7DB135-0C3C-4A9B-8173-25E341814888}
    static constexpr GUID ClassId = {
        0x2A7DB135, 0x0C3C, 0x4A9B, {0x81, 0x73, 0x25, 0xE3, 0x41, 0x81, 0x48, 0x88}};
    enum : UINT_PTR { kDragOutTimer = 1 };
    // How long a tile dragged past the folder frame has to stay outside
    // before it leaves the folder.
    static const UINT kDragOutMs = 688;
    // Page heights: a row of tiles and the page's edges.
    static const int kRowHeight = 120;
    static const int kPageEdges = 20;
    static const int kColumns = 3;
    static const int kMaxVisibleRows = 3;
    static const int kTitleMaxChars = 30;

    CFolderWnd();
    ~CFolderWnd() override;

    QL_ELEMENT_QUERY(CFolderWnd, CInnerWnd)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    const wchar_t* GetWndClassName() override { return L"ZQFloderWnd"; }

    // IInnerWnd: Show opens the folder stored by "OnShowFolder"; Hide closes
    // at once (the window manager hiding everything, the drag-out timer).
    BOOL Show() override;
    int Hide() override;

    // Binds the parts by name and sets them up; false without a root.
    bool BuildUI();
    // The zoom back into the origin, then the same as Hide; 1 when shown.
    int AnimateHide();
    // Plays the zoom-and-fade between two states of the window in its
    // animation pop-up (end alpha 0 hides the window); 0 without a pop-up.
    int AnimateShowHide(int x0, int y0, int left0, int top0, int right0, int bottom0, int alpha0,
                        int x1, int y1, int left1, int top1, int right1, int bottom1, int alpha1);
    // Centred on the parent's window rect, keeping its own size.
    void PlaceOverParent();
    // Stops the drag-out hint, empties the title and removes every tile.
    void ClearFolder();
    // FolderFrame and AnimateFrame take the height; the root is laid out.
    void SetPageHeight(int height);
    void SetTitle(const std::wstring& text);
    std::wstring GetTitle();
    void ShowTitleEditor(const std::wstring& text, BOOL show);
    // The folder takes the editor's name, and the editor goes.
    void EndTitleEdit();
    void SetEditMode(BOOL editMode);
    // The skin's badge and progress images go to the tile, which is
    // appended to the folder page.
    void ApplyTileLook(CXNBItem* tile);
    int IndexOfTile(CXNBItem* tile);
    CXNBItem* FindTileById(DWORD id);  // no added reference
    int GetTileCount();
    void ScrollToTop();
    void ScrollToEnd();
    // A tile dragged past the folder frame: the hint starts and the drag-out
    // timer runs, unless the hint runs already.
    void OnDragPastEdge(CXNBItem* tile);
    // The drag-out timer: a tile still held outside leaves the folder.
    void OnDragOutTimer();
    bool IsCursorInFolderFrame();

    int OnElementEvent(int id, CXFrame* sender, int param);
    int OnGeneralEvent(std::wstring name, int param);

    BOOL IsEditMode() const { return m_editMode; }
    DWORD GetFolderId() const { return m_folderId; }
    POINT GetOrigin() const { return POINT{m_originX, m_originY}; }
    CLogicFolder& GetLogic() { return m_logic; }
    CXNBItem* GetDraggedTile() const { return m_draggedTile; }  // no added reference
    // The parts as bound (no added reference; null when missing).
    CXNBPage* GetPage() const { return m_page; }
    CXAnimationEx* GetAnimateFrame() const { return m_animateFrame; }
    CXFrame* GetFolderFrame() const { return m_folderFrame; }
    CXFrame* GetTitleFrame() const { return m_titleFrame; }
    CXStatic* GetTitleStatic() const { return m_title; }
    CXLayerEdit* GetRenameEdit() const { return m_renameEdit; }
    CXScrollFrame* GetScrollFrame() const { return m_scrollFrame; }

    BEGIN_MSG_MAP(CFolderWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTestFolder)
    MESSAGE_HANDLER(WM_SYSCOMMAND, OnSysCommand)
    MESSAGE_HANDLER(WM_CLOSE, OnClose)
    MESSAGE_HANDLER(WM_TIMER, OnTimer)
    CHAIN_MSG_MAP(CInnerWnd)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTestFolder(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSysCommand(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnTimer(UINT, WPARAM, LPARAM, BOOL&);

    void ReleaseParts();
    void SetDraggedTile(CXNBItem* tile);
    // Repaints, hides, saves and tells the page that the folder changed;
    // the closing common to Hide and AnimateHide.
    void FinishClosing();
    void StopDragOutHint();

    CXNBItem* m_draggedTile = nullptr;
    CXNBPage* m_page = nullptr;
    CXAnimationEx* m_animateFrame = nullptr;
    CXFrame* m_folderFrame = nullptr;
    CXFrame* m_titleFrame = nullptr;
    CXStatic* m_title = nullptr;
    CXLayerEdit* m_renameEdit = nullptr;
    CXScrollFrame* m_scrollFrame = nullptr;
    CXFrame* m_observedRoot = nullptr;
    CXDraw* m_badgeImages[3] = {nullptr, nullptr, nullptr};
    CXDraw* m_progressBkg = nullptr;
    CXDraw* m_progressFore = nullptr;
    BOOL m_editMode = FALSE;
    DWORD m_folderId = static_cast<DWORD>(-1);
    int m_originX = 0;
    int m_originY = 0;
    CLogicFolder m_logic;
    TXEventObserverObj<CFolderWnd> m_eventObserver;
    TGeneralObserverObj<CFolderWnd> m_generalObserver;
};
