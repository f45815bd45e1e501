/*
 * Builds a window whose caption consists of elements: a bar docked at the top holds the close
 * button, an icon and the title, and a client panel fills the rest. OnCreateStandard builds this
 * tree once the base class has handled creation. The window keeps a counted reference to each
 * part, and ReleaseParts drops them before a rebuild and at destruction. The close button and the
 * close message both set modal result 2 before the window is destroyed.
 */
#include "stdwin/XStandardWin.h"

#include "controls/XButton.h"
#include "layout/XDockPanel.h"
#include "statictext/XStatic.h"
#include "text/XFont.h"
#include "text/XText.h"

namespace {

// The caller owns the reference added here and has to release it.
template <class T>
T* NewCounted() {
    T* element = new T();
    element->AddRef();
    return element;
}

template <class T>
void ReleaseHeld(T*& element) {
    // The member is cleared before the release, so code that runs during it finds null and not a
    // dying element.
    T* old = element;
    element = nullptr;
    if (old) old->Release();
}

void FillWithSysColor(HDC dc, const RECT& rc, int index) {
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(index));
    if (!brush) return;
    ::FillRect(dc, &rc, brush);
    ::DeleteObject(brush);
}

}  // namespace

CXStandardWin::CXStandardWin() {
    m_closeObserver.Bind(this, &CXStandardWin::OnCloseClick);
}

CXStandardWin::~CXStandardWin() {
    // Destroyed while this class's handlers still run.
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    // Comes after the window is destroyed, because handlers running until then may still use the
    // parts.
    ReleaseParts();
}

void CXStandardWin::ReleaseParts() {
    // The observer is a member of this object, so it must be taken off while the button is still
    // held: the element tree may keep the button alive longer.
    if (m_closeButton) m_closeButton->RemoveEventObserver(CXButton::kClickEvent, &m_closeObserver);
    ReleaseHeld(m_closeButton);
    ReleaseHeld(m_clientPanel);
    ReleaseHeld(m_iconFrame);
    ReleaseHeld(m_title);
    ReleaseHeld(m_captionBar);
}

void CXStandardWin::BuildCaption() {
    ReleaseParts();  // a window made again builds a new caption

    CXDockPanel* root = NewCounted<CXDockPanel>();
    SetRootFrame(root);  // replaces the described root; marks it parent-visible
    // The window now holds the root, so the local pointer stays usable below without this
    // reference.
    root->Release();

    m_captionBar = NewCounted<CXDockPanel>();
    m_captionBar->SetDockType(XDOCK_TOP);
    m_captionBar->SetRect(0, 0, 0, kCaptionHeight);
    // HTCAPTION makes the system treat the bar as a title bar that drags the window. The icon and
    // title lie over the bar and get the same value; the button does not, as it needs its clicks.
    m_captionBar->SetNCHittest(HTCAPTION);
    root->AppendFrame(m_captionBar);

    m_closeButton = NewCounted<CXButton>();
    m_closeButton->SetDockType(XDOCK_RIGHT);
    m_closeButton->SetRect(0, 0, 21, 21);
    m_closeButton->SetMargin(0, 2, 4, 0);
    m_closeButton->SetAutoHeight(TRUE);
    m_closeButton->SetText(L"\u00D7");  // without skin images the button shows a cross
    m_closeButton->AddEventObserver(CXButton::kClickEvent, &m_closeObserver);
    m_captionBar->AppendFrame(m_closeButton);

    m_iconFrame = NewCounted<CXFrame>();
    m_iconFrame->SetRect(0, 0, 24, 24);
    m_iconFrame->SetDockType(XDOCK_LEFT);
    m_iconFrame->SetAutoHeight(TRUE);
    m_iconFrame->SetMargin(5, 3, 0, 0);
    // Hidden at first, since no icon has been given yet.
    m_iconFrame->SetVisible(FALSE);
    m_iconFrame->SetNCHittest(HTCAPTION);
    m_captionBar->AppendFrame(m_iconFrame);

    m_title = NewCounted<CXStatic>();
    m_title->SetRect(0, 0, 0, 18);
    // Appended after the button and the icon, so that it fills the width they leave.
    m_title->SetDockType(XDOCK_FILL);
    m_title->SetAutoHeight(TRUE);
    m_title->SetMargin(8, 4, 0, 0);
    m_title->SetNCHittest(HTCAPTION);
    m_title->SetText(L"");
    if (CXText* text = m_title->GetTextDrawable()) {
        CXFont* font = new CXFont();
        font->SetBold(true);
        text->SetFont(font);  // holds its own reference
    }
    m_title->SetTextColor(0);
    m_captionBar->AppendFrame(m_title);

    m_clientPanel = NewCounted<CXDockPanel>();
    m_clientPanel->SetDockType(XDOCK_FILL);
    root->AppendFrame(m_clientPanel);
}

HRESULT CXStandardWin::OnPaintBackground(HDC memDC) {
    if (!m_root) return 0;
    // The whole root area is filled first and the caption over it; the other order would cover the
    // caption.
    FillWithSysColor(memDC, m_root->GetAbsRect(), COLOR_WINDOW);
    if (m_captionBar) FillWithSysColor(memDC, m_captionBar->GetAbsRect(), COLOR_BTNFACE);
    return 0;
}

void CXStandardWin::Close() {
    // Set before the window goes, so that the result is in place while the destruction is handled.
    SetModalResult(2);
    if (m_hWnd && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

int CXStandardWin::OnCloseClick(int id, CXFrame* sender, int) {
    // Other events and other senders are ignored.
    if (id == CXButton::kClickEvent && sender == m_closeButton) Close();
    return 0;
}

LRESULT CXStandardWin::OnCreateStandard(UINT msg, WPARAM wp, LPARAM lp, BOOL& handled) {
    const LRESULT result = CXWindow::OnCreate(msg, wp, lp, handled);
    // Follows the base class's handling, so that this root replaces the one described for the
    // window.
    BuildCaption();
    handled = TRUE;
    return result;
}

LRESULT CXStandardWin::OnCloseMsg(UINT, WPARAM, LPARAM, BOOL& handled) {
    SetModalResult(2);
    handled = FALSE;  // the default handling destroys the window
    return 0;
}
