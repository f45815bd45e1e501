// The URL editor of the test package: its two fields, its keys and its
// results, alone and in its modal run.
#include <windows.h>

#include <string>

#include "PopupTestSupport.h"
#include "childwnd/XLayerEdit.h"
#include "modal/ModalWindows.h"
#include "popups/UrlEditWnd.h"

using namespace popuptest;

namespace {

class UrlEditor : public ::testing::Test {
public:
    void SetUp() override {
        OpenPackages();
        SetCursorPos(5, 5);
        editor = BuildWindow<CUrlEditWnd>(L"\\UrlEdit\\UrlEditWnd.xml", "UrlEditWnd", kTestPackage);
        ASSERT_NE(nullptr, editor);
        hwnd = CreatePopup(editor, nullptr);
        ASSERT_NE(nullptr, hwnd);
        ASSERT_NE(nullptr, editor->GetEditName());
        ASSERT_NE(nullptr, editor->GetEditUrl());
        nameEdit = editor->GetEditName()->GetEditHwnd();
        urlEdit = editor->GetEditUrl()->GetEditHwnd();
        ASSERT_NE(nullptr, nameEdit);
        ASSERT_NE(nullptr, urlEdit);
    }
    void TearDown() override {
        if (editor) {
            if (editor->m_hWnd) DestroyWindow(editor->m_hWnd);
            editor->Release();
        }
        paneltest::Pump();
    }
    static void Key(HWND edit, WPARAM key) { SendMessageW(edit, WM_KEYDOWN, key, 1); }
    // Typed as a user would: into the focused field.
    static void Type(HWND edit, const std::wstring& text) {
        SetFocus(edit);
        for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
    }
    void Fill(const std::wstring& name, const std::wstring& address) {
        editor->GetEditName()->SetText(name);
        editor->GetEditUrl()->SetText(address);
    }
    int RunWith(std::vector<ModalRun::Step> steps) {
        ModalRun run(editor, L"ZQEditUrlWnd", std::move(steps));
        const int result = run.Run();
        EXPECT_FALSE(run.watchdogFired);
        return result;
    }

