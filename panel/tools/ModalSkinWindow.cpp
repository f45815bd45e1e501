/*
 * Builds a window from a skin description, runs it modally over an owner and hands back its
 * result, dropping its references on each way out.
 */
#include "tools/ModalSkinWindow.h"

#include "builder/XmlBuilder.h"
#include "window/XWindow.h"

namespace {
// WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED
const DWORD kModalExStyle = 0x80088;
}  // namespace

int RunModalSkinWindow(const wchar_t* file, const char* element, HWND owner) {
    CXElement* built = nullptr;
    if (LoadElementFromFile(file, element, &built, L"") != S_OK || !built) {
        if (built) built->Release();
        return -1;
    }
    // The query brings a reference of its own, so the builder's can go at once.
    CXWindow* window = QueryElement<CXWindow>(built);
    built->Release();
    if (!window) return -1;
    const RECT rect = window->GetCreateRect();
    if (!window->Create(owner, &rect, L"", WS_POPUP, kModalExStyle)) {
        window->Release();
        return -1;
    }
    const int result = window->DoModal(owner, TRUE, SW_SHOW);
    // The owner may have been destroyed while the modal loop ran.
    if (owner && ::IsWindow(owner)) ::SetFocus(owner);
    window->Release();
    return result;
}
