/*
 * Builds one shared font from the stock GUI font and measures text on a temporary memory DC, so no
 * window is needed.
 */
#include "paint/DefaultFont.h"

#include <cwchar>

HFONT GetDefaultFont() {
    // The initializer runs on the first call only; callers share this handle and must not delete
    // it.
    static HFONT font = [] {
        LOGFONTW lf = {};
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
        const bool vistaOrLater = LOBYTE(LOWORD(GetVersion())) >= 6;
        wcsncpy(lf.lfFaceName, vistaOrLater ? L"微软雅黑" : L"宋体", LF_FACESIZE - 1);
        lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
        return CreateFontIndirectW(&lf);
    }();
    return font;
}

SIZE MeasureText(HFONT font, const wchar_t* text, int length) {
    SIZE size = {0, 0};
    if (!text) return size;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return size;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    RECT rc = {0, 0, 500, 50};
    // DT_CALCRECT draws nothing and fits rc to the text, so a long line can exceed 500.
    DrawTextW(dc, text, length, &rc, DT_CALCRECT | DT_SINGLELINE);
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    size.cx = rc.right - rc.left;
    size.cy = rc.bottom - rc.top;
    return size;
}
