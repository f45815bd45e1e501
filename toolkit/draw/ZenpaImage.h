// CZenpaImage: a bitmap or icon from a resource package, drawn by one of
// eight draw types (unscaled, stretched, nine-grid, three-part horizontal and
// vertical, tiled, centred, repeated nine-grid).
#pragma once
#include "draw/BaseImage.h"

class CZenpaImage : public CBaseImage {
public:
    // {93F7ABD3-3C65-45CF-B975-4CAE53716459}
    static constexpr GUID ClassId = {
        0x93F7ABD3, 0x3C65, 0x45CF, {0xB9, 0x75, 0x4C, 0xAE, 0x53, 0x71, 0x64, 0x59}};

    enum DrawType {
        kUnscaled = 0,
        kStretch = 1,
        kNineGrid = 2,
        kThreeHorizontal = 3,
        kThreeVertical = 4,
        kTile = 5,
        kCentre = 6,
        kNineGridRepeat = 7,
    };

    QL_ELEMENT_QUERY(CZenpaImage, CBaseImage)
    ~CZenpaImage() override;

    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Draw(HDC hdc, int left, int top, int right, int bottom) override;
    void GetSize(int* width, int* height) override;
    HRESULT SetCutRect(int left, int top, int right, int bottom) override;
    HRESULT Rotate3D(float x, float y, float z) override;

    // The bitmap comes from the package cache and stays there.
    HRESULT LoadFile(const wchar_t* path);
    void SetTileRect(int left, int top, int right, int bottom);
    // Takes the bitmap; a later SetBitmap deletes it.
    void SetBitmap(HBITMAP bitmap);
    // Shows a bitmap that stays its owner's: nothing here ever deletes it.
    void ShareBitmap(HBITMAP bitmap);
    // The icon stays the caller's.
    void SetIcon(HICON icon);
    void SetDrawType(int type) { m_drawType = type; }
    void SetOffset(int x, int y) { m_offset = {x, y}; }

    int GetDrawType() const { return m_drawType; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    HICON GetIcon() const { return m_icon; }
    bool HasPerPixelAlpha() const { return m_perPixelAlpha; }
    RECT GetCutRect() const { return m_cutRect; }
    RECT GetTileRect() const { return m_tileRect; }
    // The bitmap's own size, whatever is cut from it; 0, 0 without one.
    SIZE GetBitmapSize() const;

private:
    class Painter;

    int m_drawType = 0;
    RECT m_cutRect = {0, 0, 0, 0};
    RECT m_tileRect = {0, 0, 0, 0};
    bool m_perPixelAlpha = false;
    HBITMAP m_bitmap = nullptr;
    SIZE m_size = {0, 0};
    HICON m_icon = nullptr;
    POINT m_offset = {0, 0};
    bool m_ownsBitmap = false;
};
