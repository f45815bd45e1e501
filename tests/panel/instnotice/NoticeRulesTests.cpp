// Whether the install-complete notice comes: each condition in turn, the
// one-day wait, and the desktop shortcut it offers to remove.
#include "NoticeFixture.h"

#include <functional>
#include <memory>

#include "logic/LogicServices.h"

using namespace noticetest;

namespace {

class NoticeRules : public NoticeTest {};

}  // namespace

// Calls the rule on its own, with the stored time as text and the present as a number, so neither
// a window nor a clock takes part.
TEST(InstallCompleteDue, OneWholeDayAfterTheLastShowing) {
    struct Row {
        const char* what;
        std::wstring stored;
        int64_t now;
        bool due;
    };
    const std::wstring ten = std::to_wstring(kTen);
    // The day's limit is inclusive: kTen plus kFileTimeDay is due, one minute less is not. A
    // present before the stored time is never due, however large the gap. The two extreme rows
    // guard the arithmetic: with a positive kTen, subtracting -9223372036854775807 from it does
    // not fit in int64_t, yet the answer must still be true.
    const Row rows[] = {
        {"never shown", L"0", kTen, true},
        {"absent", L"", kTen, true},
        {"garbage reads as never", L"yesterday", kTen, true},
        {"one day exactly", ten, kTen + kFileTimeDay, true},
        {"09:59 the next day", ten, kTen + 23 * kHour + 59 * kMinute, false},
        {"the same moment", ten, kTen, false},
        {"a clock set back", ten, kTen - kMinute, false},
        {"a clock set back by days", ten, kTen - 3 * kFileTimeDay, false},
        {"a stored time far in the past", L"-9223372036854775807", kTen, true},
        {"a stored time far in the future", L"9223372036854775807", kTen, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.due, IsInstallCompleteDue(row.stored, row.now)) << row.what;
}

TEST_F(NoticeRules, ShowsOnlyWhenEveryConditionHolds) {
    Link(m_user, L"Paint Studio", m_program);
    CInstCompleteWnd* notice = Build();
    ASSERT_NE(nullptr, notice);
    EXPECT_TRUE(notice->ShouldShow());
    // ShouldShow also leaves the path of the shortcut it found, so the question has to be asked
    // before GetShortcutPath is read.
    EXPECT_EQ(m_user.File(L"Paint Studio.lnk"), notice->GetShortcutPath());
    // A hidden panel lets it come.
    {
        // Only a visible window of this class blocks the notice, whereas the table below expects a
        // ZQTimerWnd to block it even when hidden. The inner scope destroys the window before the
        // table starts.
        ClassWindow hiddenPanel(L"ZQOrvaneWnd", false);
        EXPECT_TRUE(notice->ShouldShow());
    }

    const auto savedManager = GetAppLogicServices().appManager;
    // Declared outside the table so that a row's arrange can create the window and its restore
    // destroy it.
    std::unique_ptr<ClassWindow> window;
    struct Row {
        const char* what;
        std::function<void()> arrange, restore;
    };
    // Each row starts from the state proved above, where every condition holds, and breaks exactly
    // one of them. A new condition needs a restore that undoes its arrange completely.
    const Row rows[] = {
        {"removed before", [] { SetInstallComplete(1); }, [] { SetInstallComplete(0); }},
        {"kept for good", [] { SetInstallComplete(2); }, [] { SetInstallComplete(0); }},
        {"switched off", [&] { SetSwitch(L"0"); }, [&] { SetSwitch(L"1"); }},
        {"switch absent", [&] { SetSwitch(nullptr); }, [&] { SetSwitch(L"1"); }},
        {"the panel is visible", [&] { window.reset(new ClassWindow(L"ZQOrvaneWnd", true)); },
         [&] { window.reset(); }},
        {"another notice, even hidden",
         [&] { window.reset(new ClassWindow(L"ZQTimerWnd", false)); }, [&] { window.reset(); }},
        {"a full-screen program", [] { FullScreen() = TRUE; }, [] { FullScreen() = FALSE; }},
        {"shown two hours ago", [] { SetInstallCompleteTime(std::to_wstring(kTen - 2 * kHour)); },
         [] { SetInstallCompleteTime(L"0"); }},
        {"no such item", [&] { notice->SetAppId(77); }, [&] { notice->SetAppId(kAppId); }},
        {"no app manager",
         [] {
             GetAppLogicServices().appManager = [] { return static_cast<IAppManager*>(nullptr); };
         },
         [&] { GetAppLogicServices().appManager = savedManager; }},
        {"no shortcut to the program",
         [&] { DeleteFileW(m_user.File(L"Paint Studio.lnk").c_str()); },
         [&] { Link(m_user, L"Paint Studio", m_program); }},
    };
    for (const Row& row : rows) {
        row.arrange();
        EXPECT_FALSE(notice->ShouldShow()) << row.what;
        row.restore();
        // Asking again after the restore shows that this row's change caused the refusal. It also
        // keeps a leftover from making the following rows pass for the wrong reason.
        EXPECT_TRUE(notice->ShouldShow()) << "after " << row.what;
    }
    // Asking writes nothing.
    EXPECT_EQ(L"0", GetInstallCompleteTime());
}

TEST_F(NoticeRules, FindsTheProgramsShortcutCommonDesktopFirst) {
    const std::wstring other = m_files.File(L"Other.exe");
    ASSERT_TRUE(WriteTextFile(other, "other"));
    Link(m_user, L"Mine", m_program);
    Link(m_common, L"Unrelated", other);
    // The common desktop holds two shortcuts, and neither bears the program's name, so the right
    // one can be told only by its target. Mine.lnk matches as well but must lose to the common
    // desktop.
    Link(m_common, L"Everyone's", m_program);
    CInstCompleteWnd* notice = Build();
    ASSERT_TRUE(notice->ShouldShow());
    EXPECT_EQ(m_common.File(L"Everyone's.lnk"), notice->GetShortcutPath());

    // Only on the user's desktop, its target in other letter case.
    DeleteFileW(m_common.File(L"Everyone's.lnk").c_str());
    DeleteFileW(m_user.File(L"Mine.lnk").c_str());
    std::wstring upper = m_program;
    // Changes the letters in the string's own buffer, so Upper.lnk is given the same path as
    // m_program in capitals.
    CharUpperW(&upper[0]);
    Link(m_user, L"Upper", upper);
    notice = Build();
    EXPECT_FALSE(notice->FindDesktopShortcut(m_common.Path()));
    EXPECT_TRUE(notice->FindDesktopShortcut(m_user.Path()));
    EXPECT_EQ(m_user.File(L"Upper.lnk"), notice->GetShortcutPath());

    // No item, or no folder: nothing.
    notice = Build(88);
    // Upper.lnk still lies in this folder, so the refusal comes from id 88 having no item.
    EXPECT_FALSE(notice->FindDesktopShortcut(m_user.Path()));
    EXPECT_FALSE(Build()->FindDesktopShortcut(L""));
    EXPECT_FALSE(Build()->FindDesktopShortcut(m_files.File(L"no-such-folder")));
}
