// When the install-complete notice may come: the time it was last shown
// ([Corvellor] InstallCompleteTime in Options.ini, a FILETIME of local time
// as decimal text) and the clock and full-screen test it is checked against,
// which tests replace.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

struct InstNoticeServices {
    // The local time now, as a FILETIME value.
    int64_t (*localNow)();
    // Whether a full-screen program is in front.
    BOOL (*fullScreenAppActive)();
};
InstNoticeServices& GetInstNoticeServices();
InstNoticeServices DefaultInstNoticeServices();

// One day in FILETIME units (100 ns).
constexpr int64_t kFileTimeDay = 864000000000LL;

// "0", an absent value and text that reads as 0 are due; otherwise due once
// a whole day has passed since the stored time. A time after now (a clock
// set back) is not due.
bool IsInstallCompleteDue(const std::wstring& stored, int64_t now);
bool IsInstallCompleteDue();
// Writes the local time now as the last showing.
BOOL WriteInstallCompleteTime();
