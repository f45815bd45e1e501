// CAddAppItem: one row of the add-app window's list of recommended
// programs: an icon place, two lines of text and an add button. A row is
// built from skin XML; once attached to its parent it lays its parts out
// and dresses its button ("添加" in white over the three state pictures of
// "\AddAppWnd\btn_state.png"). The button acts only for a row that carries
// a recommendation; nothing in the program gives a row one, so the list's
// rows do nothing.
#pragma once
#include <memory>
#include <string>

#include "layout/XDockPanel.h"

class CXButton;
class CXStatic;

// What a recommendation row would offer; no source of recommendations
// exists in the program.
struct AddAppRecord {
    std::wstring name;
    std::wstring description;
    std::wstring path;
};

class CAddAppItem : public CXDockPanel {
public:
    // {0D03B734-1A77-4BC0-B59B-2FF8F3C3A865}
    static constexpr GUID ClassId = {
        0x0D03B734, 0x1A77, 0x4BC0, {0xB5, 0x9B, 0x2F, 0xF8, 0xF3, 0xC3, 0xA8, 0x65}};
    // Fired by AddRecommendedApp with the row as parameter; nothing listens.
    static const int kAddRecommendedEvent = 11;
    static constexpr COLORREF kButtonTextColor = RGB(255, 255, 255);

    CAddAppItem();
    ~CAddAppItem() override;

    QL_ELEMENT_QUERY(CAddAppItem, CXDockPanel)
    // Attaches, then lays the row's parts out and dresses the button.
    HRESULT SetParent(CXElement* parent) override;

    int OnButtonEvent(int id, CXFrame* sender, int param);
    // E_FAIL without the app manager; else fires 11 with the row.
    HRESULT AddRecommendedApp();

    // The recommendation the row stands for (copied); null while none.
    void AttachRecord(const AddAppRecord& record);
    const AddAppRecord* GetRecord() const { return m_record.get(); }

    // The parts, made with the row; no added reference.
    CXDockPanel* GetTextPanel() const { return m_textPanel; }
    CXFrame* GetIconFrame() const { return m_icon; }
    CXButton* GetButton() const { return m_button; }
    CXStatic* GetText(int index) const;  // 0 or 1

private:
    void LayOutParts();

    TXEventObserverObj<CAddAppItem> m_observer;
    CXDockPanel* m_textPanel = nullptr;
    CXFrame* m_icon = nullptr;
    CXButton* m_button = nullptr;
    CXStatic* m_texts[2] = {};
    std::wstring m_text;
    std::unique_ptr<AddAppRecord> m_record;
};
