/*
 * Paints an image into a destination rectangle by its draw type. Draw settles the source
 * rectangle, builds a Painter for this one call and passes both rectangles to the matching rule.
 * The three-part rule cuts the source into parts and hands them to Stretch, while the nine-grid
 * rule hands its parts to Tile. Unscaled also serves centring, and is the rule through which icons
 * and rotated points are drawn. Bitmap pixels reach the target through CopyImagePart with the
 * image's alpha flag.
 */
#include <algorithm>

#include "draw/ZenpaImagePainter.h"

namespace {

// A destination part: normalised, then limited to the destination.
RECT Limit(RECT r, const RECT& d) {
    // Inverted edges are collapsed before clipping, so a middle part squeezed out by its
    // neighbours, such as 10 to 5, becomes the empty 10 to 10 and the next part can start at its
    // right edge.
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    r.left = std::max(r.left, d.left);
    r.top = std::max(r.top, d.top);
    r.right = std::min(r.right, d.right);
    r.bottom = std::min(r.bottom, d.bottom);
    return r;
}

}  // namespace

CZenpaImage::Painter::Painter(CZenpaImage& image, HDC hdc)
    : m_image(image), m_hdc(hdc), m_source(hdc, image.m_bitmap) {}

HDC CZenpaImage::Painter::Source() {
    return m_source.Get();
}

void CZenpaImage::Painter::Unscaled(const RECT& d, const RECT& s) {
    if (d.left >= d.right || d.top >= d.bottom) return;
    // An icon wins over rotated points, and those win over the plain bitmap. Both are placed by
    // the destination's top left corner at their own size and are not cut to the rectangle.
    if (m_image.m_icon) {
        Icon(d.left, d.top);
        return;
    }
    if (!m_image.m_points.empty()) {
        Points(d.left, d.top);
        return;
    }
    if (!Source()) return;
    // Takes the smaller extent on each axis, so nothing is scaled: a 100 by 40 source in a 60 by
    // 50 destination copies its top left 60 by 40.
    const int w = std::min(Width(d), Width(s)), h = std::min(Height(d), Height(s));
    if (w <= 0 || h <= 0) return;
    CopyImagePart(m_hdc, {d.left, d.top, d.left + w, d.top + h}, Source(),
                  {s.left, s.top, s.left + w, s.top + h}, m_image.m_perPixelAlpha);
}

void CZenpaImage::Painter::Stretch(const RECT& s, const RECT& d) {
    if (!Source()) return;
    CopyImagePart(m_hdc, d, Source(), s, m_image.m_perPixelAlpha);
}

// Copies the source part once into a bitmap of its own, then repeats that from the destination's
// top left corner.
void CZenpaImage::Painter::Tile(const RECT& p, const RECT& q) {
    const int pw = Width(p), ph = Height(p);
    // A part with no width or height would never advance the loops.
    if (!Source() || pw <= 0 || ph <= 0 || q.left >= q.right || q.top >= q.bottom) return;
    HBITMAP dib = CreateDrawDib32(pw, ph);
    if (!dib) return;
    {
        CMemoryDC tile(m_hdc, dib);
        if (tile) {
            const bool alpha = m_image.m_perPixelAlpha;
            CopyImagePart(tile.Get(), {0, 0, pw, ph}, Source(), p, alpha);
            for (int y = q.top; y < q.bottom; y += ph) {
                const int h = std::min<int>(q.bottom, y + ph) - y;
                for (int x = q.left; x < q.right; x += pw) {
                    // The last column is cut, not squeezed: a part 10 wide over 0 to 25 is drawn
                    // at 0, 10 and 20, the last time 5 wide. Rows are treated the same way.
                    const int w = std::min<int>(q.right, x + pw) - x;
                    CopyImagePart(m_hdc, {x, y, x + w, y + h}, tile.Get(), {0, 0, w, h}, alpha);
                }
            }
        }
    }
    // The memory DC has left its scope by now; GDI does not delete a bitmap while it is selected
    // into a DC.
    DeleteObject(dib);
}

// The tile rectangle is relative to the source and marks its middle part. With a 30 by 30 source
// and tile edges 10 and 20, a destination 100 wide gets columns 0 to 10, 10 to 90 and 90 to 100.
// Corners keep their size, and edges and middle are filled by repetition, not by stretching.
void CZenpaImage::Painter::NineGrid(const RECT& s, const RECT& d) {
    const RECT& t = m_image.m_tileRect;
    const LONG srcX[4] = {s.left, s.left + t.left, s.left + t.right, s.right};
    const LONG srcY[4] = {s.top, s.top + t.top, s.top + t.bottom, s.bottom};
    RECT cols[3];
    // Each column starts where the one before ended. In a destination 15 wide with margins of 10,
    // the left column takes 0 to 10, the middle is empty and the right one gets 10 to 15.
    cols[0] = Limit({d.left, d.top, d.left + t.left, d.bottom}, d);
    cols[1] = Limit({cols[0].right, d.top, d.right - (s.right - (s.left + t.right)), d.bottom}, d);
    cols[2] = Limit({cols[1].right, d.top, d.right, d.bottom}, d);
    const LONG bottomStart = d.bottom - (s.bottom - (s.top + t.bottom));
    const LONG rowTop[3] = {d.top, d.top + t.top, bottomStart};
    const LONG rowBottom[3] = {d.top + t.top, bottomStart, d.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            RECT q = Limit({cols[col].left, rowTop[row], cols[col].right, rowBottom[row]}, d);
            Tile({srcX[col], srcY[row], srcX[col + 1], srcY[row + 1]}, q);
        }
    }
}

