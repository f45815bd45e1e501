// Starts a program through the desktop's shell view, so that it runs with
// the shell's rights rather than the caller's (an elevated installer that
// the taskbar refused the hook to).
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shlwapi.h>

#include "HookState.h"

namespace {

// Null is skipped and a released pointer is cleared, so the clean-up code can run over whatever
// was obtained before a step failed.
template <class T>
void SafeRelease(T*& p) {
    if (p) {
        p->Release();
        p = nullptr;
    }
}

// Walks from the list of shell windows to the desktop's window, its top-level browser and that
// browser's active view. COM must be initialised on the calling thread. Null if a step fails;
// otherwise the caller owns the reference and releases it.
IShellView* GetDesktopShellView() {
    IShellWindows* windows = nullptr;
    IDispatch* desktop = nullptr;
    IShellBrowser* browser = nullptr;
    IShellView* active = nullptr;
    IShellView* view = nullptr;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows,
                                     reinterpret_cast<void**>(&windows)))) {
        VARIANT loc, root;
        ::VariantInit(&loc);
        ::VariantInit(&root);
        loc.vt = VT_I4;
        loc.lVal = CSIDL_DESKTOP;
        long hwnd = 0;
        // FindWindowSW answers S_FALSE when there is no such window, which SUCCEEDED would let
        // through; hence the exact comparison with S_OK.
        if (windows->FindWindowSW(&loc, &root, SWC_DESKTOP, &hwnd, SWFO_NEEDDISPATCH, &desktop) == S_OK &&
            desktop &&
            SUCCEEDED(::IUnknown_QueryService(desktop, SID_STopLevelBrowser, IID_IShellBrowser,
                                              reinterpret_cast<void**>(&browser))) &&
            SUCCEEDED(browser->QueryActiveShellView(&active)) && active)
            active->QueryInterface(IID_IShellView, reinterpret_cast<void**>(&view));
    }
    SafeRelease(active);
    SafeRelease(browser);
    SafeRelease(desktop);
    SafeRelease(windows);
    return view;
}

// Goes from the view's background object to the folder view's automation object and its
// Application. That object lives in the shell's process, so a ShellExecute called on it starts the
// program from there. The caller releases the result.
IShellDispatch2* GetShellDispatch(IShellView* view) {
    IDispatch* background = nullptr;
    IShellFolderViewDual* folderView = nullptr;
    IDispatch* application = nullptr;
    IShellDispatch2* shell = nullptr;
    if (SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, reinterpret_cast<void**>(&background))) &&
        SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual, reinterpret_cast<void**>(&folderView))) &&
        SUCCEEDED(folderView->get_Application(&application)) && application)
        application->QueryInterface(IID_IShellDispatch2, reinterpret_cast<void**>(&shell));
    SafeRelease(application);
    SafeRelease(folderView);
    SafeRelease(background);
    return shell;
}

}  // namespace

// The caller must have initialised COM on this thread: the CoUninitialize at the end balances that
// call, on failure too. The interfaces are released before it, while COM is still running.
BOOL ShellExecuteFromDesktop(const wchar_t* path) {
    BOOL ok = FALSE;
    IShellView* view = GetDesktopShellView();
    IShellDispatch2* shell = view ? GetShellDispatch(view) : nullptr;
    if (shell) {
        BSTR file = ::SysAllocString(path);
        VARIANT args, dir, op, show;
        ::VariantInit(&args);
        ::VariantInit(&dir);
        ::VariantInit(&op);
        ::VariantInit(&show);
        args.vt = dir.vt = op.vt = VT_BSTR;
        args.bstrVal = ::SysAllocString(L"");
        dir.bstrVal = ::SysAllocString(L"");
        op.bstrVal = ::SysAllocString(L"");
        show.vt = VT_I4;
        show.lVal = SW_SHOWNORMAL;
        // SysAllocString gives null for a null path or when memory runs out; then nothing is
        // started. VariantClear frees the strings held by the variants, while file is in none of
        // them and is freed by itself.
        ok = file && SUCCEEDED(shell->ShellExecute(file, args, dir, op, show));
        ::VariantClear(&args);
        ::VariantClear(&dir);
        ::VariantClear(&op);
        ::SysFreeString(file);
    }
    SafeRelease(shell);
    SafeRelease(view);
    ::CoUninitialize();
    return ok;
}
