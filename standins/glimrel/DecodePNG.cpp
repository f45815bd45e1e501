// PNG decoding with the system's imaging component into a bottom-up 32-bit
// DIB section with premultiplied alpha.
#include <windows.h>
#include <wincodec.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "glimrel/DecodePNG.h"

namespace {

template <class T>
struct Com {
    T* p = nullptr;
    ~Com() {
        if (p) p->Release();
    }
    T** operator&() { return &p; }
    T* operator->() const { return p; }
};

// A file's header is all it takes to ask for any size, so the size is
// bounded before anything is allocated: a side at most 16384 pixels and at
// most 16 mega-pixels (64 MB of bitmap) in all, far above any skin image.
constexpr UINT kMaxSide = 16384;
constexpr uint64_t kMaxPixels = 4096ull * 4096ull;

bool AcceptableSize(UINT width, UINT height) {
    return width && height && width <= kMaxSide && height <= kMaxSide &&
           uint64_t(width) * height <= kMaxPixels;
}

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The size the file's header (its first chunk, IHDR) declares is checked
// before the imaging component sees the file, which may allocate the whole
// image as soon as it opens it. A file without that header is left to the
// component to refuse.
bool HeaderSizeAcceptable(const unsigned char* bytes, int count) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (count < 24 || memcmp(bytes, kSignature, 8) != 0 || memcmp(bytes + 12, "IHDR", 4) != 0)
        return true;
    return AcceptableSize(BigEndian32(bytes + 16), BigEndian32(bytes + 20));
}

// Turns the top-down rows the decoder wrote into the bottom-up order of the
// section's header.
bool FlipRows(BYTE* bits, UINT stride, UINT height) {
    std::unique_ptr<BYTE[]> row(new (std::nothrow) BYTE[stride]);
    if (!row) return false;
    for (UINT top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        BYTE* a = bits + size_t(top) * stride;
        BYTE* b = bits + size_t(bottom) * stride;
        memcpy(row.get(), a, stride);
        memcpy(a, b, stride);
        memcpy(b, row.get(), stride);
    }
    return true;
}

HBITMAP Decode(const unsigned char* bytes, int count) {
    if (!HeaderSizeAcceptable(bytes, count)) return nullptr;
    Com<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        return nullptr;
    Com<IWICStream> stream;
    if (FAILED(factory->CreateStream(&stream)) ||
        FAILED(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), DWORD(count))))
        return nullptr;
    Com<IWICBitmapDecoder> decoder;
    if (FAILED(factory->CreateDecoder(GUID_ContainerFormatPng, nullptr, &decoder)) ||
        FAILED(decoder->Initialize(stream.p, WICDecodeMetadataCacheOnDemand)))
        return nullptr;
    Com<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) return nullptr;
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height)) || !AcceptableSize(width, height)) return nullptr;
    Com<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.p, &converted)))
        return nullptr;

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = LONG(width);
    info.bmiHeader.biHeight = LONG(height);  // bottom-up, like the system's BMP loader
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) {
        if (bitmap) DeleteObject(bitmap);
        return nullptr;
    }
    // Decoded straight into the section: no second copy of the image.
    const UINT stride = width * 4;
    if (FAILED(converted->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(bits))) ||
        !FlipRows(static_cast<BYTE*>(bits), stride, height)) {
        DeleteObject(bitmap);
        return nullptr;
    }
    GdiFlush();
    return bitmap;
}

}  // namespace

extern "C" HBITMAP WINAPI DecodePNG(const unsigned char* bytes, int count) {
    if (!bytes || count < 8) return nullptr;
    // Balanced per call: the caller's thread may or may not have COM.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HBITMAP bitmap = nullptr;
    // Nothing thrown inside may reach the caller, which is another module.
    try {
        bitmap = Decode(bytes, count);
    } catch (...) {
        bitmap = nullptr;
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return bitmap;
}
