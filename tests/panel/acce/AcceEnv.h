// What every acceleration test gets of its own: Options.ini and
// OrvaneConfigEx.ini in folders of its own, the scripted process manager in
// the loader's slot, a recorder in place of SetTimer (no real timer ever
// runs: tests send WM_TIMER) and a scripted desktop-menu question.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "../options/OptionsScope.h"
#include "AcceQuestion.h"
#include "AcceTimers.h"
#include "FakeProcessManager.h"
#include "OrvaneConfig.h"
#include "TestFolder.h"
#include "singletons/Singletons.h"

namespace accetest {

struct TimerCall {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
};

// One list for the whole test program, since the static of an inline function is shared by the
// files that include it. It outlives each test, so AcceEnv clears it on construction.
inline std::vector<TimerCall>& TimerCalls() {
    static std::vector<TimerCall> calls;
    return calls;
}

// Answers with the id itself, so for a non-zero id the caller sees what a successful SetTimer
// would give it. No timer starts, and time moves only when a test sends WM_TIMER.
inline UINT_PTR WINAPI RecordTimer(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC) {
    TimerCalls().push_back({hwnd, id, period});
    return id;
}

// The periods asked for a timer id on a window, in order.
inline std::vector<UINT> TimerPeriods(HWND hwnd, UINT_PTR id) {
    std::vector<UINT> out;
    for (const TimerCall& c : TimerCalls())
        if (c.hwnd == hwnd && c.id == id) out.push_back(c.period);
    return out;
}

struct QuestionCall {
    std::wstring text, caption, ok, cancel;
    int flags;
    // Only whether these two pointers were given, not what they pointed at.
    bool reminderText, reminderState;
    HWND owner;
};

inline std::vector<QuestionCall>& QuestionCalls() {
    static std::vector<QuestionCall> calls;
    return calls;
}
inline int& QuestionAnswer() {
    static int answer = 2;
    return answer;
}
inline std::wstring& TipsWhenAsked() {
    static std::wstring tips;
    return tips;
}

// A missing key reads as <absent>, which tells it apart from a key that is present but empty.
// Values longer than 63 characters come back cut.
inline std::wstring OptionText(const wchar_t* section, const wchar_t* key) {
    wchar_t buffer[64] = L"";
    GetPrivateProfileStringW(section, key, L"<absent>", buffer, 64, GetOptionsFilePath().c_str());
    return buffer;
}

inline int RecordQuestion(const wchar_t* text, int flags, const wchar_t* caption, const wchar_t* ok,
                          const wchar_t* cancel, const wchar_t* reminder, int* state, HWND owner) {
    // A std::wstring must not be built from a null pointer, so a null text is recorded as an empty
    // one.
    QuestionCalls().push_back({text ? text : L"", caption ? caption : L"", ok ? ok : L"",
                               cancel ? cancel : L"", flags, reminder != nullptr, state != nullptr,
                               owner});
    // Read before the answer goes back, so a test can tell whether the option was written before
    // the question or only after it.
    TipsWhenAsked() = OptionText(L"Quenly", L"DesktopAcceTips");
    return QuestionAnswer();
}

class AcceEnv {
public:
    AcceEnv() : m_config(L"orvane") {
        INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        TimerCalls().clear();
        QuestionCalls().clear();
        QuestionAnswer() = 2;
        SetAcceSetTimerFn(&RecordTimer);
        SetAcceQuestionFn(&RecordQuestion);
        SetOrvaneConfigPathOverride(ConfigPath());
        SetProcessManagerForTests(&manager);
    }
    ~AcceEnv() {
        // The destructor body runs before the members go, so the hooks let go of the manager and
        // the folder while both still exist.
        SetProcessManagerForTests(nullptr);
        SetOrvaneConfigPathOverride(std::wstring());
        SetAcceQuestionFn(nullptr);
        SetAcceSetTimerFn(nullptr);
    }
    std::wstring ConfigPath() const { return m_config.File(L"OrvaneConfigEx.ini"); }
    // A null value deletes the key, as WritePrivateProfileStringW defines it.
    void WriteConfig(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
        WritePrivateProfileStringW(section, key, value, ConfigPath().c_str());
    }
    void WriteOption(const wchar_t* section, const wchar_t* key, const wchar_t* value) {
        WritePrivateProfileStringW(section, key, value, GetOptionsFilePath().c_str());
    }

    FakeProcessManager manager;

private:
    OptionsScope m_options;
    TestFolder m_config;
};

}  // namespace accetest
