// Contract of the PNG decoder library Glimrel.dll, shared by the library and
// the program that loads it: one undecorated export, stdcall.
#pragma once
#include <windows.h>

// Decodes `count` bytes of a PNG file into a new 32-bit DIB section whose
// colours are premultiplied by alpha (opaque pixels have alpha 255). The
// caller owns the bitmap. Returns 0 when the bytes are not a decodable PNG.
typedef HBITMAP(WINAPI* DecodePNGProc)(const unsigned char* bytes, int count);

#define GLIMREL_DLL_NAME L"Glimrel.dll"
#define GLIMREL_DECODE_EXPORT "DecodePNG"

#ifdef GLIMREL_BUILDING
extern "C" HBITMAP WINAPI DecodePNG(const unsigned char* bytes, int count);
#endif
