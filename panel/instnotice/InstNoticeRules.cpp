/*
 * Decides whether the install-complete notice may come again and records when it came. The short
 * IsInstallCompleteDue takes the stored text from the options and the time from a table of
 * function pointers, then passes both to the two-argument form, which touches neither file nor
 * clock. WriteInstallCompleteTime uses the same table, so the stored and the compared time share
 * one unit.
 */
#include "instnotice/InstNoticeRules.h"

#include <cwchar>

#include "system/FullScreen.h"
#include "options/Options.h"

namespace {

int64_t SystemLocalNow() {
    SYSTEMTIME local;
    ::GetLocalTime(&local);
    FILETIME ft = {};
    // A failed conversion gives 0; every positive stored time lies after it, so the notice is then
    // not due.
    if (!::SystemTimeToFileTime(&local, &ft)) return 0;
    return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) |
                                ft.dwLowDateTime);
}

}  // namespace

InstNoticeServices DefaultInstNoticeServices() {
    InstNoticeServices services;
    services.localNow = &SystemLocalNow;
    services.fullScreenAppActive = &IsFullScreenAppActive;
    return services;
}

InstNoticeServices& GetInstNoticeServices() {
    // One shared table, handed out by reference: a function replaced in it serves every later
    // call.
    static InstNoticeServices services = DefaultInstNoticeServices();
    return services;
}

bool IsInstallCompleteDue(const std::wstring& stored, int64_t now) {
    const int64_t last = _wcstoi64(stored.c_str(), nullptr, 10);
    if (last == 0) return true;
    // Whole days between the two, truncated; a later stored time gives none.
    // The difference is taken unsigned so that no stored value overflows it.
    if (last > now) return false;
    const uint64_t elapsed = static_cast<uint64_t>(now) - static_cast<uint64_t>(last);
    // 863999999999 units divide to 0, not due; 864000000000 give 1, due.
    return elapsed / static_cast<uint64_t>(kFileTimeDay) > 0;
}

bool IsInstallCompleteDue() {
    return IsInstallCompleteDue(GetInstallCompleteTime(), GetInstNoticeServices().localNow());
}

BOOL WriteInstallCompleteTime() {
    return SetInstallCompleteTime(std::to_wstring(GetInstNoticeServices().localNow()));
}
