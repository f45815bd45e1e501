// Building and painting element trees of 1,000 frames.
#include <string>

#include <tinyxml.h>

#include "Bench.h"
#include "builder/XmlBuilder.h"
#include "frame/XFrame.h"
#include "layout/XDockPanel.h"
#include "paint/PaintTree.h"

namespace {

// A root dock panel with 40 rows of 25 frames: 1,000 frames below the rows.
std::string TreeXml() {
    // Sizes are chosen to fill the root: 40 rows of height 15 make 600, and 25 cells of width 32
    // make 800, margins left aside.
    std::string xml = "<CXDockPanel Name=\"root\" Rect=\"0,0,800,600\"><Children>";
    for (int row = 0; row < 40; ++row) {
        xml += "<CXDockPanel Name=\"row" + std::to_string(row) +
               "\" DockType=\"1\" Rect=\"0,0,800,15\" Margin=\"0,0,0,0\"><Children>";
        for (int col = 0; col < 25; ++col) {
            // The number runs on across rows, so names stay unique from cell0 to cell999: row 2,
            // column 3 gives 2 * 25 + 3 = cell53. Data restarts in each row and repeats 0 to 24.
            xml += "<CXFrame Name=\"cell" + std::to_string(row * 25 + col) +
                   "\" DockType=\"0\" Rect=\"0,0,32,15\" Margin=\"0,1,0,1\" Visible=\"true\""
                   " Alpha=\"255\" ToolTip=\"cell\" Data=\"" +
                   std::to_string(col) + "\"/>";
        }
        xml += "</Children></CXDockPanel>";
    }
    return xml + "</Children></CXDockPanel>";
}

// A cell that fills its rect, as a brush background does.
struct FilledFrame : CXFrame {
    // The brush is borrowed. The frame keeps the handle without deleting it, so the caller must
    // keep the brush alive as long as the frame can paint.
    explicit FilledFrame(HBRUSH brush) : brush(brush) {}
    HRESULT Paint(HDC hdc, int l, int t, int r, int b) override {
        RECT rc = {l, t, r, b};
        FillRect(hdc, &rc, brush);
        return S_OK;
    }
    HBRUSH brush;
};

}  // namespace

QL_BENCH(ElementTreeFromXml) {
    const std::string xml = TreeXml();
    // The document is built and destroyed inside the timed body, exactly as in the second
    // measurement, so the two figures differ by the element tree alone.
    const double parseMs = BenchBestMs(10, [&] {
        TiXmlDocument doc;
        doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    });
    const double buildMs = BenchBestMs(10, [&] {
        TiXmlDocument doc;
        doc.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
        // Stays null if nothing is built, hence the test before Release. The release is timed too,
        // so the figure covers tearing the tree down.
        CXElement* root = nullptr;
        CreateElementFromXml(doc.RootElement(), &root, nullptr, L"");
        if (root) root->Release();
    });
    report.Time("parse 1,000-frame XML (TinyXML alone)", parseMs);
    report.Time("parse and build 1,000-frame tree", buildMs);
    report.Ratio("parse and build / parse alone", buildMs / parseMs);
}

QL_BENCH(ElementTreePaint) {
    const int W = 800, H = 600;
    // Two brushes serve all 1,000 cells, which keeps brush creation out of the paint time.
    HBRUSH brushes[2] = {CreateSolidBrush(RGB(40, 120, 200)), CreateSolidBrush(RGB(230, 230, 230))};
    CXDockPanel* root = new CXDockPanel;
    // This reference holds the tree until the Release at the end.
    root->AddRef();
    root->SetParentVisible(TRUE);
    root->SetRect(0, 0, W, H);
    // Here the grid is 25 rows of 40, unlike the XML tree: each row is 600 / 25 = 24 high and each
    // cell 800 / 40 = 20 wide.
    for (int row = 0; row < 25; ++row) {
        CXDockPanel* line = new CXDockPanel;
        line->SetDockType(1);
        line->SetRect(0, 0, W, H / 25);
        root->AppendFrame(line);
        for (int col = 0; col < 40; ++col) {
            // Neighbours differ in the parity of row + col, which gives a checkerboard of the two
            // brushes.
            CXFrame* cell = new FilledFrame(brushes[(row + col) & 1]);
            cell->SetDockType(0);
            cell->SetRect(0, 0, W / 40, H / 25);
            // Columns 0, 10, 20 and 30 get alpha 128: four cells a row, 100 in the whole tree.
            cell->SetAlpha(col % 10 == 0 ? 128 : 255);  // some cells blended
            line->AppendFrame(cell);
        }
    }
    // Laid out once before timing, so the paint figure holds no layout work.
    root->Layout();

    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = Create32BitDIB(W, H);
    HGDIOBJ old = SelectObject(dc, bmp);
    HDC src = CreateCompatibleDC(nullptr);
    HBITMAP srcBmp = Create32BitDIB(W, H);
    HGDIOBJ oldSrc = SelectObject(src, srcBmp);
    const RECT clip = {0, 0, W, H};

    const double paintMs = BenchBestMs(10, [&] {
        PaintElementTree(dc, root, 0, 0, &clip);
        // GDI may batch calls. Flushing inside the timed body makes the queued drawing count
        // towards this run.
        GdiFlush();
    });
    const double blendMs = BenchBestMs(10, [&] {
        BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(dc, 0, 0, W, H, src, 0, 0, W, H, blend);
        GdiFlush();
    });
    report.Time("paint 1,000-frame tree into 800x600 DIB", paintMs);
    report.Time("one AlphaBlend of the whole 800x600 DIB", blendMs);
    report.Ratio("tree paint / one AlphaBlend", paintMs / blendMs);

    // A bitmap still selected into a DC cannot be deleted, so the old objects go back first.
    SelectObject(src, oldSrc);
    DeleteObject(srcBmp);
    DeleteDC(src);
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
    // The tree goes before the brushes, because its cells still hold their handles.
    root->Release();
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
}