// Splits along one axis only and stretches every part across the full other axis. The source edges
// include the cut's origin: a cut from 100 to 130 with tile edges 10 and 20 is split at 110 and
// 120.
void CZenpaImage::Painter::ThreePart(const RECT& s, const RECT& d, bool horizontal) {
    const RECT& t = m_image.m_tileRect;
    if (horizontal) {
        const LONG srcX[4] = {s.left, s.left + t.left, s.left + t.right, s.right};
        RECT c0 = Limit({d.left, d.top, d.left + t.left, d.bottom}, d);
        RECT c1 = Limit({c0.right, d.top, d.right - (s.right - (s.left + t.right)), d.bottom}, d);
        RECT c2 = Limit({c1.right, d.top, d.right, d.bottom}, d);
        const RECT parts[3] = {c0, c1, c2};
        for (int i = 0; i < 3; ++i) Stretch({srcX[i], s.top, srcX[i + 1], s.bottom}, parts[i]);
    } else {
        const LONG srcY[4] = {s.top, s.top + t.top, s.top + t.bottom, s.bottom};
        RECT r0 = Limit({d.left, d.top, d.right, d.top + t.top}, d);
        RECT r1 =
            Limit({d.left, r0.bottom, d.right, d.bottom - (s.bottom - (s.top + t.bottom))}, d);
        RECT r2 = Limit({d.left, r1.bottom, d.right, d.bottom}, d);
        const RECT parts[3] = {r0, r1, r2};
        for (int i = 0; i < 3; ++i) Stretch({s.left, srcY[i], s.right, srcY[i + 1]}, parts[i]);
    }
}

void CZenpaImage::Painter::Icon(int x, int y) {
    int w = 0, h = 0;
    // The size comes from GetSize, so a size set earlier by a cut rectangle also scales the icon.
    m_image.GetSize(&w, &h);
    DrawIconWithAlpha(m_hdc, m_image.m_icon, x, y, w, h);
}

HRESULT CZenpaImage::Draw(HDC hdc, int left, int top, int right, int bottom) {
    if (!hdc) return S_OK;
    int naturalW = 0, naturalH = 0;
    GetSize(&naturalW, &naturalH);
    // A cut of four zeros means the whole image; one edge other than zero is enough to make the
    // cut the source.
    const bool cut = m_cutRect.left || m_cutRect.top || m_cutRect.right || m_cutRect.bottom;
    const RECT s = cut ? m_cutRect : RECT{0, 0, naturalW, naturalH};
    const RECT d = {left, top, right, bottom};
    const int sw = Width(s), sh = Height(s);
    Painter painter(*this, hdc);
    switch (m_drawType) {
        case kUnscaled:
            painter.Unscaled(d, s);
            break;
        case kStretch:
            painter.Stretch(s, d);
            break;
        case kNineGrid:
            painter.NineGrid(s, d);
            break;
        case kThreeHorizontal:
            painter.ThreePart(s, d, true);
            break;
        case kThreeVertical:
            painter.ThreePart(s, d, false);
            break;
        case kTile:
            painter.Tile(s, d);
            break;
        case kCentre: {
            // Half of the spare room goes before the image: 40 wide in 100 starts at 30, plus the
            // offset. An image wider than the room gets a negative start, so it sticks out on both
            // sides. Unscaled receives a rectangle of the image's own size and therefore trims
            // nothing.
            const int x = left + ((right - left) - sw) / 2 + m_offset.x;
            const int y = top + ((bottom - top) - sh) / 2 + m_offset.y;
            painter.Unscaled({x, y, x + sw, y + sh}, s);
            break;
        }
        case kNineGridRepeat:
            // A source without width would repeat forever at the same place.
            if (sw <= 0 || sh <= 0 || !m_bitmap) break;
            // Each strip is one source width wide and spans the full height, so the columns keep
            // their source widths and only the rows adapt.
            for (int x = left; x < right; x += sw) painter.NineGrid(s, {x, top, x + sw, bottom});
            break;
        // An unknown draw type paints nothing, yet Draw still reports success.
        default:
            break;
    }
    return S_OK;
}
