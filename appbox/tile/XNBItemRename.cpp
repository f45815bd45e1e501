// The tile's part in a rename: its page's one editor over the title.
#include "childwnd/XLayerEdit.h"
#include "layout/XDockPanel.h"
#include "tile/TileEditorHost.h"
#include "tile/XNBItem.h"

// Lends the page's one title editor to this tile and takes it back. Showing gets the editor from
// the parent frame, keeps a reference, appends it as a child and lays it over the title. Hiding
// collapses, removes and releases it. In between, m_editor is both the held reference and the sign
// that GetEditorText has a text to read.
HRESULT CXNBItem::PlaceTitleEditor(BOOL show) {
    SelfHold hold(this);
    if (show) {
        ITileEditorHost* page = dynamic_cast<ITileEditorHost*>(GetParentFrame());
        CXLayerEdit* editor = page ? page->GetEditor() : nullptr;
        if (!editor) return E_FAIL;
        if (m_editor != editor) {
            if (m_editor) PlaceTitleEditor(FALSE);
            editor->AddRef();
            m_editor = editor;
            AppendFrame(editor);
        }
        editor->SetText(GetTitle());
        editor->SetDockType(XDOCK_BOTTOM);
        editor->SetRect(0, 0, GetWidth(), m_titleHeight);
        editor->SetMargin(m_titleInset, 0, m_titleInset, 6);
        editor->SetVisible(TRUE);
        Layout();  // the editor's pop-up in place before it shows
        editor->SelectAll();
        editor->Activate(0);
    } else if (m_editor) {
        CXLayerEdit* editor = m_editor;
        // Cleared before the teardown, so a call that comes back in here finds no editor and
        // cannot release it twice.
        m_editor = nullptr;
        editor->SetRect(0, 0, 0, 0);
        editor->SetMargin(0, 0, 0, 0);
        editor->Layout();
        editor->SetVisible(FALSE);
        RemoveFrame(editor);
        editor->Release();
    }
    Layout();
    Invalidate();
    return S_OK;
}

std::wstring CXNBItem::GetEditorText() {
    return m_editor ? m_editor->GetText() : std::wstring();
}
