// Loads DUZavu.dll from the test's folder the way the program does and
// gives each test an application-data folder of its own.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ovc/OVCInterface.h"

std::wstring ExeFolder();
std::string ReadBytes(const std::wstring& path);
void WriteBytes(const std::wstring& path, const std::string& bytes);
bool FileExists(const std::wstring& path);

// Runs the thread's message loop until done() or the timeout.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 5000);
// Delivers whatever is posted already.
void PumpPending();

class DuzavuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool Load();
    // OVCReleaseDLLImpl and FreeLibrary, as the program's shut-down does.
    void Unload();

    template <class T>
    T* Create(const GUID& id) {
        void* out = reinterpret_cast<void*>(1);
        if (!m_create || !m_create(id, &out)) return nullptr;
        return static_cast<T*>(out);
    }

    std::wstring DataFile(const wchar_t* name) const { return m_appData + L"\\Quenlow\\" + name; }

    HMODULE m_module = nullptr;
    PFN_OVCCreateInstanceImpl m_create = nullptr;
    PFN_OVCReleaseDLLImpl m_release = nullptr;
    std::wstring m_root;     // the test's own folder
    std::wstring m_appData;  // APPDATA for the library
};
