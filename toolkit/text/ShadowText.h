// The system's shadow-text drawing, looked up by name in comctl32.
#pragma once
#include <windows.h>

// DrawShadowText with shadow offsets 1, 1; 0 when the library or the
// function is missing.
int DrawShadowTextDynamic(HDC hdc, const wchar_t* text, UINT length, RECT* rect, DWORD format,
                          COLORREF textColor, COLORREF shadowColor);
