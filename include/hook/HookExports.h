#pragma once
// The hook library's two exports as its callers reach them: by name through
// GetProcAddress, no arguments, a 32-bit int result, stdcall. The library
// defines them after this declaration, so a definition with another calling
// convention does not compile.
#include <windows.h>

namespace launcher {

using HookExportFn = int WINAPI();
using HookExportProc = HookExportFn*;

inline const char kHookTaskBarExport[] = "HookTaskBar";
inline const char kUnHookTaskBarExport[] = "UnHookTaskBar";

}  // namespace launcher

extern "C" {
launcher::HookExportFn HookTaskBar;
launcher::HookExportFn UnHookTaskBar;
}
