// The text form of the component's data files: UTF-8 lines of tab-separated
// fields (tab, line breaks, backslash and unpaired surrogates escaped), a
// first line naming the format and a last line "end<TAB><record
// count><TAB><crc32 of everything before it>", so that a truncated or
// damaged file is recognised.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::string ToUtf8(const std::wstring& text);
// False for bytes that are not valid UTF-8.
bool FromUtf8(const std::string& bytes, std::wstring& text);

uint32_t Crc32(const void* data, size_t size);

using Fields = std::vector<std::wstring>;

class RecordWriter {
public:
    explicit RecordWriter(const wchar_t* format);
    void Add(const Fields& fields);
    // The whole file, end line included.
    std::string Finish();

private:
    std::string m_body;
    size_t m_records = 0;
};

// Splits a file written by RecordWriter. False (with a reason) when the
// format line, the end line, the count or the checksum does not match.
bool ReadRecords(const std::string& bytes, const wchar_t* format, std::vector<Fields>& records,
                 std::wstring& reason);

// Decimal fields.
bool ParseUInt(const std::wstring& text, unsigned long& value);
std::wstring FormatUInt(unsigned long value);
