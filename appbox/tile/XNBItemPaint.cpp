// Painting of a tile: backgrounds, merge highlight, hover frame, icon with a
// folder's mini icons, and the title under it.
#include <algorithm>

#include "draw/ZenpaImage.h"
#include "text/XText.h"
#include "tile/XNBItem.h"

namespace {
const int kMiniIconSize = 16;
const int kMiniIconInset = 6;
// A step of 20 with icons of 16 leaves 4 pixels between neighbours.
const int kMiniIconStep = 20;

// The drawable at its natural size, centred horizontally at `top`.
void DrawCentred(CXDraw* drawable, HDC hdc, int left, int right, int top) {
    if (!drawable) return;
    int w = 0, h = 0;
    drawable->GetSize(&w, &h);
    // In a tile from 0 to 90 a drawable 48 wide starts at 21. One wider than the tile sticks out
    // on both sides.
    const int x = left + (right - left - w) / 2;
    drawable->Draw(hdc, x, top, x + w, top + h);
}
}  // namespace

RECT CXNBItem::IconRect(int left, int top, int right) {
    int w = 0, h = 0;
    if (m_icon) m_icon->GetSize(&w, &h);
    // Without an icon the rect is empty but still placed on the tile's middle line, and a folder's
    // mini icons are laid out from that point.
    const int x = left + (right - left - w) / 2, y = top + m_iconTop;
    return RECT{x, y, x + w, y + h};
}

HRESULT CXNBItem::Paint(HDC hdc, int left, int top, int right, int bottom) {
    if (IsSuppressDraw()) return S_OK;  // dragged: the floating copy shows it
    // Later drawing covers earlier, so the order matters: background, merge highlight, hover
    // frame, icon, mini icons, title.
    CDragItem::Paint(hdc, left, top, right, bottom);
    if (m_mergeHighlight) DrawCentred(m_highlightImage, hdc, left, right, top);
    const RECT icon = IconRect(left, top, right);
    if (m_hover) {
        if (m_addTile) {
            // The add tile has no hover frame; while hovered its icon is drawn here and again
            // below.
            if (m_icon) m_icon->Draw(hdc, icon.left, icon.top, icon.right, icon.bottom);
        } else {
            DrawCentred(m_hoverImage, hdc, left, right, top);
        }
    }
    if (m_icon) m_icon->Draw(hdc, icon.left, icon.top, icon.right, icon.bottom);
    if (m_folder) {
        const int count = std::min<int>(static_cast<int>(m_miniIcons.size()), kMaxMiniIcons);
        for (int i = 0; i < count; ++i) {
            // Two columns, filled row by row: icon 3 has column 1 and row 1, so it starts 6 + 20 =
            // 26 pixels right of and below the icon's corner.
            const int x = icon.left + kMiniIconInset + (i % 2) * kMiniIconStep;
            const int y = icon.top + kMiniIconInset + (i / 2) * kMiniIconStep;
            m_miniIcons[i]->Draw(hdc, x, y, x + kMiniIconSize, y + kMiniIconSize);
        }
    }
    // While the rename editor lies over the title, the text is not drawn beneath it.
    if (m_title && !m_title->Text().empty() && !m_editor)
        m_title->Draw(hdc, left + m_titleInset, top + m_titleTop, right - m_titleInset,
                      top + m_titleTop + m_titleHeight);
    return S_OK;
}
