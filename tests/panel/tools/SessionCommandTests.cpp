// The shutdown menu's commands, the lock button's call and the shutdown
// privilege, through the recorder that stands in for the system's calls.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "SystemCallRecorder.h"
#include "tools/LogicShutDown.h"
#include "tools/SessionCommands.h"

namespace {

typedef std::vector<std::string> Lines;
const char kPrivilege[] = "AdjustTokenPrivileges SeShutdownPrivilege";

std::string Join(const Lines& lines) {
    std::string out;
    for (const std::string& l : lines) out += "[" + l + "] ";
    return out;
}

}  // namespace

// Each command makes its one call; when that fails it enables the shutdown
// privilege and, only when the privilege was granted, calls once more.
TEST(SessionCommands, OneCallAndOnePrivilegedRetry) {
    struct Command {
        const char* name;
        int menuId;  // 0: the lock button's command
        BOOL (*run)();
        const char* call;
    };
    const Command commands[] = {
        {"log off", CLogicShutDown::kLogOff, &LogOffSystem, "ExitWindowsEx 0x10 0"},
        {"restart", CLogicShutDown::kReboot, &RebootSystem, "ExitWindowsEx 0x12 0"},
        {"shut down", CLogicShutDown::kPowerOff, &PowerOffSystem, "ExitWindowsEx 0x09 0"},
        {"sleep", CLogicShutDown::kSleep, &SuspendSystem, "SetSystemPowerState 1 1"},
        {"lock", 0, &LockSystem, "LockWorkStation"},
    };
    struct Answer {
        const char* what;
        std::vector<BOOL> results;
        SystemCallRecorder::Privilege privilege;
        int calls;  // how often the command's call is made
        bool asksPrivilege;
        BOOL result;
    };
    const Answer answers[] = {
        {"the call succeeds", {TRUE}, SystemCallRecorder::kGranted, 1, false, TRUE},
        {"it fails, the privilege is granted, it succeeds",
         {FALSE, TRUE},
         SystemCallRecorder::kGranted,
         2,
         true,
         TRUE},
        {"it fails twice", {FALSE, FALSE}, SystemCallRecorder::kGranted, 2, true, FALSE},
        {"the token lacks the privilege (ERROR_NOT_ALL_ASSIGNED)",
         {FALSE, TRUE},
         SystemCallRecorder::kNotAssigned,
         1,
         true,
         FALSE},
        {"the privilege cannot be adjusted",
         {FALSE, TRUE},
         SystemCallRecorder::kCallFails,
         1,
         true,
         FALSE},
    };
    for (const Command& command : commands) {
        for (const Answer& answer : answers) {
            for (bool throughMenuId : {false, true}) {
                if (throughMenuId && !command.menuId) continue;
                SystemCallRecorder recorder;
                recorder.results = answer.results;
                recorder.privilege = answer.privilege;
                BOOL result = FALSE;
                if (throughMenuId)
                    CLogicShutDown::RunCommand(command.menuId);
                else
                    result = command.run();
                Lines expected(1, command.call);
                if (answer.asksPrivilege) expected.push_back(kPrivilege);
                if (answer.calls == 2) expected.push_back(command.call);
                EXPECT_EQ(expected, recorder.calls)
                    << command.name << ", " << answer.what << (throughMenuId ? ", menu row" : "")
                    << ": " << Join(recorder.calls);
                if (!throughMenuId) {
                    EXPECT_EQ(answer.result, result) << command.name << ", " << answer.what;
                }
            }
        }
    }
}

TEST(SessionCommands, OtherMenuIdsDoNothing) {
    SystemCallRecorder recorder;
    for (int id : {0, -1, 10031, 10036, 10012, 10023, 20004}) CLogicShutDown::RunCommand(id);
    EXPECT_TRUE(recorder.calls.empty()) << Join(recorder.calls);
}

// Granted only when the adjusting call succeeded without
// ERROR_NOT_ALL_ASSIGNED, which it leaves for a privilege the token lacks.
TEST(ShutdownPrivilege, GrantedOnlyWhenTheTokenHoldsIt) {
    {
        SystemCallRecorder recorder;
        recorder.privilege = SystemCallRecorder::kGranted;
        EXPECT_TRUE(EnableShutdownPrivilege());
        EXPECT_EQ(Lines(1, kPrivilege), recorder.calls);
        recorder.privilege = SystemCallRecorder::kNotAssigned;
        EXPECT_FALSE(EnableShutdownPrivilege());
        recorder.privilege = SystemCallRecorder::kCallFails;
        EXPECT_FALSE(EnableShutdownPrivilege());
    }
    // The system's own answers: Wine's token holds the shutdown privilege but
    // not the one to create tokens, whose adjustment "succeeds" all the same.
    EXPECT_TRUE(EnableTokenPrivilege(SE_SHUTDOWN_NAME));
    EXPECT_FALSE(EnableTokenPrivilege(SE_CREATE_TOKEN_NAME));
    EXPECT_FALSE(EnableTokenPrivilege(L"SeNoSuchPrivilege"));
}
