// window.external as a page's script reaches it: only "ORV_Notify"
// (DISPID 601), whose text pieces go to the browser's script callback.
#include <gtest/gtest.h>

#include "WebTestSupport.h"
#include "web/XIECtrl.h"

namespace {

struct Calls {
    std::vector<std::vector<std::wstring>> pieces;
    std::vector<bool> hadResult;
};

void Record(void* data, const std::vector<std::wstring>& pieces, VARIANT* result) {
    auto* calls = static_cast<Calls*>(data);
    calls->pieces.push_back(pieces);
    calls->hadResult.push_back(result != nullptr);
    // A caller that wants no answer passes a null result, which must not be written to. The log
    // notes which of the two happened.
    if (result) {
        V_VT(result) = VT_I4;
        V_I4(result) = static_cast<LONG>(pieces.size());
    }
}

class ExternalNotifyTest : public ::testing::Test {
protected:
    void SetUp() override {
        RECT rc = {0, 0, 200, 100};
        ASSERT_TRUE(m_browser.Create(L"https://pages.quenlow.invalid/", m_parent.hwnd(), &rc));
        m_browser.SetScriptCallback(&Record, &m_calls);
        wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(m_browser.m_hWnd);
        ASSERT_TRUE(standIn);
        standIn->AskExternal(&m_external);  // as the page's engine asks
        ASSERT_TRUE(m_external);
    }
    // Takes the arguments as a script would write them. The number 7 followed by a text becomes an
    // array with the text at index 0 and the 7 at index 1. An empty list is passed as a null array
    // with count 0.
    HRESULT Call(DISPID id, std::vector<VARIANT> argsInOrder, VARIANT* result) {
        // Dispatch passes the last argument first.
        std::vector<VARIANT> reversed(argsInOrder.rbegin(), argsInOrder.rend());
        DISPPARAMS params = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                             static_cast<UINT>(reversed.size()), 0};
        return m_external->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                  result, nullptr, nullptr);
    }
    static VARIANT Number(LONG n) {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_I4;
        V_I4(&v) = n;
        return v;
    }
    VARIANT Text(const wchar_t* text) {
        VARIANT v;
        VariantInit(&v);
        V_VT(&v) = VT_BSTR;
        m_texts.emplace_back(text);
        // A null text becomes a VT_BSTR with a null pointer, which is not the same as an empty
        // string. Other strings belong to m_texts, so the variant must not be cleared by its user.
        V_BSTR(&v) = text ? m_texts.back().m_str : nullptr;
        return v;
    }

    webtest::StandInScope m_scope;
    webtest::ReportWindow m_parent;
    CXIECtrl m_browser;
    wl::CComPtr<IDispatch> m_external;
    Calls m_calls;
    std::vector<wl::CComBSTR> m_texts;
};

}  // namespace

// One unknown name fails the whole call, yet each name still gets its own id: with the unknown
// name first, the known one behind it still yields 601.
TEST_F(ExternalNotifyTest, OnlyTheOneMethodHasAnId) {
    struct Case {
        std::vector<const wchar_t*> names;
        HRESULT hr;
        std::vector<DISPID> ids;
    } cases[] = {
        {{L"ORV_Notify"}, S_OK, {601}},
        {{L"orv_notify"}, S_OK, {601}},
        {{L"Foo"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN}},
        {{L"ORV_Notify", L"Foo"}, DISP_E_UNKNOWNNAME, {601, DISPID_UNKNOWN}},
        {{L"Foo", L"ORV_Notify"}, DISP_E_UNKNOWNNAME, {DISPID_UNKNOWN, 601}},
    };
    for (const Case& c : cases) {
        std::vector<LPOLESTR> names;
        for (const wchar_t* n : c.names) names.push_back(const_cast<LPOLESTR>(n));
        // Zero is neither 601 nor DISPID_UNKNOWN (-1), so a slot that the call left unwritten
        // would show up in the comparison.
        std::vector<DISPID> ids(names.size(), 0);
        EXPECT_EQ(m_external->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()),
                                            LOCALE_USER_DEFAULT, ids.data()),
                  c.hr)
            << c.names[0];
        EXPECT_EQ(ids, c.ids) << c.names[0];
    }
}

