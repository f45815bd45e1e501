// Whole-file reading and the replace-on-success write of the data files.
#pragma once

#include <string>

enum class ReadResult { Ok, Missing, Failed };

// The largest data file that is read, and so the largest that is written.
constexpr size_t kMaxDataFileBytes = 16 * 1024 * 1024;

// Files larger than maxBytes are not read (Failed).
ReadResult ReadWholeFile(const std::wstring& path, std::string& bytes,
                         size_t maxBytes = kMaxDataFileBytes);

// Writes path + ".new", flushes it and only then puts it in place of path;
// on any failure the old file is left as it was and false is returned.
// More than kMaxDataFileBytes are refused (ERROR_FILE_TOO_LARGE): the next
// start could not read them back and would lose the whole file.
bool WriteFileReplacing(const std::wstring& path, const std::string& bytes);

// Renames a damaged file aside (path + ".damaged", then ".damaged-2" and so
// on), copying it when it cannot be renamed; the new name, or "" when
// neither worked.
std::wstring KeepAside(const std::wstring& path);
