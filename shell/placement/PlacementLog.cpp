#include "PlacementLog.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>

#include "Logger.h"

void PlacementLog(const wchar_t* fun, const wchar_t* format, ...) {
    // Nothing is formatted while the log is off.
    if (!GetXLogger().IsFileOutputOn() && !GetXLogger().IsDebuggerOutputOn()) return;
    wchar_t text[CxLogger::kMaxText + 1];
    int n = _snwprintf(text, CxLogger::kMaxText, L"--- Fun(%s) Working :", fun);
    if (n < 0) return;
    va_list args;
    va_start(args, format);
    _vsnwprintf(text + n, CxLogger::kMaxText - n, format, args);
    va_end(args);
    text[CxLogger::kMaxText] = L'\0';
    // Formatted here already: the logger writes the text as it stands.
    GetXLogger().Log(L"", text);
}
