/*
 * Turns a face, height, weight and underline into a GDI font on demand. The setters only clear
 * m_font; the next GetHFONT builds a key, asks the default package's cache and creates a font when
 * none is stored. Equal descriptions thus share one handle, which no CXFont deletes.
 */
#include "text/XFont.h"

#include "resource/ResourcePackage.h"

namespace {

// "微软雅黑" from Windows 6 on, "宋体" before.
const wchar_t kModernFace[] = L"\x5FAE\x8F6F\x96C5\x9ED1";
const wchar_t kClassicFace[] = L"\x5B8B\x4F53";

}  // namespace

// The low byte of GetVersion is the major Windows version.
CXFont::CXFont() : m_face(LOBYTE(LOWORD(GetVersion())) >= 6 ? kModernFace : kClassicFace) {}

HRESULT CXFont::SetAttribute(const XAttributeMap* attributes) {
    if (!attributes) return E_FAIL;
    const XAttributeMap& a = *attributes;
    std::wstring text;
    if (a.GetText("FontName", &text)) SetFontName(text.c_str());
    int height;
    if (a.GetInt("Size", &height)) SetHeight(height);
    bool flag;
    if (a.GetBool("Bold", &flag)) SetBold(flag);
    if (a.GetBool("Underline", &flag)) SetUnderline(flag);
    return CXElement::SetAttribute(attributes);
}

void CXFont::SetFontName(const wchar_t* face) {
    m_face = face ? face : L"";
    m_font = nullptr;
}

void CXFont::SetHeight(int height) {
    m_height = height;
    m_font = nullptr;
}

void CXFont::SetBold(bool bold) {
    m_bold = bold;
    m_font = nullptr;
}

void CXFont::SetUnderline(bool underline) {
    m_underline = underline;
    m_font = nullptr;
}

// Arial at -12, bold and not underlined, gives "Arial_-12_1_0".
std::wstring CXFont::CacheKey() const {
    return m_face + L"_" + std::to_wstring(m_height) + L"_" + (m_bold ? L"1" : L"0") + L"_" +
           (m_underline ? L"1" : L"0");
}

HFONT CXFont::GetHFONT() {
    if (m_font) return m_font;
    const std::wstring key = CacheKey();
    CResourcePackage* cache = GetResourcePackage(nullptr);
    if (HGDIOBJ shared = cache->FindHandle(key)) {
        m_font = static_cast<HFONT>(shared);
        return m_font;
    }
    LOGFONTW lf = {};
    // The stock font supplies the fields not set below, such as the character set.
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    lf.lfHeight = m_height;
    lf.lfWeight = m_bold ? FW_BOLD : FW_NORMAL;
    lf.lfUnderline = m_underline ? TRUE : FALSE;
    lstrcpynW(lf.lfFaceName, m_face.c_str(), LF_FACESIZE);  // at most 31 characters
    m_font = CreateFontIndirectW(&lf);
    // A failed creation is not stored, so the next call tries again.
    if (m_font) cache->StoreHandle(key, m_font);
    return m_font;
}
