// A default skin package folder for the acceleration tests: the window's
// description (replaceable), the hint's, and small images of known colours
// under the names the window loads.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "TestFolder.h"
#include "fixtures/ImageWriter.h"
#include "resource/ResourcePackage.h"

namespace accetest {

// All of these differ, so one pixel read back from a canvas tells which image was painted there.
const COLORREF kGreen = RGB(0, 200, 0);
const COLORREF kYellow = RGB(230, 200, 0);
const COLORREF kBlue = RGB(0, 0, 230);
const COLORREF kRed = RGB(230, 0, 0);
const COLORREF kBarBack = RGB(40, 40, 40);
const COLORREF kButtonBack = RGB(60, 90, 140);
const COLORREF kPopupBack = RGB(30, 50, 70);
const COLORREF kDefaultIcon = RGB(200, 0, 200);

// The folded strip is 300 x 40: bar, percentage, clear-memory box and
// button; unfolded, a title with the info line, the list and a bottom line
// of instructions.
inline std::string WindowXml(const std::string& barClass = "CXProgressCtrlAC",
                             const std::string& extraParts = "") {
    // The bar's class goes into both the opening and the closing tag, so a substitute class still
    // gives well-formed XML. The extra parts become the last children of BottomBar, after the
    // button. The two Test images named here are the ones the AcceSkin constructor writes, so a
    // renamed file has to change in both places.
    return "<Skin><COneKeyAcceWnd Name=\"OneKeyAcce\" Rect=\"0,0,300,40\"><Children>"
           "<CXDockPanel Name=\"Root\"><Children>"
           "<CXDockPanel Name=\"BottomBar\" DockType=\"1\" Rect=\"0,0,0,40\"><Children>"
           "<" +
           barClass +
           " Name=\"ProgressSrc\" DockType=\"0\" Rect=\"0,0,100,16\" "
           "Margin=\"8,12,0,0\"><Properties><Background><CZenpaImage File=\"\\Test\\bar.png\" "
           "DrawType=\"1\"/>"
           "</Background></Properties></" +
           barClass +
           ">"
           "<CXStatic Name=\"ProgText\" DockType=\"0\" Rect=\"0,0,40,16\" Margin=\"4,12,0,0\"/>"
           "<CXCheckBox Name=\"CheckClearMem\" DockType=\"0\" Rect=\"0,0,60,18\" "
           "Margin=\"4,11,0,0\" Text=\"Mem\"/>"
           "<CXButton Name=\"BtnOneKeyAcce\" DockType=\"2\" Rect=\"0,0,64,24\" "
           "Margin=\"0,8,8,0\" Text=\"Go\"><Properties><BkgNormal><CZenpaImage "
           "File=\"\\Test\\button.png\" DrawType=\"1\"/>"
           "</BkgNormal></Properties></CXButton>" +
           extraParts +
           "</Children></CXDockPanel>"
           "<CXDockPanel Name=\"TitleBar\" DockType=\"1\" Rect=\"0,0,0,20\"><Children>"
           "<CXStatic Name=\"AppInfo\" DockType=\"4\" Text=\"-\"/></Children></CXDockPanel>"
           "<CXDockPanel Name=\"InstructionBar\" DockType=\"3\" Rect=\"0,0,0,16\"/>"
           "<CXScrollFrame Name=\"ScrollFrame\" DockType=\"4\"><Children>"
           "<CXStackPanel Name=\"AppList\"/></Children></CXScrollFrame>"
           "</Children></CXDockPanel></Children></COneKeyAcceWnd></Skin>";
}

inline std::string HintXml() {
    return "<Skin><CToolTipExWnd Name=\"ToolTipEx\" Rect=\"0,0,160,30\"><Children>"
           "<CXDockPanel><Properties><Background><CXBrush Color=\"250,250,210\"/></Background>"
           "</Properties><Children><CXStatic Name=\"TipText\" DockType=\"4\"/></Children>"
           "</CXDockPanel></Children></CToolTipExWnd></Skin>";
}

// The bytes are a 32-bit BMP even where AcceSkin stores them under a .png name, so these images
// work only with a loader that goes by content and not by extension.
inline std::string SolidBmp(int w, int h, COLORREF c) {
    // Bgra takes blue first, while a COLORREF is built red first, hence the reversed order; 255
    // makes the pixel opaque. The width is widened before the multiplication so the product is
    // formed in size_t.
    std::vector<fixtures::Bgra> px(size_t(w) * h,
                                   fixtures::Bgra{GetBValue(c), GetGValue(c), GetRValue(c), 255});
    return fixtures::MakeBmp(w, h, 32, px);
}

// checkbox.png: four 18 x 18 cells, unchecked normal and hover, checked
// normal and hover, each of its own colour.
inline std::string CheckStrip() {
    const COLORREF cells[4] = {RGB(10, 10, 10), RGB(20, 20, 20), RGB(0, 180, 0), RGB(0, 220, 0)};
    std::vector<fixtures::Bgra> px;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 72; ++x) {
            // Pixels go in row by row, and the column alone picks the cell: x 0 to 17 gives cell
            // 0, 18 to 35 cell 1, and 71 the last, cell 3.
            const COLORREF c = cells[x / 18];
            px.push_back({GetBValue(c), GetGValue(c), GetRValue(c), 255});
        }
    return fixtures::MakeBmp(72, 18, 32, px);
}

