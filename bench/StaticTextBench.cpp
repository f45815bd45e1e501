// Painting of a multiline static of 1,500 glyphs (the static-text tests'
// long text, 300 pixels wide) against one single-line CXText draw of the
// same text through the same alpha-safe path, in the same run.
#include <string>

#include "Bench.h"
#include "paint/Dib.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

// A 32-bit bitmap selected into a memory context.
class Target {
public:
    Target(int width, int height) : m_dc(CreateCompatibleDC(nullptr)) {
        m_bitmap = Create32BitDIB(width, height);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Target() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

}  // namespace

QL_BENCH(static_text_multiline_repaint) {
    const std::wstring text(1500, L'x');
    const int width = 300, height = 1000;

    CXStatic* label = new CXStatic;
    label->AddRef();
    XAttributeMap map;
    map.SetText("Multiline", L"true");
    label->SetAttribute(&map);
    label->SetText(text);
    label->SetRect(0, 0, width, height);
    label->Layout();
    const size_t glyphs = label->GetLaidOutGlyphs().size();
    const int used = label->GetDesiredSize().cy;

    Target page(width, used);
    const double repaint = BenchBestMs(20, [&] { label->Paint(page.Dc(), 0, 0, width, used); });

    CXText* line = new CXText;
    line->AddRef();
    line->SetText(text.c_str());
    line->SetFormat(DT_SINGLELINE | DT_NOPREFIX);
    line->SetSupportAlpha(true);
    int lineWidth = 0, lineHeight = 0;
    line->MeasureText(&lineWidth, &lineHeight);
    Target strip(lineWidth, lineHeight);
    const double single =
        BenchBestMs(20, [&] { line->Draw(strip.Dc(), 0, 0, lineWidth, lineHeight); });

    report.figures.emplace_back("glyphs laid out", double(glyphs));
    report.Time("multiline static repaint", repaint);
    report.Time("single-line CXText draw of the same text", single);
    report.Ratio("static repaint / single-line draw", single > 0 ? repaint / single : 0);
    line->Release();
    label->Release();
}