    CUrlEditWnd* editor = nullptr;
    HWND hwnd = nullptr;
    HWND nameEdit = nullptr;
    HWND urlEdit = nullptr;
};

// Both edit windows are made with the dialog, inset in their boxes; the
// name takes 30 characters and no more, the address more.
TEST_F(UrlEditor, FieldsAreMadeWithTheDialogAndTheNameTakesThirtyCharacters) {
    EXPECT_EQ(L"ZQEditUrlWnd", ClassOf(hwnd));
    for (int i = 0; i < 3; ++i) EXPECT_NE(nullptr, editor->GetButton(i)) << i;
    for (CXLayerEdit* edit : {editor->GetEditName(), editor->GetEditUrl()}) {
        const RECT margin = edit->GetMargin();
        const RECT expected = {10, 4, 0, 0};  // Vista and later
        EXPECT_TRUE(EqualRect(&expected, &margin));
    }
    EXPECT_NE(nullptr, editor->GetFont());
    const std::wstring thirtyOne(31, L'n');
    Type(nameEdit, thirtyOne);
    EXPECT_EQ(thirtyOne.substr(0, 30), editor->GetEditName()->GetText());
    Type(urlEdit, thirtyOne);
    EXPECT_EQ(thirtyOne, editor->GetEditUrl()->GetText());
}

// Half a second after creation (its timer 1) the focus goes into the name;
// Tab goes from one field to the other and back.
TEST_F(UrlEditor, FocusStartsInTheNameAndTabAlternates) {
    ShowWindow(hwnd, SW_SHOW);
    SetFocus(hwnd);
    SendMessageW(hwnd, WM_TIMER, CUrlEditWnd::kFocusTimer, 0);
    EXPECT_EQ(nameEdit, GetFocus());
    Key(nameEdit, VK_TAB);
    EXPECT_EQ(urlEdit, GetFocus());
    Key(urlEdit, VK_TAB);
    EXPECT_EQ(nameEdit, GetFocus());
    Key(nameEdit, VK_RETURN);  // Enter in the name does not confirm
    EXPECT_FALSE(editor->IsModalEnded());
}

// OK takes each field's text unless it is empty: an empty field keeps what
// was stored before.
TEST_F(UrlEditor, AnEmptyFieldKeepsTheStoredText) {
    Fill(L"Docs", L"https://docs.example.org/");
    EXPECT_EQ(S_OK, editor->OnOk());
    EXPECT_EQ(L"Docs", editor->GetName());
    EXPECT_EQ(L"https://docs.example.org/", editor->GetAddress());
    EXPECT_EQ(1, editor->GetModalResult());
    Fill(L"Manual", L"");
    editor->OnOk();
    EXPECT_EQ(L"Manual", editor->GetName());
    EXPECT_EQ(L"https://docs.example.org/", editor->GetAddress());
    Fill(L"", L"https://manual.example.org/");
    editor->OnOk();
    EXPECT_EQ(L"Manual", editor->GetName());
    EXPECT_EQ(L"https://manual.example.org/", editor->GetAddress());
}

// Enter in the address field confirms with 1; while the dialog shows the
// program counts a modal window as open.
TEST_F(UrlEditor, EnterInTheAddressConfirmsTheRun) {
    Fill(L"News", L"https://news.example.org/");
    int openDuring = -1;
    const int result = RunWith({[&] { openDuring = IsModalWindowOpen(); },
                                [&] { PostMessageW(urlEdit, WM_KEYDOWN, VK_RETURN, 1); }});
    EXPECT_EQ(1, result);
    EXPECT_EQ(1, openDuring);
    EXPECT_EQ(0, IsModalWindowOpen());
    EXPECT_EQ(L"News", editor->GetName());
    EXPECT_EQ(L"https://news.example.org/", editor->GetAddress());
    EXPECT_FALSE(IsWindow(hwnd));
}

// Every close that is not OK ends the run with 2 and takes no text.
TEST_F(UrlEditor, EveryOtherCloseGivesTwo) {
    struct Case {
        const char* what;
        std::function<void(UrlEditor*)> close;
    } cases[] = {
        {"Alt+F4", [](UrlEditor* t) { PostMessageW(t->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4 sent", [](UrlEditor* t) { SendMessageW(t->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"WM_CLOSE", [](UrlEditor* t) { PostMessageW(t->hwnd, WM_CLOSE, 0, 0); }},
        {"BtnCancel", [](UrlEditor* t) { ClickFrame(t->editor->GetButton(1)); }},
        {"BtnClose", [](UrlEditor* t) { ClickFrame(t->editor->GetButton(0)); }},
        {"destroyed", [](UrlEditor* t) { DestroyWindow(t->hwnd); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!editor->m_hWnd) {
            editor->Release();
            editor =
                BuildWindow<CUrlEditWnd>(L"\\UrlEdit\\UrlEditWnd.xml", "UrlEditWnd", kTestPackage);
            ASSERT_NE(nullptr, editor);
            hwnd = CreatePopup(editor, nullptr);
        }
        Fill(L"Typed", L"https://typed.example.org/");
        EXPECT_EQ(2, RunWith({[&] { c.close(this); }}));
        EXPECT_EQ(L"", editor->GetName());
        EXPECT_EQ(L"", editor->GetAddress());
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

// OK by its button, with the fields as typed.
TEST_F(UrlEditor, TheOkButtonConfirms) {
    EXPECT_EQ(1, RunWith({[&] {
                              Type(nameEdit, L"Mail");
                              Type(urlEdit, L"https://mail.example.org/");
                          },
                          [&] { ClickFrame(editor->GetButton(2)); }}));
    EXPECT_EQ(L"Mail", editor->GetName());
    EXPECT_EQ(L"https://mail.example.org/", editor->GetAddress());
}

}  // namespace
