// CXNBItem: one tile of the app box: a program, a folder of programs or the
// add tile. It shows an icon with a title under it, a hover frame, a badge
// button in edit mode, a progress bar while its program loads and, for a
// folder, up to four small icons of its contents. It turns mouse input into
// tile events (click, long press, right click) and, while another tile is
// dragged over it, decides after a short rest whether the drop would
// reorder the two or merge them into a folder.
#pragma once
#include <string>
#include <vector>

#include "drag/DragItem.h"
#include "element/ObserverTemplates.h"
#include "notify/MessageCallbackSink.h"

class CSlideContent;
class CXButton;
class CXDraw;
class CXLayerEdit;
class CXProgressCtrl;
class CXText;
class CZenpaImage;

class CXNBItem : public CDragItem {
public:
    // {A272BD4A-DB6B-4CC0-A428-0CB8B1C2A5F6}
    static constexpr GUID ClassId = {
        0xA272BD4A, 0xDB6B, 0x4CC0, {0xA4, 0x28, 0x0C, 0xB8, 0xB1, 0xC2, 0xA5, 0xF6}};

    enum Event {
        kBadgeEvent = 0,          // param: the badge button
        kLongPressEvent = 3600,   // param 0
        kClickEvent = 3601,       // param 0
        kRightClickEvent = 3602,  // param 0
        kReorderEvent = 3603,     // param: the dragged tile
        kMergeEvent = 3604,       // param: the dragged tile
    };
    enum Timer { kLongPressTimer = 1, kHoverTimer = 2, kHighlightTimer = 3 };
    static const UINT kLongPressMs = 1000;
    static const UINT kHoverMs = 300;
    static const UINT kHighlightMs = 500;
    // The item id ("Data") of the app page's add tile.
    static const int kAddTileId = 99999950;
    static const int kMaxMiniIcons = 4;

    CXNBItem();
    ~CXNBItem() override;
    QL_ELEMENT_QUERY(CXNBItem, CDragItem)

    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    void SetEnabled(BOOL enabled) override;
    int BeginDrag() override;
    // While the box carries a dragged tile from one page to another, leaving
    // a page does not end its drag.
    void SetParentFrame(CXFrame* parent) override;
    void SetHostWindow(CXWindow* window) override;

    // Called by the page for the drag-enabled tile under the dragged tile's
    // centre on each drag move, and for every other tile (and for all at the
    // drop) respectively.
    virtual HRESULT DragOver(CXNBItem* dragged);
    virtual HRESULT DragDrop();

    // Builds the hover image, the badge and the progress bar. Returns 1.
    int CreateParts();
    void SetTitle(const std::wstring& title);
    std::wstring GetTitle() const;
    // Holds a reference; null leaves the tile without icon.
    void SetIcon(CXDraw* icon);
    CXDraw* GetIcon() const { return m_icon; }  // no added reference
    HRESULT SetBadgeImages(CXDraw* normal, CXDraw* hover, CXDraw* pressed);
    HRESULT SetProgressImages(CXDraw* background, CXDraw* fore);
    // E_FAIL without a badge, for the add tile, and for a folder that holds
    // mini icons (whose badge is hidden).
    HRESULT ShowBadge(BOOL show);
    bool IsOnBadge();
    // With show set, the tile takes its page's editor, shows it over the
    // title with the title selected and activates it (E_FAIL without a
    // page); with show clear the editor leaves the tile.
    HRESULT PlaceTitleEditor(BOOL show);
    std::wstring GetEditorText();
    CXLayerEdit* GetTitleEditor() const { return m_editor; }  // no added reference
    bool IsBadgeVisible();
    void ClearMiniIcons();
    HRESULT AddMiniIcon(CXDraw* icon);
    int GetMiniIconCount() const { return static_cast<int>(m_miniIcons.size()); }
    void UpdateHoverState();
    void SyncHoverToDrag();
    // The tile's centre in its page's coordinates.
    static POINT GetDragCentre(CXFrame* tile);
    // The rect inset by a quarter of the width and of the height, in the
    // page's coordinates.
    RECT GetIconArea();

    // The merge highlight: a strip of frames cut from one image, cycled by
    // timer 3.
    void ShowMergeHighlight();
    void NextHoverFrame();
    void HideMergeHighlight();
    void ResetHighlightStrip();
    void SetHighlightStrip(const std::wstring& path, int frameCount);

