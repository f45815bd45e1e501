// COneKeyShareWnd: a badge for the result of an acceleration, with two digit
// images and two tip parts. Registered by class name so a skin can build
// it; nothing in the program creates, fills or shows one.
#pragma once
#include "window/LayerdWindow.h"

class CXFrame;
class CZenpaImage;

class COneKeyShareWnd : public CLayerdWindow {
public:
    // {5680B972-69CF-4F57-861C-ADD223C2F715}
    static constexpr GUID ClassId = {
        0x5680B972, 0x69CF, 0x4F57, {0x86, 0x1C, 0xAD, 0xD2, 0x23, 0xC2, 0xF7, 0x15}};

    ~COneKeyShareWnd() override;
    QL_ELEMENT_QUERY(COneKeyShareWnd, CLayerdWindow)

    enum Part { kNumDecade = 0, kNumUnit = 1, kTipCount = 2, kTipMem = 3, kPartCount = 4 };
    CXFrame* GetPart(int part) const;             // no added reference
    CZenpaImage* GetDigitImage(int index) const;  // 0 or 1; no added reference

    BEGIN_MSG_MAP(COneKeyShareWnd)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_NCHITTEST, OnNcHitTest)
    MESSAGE_HANDLER(WM_LBUTTONDBLCLK, OnSwallow)
    CHAIN_MSG_MAP(CLayerdWindow)
    END_MSG_MAP()

private:
    LRESULT OnCreate(UINT, WPARAM, LPARAM, BOOL&);
    LRESULT OnNcHitTest(UINT, WPARAM, LPARAM, BOOL&) { return HTCLIENT; }
    LRESULT OnSwallow(UINT, WPARAM, LPARAM, BOOL&) { return 0; }

    CXFrame* m_parts[kPartCount] = {};
    CZenpaImage* m_digits[2] = {};
};
