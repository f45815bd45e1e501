/*
 * Sets a theme choice in a temporary Options.ini, lets CSkinMgr::ApplyUserTheme act on it, and
 * checks the resulting theme id, user background, stored settings and the colour a frame really
 * gets when painted. The fixture gives each test its own user folder, default package and options
 * override. A test calls Choose before ApplyUserTheme, because the choice travels through the
 * settings and not through arguments. Default, theme and picture files differ in colour and size,
 * so a result shows which source was used. The last test needs no settings and covers the window
 * list and the fixed paths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"
#include "OptionsFile.h"
#include "Paths.h"
#include "singletons/SkinPaths.h"
#include "skin/SkinMgr.h"
#include "skin/SkinSettings.h"
#include "skin/ThemePackages.h"
#include "TestFolder.h"
#include "draw/ZenpaImage.h"
#include "fixtures/Canvas.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/PackageWriter.h"
#include "frame/XFrame.h"
#include "paint/PaintTree.h"
#include "resource/ResourcePackage.h"

using fixtures::Bgra;

namespace {

// Members run blue, green, red, alpha, so Rgb() turns this one into 0x0A28C8. The three colours
// differ from each other and from the canvas fill in PaintedColour, so a wrong source can't pass
// for the right one.
const Bgra kDefaultColour = {200, 40, 10, 255};  // blue-ish
const Bgra kThemeColour = {10, 180, 40, 255};    // green
const Bgra kPictureColour = {30, 60, 220, 255};  // red

// Every pixel has the same colour, so stretching the picture over a frame leaves the sampled
// colour unchanged.
std::string SolidBmp(int w, int h, Bgra colour) {
    return fixtures::MakeBmp(w, h, 24, std::vector<Bgra>(size_t(w * h), colour));
}

// Returns void because ASSERT_TRUE returns from the function it stands in: a failed write marks
// the test as failed and ends this helper, while the caller goes on. The entry is named .png but
// holds BMP bytes, so the tests count on pictures being recognised by content.
void WritePackage(const std::wstring& uiz, Bgra colour, int w, int h) {
    CreateFolderForFile(uiz);
    ASSERT_TRUE(fixtures::WriteBytes(
        uiz, fixtures::BuildZip({{"BackGround_Default.png", SolidBmp(w, h, colour)}}).bytes));
}

uint32_t Rgb(Bgra c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

// The user's folder, the default package and a frame to show the chosen
// picture in, all of this test's own.
class SkinMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_user = m_folder.Path() + L"\\Quenlow";
        // The override has to be in place before Choose or ApplyUserTheme runs, or they would work
        // on another options folder.
        SetOptionsFolderOverride(m_user);
        WritePackage(m_folder.File(L"Default.uiz"), kDefaultColour, 6, 4);
        // Open takes the path without the extension: Default.uiz was written, Default is opened.
        GetResourcePackage(L"")->Open(m_folder.File(L"Default").c_str());
    }
    // The override is process-wide; left in place, it would send later tests to this test's
    // folder.
    void TearDown() override { SetOptionsFolderOverride(std::wstring()); }

    void Choose(int id, const std::wstring& value) {
        SetUserSelThemeId(id);
        SetUserSelThemeValue(value);
    }
    std::wstring Raw(const wchar_t* key) {
        wchar_t buf[300] = L"";
        GetPrivateProfileStringW(L"SkinSet", key, L"<none>", buf, 300,
                                 (m_user + L"\\Options.ini").c_str());
        return buf;
    }
    // Paints the manager's current background as a frame's background.
    uint32_t PaintedColour(CSkinMgr& mgr) {
        CZenpaImage* current = mgr.GetCurrentBackground();
        // Rgb() yields at most 0xFFFFFF, so this value can't match an expected colour and the
        // comparison fails cleanly when there is no picture.
        if (!current) return 0xFFFFFFFF;
        current->SetDrawType(CZenpaImage::kStretch);
        CXFrame* frame = new CXFrame;
        frame->AddRef();
        // The frame has no parent or window to pass visibility and size down, so both are set by
        // hand before Layout.
        frame->SetParentVisible(TRUE);
        frame->SetRect(0, 0, 20, 20);
        frame->Layout();
        frame->SetBackground(current);
        // The magenta fill is none of the test colours: if the background paints nothing, the
        // middle pixel doesn't match.
        fixtures::Canvas canvas(20, 20, 0xFF00FF);
        const RECT clip = {0, 0, 20, 20};
        PaintElementTree(canvas.Dc(), frame, 0, 0, &clip);
        const uint32_t colour = canvas.Rgb(10, 10);
        frame->Release();
        return colour;
    }

    TestFolder m_folder{L"skin"};
    std::wstring m_user;
};

}  // namespace

TEST_F(SkinMgrTest, NoChoiceShowsTheDefaultPicture) {
    CSkinMgr mgr;
    mgr.ApplyUserTheme();
    EXPECT_EQ(0, mgr.GetCurrentThemeId());
    // The user background object exists even without a choice; it just has no bitmap.
    EXPECT_EQ(nullptr, mgr.GetUserBackground()->GetBitmap());
    ASSERT_EQ(mgr.GetDefaultBackground(), mgr.GetCurrentBackground());
    EXPECT_EQ(Rgb(kDefaultColour), PaintedColour(mgr));
    EXPECT_EQ(L"<none>", Raw(L"UserSelThemeId"));  // nothing is written
}

TEST_F(SkinMgrTest, ThemeInTheUsersFolderOpensAsUserSelectAndKeepsTheSettings) {
    WritePackage(m_user + L"\\ZQSkin\\Blue Sky.uiz", kThemeColour, 8, 5);
    // The value has three parts and the middle one names the package, here ZQSkin\Blue Sky.uiz in
    // the user's folder.
    Choose(5, L"1001/Blue Sky/skin");
    CSkinMgr mgr;
    mgr.ApplyUserTheme();
    EXPECT_EQ(5, mgr.GetCurrentThemeId());
    ASSERT_EQ(1u, mgr.GetThemes().count(5));
    EXPECT_EQ(L"Blue Sky", mgr.GetThemes().at(5));
    EXPECT_EQ(m_user + L"\\ZQSkin\\Blue Sky", GetResourcePackage(L"UserSelect")->GetPath());
    EXPECT_EQ(L"UserSelect", mgr.GetUserBackground()->GetPackageName());
    ASSERT_EQ(mgr.GetUserBackground(), mgr.GetCurrentBackground());
    // 8 is the theme picture's width; the default's is 6.
    EXPECT_EQ(8, mgr.GetUserBackground()->GetBitmapSize().cx);
    EXPECT_EQ(Rgb(kThemeColour), PaintedColour(mgr));
    EXPECT_EQ(L"5", Raw(L"UserSelThemeId"));
    EXPECT_EQ(L"1001/Blue Sky/skin", Raw(L"UserSelThemeValue"));
}

TEST_F(SkinMgrTest, UnusableChoicesResetTheSettingsAndShowTheDefault) {
    // Needs a variable that outlives the table, because the case below keeps only its c_str()
    // pointer.
    const std::wstring absolute = L"1001/" + m_folder.File(L"Abs") + L"/skin";
    struct Case {
        int id;
        const wchar_t* value;
        const char* why;
    } cases[] = {
        {5, L"1001/Blue Sky", "two parts"},
        {5, L"1001/Blue Sky/skin/more", "four parts"},
        {5, L"", "no value"},
        {5, L"1001/Missing/skin", "no such package"},
        {-1, L"", "no picture path"},
        {-1, L"C:\\no\\such\\picture.png", "missing picture"},
        // Names that would lead out of the skin folders, each to a package
        // that is there.
        {5, L"1001/..\\Evil/skin", "parent folder"},
        {5, L"1001/..\\..\\Outside/skin", "two folders up"},
        {5, L"1001/../skin", "the name .."},
        {5, L"1001/Sub\\Inner/skin", "a subfolder"},
        {5, absolute.c_str(), "an absolute path"},
        {5, L"1001/Blue Sky:stream/skin", "a colon"},
    };
    WritePackage(m_user + L"\\ZQSkin\\Blue Sky.uiz", kThemeColour, 8, 5);
    // Each package sits where a refused name would lead from Quenlow\ZQSkin: ..\Evil to
    // Quenlow\Evil.uiz, ..\..\Outside to Outside.uiz beside Quenlow, and the name .. to
    // Quenlow.uiz. A case therefore can't pass merely because the file is missing.
    for (const std::wstring& planted :
         {m_user + L"\\Evil.uiz", m_folder.File(L"Outside.uiz"), m_folder.Path() + L"\\Quenlow.uiz",
          m_user + L"\\ZQSkin\\Sub\\Inner.uiz", m_folder.File(L"Abs.uiz")})
        WritePackage(planted, kThemeColour, 8, 5);
    for (const Case& c : cases) {
        Choose(c.id, c.value);
        // A new manager for each case keeps themes and pictures from carrying over; Choose
        // overwrites both settings that the previous case reset.
        CSkinMgr mgr;
        mgr.ApplyUserTheme();
        EXPECT_EQ(0, mgr.GetCurrentThemeId()) << c.why;
        EXPECT_EQ(L"0", Raw(L"UserSelThemeId")) << c.why;
        EXPECT_EQ(L"", Raw(L"UserSelThemeValue")) << c.why;
        EXPECT_EQ(nullptr, mgr.GetUserBackground()->GetBitmap()) << c.why;
        EXPECT_EQ(Rgb(kDefaultColour), PaintedColour(mgr)) << c.why;
        EXPECT_EQ(0u, mgr.GetThemes().count(5)) << c.why;
    }
}

TEST_F(SkinMgrTest, PictureFileBecomesTheUserBackground) {
    const std::wstring picture = m_folder.File(L"my picture.bmp");
    ASSERT_TRUE(WriteTextFile(picture, SolidBmp(7, 3, kPictureColour)));
    Choose(-1, picture);
    CSkinMgr mgr;
    mgr.ApplyUserTheme();
    EXPECT_EQ(-1, mgr.GetCurrentThemeId());
    ASSERT_NE(nullptr, mgr.GetUserBackground()->GetBitmap());
    EXPECT_EQ(7, mgr.GetUserBackground()->GetBitmapSize().cx);
    EXPECT_EQ(3, mgr.GetUserBackground()->GetBitmapSize().cy);
    EXPECT_EQ(Rgb(kPictureColour), PaintedColour(mgr));
    EXPECT_EQ(L"-1", Raw(L"UserSelThemeId"));
    EXPECT_EQ(picture, Raw(L"UserSelThemeValue"));
}

// A missing picture resets the settings, as in the table above, but one that exists and can't be
// decoded leaves them as they are.
TEST_F(SkinMgrTest, UnreadablePictureKeepsTheChoiceButStillShowsTheDefault) {
    const std::wstring picture = m_folder.File(L"broken.png");
    ASSERT_TRUE(WriteTextFile(picture, "not a picture at all"));
    Choose(-1, picture);
    CSkinMgr mgr;
    mgr.ApplyUserTheme();
    EXPECT_EQ(nullptr, mgr.GetUserBackground()->GetBitmap());
    EXPECT_EQ(Rgb(kDefaultColour), PaintedColour(mgr));
    EXPECT_EQ(L"-1", Raw(L"UserSelThemeId"));
    EXPECT_EQ(picture, Raw(L"UserSelThemeValue"));
}

// -1 stands for a picture file; a lower id selects nothing, yet is kept both in the manager and in
// the settings.
TEST_F(SkinMgrTest, IdsBelowMinusOneShowTheDefaultWithoutAReset) {
    Choose(-7, L"whatever");
    CSkinMgr mgr;
    mgr.ApplyUserTheme();
    EXPECT_EQ(-7, mgr.GetCurrentThemeId());
    EXPECT_EQ(Rgb(kDefaultColour), PaintedColour(mgr));
    EXPECT_EQ(L"-7", Raw(L"UserSelThemeId"));
}

TEST_F(SkinMgrTest, SetSkinNeedsANonNegativeIdAndAnExistingPackage) {
    WritePackage(m_user + L"\\ZQSkin\\Night.uiz", kThemeColour, 2, 2);
    CSkinMgr mgr;
    EXPECT_FALSE(mgr.SetSkin(-1, L"Night"));
    EXPECT_FALSE(mgr.SetSkin(3, L"Day"));
    EXPECT_TRUE(mgr.SetSkin(0, L"Night"));
    EXPECT_TRUE(mgr.SetSkin(3, L"Night"));
    // Themes are keyed by id, so one package under ids 0 and 3 counts twice, and the two refused
    // calls added nothing.
    EXPECT_EQ(2u, mgr.GetThemes().size());
    EXPECT_TRUE(SkinPackageExists(L"Night"));
    EXPECT_EQ(m_user + L"\\ZQSkin\\Night", GetUserSkinFolder(L"Night"));
    // Two dots are refused even inside a name, as in a..b, while the single dot in Night.v2 below
    // is accepted. Refused names give an empty folder.
    for (const wchar_t* name :
         {L"", L"..", L"a..b", L"..\\Night", L"x/Night", L"C:Night", L"x\\y"}) {
        EXPECT_FALSE(IsUsableSkinName(name)) << name;
        EXPECT_EQ(L"", GetUserSkinFolder(name)) << name;
    }
    EXPECT_TRUE(IsUsableSkinName(L"Night.v2 (blue)"));

    Choose(3, L"x/y/z");
    // Resets the id alone; the value stays, unlike the reset ApplyUserTheme does for an unusable
    // choice.
    mgr.ResetThemeId();
    EXPECT_EQ(L"0", Raw(L"UserSelThemeId"));
    EXPECT_EQ(L"x/y/z", Raw(L"UserSelThemeValue"));
}

namespace {
struct RecordingSkinWnd : CSkinWnd {
    int calls = 0;
    void OnSkinChanged() override { ++calls; }
};
}  // namespace

TEST(SkinMgrBasics, SkinWindowsListAndPackagePaths) {
    CSkinMgr mgr;
    RecordingSkinWnd a, b;
    mgr.AddSkinWnd(&a);
    mgr.AddSkinWnd(&b);
    // A null window is ignored: the list below still holds just a and b, in the order they were
    // added.
    mgr.AddSkinWnd(nullptr);
    EXPECT_EQ((std::list<CSkinWnd*>{&a, &b}), mgr.GetSkinWnds());
    mgr.RemoveSkinWnd(&a);
    EXPECT_EQ((std::list<CSkinWnd*>{&b}), mgr.GetSkinWnds());
    EXPECT_EQ(0, b.calls);  // nothing walks the list

    const std::wstring exeDir = TestExeDir();
    EXPECT_EQ(exeDir + L"\\Skin\\ZQ_TaskBar", GetTaskBarSkinPath());
    EXPECT_EQ(exeDir + L"\\Skin\\ZQ_DefaultSkin", GetDefaultSkinPath());
    EXPECT_EQ(GetSkinMgr(), GetSkinMgr());
}
