/*
 * Holds what an image shows (a bitmap, an icon, its cut and tile rectangles) and works out its
 * natural size. Attributes or setters fill these fields, and the drawing code reads them later.
 * The size is measured lazily: 0, 0 in m_size means not yet measured, and GetSize fills it on
 * first demand. Each path that replaces the bitmap first settles whether the old one is the
 * image's to delete, then reads the new one's colour depth again.
 */
#include "draw/ZenpaImage.h"

#include "draw/DrawDib.h"
#include "resource/ResourcePackage.h"

namespace {

// Gives 0 for a null or unreadable bitmap, so the callers' test for 32 then turns per-pixel alpha
// off.
int BitsPerPixel(HBITMAP bitmap) {
    BITMAP bm = {};
    if (!bitmap || !GetObjectW(bitmap, sizeof bm, &bm)) return 0;
    return bm.bmBitsPixel;
}

}  // namespace

CZenpaImage::~CZenpaImage() {
    // No bitmap is deleted here: fresh images are given bitmaps that other
    // images show too.
}

HRESULT CZenpaImage::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    std::wstring text;
    if (a.GetText("File", &text)) LoadFile(text.c_str());
    int value;
    if (a.GetInt("DrawType", &value)) m_drawType = value;
    RECT rc;
    // The cut must follow the file, because LoadFile resets m_size and SetCutRect sets it to the
    // cut's size.
    if (a.GetRect("CutRect", &rc)) SetCutRect(rc.left, rc.top, rc.right, rc.bottom);
    if (a.GetRect("TileRect", &rc)) SetTileRect(rc.left, rc.top, rc.right, rc.bottom);
    int x, y;
    if (a.GetPair("Offset", &x, &y)) m_offset = {x, y};
    return CBaseImage::SetAttribute(attributes);
}

HRESULT CZenpaImage::LoadFile(const wchar_t* path) {
    if (m_ownsBitmap && m_bitmap) DeleteObject(m_bitmap);
    m_ownsBitmap = false;
    m_bitmap = GetResourcePackage(m_packageName.c_str())->GetImage(path);
    // Forgets the old measurement, so the next GetSize measures again, from the cut rectangle if
    // that is not empty.
    m_size = {0, 0};
    m_perPixelAlpha = BitsPerPixel(m_bitmap) == 32;
    return m_bitmap ? S_OK : E_INVALIDARG;
}

HRESULT CZenpaImage::SetCutRect(int left, int top, int right, int bottom) {
    m_cutRect = {left, top, right, bottom};
    m_size = {right - left, bottom - top};
    return S_OK;
}

void CZenpaImage::SetTileRect(int left, int top, int right, int bottom) {
    // An inverted side collapses to zero extent: left 10 with right 4 is stored as 10, 10.
    m_tileRect = {left, top, right < left ? left : right, bottom < top ? top : bottom};
}

void CZenpaImage::SetBitmap(HBITMAP bitmap) {
    // Only a bitmap handed over by an earlier SetBitmap is the image's own;
    // one from the package cache is never deleted.
    if (m_ownsBitmap && m_bitmap && m_bitmap != bitmap) DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    m_ownsBitmap = bitmap != nullptr;
    m_perPixelAlpha = BitsPerPixel(bitmap) == 32;
}

void CZenpaImage::ShareBitmap(HBITMAP bitmap) {
    // Passing the bitmap already shown does not delete it; the image merely gives up ownership.
    if (m_ownsBitmap && m_bitmap && m_bitmap != bitmap) DeleteObject(m_bitmap);
    m_bitmap = bitmap;
    m_ownsBitmap = false;
    m_perPixelAlpha = BitsPerPixel(bitmap) == 32;
}

void CZenpaImage::SetIcon(HICON icon) {
    m_icon = icon;
    if (m_size.cx == 0 && m_size.cy == 0) GetSize(nullptr, nullptr);
}

SIZE CZenpaImage::GetBitmapSize() const {
    BITMAP bm = {};
    if (!m_bitmap || !GetObjectW(m_bitmap, sizeof bm, &bm)) return {0, 0};
    return {bm.bmWidth, bm.bmHeight};
}

void CZenpaImage::GetSize(int* width, int* height) {
    if (m_size.cx == 0 && m_size.cy == 0) {
        if (m_bitmap) {
            if (Width(m_cutRect) > 0 && Height(m_cutRect) > 0)
                m_size = {Width(m_cutRect), Height(m_cutRect)};
            else
                m_size = GetBitmapSize();
        }
        if (m_icon) {
            ICONINFO info = {};
            if (GetIconInfo(m_icon, &info)) {
                // The hotspot of an icon is its centre, so twice that is the size: 16 gives 32. An
                // icon's size replaces the one taken from the bitmap.
                m_size = {LONG(info.xHotspot * 2), LONG(info.yHotspot * 2)};
                // GetIconInfo creates both bitmaps for the caller, so they would leak if left
                // here.
                if (info.hbmMask) DeleteObject(info.hbmMask);
                if (info.hbmColor) DeleteObject(info.hbmColor);
            }
        }
    }
    if (width) *width = m_size.cx;
    if (height) *height = m_size.cy;
}
