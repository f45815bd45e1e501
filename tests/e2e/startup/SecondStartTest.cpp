// Second starts of the staged Quenlow.exe, from a copy of its folder, while
// something already holds the single-instance mutex: a fake first instance
// (a "Quenlow.exe" of another folder with a recording button window), a
// suspended copy of the program itself, or nothing at all.
#include <gtest/gtest.h>

#include <memory>

#include "ProgramCopy.h"
#include "Processes.h"
#include "Waits.h"

using namespace e2e;

namespace {

const wchar_t kCommandLine[] = L"/InstOk=5 /Start=CmdStart";
const char kCommandLineUtf8[] = "/InstOk=5 /Start=CmdStart";

struct SecondStartCase {
    const char* name;
    const char* what;
    const wchar_t* fakeMode;  // null: no fake
    const wchar_t* fakeName;
    bool testHoldsMutex;
    bool suspendedCopy;
    bool handedOver;
};

const SecondStartCase kCases[] = {
    {"FirstStart", "a first start ends where no button window is built", nullptr, nullptr, false,
     false, false},
    {"ResponsiveInstance", "a responsive instance takes the command line", L"responsive",
     L"Quenlow.exe", false, false, true},
    {"BlockedForeignInstance",
     "a blocked instance of another folder is waited for and left running", L"blocked",
     L"Quenlow.exe", false, false, false},
    {"SuspendedCopy", "a suspended copy of the program is ended", nullptr, nullptr, true, true,
     false},
    {"MutexWithoutProgram", "a mutex without any program running lets the start go on", nullptr,
     nullptr, true, false, false},
    {"ForeignButtonWindow", "another program's button window is no instance's window", L"window",
     L"Other.exe", true, true, false},
};

void PrintTo(const SecondStartCase& c, std::ostream* os) {
    *os << c.what;
}

class SecondStartTest : public ::testing::TestWithParam<SecondStartCase> {};

TEST_P(SecondStartTest, HandsOverOrGoesOn) {
    const SecondStartCase& c = GetParam();
    ProgramCopy program(L"second");
    ASSERT_TRUE(program.Ready());
    program.RemoveButtonSkin();

    HANDLE mutex = c.testHoldsMutex ? CreateMutexW(nullptr, TRUE, L"ZQSingleInstance") : nullptr;
    std::unique_ptr<FakeInstance> fake;
    if (c.fakeMode) {
        fake.reset(new FakeInstance(program.File(L"elsewhere"), c.fakeName, c.fakeMode));
        ASSERT_TRUE(fake->Ready());
    }
    Process copy;
    if (c.suspendedCopy) {
        ASSERT_TRUE(copy.Start(program.Exe(), L"", CREATE_SUSPENDED));
    }

    Process second;
    ASSERT_TRUE(second.Start(program.Exe(), kCommandLine));
    EXPECT_EQ(0u, second.WaitForExit());

    // The hook is installed before the instance rule, in every case.
    ASSERT_GE(WaitForLine([&] { return program.ProxyStarts(); }, "\""), 0);
    const std::vector<std::string> starts = program.ProxyStarts();
    ASSERT_EQ(1u, starts.size());
    EXPECT_NE(std::string::npos, starts[0].find(" /64BitLauncher=Install"));

    if (fake) {
        if (c.handedOver) {
            ASSERT_TRUE(fake->WaitPosted());
            const std::vector<std::string> seen = ReadLines(fake->RecordFile());
            ASSERT_EQ(2u, seen.size());
            // dwData 1824, the size with the terminator, the text unchanged.
            EXPECT_EQ("copydata 1824 52 1 " + std::string(kCommandLineUtf8), seen[0]);
            EXPECT_EQ("posted 11110 0 0", seen[1]);
        } else {
            EXPECT_TRUE(ReadLines(fake->RecordFile()).empty());
        }
        // The running instance stays, and a foreign program is never ended.
        EXPECT_TRUE(fake->Running());
    }
    if (c.suspendedCopy) {
        EXPECT_EQ(0u, copy.WaitForExit());
    }
    if (mutex) CloseHandle(mutex);
}

INSTANTIATE_TEST_SUITE_P(Cases, SecondStartTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SecondStartCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
