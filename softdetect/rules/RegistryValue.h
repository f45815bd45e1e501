// Registry values named by registry rules: the bounded raw read and the two
// parsers (a folder path, a version text).
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

enum RegistryView { kRegView32 = 0, kRegView64 = 1 };

// The value's data, or nothing when the key or value is missing, the type
// is not a string or binary type, or it holds more than 780 bytes. The data
// is followed by at least 8 zero bytes.
bool ReadRegistryData(RegistryView view, uint32_t rootKey, const std::wstring& subKey,
                      const std::wstring& valueName, std::vector<uint8_t>* data);

// A drive path, optionally in single or double quotes (then the text up to
// the closing quote, which must exist). Read as code page 936 text first,
// then as UTF-16.
std::wstring ParseRegPathData(const std::vector<uint8_t>& data);

// A version text: digits kept, "," and "." made separators, at most four
// parts ("7,0,1,22" gives "7.0.1.22", "1..2" gives "1.0.2").
std::wstring ParseRegVersionData(const std::vector<uint8_t>& data);
std::wstring NormalizeVersionText(const std::wstring& text);
