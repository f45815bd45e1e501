#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "ChildWndTestSupport.h"
#include "childwnd/KeyNames.h"
#include "childwnd/XLayerHotkey.h"

namespace {

// Key names of one keyboard language by scan code; the seam over
// GetKeyNameTextW hands them out.
typedef std::map<UINT, std::wstring> NameTable;
const NameTable* g_names = nullptr;

int WINAPI NamesFromTable(LONG lParam, LPWSTR buffer, int size) {
    const UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
    auto found = g_names->find(scan);
    if (found == g_names->end() || size <= 0) return 0;
    const int n = std::min<int>(static_cast<int>(found->second.size()), size - 1);
    wcsncpy(buffer, found->second.c_str(), static_cast<size_t>(n));
    buffer[n] = L'\0';
    return n;
}

UINT Scan(UINT vk) {
    return MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
}

NameTable Names(const wchar_t* ctrl, const wchar_t* shift, const wchar_t* alt) {
    return NameTable{{Scan(VK_CONTROL), ctrl}, {Scan(VK_SHIFT), shift}, {Scan(VK_MENU), alt},
                     {Scan('A'), L"A"},        {Scan('Q'), L"Q"},       {Scan(VK_F1), L"F1"}};
}

// The text a hotkey word reads as with the language's names.
std::wstring TextOf(WORD hotkey, const NameTable& names) {
    const BYTE key = LOBYTE(hotkey), modifiers = HIBYTE(hotkey);
    std::wstring text;
    if (modifiers & HOTKEYF_CONTROL) text += names.at(Scan(VK_CONTROL)) + L" + ";
    if (modifiers & HOTKEYF_SHIFT) text += names.at(Scan(VK_SHIFT)) + L" + ";
    if (modifiers & HOTKEYF_ALT) text += names.at(Scan(VK_MENU)) + L" + ";
    if (key) text += names.at(Scan(key));
    return text;
}

const BYTE kAll = HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_ALT;
const WORD kPrevious = MAKEWORD('Q', HOTKEYF_CONTROL);

struct KeyUpCase {
    const char* name;
    UINT downKey;  // a key-down the system control sees first, or 0
    WORD held;     // otherwise what the control holds when the key comes up
    UINT upMessage;
    UINT upKey;
    WORD expected;  // the hotkey afterwards
};

const KeyUpCase kCases[] = {
    {"Esc", VK_ESCAPE, 0, WM_KEYUP, VK_ESCAPE, kPrevious},
    {"Enter", VK_RETURN, 0, WM_KEYUP, VK_RETURN, kPrevious},
    {"Ctrl alone, held as modifiers", 0, MAKEWORD(0, HOTKEYF_CONTROL), WM_KEYUP, VK_CONTROL,
     kPrevious},
    {"Ctrl alone, pressed on the control", VK_CONTROL, 0, WM_KEYUP, VK_CONTROL, kPrevious},
    {"Shift+Alt", 0, MAKEWORD(0, HOTKEYF_SHIFT | HOTKEYF_ALT), WM_SYSKEYUP, VK_MENU, kPrevious},
    {"Ctrl+Shift+Alt, then A", 0, MAKEWORD(0, kAll), WM_KEYUP, 'A', MAKEWORD('A', kAll)},
    // F1 is virtual key 112, inside 33..126.
    {"Ctrl+Shift+Alt, then F1", 0, MAKEWORD(0, kAll), WM_KEYUP, VK_F1, MAKEWORD(VK_F1, kAll)},
    {"Ctrl+Shift+Alt, then a key above 126", 0, MAKEWORD(0, kAll), WM_KEYUP, VK_OEM_1, kPrevious},
    {"a complete hotkey stays", 0, MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_ALT), WM_KEYUP, 'A',
     MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_ALT)},
    {"a cleared field stays clear", 0, 0, WM_KEYUP, VK_BACK, 0},
};

void RunTable(const NameTable& names, const char* language) {
    g_names = &names;
    KeyNameTextFn old = SetKeyNameTextFn(&NamesFromTable);
    ChildHost host(RECT{200, 200, 600, 500}, true);
    CXLayerHotkey* field = new CXLayerHotkey;
    field->AddRef();
    host.Add(field, RECT{20, 30, 220, 54});
    CXHotkeyCtrl* control = field->GetHotkeyCtrl();
    HWND hWnd = field->GetHotkeyHwnd();
    ASSERT_NE(hWnd, nullptr);
    for (const KeyUpCase& c : kCases) {
        SCOPED_TRACE(std::string(language) + ": " + c.name);
        // The program's own hotkey is what the field returns to.
        field->SetHotkey(LOBYTE(kPrevious), HIBYTE(kPrevious));
        EXPECT_EQ(control->GetHotkeyText(), TextOf(kPrevious, names));
        if (c.downKey)
            SendMessageW(hWnd, WM_KEYDOWN, c.downKey, 0);
        else
            SendMessageW(hWnd, HKM_SETHOTKEY, c.held, 0);
        SendMessageW(hWnd, c.upMessage, c.upKey, 0);
        EXPECT_EQ(field->GetHotkey(), c.expected);
        EXPECT_EQ(control->GetPreviousHotkey(), c.expected);
        EXPECT_EQ(control->GetHotkeyText(), TextOf(c.expected, names));
    }
    field->Release();
    SetKeyNameTextFn(old);
}

}  // namespace

// The key-up rules follow the control's bits, so they hold whatever the
// keyboard calls its keys (the system's own names under Wine read
// "Control").
TEST(HotkeyField, KeyUpRulesInTwoLanguages) {
    RunTable(Names(L"Ctrl", L"Shift", L"Alt"), "English");
    RunTable(Names(L"Strg", L"Umschalt", L"Alt"), "German");
}

namespace {

const std::wstring kLongName(300, L'k');

int WINAPI LongName(LONG, LPWSTR buffer, int size) {
    const int n = std::min<int>(static_cast<int>(kLongName.size()), size - 1);
    wcsncpy(buffer, kLongName.c_str(), static_cast<size_t>(n));
    buffer[n] = L'\0';
    return n;
}

}  // namespace

TEST(HotkeyField, KeyNameBufferGrowsForLongNames) {
    KeyNameTextFn old = SetKeyNameTextFn(&LongName);
    EXPECT_EQ(GetKeyDisplayName('A', false), kLongName);
    SetKeyNameTextFn(old);
}
