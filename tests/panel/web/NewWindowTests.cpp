// A page's request for a new window: always cancelled; only an absolute web
// address reaches the user's browser, through the program's ShellExecuteW.
#include <gtest/gtest.h>

#include <exdispid.h>

#include "Programs.h"
#include "WebTestSupport.h"
#include "web/XIECtrl.h"

namespace {

// Replaces the program's ShellExecuteW with a recorder and fires NewWindow3 events at a browser,
// so that the tests see what would be started without starting it. Both the recorder and g_calls
// are global: each test clears the list before it counts and sets the function back to null at its
// end.
struct ShellCall {
    std::wstring file, parameters;
};
std::vector<ShellCall> g_calls;

HINSTANCE WINAPI RecordShellExecute(HWND, LPCWSTR, LPCWSTR file, LPCWSTR parameters, LPCWSTR, INT) {
    g_calls.push_back({file ? file : L"", parameters ? parameters : L""});
    // ShellExecuteW reports success with a value above 32, so 33 is the smallest one.
    return reinterpret_cast<HINSTANCE>(33);
}

}  // namespace

TEST(NewWindow, CancelledAlwaysAndOnlyWebAddressesGoToTheUsersBrowser) {
    webtest::StandInScope scope;
    webtest::ReportWindow parent;
    CXIECtrl browser;
    RECT rc = {0, 0, 200, 100};
    ASSERT_TRUE(browser.Create(L"https://pages.quenlow.invalid/", parent.hwnd(), &rc));
    wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(browser.m_hWnd);
    ASSERT_TRUE(standIn);
    webtest::Pump();
    SetShellExecuteFn(&RecordShellExecute);

    // The scheme may be in capitals, but a leading blank, a missing host or a quote in the address
    // is refused. The address is passed on between quotes, so a quote inside it would end the
    // parameter early and turn the rest into further ones for explorer.exe.
    struct Case {
        const wchar_t* address;
        bool opened;
    } cases[] = {
        {L"http://www.quenlow.invalid/a", true},
        {L"https://www.quenlow.invalid/b?c=1", true},
        {L"HTTPS://WWW.QUENLOW.INVALID/", true},
        {L"file:///C:/windows/system32/calc.exe", false},
        {L"C:\\x.exe", false},
        {L"\\\\host\\share", false},
        {L"javascript:alert(1)", false},
        {L"res://shell32.dll/1", false},
        {L"mailto:someone@quenlow.invalid", false},
        {L" http://www.quenlow.invalid/", false},
        {L"http://", false},
        {L"http://x/\" /select,C:\\evil.exe", false},
        {L"", false},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        wl::CComBSTR address(c.address);
        // Starts as VARIANT_FALSE, so that the value checked below must have been written by the
        // handler, for refused and opened addresses alike.
        VARIANT_BOOL cancel = VARIANT_FALSE;
        standIn->FireNavigationEvent(DISPID_NEWWINDOW3, address, &cancel);
        EXPECT_EQ(cancel, VARIANT_TRUE) << c.address;
        // Ends the test on a wrong count, because the lines below read the first call.
        ASSERT_EQ(g_calls.size(), c.opened ? 1u : 0u) << c.address;
        if (c.opened) {
            EXPECT_EQ(g_calls[0].file, L"explorer.exe");
            // The address is passed on unchanged; the row in capitals must arrive in capitals.
            EXPECT_EQ(g_calls[0].parameters, std::wstring(L"URL=\"") + c.address + L"\"");
        }
    }
    SetShellExecuteFn(nullptr);
}

TEST(NewWindow, MalformedRequestsOpenNothing) {
    webtest::StandInScope scope;
    webtest::ReportWindow parent;
    CXIECtrl browser;
    RECT rc = {0, 0, 200, 100};
    ASSERT_TRUE(browser.Create(L"https://pages.quenlow.invalid/", parent.hwnd(), &rc));
    wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(browser.m_hWnd);
    ASSERT_TRUE(standIn);
    SetShellExecuteFn(&RecordShellExecute);
    g_calls.clear();

    wl::CComBSTR url(L"https://www.quenlow.invalid/");
    // NewWindow3 has five arguments, stored last first: the address, its last, is at index 0 and
    // Cancel, its second, at index 3.
    VARIANT args[5];
    for (VARIANT& v : args) VariantInit(&v);
    V_VT(&args[0]) = VT_I4;  // the address as a number
    V_I4(&args[0]) = 7;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    V_VT(&args[3]) = VT_BOOL | VT_BYREF;
    V_BOOLREF(&args[3]) = &cancel;
    DISPPARAMS wrongType = {args, nullptr, 5, 0};
    standIn->FireRawEvent(DISPID_NEWWINDOW3, &wrongType);
    // The request is cancelled even when its address cannot be read.
    EXPECT_EQ(cancel, VARIANT_TRUE);

    // The same array with a count one short, so that only the number of arguments differs from the
    // call before.
    DISPPARAMS tooFew = {args, nullptr, 4, 0};
    standIn->FireRawEvent(DISPID_NEWWINDOW3, &tooFew);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    standIn->FireRawEvent(DISPID_NEWWINDOW3, &none);

    // Cancel of another type: the address is still checked and opened.
    V_VT(&args[0]) = VT_BSTR;
    V_BSTR(&args[0]) = url;
    // Cancel is now a plain value with nothing to write through.
    VariantInit(&args[3]);
    V_VT(&args[3]) = VT_BOOL;
    DISPPARAMS noCancel = {args, nullptr, 5, 0};
    standIn->FireRawEvent(DISPID_NEWWINDOW3, &noCancel);
    // The list has not been cleared since the start, so a single call also shows that the three
    // malformed requests before opened nothing.
    EXPECT_EQ(g_calls.size(), 1u);
    SetShellExecuteFn(nullptr);
}
