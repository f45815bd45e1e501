// The page's rename editor: one layered edit that the tile being renamed
// takes over its title. Enter or a click elsewhere ends the rename.
#include "OSVersion.h"
#include "childwnd/XLayerEdit.h"
#include "draw/ZenpaImage.h"
#include "grid/XNBPage.h"
#include "tile/XNBItem.h"

namespace {
// Nine-grid background picture of the editor, loaded by SetParent from the page's own package.
const wchar_t kEditorBackground[] = L"\\UnitedBkg\\edit.png";

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}
}  // namespace

// Insets are in the order left, top, right, bottom. Versions below Vista get {1, 4, 1, 3}, and
// Vista and later get 1 on each side.
RECT RenameEditorGaps(int osVersionCode) {
    return osVersionCode < kOSVista ? RECT{1, 4, 1, 3} : RECT{1, 1, 1, 1};
}

// The editor is set up even when parent is null. An editor that is already there is kept as it is,
// so one made earlier by GetEditor gets none of the styling below.
HRESULT CXNBPage::SetParent(CXElement* parent) {
    if (parent) parent->AddChild(this);
    if (m_editor) return S_OK;
    CXLayerEdit* editor = new CXLayerEdit;
    // This reference belongs to the local variable. SetEditor takes the page's own, so the Release
    // at the end leaves the page holding the editor.
    editor->AddRef();
    editor->SetPackageName(m_packageName.c_str());
    editor->GetEdit()->SetExtraStyle(ES_CENTER | ES_AUTOHSCROLL);
    DetectOSVersion();
    const RECT gaps = RenameEditorGaps(GetOSVersionCode());
    editor->SetGaps(gaps.left, gaps.top, gaps.right, gaps.bottom);
    editor->LimitText();
    CZenpaImage* background = new CZenpaImage;
    background->AddRef();
    background->SetPackageName(m_packageName.c_str());
    background->LoadFile(kEditorBackground);
    background->SetDrawType(CZenpaImage::kNineGrid);
    background->SetTileRect(5, 5, 15, 15);
    editor->SetBackground(background);
    background->Release();
    SetEditor(editor);
    editor->Release();
    return S_OK;
}

// Moves both observers and the page's reference from the old editor to the new one; null only
// detaches. The same editor returns at once, so its observers are not added a second time.
void CXNBPage::SetEditor(CXLayerEdit* editor) {
    if (editor == m_editor) return;
    if (editor) {
        editor->AddRef();
        editor->AddEventObserver(CXEdit::kCharEvent, &m_childObserver);
        editor->AddEventObserver(CXEdit::kFocusLostEvent, &m_childObserver);
    }
    // The member changes before the old editor is released, so code that runs during the release
    // finds the new value.
    CXLayerEdit* old = m_editor;
    m_editor = editor;
    if (old) {
        old->RemoveEventObserver(CXEdit::kCharEvent, &m_childObserver);
        old->RemoveEventObserver(CXEdit::kFocusLostEvent, &m_childObserver);
        old->Release();
    }
}

// Makes a bare editor on first use. The returned pointer carries no extra reference and stays
// valid only while the page keeps this editor.
CXLayerEdit* CXNBPage::GetEditor() {
    if (!m_editor) {
        CXLayerEdit* editor = new CXLayerEdit;
        editor->AddRef();
        SetEditor(editor);
        editor->Release();
    }
    return m_editor;
}

// Moving from one tile to another takes the editor from the first without firing kRenameEndEvent.
// If the new tile refuses it, no rename is left open.
HRESULT CXNBPage::BeginRename(CXNBItem* tile) {
    if (!tile) return E_FAIL;
    if (tile == m_renameTarget) return S_OK;
    SelfHold hold(this);
    // Forgotten first: the editor's focus loss while it leaves the old tile
    // must find no rename to end.
    if (CXNBItem* old = m_renameTarget) {
        m_renameTarget = nullptr;
        old->PlaceTitleEditor(FALSE);
        old->Release();
    }
    tile->AddRef();
    // Set before the tile takes the editor, so code that runs meanwhile already finds the rename
    // open; the failure branch undoes both this and the reference.
    m_renameTarget = tile;
    if (tile->PlaceTitleEditor(TRUE) != S_OK) {
        m_renameTarget = nullptr;
        tile->Release();
        return E_FAIL;
    }
    return S_OK;
}

// Clearing the target first makes a nested call, such as one from the editor losing focus below,
// return E_FAIL instead of ending the rename twice.
HRESULT CXNBPage::EndRename() {
    CXNBItem* tile = m_renameTarget;
    if (!tile) return E_FAIL;
    SelfHold hold(this);
    m_renameTarget = nullptr;  // the reference moves to `tile`
    // Observers run while the tile still has the editor. The local reference keeps the tile alive
    // until the editor is taken back.
    FireEvent(kRenameEndEvent, AsParam(tile));
    tile->PlaceTitleEditor(FALSE);
    tile->Release();
    return S_OK;
}

// Drops an open rename without firing kRenameEndEvent. The tile gives the editor up before
// SetEditor removes the observers and the page's reference.
void CXNBPage::ReleaseEditor() {
    if (CXNBItem* tile = m_renameTarget) {
        m_renameTarget = nullptr;
        tile->PlaceTitleEditor(FALSE);
        tile->Release();
    }
    SetEditor(nullptr);
}
