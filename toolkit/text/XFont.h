// CXFont: a font description whose font handle is shared process-wide
// through the handle cache of the default resource package.
#pragma once
#include <string>

#include "element/XElement.h"

class CXFont : public CXElement {
public:
    // {A444497A-C6A9-4141-A170-96255A3EFA80}
    static constexpr GUID ClassId = {
        0xA444497A, 0xC6A9, 0x4141, {0xA1, 0x70, 0x96, 0x25, 0x5A, 0x3E, 0xFA, 0x80}};

    CXFont();
    QL_ELEMENT_QUERY(CXFont, CXElement)

    HRESULT SetAttribute(const XAttributeMap* attributes) override;

    // Every change of the description drops the handle; the old one stays
    // in the shared cache.
    void SetFontName(const wchar_t* face);
    void SetHeight(int height);
    void SetBold(bool bold);
    void SetUnderline(bool underline);

    // Shared by every font of the same description; never deleted.
    HFONT GetHFONT();
    // "%s_%d_%d_%d": face, height, bold, underline.
    std::wstring CacheKey() const;

    const std::wstring& GetFontName() const { return m_face; }
    int GetHeight() const { return m_height; }
    bool IsBold() const { return m_bold; }
    bool IsUnderline() const { return m_underline; }

private:
    HFONT m_font = nullptr;
    std::wstring m_face;
    int m_height = -12;
    bool m_bold = false;
    bool m_underline = false;
};
