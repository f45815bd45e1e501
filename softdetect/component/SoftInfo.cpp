/*
 * Checks a program's system masks against the running Windows and folds doubled backslashes in its
 * path.
 */
#include "SoftInfo.h"

#include "rules/SystemInfo.h"

int CSoftInfo::IsOSSupported() {
    return (GetOSVersionMask(uint16_t(m_osVer & 0xFFFF)) != 0 && ((m_osBit & 0xFF) & BitnessBit()))
               ? 1
               : 0;
}

void CSoftInfo::SetPath(const wchar_t* path) {
    m_path.clear();
    if (!path) return;
    for (const wchar_t* p = path; *p; ++p) {
        m_path.push_back(*p);
        // Three backslashes in a row become two, and so do four.
        if (p[0] == L'\\' && p[1] == L'\\') ++p;  // the pair's second backslash is dropped
    }
}
