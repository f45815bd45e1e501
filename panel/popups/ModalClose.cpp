#include "popups/ModalClose.h"

#include "window/XWindow.h"

void MarkCancelOnClose(CXWindow* window, UINT msg, WPARAM wParam) {
    if (!window) return;
    const bool closing = msg == WM_CLOSE || msg == WM_DESTROY ||
                         (msg == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE);
    if (!closing) return;
    // A close arriving after the run ended (a posted WM_CLOSE the loop took
    // as its end) still cancels; only the destruction that follows OK keeps 1.
    if (msg == WM_DESTROY && window->IsModalEnded()) return;
    window->SetModalResult(2);
}
