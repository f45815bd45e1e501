// CImportIconItem: one desktop shortcut in the import window: its icon and
// name, a hover frame and a check mark. A click flips the check and fires
// event 120. New tiles are checked; they cannot be dragged.
#pragma once
#include <windows.h>

#include <string>

#include "drag/DragItem.h"

class CXText;
class CZenpaImage;

class CImportIconItem : public CDragItem {
public:
    // {91E55ECC-0DD1-47A4-8C6A-49FB226FFC27}
    static constexpr GUID ClassId = {
        0x91E55ECC, 0x0DD1, 0x47A4, {0x8C, 0x6A, 0x49, 0xFB, 0x22, 0x6F, 0xFC, 0x27}};
    static const int kCheckChangedEvent = 120;
    // The icon's top and the name's band inside the tile.
    static const int kIconTop = 14;
    static const int kNameTop = 70;
    static const int kNameInset = 5;
    static const UINT kNameFormat = DT_CENTER | DT_EDITCONTROL | DT_END_ELLIPSIS;  // 0xA001

    ~CImportIconItem() override;
    QL_ELEMENT_QUERY(CImportIconItem, CDragItem)

    int OnMessage(CXFrame* sender, UINT msg, WPARAM wParam, LPARAM lParam, BOOL* handled) override;
    HRESULT Paint(HDC hdc, int left, int top, int right, int bottom) override;

    // Hover and check images, the tile's name, hit-test value and no drag.
    void InitSkin();
    // The name under the icon (also the tooltip) and the icon, which stays
    // the caller's; without one the default picture.
    void SetIcon(const std::wstring& name, HICON icon);
    void SetLinkPath(const std::wstring& path) { m_linkPath = path; }
    const std::wstring& GetLinkPath() const { return m_linkPath; }
    void SetTargetPath(const std::wstring& path) { m_targetPath = path; }
    const std::wstring& GetTargetPath() const { return m_targetPath; }
    // Flips the check, repaints and fires 120.
    void ToggleCheck();
    // Sets the check without an event; repaints when it changes.
    void SetChecked(int checked);
    int IsChecked() const { return m_checked; }
    int IsHovered() const { return m_hover; }
    // Whether the import added this shortcut to the app manager.
    void SetImported(bool imported) { m_imported = imported; }
    bool IsImported() const { return m_imported; }

    CZenpaImage* GetIconImage() const { return m_icon; }  // no added reference
    CXText* GetNameText() const { return m_name; }        // no added reference
    // Where Paint puts the icon in a tile at (left, top, right).
    RECT IconRect(int left, int top, int right) const;

private:
    CZenpaImage* m_icon = nullptr;
    CZenpaImage* m_hoverImage = nullptr;
    CZenpaImage* m_checkImage = nullptr;
    CXText* m_name = nullptr;
    int m_hover = 0;
    int m_checked = 1;
    std::wstring m_linkPath;
    std::wstring m_targetPath;
    bool m_imported = false;
};
