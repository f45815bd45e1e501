// CTaskBarBtnItem: one picture of the taskbar button with three mouse states
// (normal, hover, pressed), a hover timer, a right-click event and a
// notification dot. Its events go to the container, which re-fires them.
#pragma once
#include "controls/XButton.h"
#include "layout/XDockPanel.h"
#include "notify/MessageCallbackSink.h"

class CXAnimationAlpha;

enum TaskBarBtnItemEvent {
    kTaskBarItemClick = 6000,       // left release while armed; the item id
    kTaskBarItemRightClick = 6001,  // right release; the item id
    kTaskBarItemHover = 6002,       // the mouse rested 150 ms; the item
    kTaskBarItemClickUnarmed = 6003 // left release within a hover launch; the item id
};

class CTaskBarBtnItem : public CXDockPanel {
public:
    // {FEC1CC65-3D34-4227-8D74-33E5B99D1D7D}
    static constexpr GUID ClassId = {
        0xFEC1CC65, 0x3D34, 0x4227, {0x8D, 0x74, 0x33, 0xE5, 0xB9, 0x9D, 0x1D, 0x7D}};
    enum Timer : UINT_PTR { kHoverTimer = 1, kRearmTimer = 2 };
    static const UINT kHoverDelayMs = 150;
    static const UINT kRearmDelayMs = 500;

    CTaskBarBtnItem();
    ~CTaskBarBtnItem() override;
    QL_ELEMENT_QUERY(CTaskBarBtnItem, CXDockPanel)

    // Attaches to the parent, then (once) makes the shadow layer and the
    // button.
    HRESULT SetParent(CXElement* parent) override;
    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;

    void OnTimer(UINT_PTR id);
    // After a hover launch: clicks fire 6003 until timer 2 re-arms them.
    void DisarmClickFor(UINT ms);

    CXButton* GetButton() const { return m_button; }          // no added reference
    CXAnimationAlpha* GetShadow() const { return m_shadow; }  // no added reference
    HWND GetTimerWindow() const { return m_sink.GetHwnd(); }
    int GetItemId() const { return m_itemId; }
    void SetItemId(int id) { m_itemId = id; }
    int IsClickArmed() const { return m_clickArmed; }

private:
    int OnSinkTimer(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    void OnHoverStart(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled);
    void OnRightButtonUp();

    CMessageCallbackSink<CTaskBarBtnItem> m_sink;
    CXButton* m_button = nullptr;
    CXAnimationAlpha* m_shadow = nullptr;
    int m_itemId = 0;
    int m_clickArmed = 1;
};

// The item's picture strip, cut into its three states.
enum StripLayout { kStripSideBySide = 0, kStripStacked = 1 };

// The button's images: the strip's thirds as normal, hover, pressed (and
// latched = pressed), the item sized to one third; an optional shadow and
// an optional notification dot (the button's icon, top right).
void BuildTaskBarBtnItemImages(CTaskBarBtnItem* item, StripLayout layout, const wchar_t* stripPath,
                               const wchar_t* shadowPath, const wchar_t* dotPath);
