// The list of running programs in the acceleration window: unfolding,
// folding and filling it from the process manager.
#include "OneKeyAcceWnd.h"

#include "ModalWindows.h"
#include "ToolTipExWnd.h"
#include "XAppCheckBox.h"
#include "XAppDockPanel.h"
#include "XProgressCtrlAC.h"
#include "controls/XButton.h"
#include "draw/ZenpaImage.h"
#include "singletons/Singletons.h"
#include "statictext/XStatic.h"

namespace {

const wchar_t kDefaultIconFile[] = L"\\UnitedBkg\\icon_default16.png";
const wchar_t kSomeRowsText[] = L"关闭不必要运行软件";
const wchar_t kNoRowsText[] = L"暂无可关闭的软件";
const int kRowHeight = 30;

// Accepts null because FindPart yields null for a part the skin lacks.
void SetShown(CXFrame* frame, BOOL shown) {
    if (frame) frame->SetVisible(shown);
}

}  // namespace

void COneKeyAcceWnd::ShowList() {
    CXFrame* root = GetRootFrame();
    if (!root || m_listShown) return;
    // Both flags must be set before RefreshAppList, which fills nothing when the list is folded or
    // no refresh is pending.
    m_listShown = 1;
    m_refreshPending = 1;
    RefreshAppList();
    root->SetBackground(m_listBackground);
    SetShown(m_titleBar, TRUE);
    SetShown(m_instructionBar, TRUE);
    SetShown(m_scrollFrame, TRUE);
    ::SetFocus(m_hWnd);
}

void COneKeyAcceWnd::HideList() {
    if (m_listShown) {
        m_listShown = 0;
        // Without a background the area below the strip is see-through again.
        if (CXFrame* root = GetRootFrame()) root->SetBackground(nullptr);
        SetShown(m_titleBar, FALSE);
        SetShown(m_instructionBar, FALSE);
        SetShown(m_scrollFrame, FALSE);
        // Focus goes back to the panel, unless the panel is hidden: focus
        // on a hidden window would activate it.
        HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
        if (parent && ::IsWindowVisible(parent)) {
            ::SetFocus(parent);
            KeepAboveOwner();
        }
    }
    // Done even when the list was already folded, since the hint can be showing on its own.
    if (m_hint) m_hint->HideTip();
}

void COneKeyAcceWnd::ClearRows() {
    if (!m_appList) return;
    // A row's balloon goes with the row, whoever else still holds the row.
    for (int i = 0; i < m_appList->GetFrameCount(); ++i) {
        CXAppDockPanel* row = QueryElement<CXAppDockPanel>(m_appList->GetFrame(i));
        if (!row) continue;
        row->DropCheckHint();
        row->Release();
    }
    m_appList->RemoveAllFrames();
}

// Fills the visible list once per request. A call while the list is folded returns 0 and keeps the
// request pending; a missing manager or list, or no request, gives E_FAIL. The flag is cleared
// before the fill, so a fill that breaks off is not repeated until ShowList asks again.
HRESULT COneKeyAcceWnd::RefreshAppList() {
    if (!m_manager || !m_appList || !m_refreshPending) return E_FAIL;
    if (!m_listShown) return 0;
    m_refreshPending = 0;
    ClearRows();
    int added = 0;
    const unsigned count = m_manager->GetCount();
    for (unsigned index = 0; index < count; ++index) {
        IProcessItem* item = nullptr;
        // A failed item ends the fill; the info line keeps what it said.
        if (!m_manager->GetItem(index, &item) || !item) return E_FAIL;
        const wchar_t* name = item->GetName();
        // Items without a name get no row: of three items with the middle one unnamed, two rows
        // appear. The row therefore takes the item's own index, not its place in the list.
        if (name && *name) {
            int unused = 0;
            AddRow(item->GetIndex(), item->IsMarked(), name, item->GetIcon(&unused, 16));
            ++added;
        }
        item->Release();
    }
    // Counts the rows really added, so a list holding only unnamed items also says there is
    // nothing to close.
    if (m_appInfo) m_appInfo->SetText(added ? kSomeRowsText : kNoRowsText);
    return 0;
}

// Fills the rows for an armed run, where the list may be folded. It therefore skips the shown and
// pending checks of RefreshAppList and leaves the info line alone. A failed item ends the fill
// with the earlier rows kept.
void COneKeyAcceWnd::FillAppList() {
    if (!m_manager || !m_appList) return;
    ClearRows();
    const unsigned count = m_manager->GetCount();
    for (unsigned index = 0; index < count; ++index) {
        IProcessItem* item = nullptr;
        if (!m_manager->GetItem(index, &item) || !item) return;
        const wchar_t* name = item->GetName();
        if (name && *name) {
            int unused = 0;
            AddRow(item->GetIndex(), item->IsMarked(), name, item->GetIcon(&unused, 16));
        }
        item->Release();
    }
}

void COneKeyAcceWnd::AddRow(int index, BOOL marked, const std::wstring& name, HICON icon) {
    if (!m_appList) return;
    // The local reference holds the row through its set-up, until the Release at the end.
    CXAppDockPanel* row = new CXAppDockPanel;
    row->AddRef();
    row->SetPackageName(GetPackageName().c_str());
    row->SetParent(m_appList);
    row->SetDockType(XDOCK_TOP);
    row->SetRect(0, 0, 0, kRowHeight);
    row->SetName(name);
    row->SetTip(name);
    // The manager's mark becomes the row's first tick, so marked programs start out selected for
    // HasSelection. A row without a check box still gets its name and index.
    if (CXAppCheckBox* box = row->GetCheckBox()) {
        box->SetRadio(1);
        box->SetCheck(marked ? 1 : 0);
        if (CXFrame* iconFrame = box->GetIconFrame()) {
            CZenpaImage* image = new CZenpaImage;
            image->SetPackageName(GetPackageName().c_str());
            image->SetDrawType(CZenpaImage::kUnscaled);
            // A program without an icon of its own shows the default picture.
            if (icon)
                image->SetIcon(icon);
            else
                image->LoadFile(kDefaultIconFile);
            iconFrame->SetBackground(image);  // the frame's reference keeps it
        }
    }
    row->SetIndex(index);
    row->Release();  // the list's reference keeps the row
}

// Unfolds the list under the same conditions as entering the bar. While a dialog is open the
// button is also put back to normal, so it does not look ready to be clicked. During an animation
// its state is left alone and it stays pushed.
void COneKeyAcceWnd::OnButtonEnter() {
    if (GetFileDialogOpenFlag() || IsModalWindowOpen()) {
        SetButtonState(CXButton::kNormal);
        return;
    }
    if (!m_listShown && !BarAnimating()) ShowList();
}
