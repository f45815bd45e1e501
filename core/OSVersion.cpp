/*
 * Asks Windows for its version and processor and keeps the answers in file-level variables that
 * the getters return. DetectOSVersion has to succeed before the version code means anything; until
 * then it reads kOSUnsupported. The two Classify functions only map numbers to results and touch
 * no shared state.
 */
#include "OSVersion.h"

namespace {
int g_osCode = kOSUnsupported;
BOOL g_is64Bit = FALSE;
bool g_probed = false;

void ProbeArchitecture() {
    typedef void(WINAPI * NativeInfoFn)(LPSYSTEM_INFO);
    SYSTEM_INFO info = {};
    // Looked up at run time, with GetSystemInfo as the fallback. The native call describes the
    // real processor even to a 32-bit process on 64-bit Windows, where GetSystemInfo describes a
    // 32-bit one.
    auto native = reinterpret_cast<NativeInfoFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetNativeSystemInfo")));
    if (native)
        native(&info);
    else
        GetSystemInfo(&info);
    int flag = ClassifyArchitecture(info.wProcessorArchitecture);
    // An architecture classified as -1 keeps the earlier value, FALSE at the start.
    if (flag >= 0) g_is64Bit = flag;
}
}  // namespace

int ClassifyOSVersion(DWORD platformId, DWORD major, DWORD minor) {
    switch (platformId) {
        case 0:
            return kOSWin32s;
        case 1:
            if (major == 4 && (minor == 0 || minor == 10)) return kOSWin9x;
            if (major == 4 && minor == 90) return kOSWinME;
            return kOSUnsupported;
        case 2:
            if (major <= 4) return kOSWinNT4;
            if (major == 5 && minor == 0) return kOSWin2000;
            if (major == 5 && minor == 1) return kOSWinXP;
            if (major == 5 && minor == 2) return kOSWin2003;
            if (major == 6 && minor == 0) return kOSVista;
            if (major == 6 && minor == 1) return kOSWin7;
            if (major == 6 && minor == 2) return kOSWin8;
            if (major == 6 && minor == 3) return kOSWin81;
            // Version 10.0 ends here. A program whose manifest does not declare newer versions is
            // told 6.2 on them and gets kOSWin8 instead.
            return kOSUnsupported;
        default:
            return kOSUnsupported;
    }
}

int ClassifyArchitecture(WORD architecture) {
    switch (architecture) {
        case PROCESSOR_ARCHITECTURE_INTEL:
            return 0;
        case PROCESSOR_ARCHITECTURE_IA64:
        case PROCESSOR_ARCHITECTURE_AMD64:
            return 1;
        default:
            return -1;
    }
}

BOOL DetectOSVersion() {
    if (g_probed) return TRUE;
    ProbeArchitecture();
    OSVERSIONINFOEXW info = {};
    // GetVersionExW reads this size to learn which structure it was given and fails without it.
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    BOOL ok = GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info));
#pragma GCC diagnostic pop
    // g_probed stays false, so the next call probes again.
    if (!ok) return FALSE;
    g_osCode = ClassifyOSVersion(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
    g_probed = true;
    return TRUE;
}

int GetOSVersionCode() {
    return g_osCode;
}

BOOL IsOS64Bit() {
    return g_is64Bit;
}
