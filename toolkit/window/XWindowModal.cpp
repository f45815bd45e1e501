// CXWindow::DoModal: a nested message loop that runs until the dialog sets
// its end flag or its window goes away by any route (a posted or sent close,
// Alt+F4, DestroyWindow), with the owners disabled meanwhile.
#include "window/ModalStack.h"
#include "window/XWindow.h"

#include "WlMessageLoop.h"

ModalState& GetModalState() {
    static ModalState state;
    return state;
}

namespace {

void CenterOverOwner(HWND hWnd, HWND owner) {
    RECT wnd, over, work;
    ::GetWindowRect(hWnd, &wnd);
    ::GetWindowRect(owner, &over);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int w = wnd.right - wnd.left, h = wnd.bottom - wnd.top;
    int x = (over.left + over.right) / 2 - w / 2;
    int y = (over.top + over.bottom) / 2 - h / 2;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    if (x + w > work.right) x = work.right - w;
    if (y + h > work.bottom) y = work.bottom - h;
    ::MoveWindow(hWnd, x, y, w, h, TRUE);
}

bool IsCloseMessage(const MSG& msg) {
    return msg.message == WM_CLOSE || msg.message == WM_DESTROY ||
           (msg.message == WM_SYSCOMMAND && (msg.wParam & 0xFFF0) == SC_CLOSE);
}

}  // namespace

int CXWindow::DoModal(HWND owner, BOOL center, int showCommand) {
    // The caller's reference may be the last; the loop keeps the object.
    const bool held = GetRefCount() > 0;
    if (held) AddRef();
    if (!m_hWnd) Create(owner, nullptr, L"", WS_POPUP, 0);
    HWND self = m_hWnd;
    if (!self) {
        if (held) Release();
        return m_modalResult;
    }
    if (center) {
        if (owner)
            CenterOverOwner(self, owner);
        else
            CenterWindow();
    }
    ::ShowWindow(self, showCommand);

    ModalState& state = GetModalState();
    if (!state.stack.empty()) ::EnableWindow(state.stack.back()->m_hWnd, FALSE);
    state.stack.push_back(this);
    if (owner) {
        state.ownerCounts[owner] += 1;
        if (::GetWindowLongPtrW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST)
            ::SetWindowPos(self, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ::EnableWindow(owner, FALSE);
    }

    MSG msg = {};
    bool quit = false, pending = false;
    wl::CMessageLoop::Nesting nesting;
    while (!m_modalEnd && ::IsWindow(self)) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (!got) {
            quit = true;
            break;
        }
        if (owner && msg.hwnd == owner) {
            ::SetForegroundWindow(self);
            ::ShowWindow(self, SW_RESTORE);
        }
        if ((msg.hwnd == self && IsCloseMessage(msg)) || m_modalEnd) {
            m_modalEnd = true;
            pending = true;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    m_modalEnd = true;

    // Out of the stack wherever this window sits in it (an inner loop that
    // outlived an outer one must not pop the wrong window).
    for (size_t i = state.stack.size(); i-- > 0;) {
        if (state.stack[i] == this) {
            state.stack.erase(state.stack.begin() + static_cast<long>(i));
            break;
        }
    }
    if (!state.stack.empty() && state.stack.back()->m_hWnd)
        ::EnableWindow(state.stack.back()->m_hWnd, TRUE);
    if (owner) state.ownerCounts[owner] -= 1;
    for (auto it = state.ownerCounts.begin(); it != state.ownerCounts.end();) {
        if (it->second <= 0) {
            if (it->first == owner) ::EnableWindow(owner, TRUE);
            it = state.ownerCounts.erase(it);
        } else {
            ++it;
        }
    }

    if (quit) ::PostQuitMessage(static_cast<int>(msg.wParam));
    if (pending && (!msg.hwnd || ::IsWindow(msg.hwnd))) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    const int result = m_modalResult;
    if (held) Release();
    return result;
}
