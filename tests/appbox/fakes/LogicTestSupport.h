// Helpers for the app page logic's tests: a default skin package of known
// images in a folder of the test's own, a recorder of general
// notifications, and managed windows that stand in for the panel and the
// folder window.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

#include "element/Observers.h"
#include "fixtures/ImageWriter.h"
#include "notify/GeneralNotify.h"
#include "resource/ResourcePackage.h"
#include "singletons/Singletons.h"
#include "wndmgr/IWndMgr.h"

// A folder of the test's own under the temp folder, and its removal.
inline std::wstring TempFolder(const wchar_t* what) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder =
        std::wstring(temp) + L"applogic-" + what + L"-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}
inline void RemoveFolder(const std::wstring& folder) {
    std::wstring from = folder + L'\0';
    SHFILEOPSTRUCTW op = {};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    SHFileOperationW(&op);
}

// The default package opened on a temporary folder that holds the images
// the logic loads, each of one colour: default icons, add and folder icons.
class TestSkin {
public:
    TestSkin() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_root = std::wstring(temp) + L"applogic-skin-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_root.c_str(), nullptr);
        CreateDirectoryW((m_root + L"\\UnitedBkg").c_str(), nullptr);
        CreateDirectoryW((m_root + L"\\AppBox").c_str(), nullptr);
        Write(L"\\UnitedBkg\\icon_default16.png", 16, {10, 20, 30, 255});
        Write(L"\\UnitedBkg\\icon_default48.png", 48, {40, 50, 60, 255});
        Write(L"\\AppBox\\iconAdd.png", 48, {70, 80, 90, 255});
        Write(L"\\AppBox\\iconFolder.png", 48, {100, 110, 120, 255});
        Write(L"\\AppBox\\Item_Hover.png", 86, {1, 2, 3, 128});
        GetResourcePackage(L"")->Open(m_root.c_str());
    }
    ~TestSkin() {
        std::wstring from = m_root + L'\0';
        SHFILEOPSTRUCTW op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
        SHFileOperationW(&op);
    }
    // The package's bitmap of the file, as an image that loads it holds it.
    static HBITMAP Image(const wchar_t* name) { return GetResourcePackage(L"")->GetImage(name); }

private:
    void Write(const wchar_t* name, int size, fixtures::Bgra colour) {
        std::vector<fixtures::Bgra> pixels(static_cast<size_t>(size) * size, colour);
        std::string bytes = fixtures::MakeBmp(size, size, 32, pixels);
        HANDLE file = CreateFileW((m_root + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  0, nullptr);
        DWORD written = 0;
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
        CloseHandle(file);
    }
    std::wstring m_root;
};

// Records the named notifications; `read` turns a pointer parameter into
// the value it points to at the time of the call.
class NotifyRecorder : public IGeneralObserver {
public:
    struct Entry {
        std::wstring name;
        int param;
        int pointed;  // *(int*)param for names read as pointers, else 0
        POINT point;  // for "OnSetPoint"
    };

    explicit NotifyRecorder(std::vector<std::wstring> names) : m_names(std::move(names)) {
        for (const std::wstring& n : m_names) AddGeneralObserver(n, this);
    }
    ~NotifyRecorder() override {
        for (const std::wstring& n : m_names) RemoveGeneralObserver(n, this);
    }
    int OnNotify(std::wstring name, int param) override {
        Entry e = {name, param, 0, {0, 0}};
        if (name == L"OnSetEdit" && param) e.pointed = *reinterpret_cast<int*>(param);
        if (name == L"OnSetPoint" && param) e.point = *reinterpret_cast<POINT*>(param);
        entries.push_back(e);
        if (onNotify) onNotify(e);
        return 0;
    }
    std::vector<std::wstring> Names() const {
        std::vector<std::wstring> out;
        for (const Entry& e : entries) out.push_back(e.name);
        return out;
    }
    int Count(const std::wstring& name) const {
        int n = 0;
        for (const Entry& e : entries) n += e.name == name;
        return n;
    }

    std::vector<Entry> entries;
    std::function<void(const Entry&)> onNotify;

private:
    std::vector<std::wstring> m_names;
};

// A managed window that is only a name and a handle, registered with the
// window manager for the test's length.
class StandInWnd : public IInnerWnd {
public:
    StandInWnd(const wchar_t* name, HWND hwnd) : m_name(name), m_hwnd(hwnd) {
        GetWndMgr()->RegisterWnd(this, name);
    }
    ~StandInWnd() { GetWndMgr()->UnregisterWnd(m_name.c_str()); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_refs; }
    HWND GetHWnd() override { return m_hwnd; }
    IInnerWnd* FindWnd(const wchar_t* name) override { return GetWndMgr()->FindWnd(name); }
    int HandleCommandLine() override { return 0; }
    BOOL Show() override { return TRUE; }
    int Hide() override { return 1; }
    BOOL IsVisible() override { return FALSE; }

private:
    std::wstring m_name;
    HWND m_hwnd;
    ULONG m_refs = 0;
};
