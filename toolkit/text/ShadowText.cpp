/*
 * Loads the library for one call and forwards the arguments, so the program needs no static import
 * of the function.
 */
#include "text/ShadowText.h"

int DrawShadowTextDynamic(HDC hdc, const wchar_t* text, UINT length, RECT* rect, DWORD format,
                          COLORREF textColor, COLORREF shadowColor) {
    typedef int(WINAPI * DrawShadowTextProc)(HDC, LPCWSTR, UINT, RECT*, DWORD, COLORREF, COLORREF,
                                             int, int);
    // This adds a module reference, which FreeLibrary gives back once the draw has returned.
    HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (!library) return 0;
    int result = 0;
    auto draw = reinterpret_cast<DrawShadowTextProc>(
        reinterpret_cast<void*>(GetProcAddress(library, "DrawShadowText")));
    if (draw) result = draw(hdc, text, length, rect, format, textColor, shadowColor, 1, 1);
    FreeLibrary(library);
    return result;
}
