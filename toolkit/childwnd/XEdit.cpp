#include "childwnd/XEdit.h"

#include <vector>

#include "paint/DefaultFont.h"
#include "text/XText.h"

namespace {

int AsParam(void* pointer) {
    return static_cast<int>(reinterpret_cast<INT_PTR>(pointer));
}

}  // namespace

void CXEdit::GetWndClassInfo(wl::CWndClassInfo& info) {
    info.className = L"CXEdit";
    info.superclassOf = L"EDIT";
}

HWND CXEdit::CreateEditWindow() {
    if (m_hWnd) return m_hWnd;
    HWND host = GetHostHwnd();
    if (!host) return nullptr;
    const RECT none = {0, 0, 0, 0};
    HWND hwnd = Create(host, &none, L"", m_extraStyle | WS_CHILD | WS_VISIBLE, 0);
    if (!hwnd) return nullptr;
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(GetDefaultFont()), TRUE);
    if (m_cueShown) ::SetWindowTextW(hwnd, m_cueText.c_str());
    if (m_textLimit > 0) ::SendMessageW(hwnd, EM_LIMITTEXT, static_cast<WPARAM>(m_textLimit), 0);
    return hwnd;
}

std::wstring CXEdit::WindowText(size_t limit) const {
    if (!m_hWnd) return std::wstring();
    std::vector<wchar_t> buffer(limit + 1, L'\0');
    const int n = ::GetWindowTextW(m_hWnd, buffer.data(), static_cast<int>(buffer.size()));
    return std::wstring(buffer.data(), n > 0 ? static_cast<size_t>(n) : 0);
}

void CXEdit::SetText(const std::wstring& text) {
    if (!m_hWnd) Layout();
    if (!m_hWnd) return;
    if (!text.empty() || m_focused) {
        m_cueShown = false;
        ::SetWindowTextW(m_hWnd, text.c_str());
    } else {
        m_cueShown = true;
        ::SetWindowTextW(m_hWnd, m_cueText.c_str());
    }
}

void CXEdit::GetText(std::wstring* out) {
    if (!out) return;
    out->clear();
    if (m_cueShown || !m_hWnd) return;
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length > 0) *out = WindowText(static_cast<size_t>(length));
}

std::wstring CXEdit::GetText() {
    std::wstring text;
    GetText(&text);
    return text;
}

SIZE CXEdit::GetDesiredSize() {
    CXText* text = new CXText;
    text->AddRef();
    text->SetText(L"汉字");
    int w = 0, h = 0;
    text->MeasureText(&w, &h);
    text->Release();
    return SIZE{w, h};
}

int CXEdit::SetFocusElement(int flag) {
    CXFrame::SetFocusElement(flag);
    if (flag && m_hWnd) ::SetFocus(m_hWnd);
    return 0;
}

LRESULT CXEdit::OnSetFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
    m_focused = true;
    if (WindowText(260) == m_cueText) {
        m_cueShown = false;
        // An empty cue leaves nothing to clear (and no change to report).
        if (!m_cueText.empty()) ::SetWindowTextW(m_hWnd, L"");
    }
    handled = FALSE;
    return 0;
}

LRESULT CXEdit::OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) {
    m_focused = false;
    if (::GetWindowTextLengthW(m_hWnd) == 0) {
        m_cueShown = true;
        if (!m_cueText.empty()) ::SetWindowTextW(m_hWnd, m_cueText.c_str());
    }
    handled = FALSE;
    // Last: an observer may end the rename this edit serves and release it.
    FireEvent(kFocusLostEvent, 0);
    return 0;
}

LRESULT CXEdit::OnKeyDown(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    int key = static_cast<int>(wp);
    FireEvent(kKeyDownEvent, AsParam(&key));
    // The edit gets the message's own key, or nothing when it was blocked.
    handled = key == 0 ? TRUE : FALSE;
    return 0;
}

LRESULT CXEdit::OnChar(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    int character = static_cast<int>(wp);
    FireEvent(kCharEvent, AsParam(&character));
    handled = FALSE;
    return 0;
}

LRESULT CXEdit::OnReflectedCommand(UINT, WPARAM wp, LPARAM, BOOL& handled) {
    if (HIWORD(wp) == EN_CHANGE) FireEvent(kChangedEvent, 0);
    handled = FALSE;
    return 0;
}

LRESULT CXEdit::OnReflectedCtlColor(UINT, WPARAM wp, LPARAM, BOOL&) {
    HDC dc = reinterpret_cast<HDC>(wp);
    if (m_cueShown) ::SetTextColor(dc, kCueTextColor);
    ::SetBkColor(dc, kBackColor);
    return reinterpret_cast<LRESULT>(::GetStockObject(WHITE_BRUSH));
}
