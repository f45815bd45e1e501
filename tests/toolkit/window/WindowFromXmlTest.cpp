/*
 * Takes a layered window from an XML description to a live HWND and checks its name, frame tree,
 * placement, painting and hit testing. The text goes to a temporary file, the builder turns the
 * NoticeWnd node into an element, and Create uses the rectangle read from it. Rendering calls are
 * counted by a hook that goes in before the window is created and comes out after it is destroyed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "WindowTestSupport.h"
#include "builder/ClassRegistry.h"
#include "builder/XmlBuilder.h"
#include "window/LayerdWindow.h"

namespace {

int g_renderings = 0;
BOOL WINAPI CountRendering(HWND hWnd, HDC screen, POINT* dest, SIZE* size, HDC src, POINT* at,
                           COLORREF key, BLENDFUNCTION* blend, DWORD flags) {
    // Counts the call and still forwards it, so the window really gets its pixels.
    ++g_renderings;
    return UpdateLayeredWindow(hWnd, screen, dest, size, src, at, key, blend, flags);
}

std::wstring WriteDescription(const char* xml) {
    wchar_t dir[MAX_PATH], path[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    // A zero unique number makes Windows create the file as well as name it, so the caller has to
    // delete it.
    GetTempFileNameW(dir, L"xw", 0, path);
    FILE* f = _wfopen(path, L"wb");
    fputs(xml, f);
    fclose(f);
    return path;
}

const char kDescription[] =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<UI>\n"
    "<CLayerdWindow Name=\"NoticeWnd\" Rect=\"120,140,360,300\" Border=\"0,0,0,0\">\n"
    "  <Children>\n"
    "    <CXDockPanel Name=\"Body\">\n"
    "      <Children>\n"
    "        <CXFrame Name=\"Title\" Rect=\"0,0,240,30\" DockType=\"1\" NCHittest=\"2\"/>\n"
    "        <CXFrame Name=\"Content\" DockType=\"4\"/>\n"
    "      </Children>\n"
    "    </CXDockPanel>\n"
    "  </Children>\n"
    "</CLayerdWindow>\n"
    "</UI>\n";

}  // namespace

TEST(WindowFromXml, DescribedLayeredWindowIsBuiltShownAndPainted) {
    ASSERT_TRUE(IsElementClassRegistered("CLayerdWindow"));
    const std::wstring path = WriteDescription(kDescription);
    CXElement* element = nullptr;
    ASSERT_EQ(LoadElementFromFile(path.c_str(), "NoticeWnd", &element, L""), S_OK);
    DeleteFileW(path.c_str());
    ASSERT_NE(element, nullptr);
    // The query yields a reference of its own: element is released next, and window stays usable
    // until the Release at the end.
    CLayerdWindow* window = QueryElement<CLayerdWindow>(element);
    element->Release();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), L"NoticeWnd");
    ASSERT_NE(window->GetRootFrame(), nullptr);
    EXPECT_EQ(window->GetRootFrame()->GetName(), L"Body");

    SetUpdateLayeredWindowFn(&CountRendering);
    g_renderings = 0;
    RECT rc = window->GetCreateRect();
    HWND hWnd = window->Create(nullptr, &rc, L"", WS_POPUP, WS_EX_TOOLWINDOW);
    ASSERT_NE(hWnd, nullptr);
    ShowWindow(hWnd, SW_SHOWNOACTIVATE);
    Pump();
    EXPECT_GE(g_renderings, 1);

    RECT wnd;
    GetWindowRect(hWnd, &wnd);
    EXPECT_EQ(wnd.left, 120);
    EXPECT_EQ(wnd.bottom, 300);
    CXElement* found = nullptr;
    ASSERT_EQ(window->GetRootFrame()->FindByName(L"Content", &found), S_OK);
    CXFrame* content = QueryElement<CXFrame>(found);
    found->Release();
    // The window is 240 by 160 (360 - 120 and 300 - 140); the 30-pixel title leaves Content the
    // rows from 30 to 160.
    RECT abs = content->GetAbsRect();
    EXPECT_EQ(abs.top, 30);  // below the title docked on top
    EXPECT_EQ(abs.right, 240);
    EXPECT_EQ(abs.bottom, 160);
    content->Release();
    // The title moves the window; zero borders leave no resize zones.
    SetCursorPos(130, 150);
    // Screen (130,150) is client (10,10), inside the title, whose NCHittest of 2 is HTCAPTION.
    EXPECT_EQ(SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(130, 150)), HTCAPTION);
    SetCursorPos(359, 299);
    EXPECT_EQ(SendMessageW(hWnd, WM_NCHITTEST, 0, MAKELPARAM(359, 299)), HTCLIENT);

    DestroyWindow(hWnd);
    SetUpdateLayeredWindowFn(nullptr);
    window->Release();
}
