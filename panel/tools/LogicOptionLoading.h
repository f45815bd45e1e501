// The option logic's loading pop-up: shown once per panel over the panel,
// and only while the app manager's data file does not exist yet and no
// guide pop-up is up.
#pragma once
#include <string>

class CXWindow;

// The loading window the option logic made, held with one reference until
// the logic goes; null until then.
class LoadingWndSlot {
public:
    LoadingWndSlot() = default;
    ~LoadingWndSlot();
    LoadingWndSlot(const LoadingWndSlot&) = delete;
    LoadingWndSlot& operator=(const LoadingWndSlot&) = delete;

    CXWindow* Get() const { return m_window; }  // no added reference
    // Takes the caller's reference.
    void Take(CXWindow* window);

private:
    CXWindow* m_window = nullptr;
};

// The app manager's data file, "Quenlow\DUZavuAppMgr.dat" under the user's
// application-data folder, unless a test set another path.
std::wstring GetLoadingDataFilePath();
// A path in place of the data file; empty puts the real one back.
void SetLoadingDataFileOverride(const std::wstring& path);