// Owns a folder of its own and points the default resource package at it. A test that replaces or
// removes a file after construction calls Open again, or it may still be served an image loaded
// before.
class AcceSkin {
public:
    AcceSkin() : m_folder(L"acceskin") {
        Write(L"OnekeyAcce\\OneKeyAcce.xml", WindowXml());
        Write(L"OnekeyAcce\\ToolTipEx.xml", HintXml());
        // The bar tests count on 90 x 16: their tile rectangle of 10, 4, 80, 12 and the full cut
        // width of 90 are taken from this size.
        Write(L"OnekeyAcce\\progress_fore_green.png", SolidBmp(90, 16, kGreen));
        Write(L"OnekeyAcce\\progress_fore_yellow.png", SolidBmp(90, 16, kYellow));
        Write(L"OnekeyAcce\\progress_fore_blue.png", SolidBmp(90, 16, kBlue));
        Write(L"OnekeyAcce\\progress_fore_red.png", SolidBmp(90, 16, kRed));
        Write(L"OnekeyAcce\\IconNum.png", SolidBmp(200, 23, RGB(255, 255, 255)));
        Write(L"UnitedBkg\\bkg_popup.png", SolidBmp(90, 90, kPopupBack));
        Write(L"UnitedBkg\\checkbox.png", CheckStrip());
        Write(L"UnitedBkg\\icon_default16.png", SolidBmp(16, 16, kDefaultIcon));
        Write(L"Test\\bar.png", SolidBmp(8, 8, kBarBack));
        Write(L"Test\\button.png", SolidBmp(8, 8, kButtonBack));
        // Comes last, so the package is opened on a folder that already holds all its files.
        Open();
    }
    // Reopening empties the package's image cache.
    void Open() { GetResourcePackage(L"")->Open(m_folder.Path().c_str()); }
    void Write(const std::wstring& rel, const std::string& bytes) {
        const std::wstring path = m_folder.File(rel);
        // Creates each folder on the way to the file. The search starts at 3 to step over a drive
        // root such as C:\, so the path has to begin with a drive letter. For C:\T\Test\bar.png it
        // creates C:\T and then C:\T\Test; the call fails harmlessly for a folder that already
        // exists.
        for (size_t at = path.find(L'\\', 3); at != std::wstring::npos;
             at = path.find(L'\\', at + 1))
            CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
        WriteTextFile(path, bytes);
    }
    void Remove(const std::wstring& rel) { DeleteFileW(m_folder.File(rel).c_str()); }
    const std::wstring& Path() const { return m_folder.Path(); }

private:
    TestFolder m_folder;
};

}  // namespace accetest
