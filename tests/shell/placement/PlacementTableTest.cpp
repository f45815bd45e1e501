// The placement of every version family on every edge, as one table: the
// stand-in taskbar in the row's shape, and a probe process that the Wine
// prefix reports the row's Windows version to. The probe places a plain
// window with the strategy its version chooses and reports the button's
// rectangle, the band's rectangle after reason 1 and the shared memory
// after reason 5; its debug log holds the lines written on the way.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "PlacementTestSupport.h"
#include "TestFolder.h"
#include "taskbar_process.h"

namespace {

struct Row {
    const char* name;
    const wchar_t* version;  // HKCU\Software\Wine\AppDefaults\<exe>\Version
    int code;
    const wchar_t* switches;  // the stand-in's shape
    int w, h;                 // the button's size
    int edge;
    RECT button;  // screen
    RECT band;    // the taskbar's client coordinates, after reason 1
    long memory[3];
    const char* startButtonLine;  // the lookup's log line; "" when none is looked up
};

// The row's name in test listings, instead of its bytes.
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

const char kAtPoint[] = "Button Found At Client Point 5,5";
const char kInZOrder[] = "Button Found In Z Order";
const char kNotInZOrder[] = "Button Not Found In Z Order";

// On a 1280 x 1024 screen. The stand-in's parts: a Start button 54 pixels
// long (98 in the XP look, 40 on a side edge), the notification area 160
// (120 on a side edge), the gauge 40, the gutter 20 wide; the XP look's
// frame takes 3 pixels off the client area on the side facing the centre.
const Row kRows[] = {
    {"XPBottom",
     L"winxp",
     9,
     L"/layout=xp",
     40,
     24,
     4,
     {98, 997, 138, 1021},
     {138, 0, 1120, 27},
     {4, 138, 982},
     kAtPoint},
    {"Server2003Top",
     L"win2003",
     10,
     L"/layout=xp /edge=top",
     40,
     24,
     2,
     {98, 3, 138, 27},
     {138, 0, 1120, 27},
     {2, 138, 982},
     kAtPoint},
    {"XPLeft",
     L"winxp",
     9,
     L"/layout=xp /edge=left",
     40,
     24,
     1,
     {11, 40, 51, 64},
     {0, 64, 59, 904},
     {1, 64, 840},
     kAtPoint},
    {"Server2003Right",
     L"win2003",
     10,
     L"/layout=xp /edge=right",
     40,
     24,
     3,
     {1229, 40, 1269, 64},
     {0, 64, 59, 904},
     {3, 64, 840},
     kAtPoint},
    {"Win7BottomWithGauge",
     L"win7",
     12,
     L"/gauge /small=0",
     44,
     36,
     4,
     {54, 986, 98, 1022},
     {98, 0, 1080, 40},
     {4, 98, 982},
     kInZOrder},
    {"Win7BottomSmallIcons",
     L"win7",
     12,
     L"/small=1",
     36,
     26,
     4,
     {54, 996, 90, 1022},
     {90, 0, 1120, 30},
     {4, 90, 1030},
     kInZOrder},
    {"Win7Left",
     L"win7",
     12,
     L"/edge=left /small=0",
     44,
     36,
     1,
     {9, 40, 53, 76},
     {0, 76, 62, 904},
     {1, 76, 828},
     kInZOrder},
    {"Win7TopSmallIcons",
     L"win7",
     12,
     L"/edge=top /small=1",
     36,
     26,
     2,
     {54, 2, 90, 28},
     {90, 0, 1120, 30},
     {2, 90, 1030},
     kInZOrder},
    {"Win7Right",
     L"win7",
     12,
     L"/edge=right /small=0",
     44,
     36,
     3,
     {1227, 40, 1271, 76},
     {0, 76, 62, 904},
     {3, 76, 828},
     kInZOrder},
    // Placed from the taskbar's own rectangle.
    {"Win7WithoutStartButton",
     L"win7",
     12,
     L"/startbutton=none /small=0",
     44,
     36,
     4,
     {0, 986, 44, 1022},
     {44, 0, 1120, 40},
     {4, 44, 1076},
     kNotInZOrder},
    // Beside the gutter the client origin is not the screen's: the band
    // must end at the notification area, not 20 pixels into it.
    {"Win8BottomGutterLeft",
     L"win8",
     13,
     L"/startbutton=none /gutter=left /small=0",
     44,
     36,
     4,
     {20, 986, 64, 1022},
     {44, 0, 1100, 40},
     {4, 44, 1056},
     ""},
    {"Win8RightGutterRight",
     L"win8",
     13,
     L"/startbutton=none /gutter=right /edge=right /small=0",
     44,
     36,
     3,
     {1207, 0, 1251, 36},
     {0, 36, 62, 904},
     {3, 36, 868},
     ""},
    {"Win8LeftGutterLeft",
     L"win8",
     13,
     L"/startbutton=none /gutter=left /edge=left /small=0",
     44,
     36,
     1,
     {29, 0, 73, 36},
     {0, 36, 62, 904},
     {1, 36, 868},
     ""},
    {"Win8TopGutterRightSmallIcons",
     L"win8",
     13,
     L"/startbutton=none /gutter=right /edge=top /small=1",
     36,
     26,
     2,
     {0, 2, 36, 28},
     {36, 0, 1100, 30},
     {2, 36, 1064},
     ""},
    {"Win81Bottom",
     L"win81",
     14,
     L"/small=0",
     44,
     36,
     4,
     {54, 986, 98, 1022},
     {98, 0, 1120, 40},
     {4, 98, 1022},
     kInZOrder},
    {"Win81LeftSmallIcons",
     L"win81",
     14,
     L"/edge=left /small=1",
     36,
     26,
     1,
     {13, 40, 49, 66},
     {0, 66, 62, 904},
     {1, 66, 838},
     kInZOrder},
};

// "key=a,b,c" lines.
std::map<std::string, std::vector<long>> ParseResults(const std::string& text) {
    std::map<std::string, std::vector<long>> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::vector<long>& values = out[line.substr(0, eq)];
        std::istringstream fields(line.substr(eq + 1));
        std::string field;
        while (std::getline(fields, field, ',')) values.push_back(std::stol(field));
    }
    return out;
}

