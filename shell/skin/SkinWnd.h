// A window that reloads its skin images when the skin changes. Windows add
// themselves to the skin manager's list; nothing changes the skin while the
// program runs, so the list is not walked yet.
#pragma once

class CSkinWnd {
public:
    virtual void OnSkinChanged() = 0;

protected:
    ~CSkinWnd() = default;
};
