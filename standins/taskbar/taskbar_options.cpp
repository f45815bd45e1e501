/*
 * Turns a command line into TaskbarOptions and back again. The line is split into arguments, each
 * is lower-cased and cut at its first equals sign, and ApplySwitch stores the result, so a later
 * switch overwrites an earlier one. The Start button's style is settled after the loop because it
 * depends on the final look. Formatting writes the settled options as switches that parse to the
 * same choices, which lets a new process take over from an old one.
 */
#include "taskbar_options.h"

#include <cwctype>
#include <vector>

namespace {

std::wstring Lower(std::wstring text) {
    for (auto& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

// Splits at blanks; double quotes group and are dropped.
std::vector<std::wstring> SplitArguments(const wchar_t* line) {
    std::vector<std::wstring> args;
    std::wstring current;
    // any marks that an argument has begun, even an empty one: a lone pair of quotes yields an
    // empty argument, which the parser then refuses, while a run of blanks yields none.
    bool quoted = false, any = false;
    for (const wchar_t* p = line ? line : L""; *p; ++p) {
        if (*p == L'"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (*p == L' ' || *p == L'\t')) {
            if (any) args.push_back(current);
            current.clear();
            any = false;
        } else {
            current += *p;
            any = true;
        }
    }
    if (any) args.push_back(current);
    return args;
}

bool ParseEdge(const std::wstring& v, TaskbarEdge* edge) {
    if (v == L"left")
        *edge = TaskbarEdge::Left;
    else if (v == L"top")
        *edge = TaskbarEdge::Top;
    else if (v == L"right")
        *edge = TaskbarEdge::Right;
    else if (v == L"bottom")
        *edge = TaskbarEdge::Bottom;
    else
        return false;
    return true;
}

bool ParseInt(const std::wstring& v, int low, int high, int* out) {
    // Six digits keep n at 999999 or below, so it cannot overflow before the range check; a sign
    // or blank fails as a non-digit.
    if (v.empty() || v.size() > 6) return false;
    int n = 0;
    for (wchar_t c : v) {
        if (c < L'0' || c > L'9') return false;
        n = n * 10 + (c - L'0');
    }
    if (n < low || n > high) return false;
    *out = n;
    return true;
}

bool ParseFlag(const std::wstring& v, bool* out) {
    // A switch without a value counts as on, so /gauge and /gauge=1 mean the same.
    if (v.empty() || v == L"1" || v == L"on" || v == L"yes")
        *out = true;
    else if (v == L"0" || v == L"off" || v == L"no")
        *out = false;
    else
        return false;
    return true;
}

// Expects name and value in lower case. False means an unknown name or a refused value and ends
// the parsing, with the options set by earlier switches left in place.
bool ApplySwitch(const std::wstring& name, const std::wstring& value, TaskbarOptions* o) {
    bool flag = false;
    if (name == L"edge") return ParseEdge(value, &o->edge);
    if (name == L"thickness") return ParseInt(value, 5, 2000, &o->thickness);
    if (name == L"small") {
        if (!ParseFlag(value, &flag)) return false;
        o->smallIcons = flag ? 1 : 0;
        return true;
    }
    if (name == L"startbutton") {
        if (value == L"child")
            o->startButton = StartButtonStyle::Child;
        else if (value == L"owned")
            o->startButton = StartButtonStyle::Owned;
        else if (value == L"none")
            o->startButton = StartButtonStyle::None;
        else
            return false;
        o->startButtonGiven = true;
        return true;
    }
    if (name == L"layout") {
        if (value == L"xp")
            o->look = TaskbarLook::XP;
        else if (value == L"vista")
            o->look = TaskbarLook::Vista;
        else
            return false;
        return true;
    }
    if (name == L"gauge") return ParseFlag(value, &o->gauge);
    if (name == L"gutter") {
        if (value == L"left")
            o->gutter = GutterSide::Left;
        else if (value == L"right")
            o->gutter = GutterSide::Right;
        else if (value == L"none")
            o->gutter = GutterSide::None;
        else
            return false;
        return true;
    }
    if (name == L"restart") {
        if (!value.empty()) return false;
        o->restartRunning = true;
        return true;
    }
    return false;
}

}  // namespace

bool ParseTaskbarOptions(const wchar_t* commandLine, TaskbarOptions* options, std::wstring* error) {
    for (const std::wstring& arg : SplitArguments(commandLine)) {
        if (arg.size() < 2 || (arg[0] != L'/' && arg[0] != L'-')) {
            if (error) *error = arg;
            return false;
        }
        const std::wstring body = Lower(arg.substr(1));
        const size_t eq = body.find(L'=');
        // Without an equals sign eq is npos, so the whole body becomes the name: /small=0 gives
        // "small" and "0", /gauge gives "gauge" and an empty value.
        const std::wstring name = body.substr(0, eq);
        const std::wstring value = eq == std::wstring::npos ? L"" : body.substr(eq + 1);
        if (!ApplySwitch(name, value, options)) {
            if (error) *error = arg;
            return false;
        }
    }
    // XP's lookup finds a child Start button unless the switches say otherwise.
    if (!options->startButtonGiven)
        options->startButton =
            options->look == TaskbarLook::XP ? StartButtonStyle::Child : StartButtonStyle::Owned;
    return true;
}

std::wstring FormatTaskbarOptions(const TaskbarOptions& o) {
    // Indexed by the enum's number; edges count from 1, so slot 0 just fills the gap.
    static const wchar_t* const kEdges[] = {L"", L"left", L"top", L"right", L"bottom"};
    std::wstring line = L"/edge=";
    line += kEdges[static_cast<int>(o.edge)];
    // A thickness of 0 and a smallIcons of -1 are left out, so the new process again works out the
    // default thickness and follows the registry.
    if (o.thickness > 0) line += L" /thickness=" + std::to_wstring(o.thickness);
    if (o.smallIcons >= 0) line += o.smallIcons ? L" /small=1" : L" /small=0";
    if (o.look == TaskbarLook::XP) line += L" /layout=xp";
    static const wchar_t* const kStartButtons[] = {L" /startbutton=child", L" /startbutton=owned",
                                                   L" /startbutton=none"};
    // Written even when it matches the look's default, so the new process takes the style as
    // given. The table follows the order of StartButtonStyle.
    line += kStartButtons[static_cast<int>(o.startButton)];
    if (o.gauge) line += L" /gauge";
    if (o.gutter == GutterSide::Left) line += L" /gutter=left";
    if (o.gutter == GutterSide::Right) line += L" /gutter=right";
    return line;
}

bool IsVerticalEdge(TaskbarEdge edge) {
    return edge == TaskbarEdge::Left || edge == TaskbarEdge::Right;
}
