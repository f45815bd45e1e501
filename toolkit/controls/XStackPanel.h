// CXStackPanel: lays out its visible children one after another at their
// desired sizes, in a column (stack type 0) or a row (any other type), and
// reports the size the whole stack wants.
#pragma once
#include "frame/XFrame.h"

class CXStackPanel : public CXFrame {
public:
    // {E6D5489E-C83B-45C0-A4A4-4DD39B567A70}
    static constexpr GUID ClassId = {
        0xE6D5489E, 0xC83B, 0x45C0, {0xA4, 0xA4, 0x4D, 0xD3, 0x9B, 0x56, 0x7A, 0x70}};

    QL_ELEMENT_QUERY(CXStackPanel, CXFrame)
    HRESULT SetAttribute(const XAttributeMap* attributes) override;
    HRESULT Layout() override;
    SIZE GetDesiredSize() override;

    int GetStackType() const { return m_stackType; }
    bool IsColumn() const { return m_stackType == 0; }

private:
    int m_stackType = 0;
};
