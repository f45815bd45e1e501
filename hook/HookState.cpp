/*
 * Holds the per-process state and shared memory object, both built at first use, and writes the
 * log lines; formatted text is cut at 511 characters and always terminated.
 */
#include "HookState.h"

#include <cstdarg>
#include <cwchar>

#include "Logger.h"

namespace {
const wchar_t kFunLine[] = L"--- Fun(%ls) Working :%ls";
}  // namespace

HookState& GetHookState() {
    static HookState state;
    return state;
}

CSharedMemory& GetNotifyMemory() {
    static CSharedMemory memory;
    return memory;
}

void HookLog(const wchar_t* fun, const wchar_t* text) {
    GetXLogger().LogFormat(L"", kFunLine, fun, text);
}

void HookLogFormat(const wchar_t* fun, const wchar_t* format, ...) {
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    _vsnwprintf(text, 511, format, args);
    va_end(args);
    text[511] = 0;
    HookLog(fun, text);
}
