// Decoding of package images: PNG through the outside decoder library, BMP
// through the system's bitmap loader.
#pragma once
#include <windows.h>

#include <string>

#include "glimrel/DecodePNG.h"

// Where the decoder library is looked for: beside the program, in its
// parent folder, then in the security product's "corvell" folder.
std::wstring FindGlimrelPath();
// The decoder's entry point, loaded once from `path` and cached; null while
// the library is absent.
DecodePNGProc GetDecodePNG(const std::wstring& path);

HBITMAP DecodePngBytes(const unsigned char* bytes, int count);
HBITMAP CreateBitmapFromBmpBytes(const unsigned char* bytes, int count);
