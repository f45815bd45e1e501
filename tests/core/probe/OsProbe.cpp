// Writes "<version code> <64-bit flag>" into the file named by its argument,
// so a test can read what the probe sees under a given Wine version setting.
#include <windows.h>

#include <cstdio>

#include "OSVersion.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 2;
    BOOL ok = DetectOSVersion();
    FILE* f = _wfopen(argv[1], L"w");
    if (!f) return 3;
    fprintf(f, "%d %d %d", ok ? 1 : 0, GetOSVersionCode(), IsOS64Bit() ? 1 : 0);
    fclose(f);
    return 0;
}
