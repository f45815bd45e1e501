// The toolkit's default font and single-line text measuring.
#pragma once
#include <windows.h>

// Created once and kept for the process: the stock GUI font's LOGFONT with
// height -12, weight 400 and face "微软雅黑" (Windows 6 and later) or "宋体".
HFONT GetDefaultFont();
// Width and height of a single line of text in the font (null: the DC's
// default font), measured in a 500 x 50 rect.
SIZE MeasureText(HFONT font, const wchar_t* text, int length);
