/*
 * Gives archive entries and later lookups one spelling: AddEntry and FindEntry both pass names
 * through the same normalizer, while the other helpers supply the file times and wide names used
 * when a package is opened.
 */
#include "package/PackagePath.h"

#include "element/NewException.h"

wchar_t* NormalizePackagePath(wchar_t* text) {
    if (!text) return nullptr;
    wchar_t* key = text;
    if (*key == L'\\' || *key == L'/') {
        // "\skin/a.png" becomes "SKIN\A.PNG" and the result points one character into the caller's
        // buffer, so it lives only as long as that buffer.
        ++key;
        if (*key == L'\\' || *key == L'/') return nullptr;
    }
    for (wchar_t* p = key; *p; ++p) {
        if (*p >= L'a' && *p <= L'z')
            *p = static_cast<wchar_t>(*p - 32);
        else if (*p == L'/')
            *p = L'\\';
    }
    return key;
}

bool GetFileTimes(const wchar_t* path, FILETIME* creation, FILETIME* lastWrite) {
    if (!path) return false;
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = ::GetFileTime(file, creation, nullptr, lastWrite) != FALSE;
    ::CloseHandle(file);
    return ok;
}

BSTR AnsiToBstr(const char* text) {
    if (!text) return nullptr;
    int length = ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return ::SysAllocString(L"");
    // The count includes the terminator because -1 was passed: "ab" gives 3, so 2 characters are
    // requested and SysAllocStringLen adds room for the terminator.
    BSTR result = ::SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
    if (!result) throw CNewException();
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, result, length);
    return result;
}
