// A drop-menu row that answers the menu-entry id with itself, as a row
// class of a drop menu's user would (no row class of the toolkit does).
#pragma once
#include "float/XMenu.h"
#include "tree/XTreeItem.h"

class EntryRow : public CXTreeItem {
public:
    explicit EntryRow(const wchar_t* text) { SetText(text); }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (out && IsSameClassId(iid, CXMenu::EntryId)) {
            *out = static_cast<CXTreeItem*>(this);
            AddRef();
            return S_OK;
        }
        return CXTreeItem::QueryInterface(iid, out);
    }
};
