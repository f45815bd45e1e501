#pragma once
// Windows version probe: one code per supported version, and whether the
// machine's processor is 64-bit.
#include <windows.h>

enum OSVersionCode {
    kOSUnsupported = 0,
    kOSWin32s = 1,
    kOSWin9x = 4,
    kOSWinME = 6,
    kOSWinNT4 = 7,
    kOSWin2000 = 8,
    kOSWinXP = 9,
    kOSWin2003 = 10,
    kOSVista = 11,
    kOSWin7 = 12,
    kOSWin8 = 13,
    kOSWin81 = 14,
};

// Runs the probe once per process; later calls return TRUE at once.
// FALSE when GetVersionExW fails (the code stays 0).
BOOL DetectOSVersion();
int GetOSVersionCode();
BOOL IsOS64Bit();

// The code for a version as GetVersionExW reports it.
int ClassifyOSVersion(DWORD platformId, DWORD major, DWORD minor);
// The 64-bit flag for a processor architecture; -1 for an architecture that
// leaves the flag unchanged.
int ClassifyArchitecture(WORD architecture);
