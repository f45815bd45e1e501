/*
 * Copies a screen rectangle into a 32-bit bitmap with GDI, then encodes that bitmap's memory as a
 * PNG through WIC. The result is true only when each encoding step up to the final commit
 * succeeded; the bitmap and the COM objects are released either way.
 */
#include "ScreenShot.h"

#include <wincodec.h>

#include <vector>

namespace {

template <class T>
void ReleaseIf(T*& p) {
    // When a step fails, the later ones never set their pointers, so null is expected here.
    if (p) p->Release();
    p = nullptr;
}

}  // namespace

bool SaveScreenRect(const RECT& rect, const std::wstring& pngPath) {
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0) return false;
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = w;
    // A negative height stores the rows top-down, the order WritePixels expects.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool ok = false;
    if (bmp && mem) {
        HGDIOBJ old = SelectObject(mem, bmp);
        BitBlt(mem, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY);
        // A bitmap can't be deleted while it is selected into a DC.
        SelectObject(mem, old);
        // The screen has no alpha: every pixel is opaque.
        BYTE* p = static_cast<BYTE*>(bits);
        for (int i = 0; i < w * h; ++i) p[i * 4 + 3] = 255;

        IWICImagingFactory* factory = nullptr;
        IWICStream* stream = nullptr;
        IWICBitmapEncoder* encoder = nullptr;
        IWICBitmapFrameEncode* frame = nullptr;
        CoInitialize(nullptr);
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(stream->InitializeFromFilename(pngPath.c_str(), GENERIC_WRITE)) &&
            SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
            SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
            SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
            SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(w, h))) {
            WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
            // Rows of 32-bit pixels need no padding: 536 by 342 pixels give a stride of 2144 and a
            // buffer of 733248 bytes. The frame has to be committed before the encoder.
            ok = SUCCEEDED(frame->SetPixelFormat(&format)) &&
                 SUCCEEDED(frame->WritePixels(h, w * 4, w * h * 4, static_cast<BYTE*>(bits))) &&
                 SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
        }
        // The interfaces must go before CoUninitialize, which may unload the code behind them.
        ReleaseIf(frame);
        ReleaseIf(encoder);
        ReleaseIf(stream);
        ReleaseIf(factory);
        CoUninitialize();
    }
    if (bmp) DeleteObject(bmp);
    if (mem) DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}
