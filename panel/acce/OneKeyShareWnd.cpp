/*
 * Builds the badge's content while WM_CREATE is handled: the base class takes the message first,
 * then the two digit images are made and the four parts are looked up by name under m_root. The
 * window holds a reference on each image and part until its destructor.
 */
#include "OneKeyShareWnd.h"

#include "draw/ZenpaImage.h"
#include "frame/XFrame.h"

namespace {
const wchar_t* const kPartNames[COneKeyShareWnd::kPartCount] = {L"NumDecade", L"NumUint",
                                                                L"TipCount", L"TipMem"};
}  // namespace

COneKeyShareWnd::~COneKeyShareWnd() {
    for (CXFrame*& part : m_parts) {
        if (part) part->Release();
        part = nullptr;
    }
    for (CZenpaImage*& digit : m_digits) {
        if (digit) digit->Release();
        digit = nullptr;
    }
}

CXFrame* COneKeyShareWnd::GetPart(int part) const {
    return part >= 0 && part < kPartCount ? m_parts[part] : nullptr;
}

CZenpaImage* COneKeyShareWnd::GetDigitImage(int index) const {
    return index == 0 || index == 1 ? m_digits[index] : nullptr;
}

LRESULT COneKeyShareWnd::OnCreate(UINT msg, WPARAM wParam, LPARAM lParam, BOOL&) {
    LRESULT result = 0;
    CLayerdWindow::ProcessWindowMessage(m_hWnd, msg, wParam, lParam, result);
    // A result of -1 makes Windows abandon the window, so it is passed on before anything is
    // built.
    if (result == -1) return -1;
    for (CZenpaImage*& digit : m_digits) {
        if (digit) continue;
        digit = new CZenpaImage;
        digit->AddRef();
        digit->SetPackageName(GetPackageName().c_str());
        digit->SetDrawType(CZenpaImage::kUnscaled);
        digit->LoadFile(L"\\OnekeyAcce\\IconNum.png");
        digit->SetCutRect(0, 0, 20, 23);
    }
    for (int i = 0; i < kPartCount; ++i) {
        // Without a root the slots stay null, so callers of GetPart must allow for null.
        if (m_parts[i] || !m_root) continue;
        m_root->FindFrameByName(kPartNames[i], &m_parts[i]);
    }
    return 0;
}
