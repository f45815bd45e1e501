// The drawable operations frames use: reference counting, painting and the
// drawable class id, in one place.
#pragma once
#include <windows.h>

class CXDraw;
class CXElement;

void DrawableAddRef(CXDraw* drawable);
void DrawableRelease(CXDraw* drawable);
HRESULT DrawableDraw(CXDraw* drawable, HDC hdc, int left, int top, int right, int bottom);
// The object's drawable interface with a reference, or null.
CXDraw* QueryDrawable(IUnknown* object);
