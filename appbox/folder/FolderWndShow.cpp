// The folder window's opening and closing: the zoom out of the folder tile
// and back into it, its place over the panel, the page's height and the
// title with its editor.
#include <algorithm>

#include "animation/AnimateWnd.h"
#include "animation/AnimateWndRegistry.h"
#include "animation/XAnimationEx.h"
#include "childwnd/XLayerEdit.h"
#include "contracts/AppManager.h"
#include "folder/FolderWnd.h"
#include "grid/XNBPage.h"
#include "notify/GeneralNotify.h"
#include "statictext/XStatic.h"

namespace {

const int kOpenAlpha = 255;
const int kCloseAlpha = 245;
const int kMinEditorWidth = 100;
const int kEditorExtraWidth = 10;

SIZE WindowSize(HWND hwnd) {
    // Starts as zeros, so a failed call yields an empty size and not stray values.
    RECT rc = {0, 0, 0, 0};
    ::GetWindowRect(hwnd, &rc);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

POINT WindowPos(HWND hwnd) {
    RECT rc = {0, 0, 0, 0};
    ::GetWindowRect(hwnd, &rc);
    return POINT{rc.left, rc.top};
}

}  // namespace

// The order matters: the folder is loaded first so that the snapshot shows its tiles, and the
// window is placed before its position is read, since that position is where the zoom ends.
BOOL CFolderWnd::Show() {
    if (!m_hWnd) return FALSE;
    m_logic.LoadFolder(m_folderId);
    PlaceOverParent();
    const POINT at = WindowPos(m_hWnd);
    const SIZE size = WindowSize(m_hWnd);
    // Zooms from an empty rectangle at the origin with alpha 0 to the window's full size at its
    // place with alpha 255.
    if (!AnimateShowHide(m_originX, m_originY, 0, 0, 0, 0, 0, at.x, at.y, 0, 0, size.cx, size.cy,
                         kOpenAlpha)) {
        // Without its animation pop-up the window still opens, at once.
        SetAlpha(static_cast<BYTE>(kOpenAlpha));
        ::ShowWindow(m_hWnd, SW_SHOW);
        CLayerdWindow::RepaintLayered(this);
    }
    ::SetFocus(m_hWnd);
    return TRUE;
}

// The end alpha chooses the direction: zero closes and anything else opens. With no pop-up it
// returns 0 before touching the window, and the caller shows or hides it directly.
int CFolderWnd::AnimateShowHide(int x0, int y0, int left0, int top0, int right0, int bottom0,
                                int alpha0, int x1, int y1, int left1, int top1, int right1,
                                int bottom1, int alpha1) {
    CAnimateWnd* popup = m_hWnd ? GetAnimateWndRegistry().GetAnimateWnd(m_hWnd) : nullptr;
    if (!popup) return 0;
    if (alpha1 != 0) {
        // Shown all but invisible, so that the snapshot holds its rendering.
        SetAlpha(1);
        CLayerdWindow::RepaintLayered(this);
        ::ShowWindow(m_hWnd, SW_SHOW);
        popup->BeginSnapshot(this, alpha0);
    } else {
        // The snapshot is taken while the window is still visible, and only then is it hidden,
        // leaving the pop-up to play the zoom.
        popup->BeginSnapshot(this, alpha0);
        ::ShowWindow(m_hWnd, SW_HIDE);
    }
    popup->Animate(x0, y0, left0, top0, right0, bottom0, alpha0, x1, y1, left1, top1, right1,
                   bottom1, alpha1);
    return 1;
}

int CFolderWnd::AnimateHide() {
    // The window is hidden as soon as the zoom back begins, so a second close request during the
    // zoom ends here and does not save or notify again.
    if (!m_hWnd || !::IsWindowVisible(m_hWnd)) return 0;
    const POINT at = WindowPos(m_hWnd);
    const SIZE size = WindowSize(m_hWnd);
    if (!AnimateShowHide(at.x, at.y, 0, 0, size.cx, size.cy, kCloseAlpha, m_originX, m_originY, 0,
                         0, 0, 0, 0))
        ::ShowWindow(m_hWnd, SW_HIDE);
    // Emptied only after the snapshot, so the shrinking picture still shows the title and the
    // tiles.
    ClearFolder();
    FinishClosing();
    return 1;
}

// Closes without the zoom, and returns 1 even when the window was already hidden, unlike
// AnimateHide.
int CFolderWnd::Hide() {
    if (!m_hWnd || !::IsWindowVisible(m_hWnd)) return 1;
    ClearFolder();
    ::ShowWindow(m_hWnd, SW_HIDE);
    FinishClosing();
    return 1;
}

void CFolderWnd::FinishClosing() {
    // The empty window is what the next opening's snapshot starts from.
    CLayerdWindow::RepaintLayered(this);
    // Saved before the notification goes out, so listeners run after the save.
    if (IAppManager* manager = m_logic.GetManager()) manager->Save();
    FireGeneralNotify(L"OnUpdateIcon", static_cast<int>(m_folderId));
}

void CFolderWnd::PlaceOverParent() {
    if (!m_hWnd) return;
    // A pop-up normally has an owner; GetParent is the fallback when there is none. With neither,
    // the window stays where it is.
    HWND parent = ::GetWindow(m_hWnd, GW_OWNER);
    if (!parent) parent = ::GetParent(m_hWnd);
    if (!parent) return;
    RECT p = {0, 0, 0, 0};
    ::GetWindowRect(parent, &p);
    const SIZE size = WindowSize(m_hWnd);
    // A parent from 100 to 900 and a window 500 wide give 100 + (800 - 500) / 2 = 250. A window
    // wider than its parent sticks out equally on both sides.
    const int x = p.left + ((p.right - p.left) - size.cx) / 2;
    const int y = p.top + ((p.bottom - p.top) - size.cy) / 2;
    ::MoveWindow(m_hWnd, x, y, size.cx, size.cy, FALSE);
}

void CFolderWnd::ClearFolder() {
    StopDragOutHint();
    SetTitle(L"");
    if (m_page) {
        // The page lets go of its tiles here. OnDragOutTimer holds a reference to the dragged
        // tile, which is why that one outlives the clearing.
        m_page->RemoveAllFrames();
        m_page->RequestRelayout();
    }
}

// Both heights are set before the root is laid out, so a single pass sees them together.
void CFolderWnd::SetPageHeight(int height) {
    if (m_folderFrame) m_folderFrame->SetHeight(height);
    if (m_animateFrame) m_animateFrame->SetHeight(height);
    if (CXFrame* root = GetRootFrame()) {
        root->Layout();
        root->Invalidate();
    }
}

void CFolderWnd::SetTitle(const std::wstring& text) {
    if (!m_title) return;
    m_title->SetText(text);
    // Sized to its text: the parent places it again.
    if (CXFrame* parent = m_title->GetParentFrame()) parent->Layout();
    m_title->Invalidate();
}

std::wstring CFolderWnd::GetTitle() {
    return m_title ? m_title->Text() : std::wstring();
}

void CFolderWnd::ShowTitleEditor(const std::wstring& text, BOOL show) {
    if (!m_renameEdit || !m_title) return;
    // A title 70 wide gives max(80, 100) = 100, and one 130 wide gives 140, so a short or empty
    // name still leaves room to type.
    const int width = std::max(m_title->GetWidth() + kEditorExtraWidth, kMinEditorWidth);
    const RECT rc = m_renameEdit->GetRect();
    m_renameEdit->SetRect(rc.left, rc.top, rc.left + width, rc.bottom);
    m_renameEdit->SetText(text);
    m_renameEdit->SetVisible(show);
    // Title and editor trade places: exactly one of them is set visible, and the layout below runs
    // after both have changed.
    m_title->SetVisible(!show);
    if (CXFrame* parent = m_renameEdit->GetParentFrame()) {
        parent->Layout();
        parent->Invalidate();
    }
    if (show) {
        // Done last, once the editor is visible and laid out, so that typing replaces the whole
        // old name.
        m_renameEdit->SelectAll();
        m_renameEdit->Activate(0);
    }
}

void CFolderWnd::EndTitleEdit() {
    // Has to come before the editor is emptied, because the new folder name is taken from its
    // text.
    m_logic.CommitFolderRename(m_folderId);
    ShowTitleEditor(L"", FALSE);
}
