// The program's own folder, where the decoder library and the skins are
// looked for first.
#pragma once
#include <string>

// The program file's folder with a trailing backslash; "" when the program's
// path does not fit MAX_PATH.
std::wstring GetExeFolder();
