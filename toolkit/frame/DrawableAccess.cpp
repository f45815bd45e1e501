/*
 * Forwards to CXDraw and accepts null, so callers need no test of their own and only a forward
 * declaration of the class.
 */
#include "frame/DrawableAccess.h"

#include "draw/XDraw.h"

void DrawableAddRef(CXDraw* drawable) {
    if (drawable) drawable->AddRef();
}

void DrawableRelease(CXDraw* drawable) {
    if (drawable) drawable->Release();
}

HRESULT DrawableDraw(CXDraw* drawable, HDC hdc, int left, int top, int right, int bottom) {
    return drawable ? drawable->Draw(hdc, left, top, right, bottom) : E_FAIL;
}

CXDraw* QueryDrawable(IUnknown* object) {
    return QueryElement<CXDraw>(object);
}
