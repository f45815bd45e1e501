// The page logic over a real app box (not shown in any window), a scripted
// app manager, message boxes answered per case and the open-file dialog
// answered by the test.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "FakeAppManager.h"
#include "LogicTestSupport.h"
#include "box/XAppBox.h"
#include "box/XNBBox.h"
#include "draw/ZenpaImage.h"
#include "logic/LogicAppEx.h"
#include "logic/LogicServices.h"
#include "options/OptionsFile.h"
#include "tile/XNBItem.h"

// Message boxes as the logic asked for them, answered from a queue (1 when
// it runs dry).
struct AskedBox {
    std::wstring text;
    int flags;
    std::wstring caption, ok, cancel;
    HWND owner;
};
inline std::vector<AskedBox>& AskedBoxes() {
    static std::vector<AskedBox> boxes;
    return boxes;
}
inline std::deque<int>& BoxAnswers() {
    static std::deque<int> answers;
    return answers;
}
inline int AnswerBox(const wchar_t* text, int flags, const wchar_t* caption, const wchar_t* ok,
                     const wchar_t* cancel, HWND owner) {
    AskedBoxes().push_back({text, flags, caption, ok, cancel, owner});
    if (BoxAnswers().empty()) return 1;
    int answer = BoxAnswers().front();
    BoxAnswers().pop_front();
    return answer;
}

// The open-file dialog: the path the test chose ("" cancels), and the
// file-dialog flag as the dialog saw it.
inline std::wstring& ChosenFile() {
    static std::wstring path;
    return path;
}
inline int& FlagDuringDialog() {
    static int flag = -1;
    return flag;
}
int& GetFileDialogOpenFlag();
inline BOOL WINAPI AnswerDialog(OPENFILENAMEW* dialog) {
    FlagDuringDialog() = GetFileDialogOpenFlag();
    if (ChosenFile().empty()) return FALSE;
    wcsncpy(dialog->lpstrFile, ChosenFile().c_str(), dialog->nMaxFile);
    return TRUE;
}

inline void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A drawable that records its destruction: given to a tile as its icon, it
// tells when the tile let it go.
class DestructionRecorder : public CZenpaImage {
public:
    explicit DestructionRecorder(bool* destroyed) : m_destroyed(destroyed) {}
    ~DestructionRecorder() override { *m_destroyed = true; }

private:
    bool* m_destroyed;
};

class PageLogicTest : public ::testing::Test {
protected:
    PageLogicTest() : m_use(&m_fake) {}

    void SetUp() override {
        m_optionsFolder = TempFolder(L"options");
        SetOptionsFolderOverride(m_optionsFolder);
        GetAppLogicServices().messageBox = &AnswerBox;
        GetAppLogicServices().openFileName = &AnswerDialog;
        AskedBoxes().clear();
        BoxAnswers().clear();
        ChosenFile().clear();
        FlagDuringDialog() = -1;
        m_box = new CXAppBox;
        m_box->AddRef();
        m_box->SetParent(&m_root);
        m_logic.reset(new CLogicAppEx(m_box));
    }
    void TearDown() override {
        m_logic.reset();
        m_box->Release();
        PumpPending();
        GetAppLogicServices().messageBox = DefaultAppLogicServices().messageBox;
        GetAppLogicServices().openFileName = DefaultAppLogicServices().openFileName;
        SetOptionsFolderOverride(std::wstring());
        RemoveFolder(m_optionsFolder);
    }

    void SetAddButton(int on) { WriteOptionFlag(L"Quenly", L"AddButtonSwitch", on); }

    // Programs 1..n at the top level.
    void AddPrograms(int n, DWORD first = 1) {
        for (int i = 0; i < n; ++i) {
            const DWORD id = first + static_cast<DWORD>(i);
            m_fake.AddProgram(id, L"App" + std::to_wstring(id));
        }
    }

    CXNBBox* Box() const { return m_box->GetGrid(); }
    std::vector<int> TileIds() const {
        std::vector<int> ids;
        for (int i = 0; i < Box()->GetItemCount(); ++i) ids.push_back(Box()->GetItem(i)->GetData());
        return ids;
    }
    CXNBItem* Tile(DWORD id) const { return Box()->FindItemByData(static_cast<int>(id)); }

    FakeAppManager m_fake;
    UseFakeAppManager m_use;
    TestSkin m_skin;
    std::wstring m_optionsFolder;
    CXFrame m_root;
    CXAppBox* m_box = nullptr;
    std::unique_ptr<CLogicAppEx> m_logic;
};
