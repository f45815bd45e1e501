/*
 * Ties one row's check box to an item of the process manager. SetParent builds the box with its
 * images and starts observing it; a click then arrives at OnCheckEvent, and OnCheckChanged passes
 * the state on under the row's index. The first tick also brings up a balloon, a separate window
 * that the row tracks in m_hint and destroys when it is hidden, destroyed or asked to. SetIndex
 * has to be called before the user can click, since the index starts at -1.
 */
#include "XAppDockPanel.h"

#include <commctrl.h>

#include "Options.h"
#include "XAppCheckBox.h"
#include "contracts/ProcessManager.h"
#include "draw/ZenpaImage.h"
#include "singletons/Singletons.h"

namespace {

const wchar_t kCheckImageFile[] = L"\\UnitedBkg\\checkbox.png";
const wchar_t kHintText[] = L"每次勾选结果下次打开还会被记住哦！";
const DWORD kHintStyle = 0x43;  // TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON

// Cut rectangles in checkbox.png's strip of 18 x 18 cells.
const RECT kCheckCuts[6] = {
    {36, 0, 54, 18},  // checked normal
    {54, 0, 72, 18},  // checked hover
    {54, 0, 72, 18},  // checked pressed
    {0, 0, 18, 18},   // unchecked normal
    {18, 0, 36, 18},  // unchecked hover
    {18, 0, 36, 18},  // unchecked pressed
};

}  // namespace

CXAppDockPanel::CXAppDockPanel() : m_observer(this, &CXAppDockPanel::OnCheckEvent) {}

CXAppDockPanel::~CXAppDockPanel() {
    DropCheckHint();
    if (m_box) {
        // The observer is a member of this row, so it is detached first: the box can outlive the
        // row if someone else holds a reference.
        m_box->RemoveEventObserver(CXAppCheckBox::kCheckChangedEvent, &m_observer);
        m_box->Release();
    }
    if (m_manager) m_manager->Release();
}

HRESULT CXAppDockPanel::SetParent(CXElement* parent) {
    CXDockPanel::SetParent(parent);
    if (!m_box) {
        m_box = new CXAppCheckBox;
        m_box->AddRef();
        m_box->SetPackageName(GetPackageName().c_str());
        // This call creates the box's button, icon and label. It has to precede the image loop,
        // because the box drops images that arrive before its button exists.
        m_box->SetParent(this);
        m_box->SetDockType(XDOCK_LEFT);
        m_box->SetMargin(10, 2, 0, 0);
        m_box->SetRect(0, 0, 230, 17);
        m_box->SetAutoHeight(TRUE);
        for (int i = 0; i < CXAppCheckBox::kImageCount; ++i) {
            CZenpaImage* image = new CZenpaImage;
            image->SetPackageName(GetPackageName().c_str());
            image->SetDrawType(CZenpaImage::kUnscaled);
            image->LoadFile(kCheckImageFile);
            const RECT& cut = kCheckCuts[i];
            image->SetCutRect(cut.left, cut.top, cut.right, cut.bottom);
            // This reference keeps the image alive across the setter, which takes one of its own;
            // the Release below then leaves the box as the holder.
            image->AddRef();
            switch (i) {
                case CXAppCheckBox::kCheckNormal:
                    m_box->SetCheckNormal(image);
                    break;
                case CXAppCheckBox::kCheckOn:
                    m_box->SetCheckOn(image);
                    break;
                case CXAppCheckBox::kCheckDown:
                    m_box->SetCheckDown(image);
                    break;
                case CXAppCheckBox::kUnCheckNormal:
                    m_box->SetUnCheckNormal(image);
                    break;
                case CXAppCheckBox::kUnCheckOn:
                    m_box->SetUnCheckOn(image);
                    break;
                default:
                    m_box->SetUnCheckDown(image);
                    break;
            }
            image->Release();
        }
        m_box->AddEventObserver(CXAppCheckBox::kCheckChangedEvent, &m_observer);
    }
    // On failure the box stays built, so a later SetParent call retries just the manager lookup.
    if (!m_manager) {
        m_manager = GetProcessManager();
        if (m_manager) m_manager->AddRef();
    }
    return m_manager ? S_OK : E_FAIL;
}

void CXAppDockPanel::OnVisibleChanged() {
    // The balloon is a window of its own and would stay on screen after the row disappears.
    if (!IsVisible()) DropCheckHint();
    CXDockPanel::OnVisibleChanged();
}

void CXAppDockPanel::SetName(const std::wstring& name) {
    m_name = name;
    if (m_box) m_box->SetText(name);
}

void CXAppDockPanel::SetTip(const std::wstring& text) {
    if (m_box) m_box->SetToolTip(text);
}

int CXAppDockPanel::OnCheckEvent(int id, CXFrame* sender, int) {
    if (id == CXAppCheckBox::kCheckChangedEvent && sender == m_box) OnCheckChanged();
    return 0;
}

void CXAppDockPanel::OnCheckChanged() {
    const int checked = m_box ? m_box->GetCheck() : 0;
    // Clearing a box does not use up the one-time hint; it takes a tick while the stored flag is
    // still 0.
    if (checked && GetAppCheckSelected() == 0) {
        ShowCheckHint();
        SetAppCheckSelected(1);
    }
    if (m_manager) m_manager->SetMarked(m_index, checked);
}

void CXAppDockPanel::DropCheckHint() {
    if (!m_hint) return;
    HWND hint = m_hint;
    // The member is cleared before the window is destroyed, so a call that re-enters during
    // destruction finds nothing left to do. IsWindow covers a balloon that already went down with
    // its owner.
    m_hint = nullptr;
    if (::IsWindow(hint)) ::DestroyWindow(hint);
}

void CXAppDockPanel::ShowCheckHint() {
    DropCheckHint();
    HWND active = ::GetActiveWindow();
    // The active window becomes the balloon's owner, so Windows destroys the balloon along with
    // it.
    HWND hint = ::CreateWindowExW(0, L"tooltips_class32", nullptr, kHintStyle, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, active, nullptr,
                                  ::GetModuleHandleW(nullptr), nullptr);
    if (!hint) return;
    m_hint = hint;
    ::SendMessageW(hint, TTM_SETMAXTIPWIDTH, 0, 245);

    TOOLINFOW tool = {};
    tool.cbSize = sizeof(tool);
    // With TTF_IDISHWND, uId holds a window handle, so the whole active window is the tool.
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = active ? ::GetParent(active) : nullptr;
    tool.uId = reinterpret_cast<UINT_PTR>(active);
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(hint, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Ten double-click times: at 500 ms the balloon may stay for 5000 ms.
    const WORD delay = static_cast<WORD>(::GetDoubleClickTime() * 10);
    ::SendMessageW(hint, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(delay, 0));
    ::SendMessageW(hint, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(delay, 0));

    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    // The tooltip control reacts to relayed mouse messages, so a mouse move is made up here to
    // start it without waiting for the user to move the pointer.
    MSG move = {};
    move.hwnd = active;
    move.message = WM_MOUSEMOVE;
    move.lParam = MAKELPARAM(pt.x, pt.y);
    move.pt = pt;
    move.time = ::GetMessageTime();
    ::SendMessageW(hint, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
    // The same TOOLINFO identifies the tool again, now carrying the text to display.
    tool.lpszText = const_cast<wchar_t*>(kHintText);
    ::SendMessageW(hint, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(hint, TTM_UPDATE, 0, 0);
    ::SendMessageW(hint, TTM_ACTIVATE, TRUE, 0);
}
