// The alpha repair after a tile's icon is drawn: pixels whose alpha went
// down get their old alpha back when their colour stayed, else become
// opaque; pixels outside the icon are never touched.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "import/IconAlphaRepair.h"
#include "import/ImportIconItem.h"

namespace {

TEST(IconAlphaRepair, ThePixelRule) {
    struct Row {
        const char* what;
        uint32_t before, after, repaired;
    };
    const Row rows[] = {
        {"colour unchanged, alpha lost", 0xC0102030, 0x00102030, 0xC0102030},
        {"colour changed, alpha lost", 0xC0102030, 0x00405060, 0xFF405060},
        {"alpha kept", 0x80102030, 0x80405060, 0x80405060},
        {"alpha raised", 0x10102030, 0xFF102030, 0xFF102030},
        {"transparent stays transparent", 0x00000000, 0x00000000, 0x00000000},
        {"partly lost with a new colour", 0xFF000000, 0x7F7F7F7F, 0xFF7F7F7F},
    };
    std::vector<uint32_t> before, after;
    for (const Row& row : rows) {
        before.push_back(row.before);
        after.push_back(row.after);
    }
    EXPECT_EQ(3u, RepairIconAlpha(before.data(), after.data(), after.size()));
    for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(rows[i].repaired, after[i]) << rows[i].what;
    EXPECT_EQ(0u, RepairIconAlpha(nullptr, after.data(), after.size()));
}

// A 32-bpp DIB of w x h filled with one pixel value, selected into a DC.
class Canvas {
public:
    Canvas(int w, int h, uint32_t fill, bool topDown) : m_w(w), m_h(h) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = topDown ? -h : h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<uint32_t*>(bits);
        m_dc = CreateCompatibleDC(nullptr);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < w * h; ++i) m_bits[i] = fill;
        m_topDown = topDown;
    }
    ~Canvas() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    HDC dc() const { return m_dc; }
    uint32_t At(int x, int y) const {
        GdiFlush();
        return m_bits[(m_topDown ? y : m_h - 1 - y) * m_w + x];
    }

private:
    int m_w, m_h;
    bool m_topDown;
    HBITMAP m_bitmap;
    uint32_t* m_bits;
    HDC m_dc;
    HGDIOBJ m_old;
};

TEST(IconAlphaRepair, TheGuardRepairsTheRectOnlyInBothRowOrders) {
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        Canvas canvas(40, 30, 0x80204060, topDown);
        const RECT icon = {10, 5, 20, 25};
        CIconAlphaGuard guard(canvas.dc(), icon);
        // GDI paints over the rect and beyond it: alpha 0 everywhere it drew.
        HBRUSH brush = CreateSolidBrush(RGB(200, 10, 10));
        RECT wide = {5, 0, 30, 30};
        FillRect(canvas.dc(), &wide, brush);
        DeleteObject(brush);
        // One pixel of the rect set back to what it was, without its alpha.
        SetPixel(canvas.dc(), 12, 6, RGB(0x20, 0x40, 0x60));
        guard.Repair();
        EXPECT_EQ(0xFFC80A0Au, canvas.At(15, 15));  // drawn: opaque
        EXPECT_EQ(0x80204060u, canvas.At(12, 6));   // unchanged colour: old alpha
        EXPECT_EQ(0x00C80A0Au, canvas.At(7, 15));   // outside the rect: as GDI left it
        EXPECT_EQ(0x00C80A0Au, canvas.At(25, 2));
        EXPECT_EQ(0x80204060u, canvas.At(2, 2));  // never drawn
    }
}

TEST(IconAlphaRepair, ATilePaintedIntoADibKeepsItsIconOpaque) {
    CImportIconItem* tile = new CImportIconItem;
    tile->AddRef();
    tile->SetRect(0, 0, 86, 90);
    // A 48 x 48 icon of one colour, with no alpha of its own (GDI draws it
    // through its mask).
    ICONINFO info = {};
    info.fIcon = TRUE;
    HDC screen = GetDC(nullptr);
    info.hbmColor = CreateCompatibleBitmap(screen, 48, 48);
    ReleaseDC(nullptr, screen);
    info.hbmMask = CreateBitmap(48, 48, 1, 1, nullptr);
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, info.hbmColor);
        RECT all = {0, 0, 48, 48};
        HBRUSH brush = CreateSolidBrush(RGB(0, 160, 0));
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        SelectObject(dc, info.hbmMask);
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        SelectObject(dc, old);
        DeleteDC(dc);
    }
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    tile->SetIcon(L"", icon);
    tile->SetChecked(0);
    for (bool topDown : {true, false}) {
        SCOPED_TRACE(topDown ? "top-down" : "bottom-up");
        Canvas canvas(86, 90, 0x40101010, topDown);
        tile->Paint(canvas.dc(), 0, 0, 86, 90);
        const RECT rc = tile->IconRect(0, 0, 86);
        EXPECT_EQ(19, rc.left);
        EXPECT_EQ(14, rc.top);
        EXPECT_EQ(0xFF00A000u, canvas.At(rc.left + 24, rc.top + 24));
        EXPECT_EQ(0xFF00A000u, canvas.At(rc.left, rc.top));
        EXPECT_EQ(0x40101010u, canvas.At(rc.left - 1, rc.top + 24));  // beside the icon
        EXPECT_EQ(0x40101010u, canvas.At(43, 5));                     // above it
    }
    DestroyIcon(icon);
    tile->Release();
}

}  // namespace