// Empty pieces are kept, so a text with n bars gives n + 1 pieces: three bars in the first row
// give four, one of them empty, and a lone bar gives two empty ones.
TEST_F(ExternalNotifyTest, TheTextIsSplitAtEveryBarAndTheNumberIsUnused) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> pieces;
    } cases[] = {
        {L"a|b||c", {L"a", L"b", L"", L"c"}},
        {L"no bar", {L"no bar"}},
        {L"", {L""}},
        {L"|", {L"", L""}},
        {nullptr, {L""}},  // a null text reads as empty
    };
    for (const Case& c : cases) {
        m_calls = Calls();
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(Call(601, {Number(7), Text(c.text)}, &result), S_OK);
        // Stops the test here if the callback was not called exactly once, because the next line
        // reads the first entry.
        ASSERT_EQ(m_calls.pieces.size(), 1u);
        EXPECT_EQ(m_calls.pieces[0], c.pieces);
        // The callback's answer is the script's result.
        EXPECT_EQ(V_VT(&result), VT_I4);
        // Record answers with the number of pieces, so the first row must hand 4 back to the
        // script.
        EXPECT_EQ(V_I4(&result), static_cast<LONG>(c.pieces.size()));
    }
}

TEST_F(ExternalNotifyTest, OtherArgumentsAndIdsDoNothing) {
    VARIANT r8;
    VariantInit(&r8);
    V_VT(&r8) = VT_R8;
    V_R8(&r8) = 1.5;
    // Arguments of the wrong type are accepted with S_OK but ignored, so a script sees no error.
    // Too few arguments or another id give an error code.
    struct Case {
        const char* name;
        DISPID id;
        std::vector<VARIANT> args;
        HRESULT hr;
    } cases[] = {
        {"swapped", 601, {Text(L"a|b"), Number(1)}, S_OK},
        {"a real number first", 601, {r8, Text(L"a|b")}, S_OK},
        {"a real number second", 601, {Number(1), r8}, S_OK},
        {"one argument", 601, {Number(1)}, DISP_E_BADPARAMCOUNT},
        {"no argument", 601, {}, DISP_E_BADPARAMCOUNT},
        {"DISPID 600", 600, {Number(1), Text(L"a")}, DISP_E_MEMBERNOTFOUND},
        {"DISPID -1", -1, {Number(1), Text(L"a")}, DISP_E_MEMBERNOTFOUND},
    };
    for (Case& c : cases) {
        VARIANT result;
        VariantInit(&result);
        EXPECT_EQ(Call(c.id, c.args, &result), c.hr) << c.name;
        // The result stays empty even where the call returns S_OK, since no callback ran to fill
        // it.
        EXPECT_EQ(V_VT(&result), VT_EMPTY) << c.name;
    }
    // The log is not cleared between rows, so this one check covers the whole table.
    EXPECT_TRUE(m_calls.pieces.empty());
}

TEST_F(ExternalNotifyTest, ACallWithoutResultAndAThirdArgumentStillWorks) {
    // With three arguments the array is 3, text, 1. The text is then at index 1 and not 0, so the
    // handler has to count from the end of the array to find the first two.
    EXPECT_EQ(Call(601, {Number(1), Text(L"x|y"), Number(3)}, nullptr), S_OK);
    ASSERT_EQ(m_calls.pieces.size(), 1u);
    EXPECT_EQ(m_calls.pieces[0], (std::vector<std::wstring>{L"x", L"y"}));
    EXPECT_FALSE(m_calls.hadResult[0]);
}

TEST_F(ExternalNotifyTest, WithoutCallbackAndAfterTheBrowserIsGoneCallsSucceedWithoutEffect) {
    m_browser.SetScriptCallback(nullptr, nullptr);
    EXPECT_EQ(Call(601, {Number(1), Text(L"a")}, nullptr), S_OK);

    // A document may hold window.external longer than the browser lives.
    auto* other = new CXIECtrl();
    RECT rc = {0, 0, 100, 100};
    ASSERT_TRUE(other->Create(L"https://pages.quenlow.invalid/", m_parent.hwnd(), &rc));
    other->SetScriptCallback(&Record, &m_calls);
    wl::CComPtr<IWebStandIn> standIn = webtest::StandInOf(other->m_hWnd);
    ASSERT_TRUE(standIn);
    // The pointer has to be empty before it is filled again, or the reference to the fixture's
    // object would be lost.
    m_external.Release();
    standIn->AskExternal(&m_external);
    ASSERT_TRUE(m_external);
    // Allocated with new so that it can end here, in the middle of the test, while m_external
    // still holds its object.
    delete other;
    EXPECT_EQ(Call(601, {Number(1), Text(L"a")}, nullptr), S_OK);
    // The second browser did have Record set, so an empty log shows that deleting it cut the
    // object off from the callback.
    EXPECT_TRUE(m_calls.pieces.empty());
}
