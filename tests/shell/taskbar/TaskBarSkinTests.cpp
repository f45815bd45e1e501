#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "AppPathsScope.h"
#include "resource/ResourcePackage.h"

namespace {

// The alpha of every pixel of a 32-bit bitmap, top row first.
std::vector<BYTE> AlphaOf(HBITMAP bitmap, int* width, int* height) {
    BITMAP bm = {};
    if (!GetObjectW(bitmap, sizeof(bm), &bm)) return {};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = -bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::vector<DWORD> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight);
    HDC dc = GetDC(nullptr);
    const int rows = GetDIBits(dc, bitmap, 0, bm.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (rows != bm.bmHeight) return {};
    std::vector<BYTE> alpha;
    for (DWORD p : pixels) alpha.push_back(static_cast<BYTE>(p >> 24));
    *width = bm.bmWidth;
    *height = bm.bmHeight;
    return alpha;
}

}  // namespace

// A layered window lets clicks on its fully clear pixels through to the
// window below: the button's normal picture must cover its whole cell, or
// a click between its tiles lands on the taskbar.
TEST(TaskBarSkin, EveryPixelOfTheNormalPictureTakesTheClick) {
    CResourcePackage* package = GetResourcePackage(L"TaskBarSkinTest");
    ASSERT_EQ(S_OK, package->Open(BuildPath(QL_TASKBAR_SKIN).c_str()));
    struct Row {
        const wchar_t* file;
        int cellWidth, cellHeight;
    } rows[] = {
        {L"\\TaskBarBtn\\TaskBarBtn_X.png", 48, 40}, {L"\\TaskBarBtn\\TaskBarBtn_Xsml.png", 36, 30},
        {L"\\TaskBarBtn\\TaskBarBtn_Y.png", 48, 40}, {L"\\TaskBarBtn\\TaskBarBtn_Ysml.png", 36, 30},
        {L"\\TaskBarBtn\\TaskBarBtnXp.png", 32, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << std::string(row.file, row.file + wcslen(row.file)));
        HBITMAP strip = package->GetImage(row.file);
        ASSERT_NE(nullptr, strip);
        int width = 0, height = 0;
        const std::vector<BYTE> alpha = AlphaOf(strip, &width, &height);
        ASSERT_FALSE(alpha.empty());
        ASSERT_GE(width, row.cellWidth);
        ASSERT_GE(height, row.cellHeight);
        int clear = 0;
        for (int y = 0; y < row.cellHeight; ++y)
            for (int x = 0; x < row.cellWidth; ++x)
                if (alpha[static_cast<size_t>(y) * width + x] == 0) ++clear;
        EXPECT_EQ(0, clear) << "clear pixels in the normal cell";
    }
}
