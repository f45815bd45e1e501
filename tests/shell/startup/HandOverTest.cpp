// The pieces of the single-instance rule that decide whom a second start
// talks to and whom it ends.
#include <gtest/gtest.h>

#include <string>

#include "CommandLine.h"
#include "Paths.h"
#include "TestFolder.h"
#include "startup/HandOver.h"
#include "startup/InstanceProtocol.h"

namespace {

// What the last WM_COPYDATA carried. It is global because the window procedure has no other way to
// reach the test; each test puts in a fresh Received before it sends.
struct Received {
    int count = 0;
    ULONG_PTR id = 0;
    DWORD size = 0;
    std::wstring text;
    bool terminated = false;
};
Received g_received;

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COPYDATA) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        const auto* chars = static_cast<const wchar_t*>(data->lpData);
        // cbData counts bytes. The n > 0 test below keeps an empty block from being read at index
        // -1, and a final zero is noted and left out of the text.
        const size_t n = data->cbData / sizeof(wchar_t);
        ++g_received.count;
        g_received.id = data->dwData;
        g_received.size = data->cbData;
        g_received.terminated = n > 0 && chars[n - 1] == 0;
        // Copied here because the sender's block is valid only while the message is being handled.
        g_received.text.assign(chars, g_received.terminated ? n - 1 : n);
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// A hidden "ZQTaskBarBtn" window of this process.
class ButtonWindow {
public:
    ButtonWindow() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZQTaskBarBtn";
        // Fails harmlessly from the second window on: the class stays registered for the process
        // and CreateWindowEx still finds it.
        RegisterClassW(&wc);
        m_wnd = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1,
                                nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~ButtonWindow() {
        if (m_wnd) DestroyWindow(m_wnd);
    }
    HWND Get() const { return m_wnd; }

private:
    HWND m_wnd = nullptr;
};

TEST(HandOver, CommandLineGoesWithItsCaseAndTerminator) {
    ButtonWindow button;
    ASSERT_NE(nullptr, button.Get());
    struct Case {
        const wchar_t* text;
        DWORD size;
    };
    // An empty or blank command line stores no text: the terminator alone.
    const Case cases[] = {{L"/InstOk=5 /Start=CmdStart", 52}, {L"", 2}, {L"  /", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        CCommandLine commandLine;
        commandLine.Parse(c.text);
        g_received = Received();
        EXPECT_NE(0, SendCommandLineToWindow(button.Get(), commandLine));
        EXPECT_EQ(1, g_received.count);
        EXPECT_EQ(instance::kCommandLineCopyDataId, g_received.id);
        EXPECT_EQ(c.size, g_received.size);
        EXPECT_TRUE(g_received.terminated);
        EXPECT_EQ(commandLine.GetText(), g_received.text);
    }
}

TEST(HandOver, NoWindowNoSend) {
    CCommandLine commandLine;
    commandLine.Parse(L"/Start=CmdStart");
    EXPECT_EQ(0, SendCommandLineToWindow(nullptr, commandLine));
    // Keeps a handle whose window is destroyed at the end of the inner block, so it is not null
    // but no longer names a window.
    HWND gone = nullptr;
    {
        ButtonWindow button;
        gone = button.Get();
    }
    g_received = Received();
    EXPECT_EQ(0, SendCommandLineToWindow(gone, commandLine));
    EXPECT_EQ(0, g_received.count);
}

TEST(HandOver, ButtonWindowMustBelongToAnInstance) {
    ButtonWindow button;
    ASSERT_NE(nullptr, button.Get());
    const DWORD self = GetCurrentProcessId();
    EXPECT_EQ(button.Get(), FindInstanceButtonWindow(PidSet{self}));
    // An id of another process in the set doesn't hide the match.
    EXPECT_EQ(button.Get(), FindInstanceButtonWindow(PidSet{self + 4, self}));
    // This process's window is no window of another process.
    EXPECT_EQ(nullptr, FindInstanceButtonWindow(PidSet{self + 4}));
    EXPECT_EQ(nullptr, FindInstanceButtonWindow(PidSet{}));
}

TEST(HandOver, SameImageMeansTheSameFile) {
    TestFolder dir(L"image");
    const std::wstring exe = dir.File(L"Quenlow Program.exe");
    ASSERT_TRUE(WriteTextFile(exe, "x"));
    CreateDirectoryW(dir.File(L"other").c_str(), nullptr);
    const std::wstring other = dir.File(L"other\\Quenlow Program.exe");
    // Both files have the same content as well as the same name, so only the location can tell
    // them apart.
    ASSERT_TRUE(WriteTextFile(other, "x"));

    std::wstring upper = exe;
    // Windows file names ignore case, so the upper-case spelling still names the same file.
    CharUpperBuffW(&upper[0], DWORD(upper.size()));
    EXPECT_TRUE(IsSameImagePath(exe, upper));
    wchar_t shortPath[MAX_PATH] = L"";
    // On a volume without short names the call returns the long path itself, and comparing that
    // would prove nothing.
    if (GetShortPathNameW(exe.c_str(), shortPath, MAX_PATH) && exe != shortPath) {
        EXPECT_TRUE(IsSameImagePath(shortPath, exe)) << shortPath;
    }
    // Same file name, another folder: another program.
    EXPECT_FALSE(IsSameImagePath(exe, other));
    EXPECT_FALSE(IsSameImagePath(exe, L""));
    // Two empty paths are equal strings but don't count as the same image, so a process whose path
    // is unknown can't match another.
    EXPECT_FALSE(IsSameImagePath(L"", L""));
}

TEST(HandOver, OnlyProcessesOfTheSameImageAreSelected) {
    const DWORD self = GetCurrentProcessId();
    const std::wstring own = GetExeFullPath();
    // An id no process has (ids are multiples of 4).
    const DWORD none = 0xFFFFFFF0;
    // The id without a process is dropped and doesn't make the whole selection fail.
    EXPECT_EQ(PidSet{self}, SelectSameImageProcesses(PidSet{self, none}, own));
    // The process exists but its path differs from the one asked for, so nothing is selected.
    EXPECT_EQ(PidSet{}, SelectSameImageProcesses(PidSet{self}, own + L".other"));
}

}  // namespace