    // The box the tile belongs to (a reference is held), or null.
    void SetOwnerBox(CSlideContent* box);
    CSlideContent* GetOwnerBox() const { return m_ownerBox; }

    void SetAddTile(bool on) { m_addTile = on ? 1 : 0; }
    bool IsAddTile() const { return m_addTile != 0; }
    void SetFolder(bool on) { m_folder = on ? 1 : 0; }
    bool IsFolder() const { return m_folder != 0; }
    void SetInFolderWindow(bool on) { m_inFolderWindow = on ? 1 : 0; }
    bool IsInFolderWindow() const { return m_inFolderWindow != 0; }
    void SetHoldingFolderId(int id) { m_holdingFolderId = id; }
    int GetHoldingFolderId() const { return m_holdingFolderId; }
    // A non-empty folder never shows its badge.
    bool IsNonEmptyFolder() const { return m_folder && !m_miniIcons.empty(); }

    CXButton* GetBadge() const { return m_badge; }                 // no added reference
    CXProgressCtrl* GetProgressBar() const { return m_progress; }  // no added reference
    CXDraw* GetHighlightImage() const { return m_highlightImage; }
    HWND GetSinkHwnd() const { return m_sink.GetHwnd(); }
    bool IsHovered() const { return m_hover != 0; }
    bool IsPressed() const { return m_pressed != 0; }
    bool IsMenuOpen() const { return m_menuOpen != 0; }
    bool IsHoverWaiting() const { return m_hoverWait != 0; }
    bool IsMergeHighlighted() const { return m_mergeHighlight != 0; }
    CXNBItem* GetRememberedDragged() const { return m_dragged; }
    void SetKeepDragOnMove(bool keep) { m_keepDragOnMove = keep; }

    int OnTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    int OnBadgeEvent(int id, CXFrame* sender, int param);

protected:
    // Keeps the tile alive to the end of a handler, also while nobody
    // counts it.
    class SelfHold {
    public:
        explicit SelfHold(CXNBItem* self) : m_self(self) { m_self->BeginDelivery(); }
        ~SelfHold() { m_self->EndDelivery(); }
        SelfHold(const SelfHold&) = delete;
        SelfHold& operator=(const SelfHold&) = delete;

    private:
        CXNBItem* m_self;
    };

    void OnClick();
    void CheckHover();
    bool IsBoxSliding();
    // Whether the dragged tile's centre lies in `area` and the tile is on
    // this tile's page (a tile carried to another page asks nothing here).
    bool DraggedCentreIn(const RECT& area);
    void RememberDragged(CXNBItem* dragged);
    void SetHover(int hover);
    void ReleaseHighlightFrames();
    void StartTimer(UINT id, UINT elapse);
    void StopTimer(UINT id);
    RECT IconRect(int left, int top, int right);

    CXNBItem* m_dragged = nullptr;
    CSlideContent* m_ownerBox = nullptr;
    CXDraw* m_icon = nullptr;
    CZenpaImage* m_hoverImage = nullptr;
    CXDraw* m_highlightImage = nullptr;
    CXText* m_title = nullptr;
    CXButton* m_badge = nullptr;
    CXLayerEdit* m_editor = nullptr;
    CXProgressCtrl* m_progress = nullptr;
    int m_hover = 0;
    int m_pressed = 0;
    int m_addTile = 0;
    int m_folder = 0;
    int m_inFolderWindow = 0;
    int m_menuOpen = 0;
    int m_hoverWait = 0;
    int m_mergeHighlight = 0;
    int m_holdingFolderId = -1;
    int m_iconTop = 8;
    int m_titleInset = 1;
    int m_titleTop = 65;
    int m_titleHeight = 20;
    int m_progressLeft = 18;
    int m_progressTop = 46;
    int m_badgeRight = 8;
    int m_badgeTop = 0;
    int m_frameCount = 0;
    int m_frameIndex = 0;
    std::wstring m_stripPath;
    std::vector<CXDraw*> m_frames;
    std::vector<CXDraw*> m_miniIcons;
    CMessageCallbackSink<CXNBItem> m_sink;
    TXEventObserverObj<CXNBItem> m_badgeObserver;
    bool m_keepDragOnMove = false;
};
