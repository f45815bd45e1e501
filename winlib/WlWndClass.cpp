// Process-wide registry of the window classes of this layer: each name is
// registered once, and remembers the procedure its default processing calls.
#include "WlWindowImpl.h"

#include <commctrl.h>

#include <map>
#include <string>

namespace wl {
namespace {

struct ClassEntry {
    ATOM atom;
    WNDPROC superProc;
};

struct ClassTable {
    CRITICAL_SECTION lock;
    std::map<std::wstring, ClassEntry> byName;  // upper-cased name
    ClassTable() { InitializeCriticalSection(&lock); }
};

ClassTable& Table() {
    // Built on first use, so windows created during static initialisation find it ready.
    static ClassTable table;
    return table;
}

// Window class names ignore case, so "Edit" and "EDIT" must share one entry. Letters outside a to
// z are kept as they are.
std::wstring Key(const wchar_t* name) {
    std::wstring key(name);
    for (auto& c : key)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return key;
}

struct Lock {
    explicit Lock(CRITICAL_SECTION& cs) : cs_(cs) { EnterCriticalSection(&cs_); }
    ~Lock() { LeaveCriticalSection(&cs_); }
    CRITICAL_SECTION& cs_;
};

}  // namespace

// Finds the module that contains this function, which may be a DLL and not the program itself. The
// reference count is unchanged, so the handle must not be freed.
HINSTANCE LayerModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&LayerModule), &module);
    return module;
}

ATOM RegisterWindowClass(const CWndClassInfo& info, WNDPROC* superProc) {
    ClassTable& table = Table();
    Lock lock(table.lock);
    const std::wstring key = Key(info.className);
    auto found = table.byName.find(key);
    // The first registration of a name wins: style, background, cursor and superclassOf of a later
    // request under that name are ignored.
    if (found != table.byName.end()) {
        if (superProc) *superProc = found->second.superProc;
        return found->second.atom;
    }

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    WNDPROC super = ::DefWindowProcW;
    if (info.superclassOf) {
        // A system class, or one this layer registered itself (the
        // ActiveX host).
        if (!GetClassInfoExW(nullptr, info.superclassOf, &wc) &&
            !GetClassInfoExW(LayerModule(), info.superclassOf, &wc)) {
            // Common-control classes exist only once comctl32 registered them.
            INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
            InitCommonControlsEx(&icc);
            if (!GetClassInfoExW(nullptr, info.superclassOf, &wc)) return 0;
        }
        wc.cbSize = sizeof(wc);
        // Must be saved before lpfnWndProc is replaced below, or default processing would call
        // WindowProc again. Style, extra bytes and cursor stay those of the base class; the
        // matching fields of info are not used.
        super = wc.lpfnWndProc;
    } else {
        wc.style = info.style;
        wc.hbrBackground = info.background;
        wc.hCursor = info.cursor ? LoadCursorW(nullptr, info.cursor) : nullptr;
    }
    wc.lpfnWndProc = &CWindowImpl::WindowProc;
    wc.hInstance = LayerModule();
    wc.lpszClassName = info.className;
    ATOM atom = RegisterClassExW(&wc);
    if (!atom) {
        // Registered earlier under this module by someone else: reuse it.
        WNDCLASSEXW existing = {};
        existing.cbSize = sizeof(existing);
        // A class of this name is accepted only if it already runs WindowProc; with another
        // procedure, messages would never reach the bound object.
        if (!GetClassInfoExW(wc.hInstance, info.className, &existing) ||
            existing.lpfnWndProc != &CWindowImpl::WindowProc)
            return 0;
        atom = static_cast<ATOM>(GetClassInfoExW(wc.hInstance, info.className, &existing));
    }
    // Recorded only after success, so a failed registration can be tried again.
    table.byName[key] = ClassEntry{atom, super};
    if (superProc) *superProc = super;
    return atom;
}

// Serves messages that have no object to supply m_superProc. An unregistered name falls back to
// DefWindowProcW. The lock is released on return, before the caller runs the procedure.
WNDPROC SuperProcOfClass(HWND hWnd) {
    wchar_t name[256];
    if (!GetClassNameW(hWnd, name, 256)) return ::DefWindowProcW;
    ClassTable& table = Table();
    Lock lock(table.lock);
    auto found = table.byName.find(Key(name));
    return found == table.byName.end() ? ::DefWindowProcW : found->second.superProc;
}

}  // namespace wl
