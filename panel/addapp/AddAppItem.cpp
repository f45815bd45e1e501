/*
 * Builds a list row from parts it creates itself, and places and dresses them whenever a parent is
 * set. The constructor only makes the frame tree; sizes, docking, button pictures and the click
 * observer wait for SetParent. A click goes through OnButtonEvent, which needs an attached record,
 * and ends in an event. The row keeps its own reference on each part until the destructor.
 */
#include "addapp/AddAppItem.h"

#include "controls/XButton.h"
#include "draw/ZenpaImage.h"
#include "logic/LogicServices.h"
#include "modal/ModalWindows.h"
#include "singletons/Singletons.h"
#include "statictext/XStatic.h"
#include "text/XText.h"

namespace {

const wchar_t kButtonText[] = L"添加";
const wchar_t kButtonStates[] = L"\\AddAppWnd\\btn_state.png";
const int kButtonWidth = 44, kButtonHeight = 23;

// Gives the row a reference of its own, so its member pointers stay valid whatever the frame tree
// does with the part.
template <class T>
T* NewPart() {
    T* part = new T;
    part->AddRef();
    return part;
}

}  // namespace

CAddAppItem::CAddAppItem() : m_observer(this, &CAddAppItem::OnButtonEvent) {
    m_icon = NewPart<CXFrame>();
    m_textPanel = NewPart<CXDockPanel>();
    m_button = NewPart<CXButton>();
    for (CXStatic*& text : m_texts) {
        text = NewPart<CXStatic>();
        m_textPanel->AppendFrame(text);
    }
    // Left to right: icon, texts, and the button against the right edge.
    AppendFrame(m_icon);
    AppendFrame(m_textPanel);
    AppendFrame(m_button);
}

CAddAppItem::~CAddAppItem() {
    // The observer is a member of the row, so it leaves the button first; a button still
    // referenced elsewhere would otherwise call into a destroyed row.
    m_button->RemoveEventObserver(CXButton::kClickEvent, &m_observer);
    for (CXStatic* text : m_texts) text->Release();
    m_button->Release();
    m_textPanel->Release();
    m_icon->Release();
}

CXStatic* CAddAppItem::GetText(int index) const {
    return index == 0 || index == 1 ? m_texts[index] : nullptr;
}

void CAddAppItem::AttachRecord(const AddAppRecord& record) {
    m_record.reset(new AddAppRecord(record));
}

HRESULT CAddAppItem::SetParent(CXElement* parent) {
    const HRESULT hr = CXDockPanel::SetParent(parent);
    // Any non-null parent triggers the layout, whatever the base call returned, so LayOutParts
    // must bear repeated runs. Null, a detach, skips it.
    if (parent) LayOutParts();
    return hr;
}

void CAddAppItem::LayOutParts() {
    m_icon->SetDockType(0);
    m_icon->SetRect(0, 0, 32, 32);
    m_icon->SetMargin(15, 5, 0, 0);
    m_icon->SetAutoHeight(TRUE);

    m_textPanel->SetDockType(0);
    m_textPanel->SetRect(0, 0, 180, 40);
    m_textPanel->SetMargin(5, 5, 0, 0);
    for (CXStatic* text : m_texts) {
        text->SetDockType(1);
        text->SetAutoWidth(TRUE);
        text->SetAutoHeight(TRUE);
    }

    m_button->SetDockType(2);
    m_button->SetRect(0, 0, kButtonWidth, kButtonHeight);
    m_button->SetMargin(0, 10, 10, 0);
    m_button->SetAutoHeight(TRUE);
    m_button->SetText(kButtonText);
    m_button->SetTextColors(kButtonTextColor);
    // On a layered window whose tree paints no background under the list,
    // plain GDI text would stay transparent.
    if (CXText* text = m_button->GetTextFont()) text->SetSupportAlpha(true);
    // Normal, hover and pressed side by side in one picture.
    const int states[] = {CXButton::kNormal, CXButton::kOn, CXButton::kDown};
    for (int i = 0; i < 3; ++i) {
        CZenpaImage* image = new CZenpaImage;
        image->AddRef();
        image->SetPackageName(GetPackageName().c_str());
        image->LoadFile(kButtonStates);
        // Cuts the i-th cell of 44 by 23: i = 1 gives x from 44 to 88, the hover picture. The
        // order of states must match the order in the picture.
        image->SetCutRect(i * kButtonWidth, 0, (i + 1) * kButtonWidth, kButtonHeight);
        m_button->SetStateBackground(states[i], image);
        image->Release();
    }
    // A second attachment must not observe twice.
    m_button->RemoveEventObserver(CXButton::kClickEvent, &m_observer);
    m_button->AddEventObserver(CXButton::kClickEvent, &m_observer);
}

// Refuses with E_FAIL while a file dialog or modal window is open. Otherwise the answer is 0, even
// without a record or when AddRecommendedApp fails.
int CAddAppItem::OnButtonEvent(int id, CXFrame* sender, int) {
    if (GetFileDialogOpenFlag() || IsModalWindowOpen()) return E_FAIL;
    if (id == CXButton::kClickEvent && sender == m_button && m_record) AddRecommendedApp();
    return 0;
}

HRESULT CAddAppItem::AddRecommendedApp() {
    if (!GetAppLogicServices().appManager()) return E_FAIL;
    FireEvent(kAddRecommendedEvent, static_cast<int>(reinterpret_cast<INT_PTR>(this)));
    return S_OK;
}
