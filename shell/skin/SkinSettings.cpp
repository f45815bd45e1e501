/*
 * Passes the stored theme choice through to the options and turns picture files into GDI bitmaps.
 */
#include "skin/SkinSettings.h"

#include <gdiplus.h>

#include "Options.h"

int ReadThemeId() { return GetUserSelThemeId(); }

std::wstring ReadThemeValue() { return GetUserSelThemeValue(); }

BOOL WriteThemeValue(const std::wstring& value) { return SetUserSelThemeValue(value); }

// The result is a separate GDI object that outlives the GDI+ bitmap deleted here; it belongs to
// the caller.
HBITMAP LoadHBitmapFromFile(const std::wstring& path) {
    Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromFile(path.c_str());
    if (!bitmap) return nullptr;
    HBITMAP result = nullptr;
    // Alpha 0, red 1: no visible colour fills the transparent parts.
    if (bitmap->GetLastStatus() != Gdiplus::Ok ||
        bitmap->GetHBITMAP(Gdiplus::Color(0x00010000), &result) != Gdiplus::Ok)
        result = nullptr;
    delete bitmap;
    return result;
}
