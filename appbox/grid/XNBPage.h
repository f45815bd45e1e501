// CXNBPage: one grid page of tiles, a page of the app box and the grid of a
// folder window. A matrix box with the tiles' own rules on top: while a tile
// is dragged, the tiles under its centre decide between making room and
// merging instead of the page reordering at once; the page reports the
// drop, the page edge and a merge, and it owns the one-line editor in which
// the user renames a tile.
#pragma once
#include <windows.h>

#include "drag/MatrixBox.h"
#include "element/ObserverTemplates.h"
#include "tile/TileEditorHost.h"

class CXLayerEdit;
class CXNBItem;

// The record event 3604 points to, valid during the call.
struct TileMergeRecord {
    CXNBItem* target;
    CXNBItem* dragged;
};

class CXNBPage : public CMatrixBox, public ITileEditorHost {
public:
    // {7BA13EEC-C9D8-4437-8400-42E1954A94BB}
    static constexpr GUID ClassId = {
        0x7BA13EEC, 0xC9D8, 0x4437, {0x84, 0x00, 0x42, 0xE1, 0x95, 0x4A, 0x94, 0xBB}};
    static const int kMergeEvent = 3604;
    static const int kRenameEndEvent = 3803;

    CXNBPage();
    ~CXNBPage() override;
    QL_ELEMENT_QUERY(CXNBPage, CMatrixBox)

    // Attaches to a non-null parent and builds the rename editor once.
    HRESULT SetParent(CXElement* parent) override;
    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT InsertFrame(CXFrame* child, int index) override;
    HRESULT RemoveAllFrames() override;
    HRESULT Detach() override;
    int OnItemDragMove(CXFrame* item) override;
    int OnItemDrop(CXFrame* item) override;

    // Puts the dragged tile before or after the target, by where the last
    // drag move found them. E_FAIL unless both are tiles of this page.
    HRESULT MoveDraggedTo(CXNBItem* target, CXNBItem* dragged);

    // The rename editor (a reference is held; its events 500 and 501 are
    // observed). GetEditor makes a plain one when there is none.
    void SetEditor(CXLayerEdit* editor);
    CXLayerEdit* GetEditor() override;
    // The tile takes the editor; a rename running on another tile ends
    // without an event.
    HRESULT BeginRename(CXNBItem* tile);
    // Fires 3803 with the tile (the editor still holds the typed text), then
    // takes the editor off it.
    HRESULT EndRename();
    CXNBItem* GetRenameTarget() const { return m_renameTarget; }  // no added reference

    // When set (a reference is held), its screen rect bounds the drag
    // directions instead of the page's own.
    void SetEdgeFrame(CXFrame* frame);
    CXFrame* GetEdgeFrame() const { return m_edgeFrame; }  // no added reference
    int GetOldPosition() const { return m_oldPosition; }
    int GetTargetIndex() const { return m_targetIndex; }

    int OnChildEvent(int id, CXFrame* sender, int param);

protected:
    class SelfHold {
    public:
        explicit SelfHold(CXNBPage* self) : m_self(self) { m_self->BeginDelivery(); }
        ~SelfHold() { m_self->EndDelivery(); }
        SelfHold(const SelfHold&) = delete;
        SelfHold& operator=(const SelfHold&) = delete;

    private:
        CXNBPage* m_self;
    };

    void ObserveTile(CXFrame* child, bool observe);
    void ForgetChildren();
    void ReleaseEditor();

    TXEventObserverObj<CXNBPage> m_childObserver;
    CXFrame* m_edgeFrame = nullptr;
    int m_oldPosition = 0;
    int m_targetIndex = 0;
    CXLayerEdit* m_editor = nullptr;
    CXNBItem* m_renameTarget = nullptr;
};

// The rename editor's inner gaps by the Windows version's code: (1, 4, 1, 3)
// before Vista, (1, 1, 1, 1) from Vista on.
RECT RenameEditorGaps(int osVersionCode);
