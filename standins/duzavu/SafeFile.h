// Whole-file reading and the replace-on-success write of the data files.
#pragma once

#include <string>

enum class ReadResult { Ok, Missing, Failed };

// Files larger than maxBytes are not read (Failed).
ReadResult ReadWholeFile(const std::wstring& path, std::string& bytes,
                         size_t maxBytes = 16 * 1024 * 1024);

// Writes path + ".new", flushes it and only then puts it in place of path;
// on any failure the old file is left as it was and false is returned.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes);

// Renames a damaged file aside (path + ".damaged", then ".damaged-2" and so
// on), copying it when it cannot be renamed; the new name, or "" when
// neither worked.
std::wstring KeepAside(const std::wstring& path);
