// Loader of component libraries: instances are created by class id through a
// library's "OVCCreateInstanceImpl" export. Each library is loaded once per
// lower-cased path and stays loaded until it is released by that path.
#pragma once
#include <windows.h>

#include <string>

// 0 when the library cannot be loaded (tried again on the next call) or
// lacks the export, *out then unchanged; otherwise the export's own result
// with *out as the export set it.
int CreateComponentInstance(const wchar_t* libraryPath, GUID classId, void** out);

// Calls the library's "OVCReleaseDLLImpl", unloads it and forgets it. A path
// that is not loaded, or a library without that export, is left alone.
void ReleaseComponentLibrary(const wchar_t* libraryPath);

// The module loaded for the path (any letter case), or 0.
HMODULE GetLoadedComponentLibrary(const wchar_t* libraryPath);

// DUZavu.dll beside the program, computed once.
const std::wstring& GetCoreLibraryPath();

// FreeLibrary and the handle set to 0.
void FreeLibraryAndClear(HMODULE* module);