std::vector<long> Values(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& what) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find(what) != std::string::npos) found.push_back(line);
    }
    return found;
}

std::string AdjustLine(const char* format, long a, long b, long c = 0, long d = 0) {
    char text[160];
    snprintf(text, sizeof(text), format, a, b, c, d);
    return std::string("[] --- Fun(AdjustTaskBar) Working :") + text;
}

void SetVersion(const std::wstring& exeName, const wchar_t* version) {
    const std::wstring key = L"Software\\Wine\\AppDefaults\\" + exeName;
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), L"Version", REG_SZ, version,
                    static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t)));
}

void ForgetVersion(const std::wstring& exeName) {
    RegDeleteKeyW(HKEY_CURRENT_USER, (L"Software\\Wine\\AppDefaults\\" + exeName).c_str());
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

class PlacementTable : public ::testing::TestWithParam<Row> {};

TEST_P(PlacementTable, ButtonBandAndSharedMemory) {
    const Row& row = GetParam();
    ASSERT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280) << "the table is for a 1280 x 1024 screen";
    ASSERT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024) << "the table is for a 1280 x 1024 screen";
    DockKeyScope dock;
    SmallIconsScope smallIcons;
    FakeTaskbarProcess bar(PlacementTaskbarExe());
    ASSERT_TRUE(bar.Start(row.switches)) << Narrow(PlacementTaskbarExe());

    // A copy of the probe under a name of its own: Wine's version setting
    // and the log configuration go by the executable's name.
    TestFolder dir(L"place");
    const std::wstring exeName = UniqueName(L"probe") + L".exe";
    const std::wstring exe = dir.File(exeName);
    ASSERT_TRUE(
        CopyFileW((TestExeDir() + L"\\ql_placement_probe.exe").c_str(), exe.c_str(), FALSE));
    const std::wstring logDir = UniqueName(L"log");
    const std::string ini =
        "[" + Narrow(exeName) + "]\r\nlog=2\r\nlogDirName=" + Narrow(logDir) + "\r\n";
    ASSERT_TRUE(WriteTextFile(dir.File(L"xLogConfig.ini"), ini));
    SetVersion(exeName, row.version);
    const std::wstring out = dir.File(L"result.txt");
    const int rc = RunAndWait(L"\"" + exe + L"\" \"" + out + L"\" " + std::to_wstring(row.w) +
                              L" " + std::to_wstring(row.h));
    ForgetVersion(exeName);
    const std::wstring logFile = LogFilePath(logDir, exeName);
    const std::string log = ReadLogText(logFile);
    DeleteFileW(logFile.c_str());
    ASSERT_EQ(rc, 0);

    auto r = ParseResults(ReadFileBytes(out));
    EXPECT_EQ(r["code"], std::vector<long>{row.code});
    EXPECT_EQ(r["attach"], std::vector<long>{1});
    EXPECT_EQ(r["edge"], std::vector<long>{row.edge});
    EXPECT_EQ(r["first"], std::vector<long>{1});
    EXPECT_EQ(r["second"], std::vector<long>{1});
    EXPECT_EQ(r["visible"], std::vector<long>{1});
    EXPECT_EQ(r["button"], Values(row.button));
    EXPECT_EQ(r["band"], Values(row.band));
    EXPECT_EQ(r["memory1"], (std::vector<long>{0, 0, 0})) << "reason 1 writes no memory";
    // Reason 5 writes the memory and leaves the band where the taskbar put it.
    EXPECT_EQ(r["fifth"], std::vector<long>{1});
    EXPECT_EQ(r["memory5"], (std::vector<long>{row.memory[0], row.memory[1], row.memory[2]}));
    EXPECT_EQ(r["band5"], r["home"]);
    EXPECT_EQ(r["button5"], Values(row.button));

    // The second reason 1 and the reason 5, line by line.
    const std::vector<std::string> lines = LinesWith(log, "Fun(AdjustTaskBar)");
    ASSERT_GE(lines.size(), 5u) << log;
    const RECT& b = row.button;
    const RECT& band = row.band;
    const std::vector<std::string> want = {
        AdjustLine("TaskBarPos:%lu LAUNCHER_NOTIFY:%lu", row.edge, 1),
        AdjustLine("Will Move Rebar Wnd Left:%lu Top:%lu Right:%lu, Bottom:%lu", band.left,
                   band.top, band.right, band.bottom),
        AdjustLine("Will Move Own Wnd Left:%lu Top:%lu Right:%lu, Bottom:%lu", b.left, b.top,
                   b.right, b.bottom),
        AdjustLine("TaskBarPos:%lu LAUNCHER_NOTIFY:%lu", row.edge, 5),
        AdjustLine("Will Move Own Wnd Left:%lu Top:%lu Right:%lu, Bottom:%lu", b.left, b.top,
                   b.right, b.bottom),
    };
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()), want) << log;

    // Each of the taskbar's windows is logged once, not on every lookup.
    EXPECT_EQ(LinesWith(log, "Fun(FindShellTrayWnd) Working :Shell_TrayWnd Found").size(), 1u);
    EXPECT_EQ(LinesWith(log, "Fun(FindTrayRebarWnd) Working :ReBarWindow32 Found").size(), 1u);
    const std::vector<std::string> start = LinesWith(log, "Fun(FindStartButton)");
    if (*row.startButtonLine) {
        ASSERT_EQ(start.size(), 1u) << log;
        EXPECT_NE(start[0].find(row.startButtonLine), std::string::npos) << start[0];
    } else {
        EXPECT_TRUE(start.empty()) << "the Windows 8 placement looks for no Start button";
        EXPECT_EQ(LinesWith(log, "ImmersiveGutter Found").size(), 1u) << log;
    }
    EXPECT_EQ(bar.Close(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlacementTable, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
