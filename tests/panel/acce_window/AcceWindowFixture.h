// The acceleration window built through the window manager's factory from
// the fixture skin, beside a plain window in the panel's place, over the
// scripted process manager.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "AcceClasses.h"
#include "AcceEnv.h"
#include "AcceHandlerRelay.h"
#include "AcceSkin.h"
#include "LastUsage.h"
#include "OneKeyAcceWnd.h"
#include "ToolTipExWnd.h"
#include "WindowTestSupport.h"
#include "XAppCheckBox.h"
#include "XAppDockPanel.h"
#include "XProgressCtrlAC.h"
#include "controls/XButton.h"
#include "controls/XCheckBox.h"
#include "notify/GeneralNotify.h"
#include "singletons/Singletons.h"
#include "statictext/XStatic.h"
#include "wndmgr/IWndMgr.h"

namespace accetest {

// A visible top-level window of one of the modal pop-up classes.
class ModalStandIn {
public:
    ModalStandIn() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ZQLayeredMsgbox";
        RegisterClassW(&wc);
        m_hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, L"ZQLayeredMsgbox", L"", WS_POPUP, 0, 0, 10, 10,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    }
    ~ModalStandIn() { DestroyWindow(m_hwnd); }

private:
    HWND m_hwnd = nullptr;
};

class AcceWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAcceClasses(); }

    void SetUp() override {
        // The cursor stays where an earlier test left it: away from where
        // the windows appear, so none is entered unasked.
        SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
        Pump();
        SetLastUsageFraction(0.0f);
        GetFileDialogOpenFlag() = 0;
        PanelPresses() = 0;
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &PanelProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QlPanelStandIn";
        RegisterClassW(&wc);
        panel = CreateWindowExW(WS_EX_TOOLWINDOW, L"QlPanelStandIn", L"panel", WS_POPUP, 100, 120,
                                678, 500, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ShowWindow(panel, SW_SHOWNOACTIVATE);
    }
    void TearDown() override {
        GetWndMgr()->RemoveAll();
        if (IsWindow(panel)) DestroyWindow(panel);
        GetFileDialogOpenFlag() = 0;
        Pump();
    }

    // Left-button presses the panel's place received.
    static int& PanelPresses() {
        static int presses = 0;
        return presses;
    }
    static LRESULT CALLBACK PanelProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_LBUTTONDOWN) ++PanelPresses();
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    // Builds the window; false when the factory gave none.
    bool Build() {
        IInnerWnd* inner =
            GetWndMgr()->GetInnerWndFactory()->CreateInnerWnd(L"ZQOneKeyAcceWnd", panel);
        wnd = inner ? dynamic_cast<COneKeyAcceWnd*>(inner) : nullptr;
        return wnd != nullptr;
    }
    HWND Hwnd() const { return wnd->GetHWnd(); }
    void Items(std::vector<FakeItem> items) { env.manager.items = std::move(items); }
    // Unfolds the list as the pointer on the bar does.
    void Unfold() { wnd->OnElementEvent(CXProgressCtrlAC::kEnterEvent, wnd->GetBar(), 0); }
    std::vector<CXAppDockPanel*> Rows() {
        std::vector<CXAppDockPanel*> rows;
        CXFrame* list = wnd->GetAppList();
        for (int i = 0; list && i < list->GetFrameCount(); ++i) {
            CXAppDockPanel* row = QueryElement<CXAppDockPanel>(list->GetFrame(i));
            if (!row) continue;
            rows.push_back(row);
            row->Release();  // the list's reference keeps it
        }
        return rows;
    }
    void TickBar(UINT_PTR id) { SendMessageW(wnd->GetBar()->GetTimerWindow(), WM_TIMER, id, 0); }
    void RunFall() {
        for (int i = 0; i < 100 && wnd->GetBar()->IsFalling(); ++i)
            TickBar(CXProgressCtrlAC::kFallTimer);
    }
    void RunRise() {
        for (int i = 0; i < 100 && wnd->GetBar()->IsRising(); ++i)
            TickBar(CXProgressCtrlAC::kRiseTimer);
    }
    void Click() { wnd->OnElementEvent(CXButton::kClickEvent, wnd->GetButton(), 0); }
    bool Shown(CXFrame* frame) const { return frame && frame->IsOwnVisible(); }

    AcceEnv env;
    AcceSkin skin;
    HWND panel = nullptr;
    COneKeyAcceWnd* wnd = nullptr;
};

// Records general notifications of one name.
class NotifyRecorder : public IGeneralObserver {
public:
    explicit NotifyRecorder(const wchar_t* name) : m_name(name) {
        AddGeneralObserver(m_name, this);
    }
    ~NotifyRecorder() override { RemoveGeneralObserver(m_name, this); }
    int OnNotify(std::wstring, int param) override {
        params.push_back(param);
        return 0;
    }
    std::vector<int> params;

private:
    std::wstring m_name;
};

}  // namespace accetest
