// PNG decoding with the system's imaging component into a bottom-up 32-bit
// DIB section with premultiplied alpha.
#include <windows.h>
#include <wincodec.h>

#include <cstring>
#include <vector>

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

constexpr UINT kMaxSide = 16384;

HBITMAP Decode(const unsigned char* bytes, int count) {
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
    Com<IWICBitmapSource> converted;
    if (FAILED(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.p, &converted)))
        return nullptr;
    UINT width = 0, height = 0;
    if (FAILED(converted->GetSize(&width, &height)) || !width || !height || width > kMaxSide ||
        height > kMaxSide)
        return nullptr;

    const UINT stride = width * 4;
    std::vector<BYTE> pixels(size_t(stride) * height);
    if (FAILED(converted->CopyPixels(nullptr, stride, UINT(pixels.size()), pixels.data())))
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
    for (UINT row = 0; row < height; ++row)
        memcpy(static_cast<BYTE*>(bits) + size_t(height - 1 - row) * stride,
               pixels.data() + size_t(row) * stride, stride);
    GdiFlush();
    return bitmap;
}

}  // namespace

extern "C" HBITMAP WINAPI DecodePNG(const unsigned char* bytes, int count) {
    if (!bytes || count < 8) return nullptr;
    // Balanced per call: the caller's thread may or may not have COM.
    HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HBITMAP bitmap = Decode(bytes, count);
    if (SUCCEEDED(init)) CoUninitialize();
    return bitmap;
}
