// CXTreeItem: one row of a CXTreeCtrl. A header line of its own (background,
// icon and label, drawn in the selected or the normal look) and sub-rows
// below it that a click shows or hides. The builder of a row sets its look
// (the public fields and the setters) before the row joins a tree. Rows are
// built in code by their menus and are not created by class name. While a
// row is renamed, the tree's rename edit sits over its label, which is not
// drawn meanwhile.
#pragma once
#include <string>

#include "drag/DragItem.h"

class CXDraw;
class CXLayerEdit;
class CXText;
class CXTreeCtrl;

class CXTreeItem : public CDragItem {
public:
    // {D64A97C2-9A03-440A-B074-3388065914A0}
    static constexpr GUID ClassId = {
        0xD64A97C2, 0x9A03, 0x440A, {0xB0, 0x74, 0x33, 0x88, 0x06, 0x59, 0x14, 0xA0}};
    static const UINT kLabelFormat = 0x8824;  // vertically centred, one line, ellipsis
    static const int kIndentPerLevel = 10;

    CXTreeItem();
    ~CXTreeItem() override;
    QL_ELEMENT_QUERY(CXTreeItem, CDragItem)

    HRESULT AppendFrame(CXFrame* child) override;
    HRESULT RemoveFrame(CXFrame* child) override;
    HRESULT Layout() override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;
    SIZE GetDesiredSize() override;
    HRESULT BuildDragImage() override;

    virtual int OnClick();
    virtual int OnRightClick();
    virtual int OnMouseEnter();
    virtual int OnMouseLeave();

    // The label's text; the tooltip becomes the same text.
    void SetText(const std::wstring& text);
    void GetText(std::wstring* out) const;
    std::wstring GetText() const;
    // The same image for both states.
    void SetImages(CXDraw* image);
    // Counted references; null removes.
    void SetNormalImage(CXDraw* image);
    void SetHoverImage(CXDraw* image);
    void SetNormalBackground(CXDraw* drawable);
    void SetHoverBackground(CXDraw* drawable);
    void SetLabel(CXText* label);
    CXDraw* GetNormalImage() const { return m_normalImage; }  // no added reference
    CXDraw* GetHoverImage() const { return m_hoverImage; }
    CXDraw* GetNormalBackground() const { return m_normalBackground; }
    CXDraw* GetHoverBackground() const { return m_hoverBackground; }
    CXText* GetLabel() const { return m_label; }

    // Shows or hides every child and asks the owner tree for a relayout.
    void SetExpanded(bool expanded);
    bool IsExpanded() const { return m_expanded; }
    bool IsSelected() const { return m_selected != 0; }
    void SetSelected(bool selected) { m_selected = selected ? 1 : 0; }
    CXTreeCtrl* GetOwnerTree() const { return m_ownerTree; }  // no added reference
    // Holds a reference on the tree.
    void SetOwnerTree(CXTreeCtrl* tree);
    // This row and every row below it let go of their tree.
    void DropOwnerTree();
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    RECT GetIconRect() const { return m_iconRect; }
    RECT GetLabelRect() const { return m_labelRect; }
    // The header line on the screen: the row's screen rect cut to the row height.
    RECT GetHeaderScreenRect();

    // True: the owner tree's rename edit becomes this row's child with the
    // label's text, all selected, shown and focused, and the tree's rename
    // row becomes this row. False: the edit leaves the row and hides.
    void ShowRenameEdit(bool show);
    CXLayerEdit* GetRenameEdit() const { return m_renameEdit; }  // no added reference

    // The row's look, set by its builder.
    int m_rowHeight = 30;
    int m_iconLeft = 5;
    int m_iconTop = 7;
    int m_labelLeft = 5;
    RECT m_backgroundInsets = {2, 1, 2, 1};  // left, top, right, bottom
    COLORREF m_textColor[2] = {0, 0};        // normal, selected

protected:
    static void Replace(CXDraw** slot, CXDraw* drawable);

    CXDraw* m_normalImage = nullptr;
    CXDraw* m_hoverImage = nullptr;
    CXText* m_label = nullptr;
    CXDraw* m_hoverBackground = nullptr;
    CXDraw* m_normalBackground = nullptr;
    int m_selected = 0;
    CXTreeCtrl* m_ownerTree = nullptr;
    int m_depth = 0;
    bool m_expanded = false;
    CXLayerEdit* m_renameEdit = nullptr;  // the child that edits the label, or null
    RECT m_iconRect = {0, 0, 0, 0};
    RECT m_labelRect = {0, 0, 0, 0};
};

// The frame as a row, or null; no reference is added or taken.
CXTreeItem* AsTreeItem(CXFrame* frame);
