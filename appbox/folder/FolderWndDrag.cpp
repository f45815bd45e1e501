// A tile dragged out of the folder window: past the folder frame the hint
// plays and a timer runs; a tile still held outside when it fires leaves
// the folder and goes on being dragged over the app page.
#include "animation/XAnimationEx.h"
#include "folder/FolderWnd.h"
#include "tile/XNBItem.h"

void CFolderWnd::OnDragPastEdge(CXNBItem* tile) {
    if (!m_animateFrame || m_animateFrame->IsRunning() || !tile) return;
    if (m_animateFrame->Start() != S_OK) return;
    SetDraggedTile(tile);
    if (m_hWnd) ::SetTimer(m_hWnd, kDragOutTimer, kDragOutMs, nullptr);
}

void CFolderWnd::StopDragOutHint() {
    if (m_animateFrame && m_animateFrame->IsRunning()) {
        m_animateFrame->Stop();
        m_animateFrame->Invalidate();
    }
}

bool CFolderWnd::IsCursorInFolderFrame() {
    if (!m_folderFrame) return false;
    POINT cursor = {0, 0};
    ::GetCursorPos(&cursor);
    const RECT rc = m_folderFrame->GetScreenRect();
    return ::PtInRect(&rc, cursor) != 0;
}

void CFolderWnd::OnDragOutTimer() {
    if (m_hWnd) ::KillTimer(m_hWnd, kDragOutTimer);
    StopDragOutHint();
    if (IsCursorInFolderFrame()) return;
    CXNBItem* tile = m_draggedTile;
    m_draggedTile = nullptr;  // the reference moves to `tile`
    // The tile leaves the folder page with the window's other tiles, and
    // goes on being dragged on the app page.
    if (tile) tile->SetKeepDragOnMove(true);
    Hide();
    if (tile) {
        m_logic.MoveOut(tile);
        tile->SetKeepDragOnMove(false);
        tile->Release();
    }
}
