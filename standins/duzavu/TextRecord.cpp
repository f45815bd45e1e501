/*
 * Turns rows of wide strings into checksummed UTF-8 text and back. RecordWriter gathers escaped
 * lines in m_body and Finish appends the end line computed from them; ReadRecords goes the other
 * way, checking the end line and checksum before it parses any row. Escape and Unescape must stay
 * exact inverses, because raw tabs and line breaks serve only as separators.
 */
#include "TextRecord.h"

#include <windows.h>

#include <cwchar>

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    // The first call only measures. Lengths are passed explicitly, so no terminator is counted and
    // embedded nulls survive.
    int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr,
                        nullptr);
    return out;
}

bool FromUtf8(const std::string& bytes, std::wstring& text) {
    text.clear();
    if (bytes.empty()) return true;
    // MB_ERR_INVALID_CHARS makes malformed bytes fail here instead of turning into replacement
    // characters; text is already empty by then.
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return false;
    text.assign(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                        &text[0], n);
    return true;
}

// Table-driven CRC-32, low bit first. Zero bytes of input give 0, since the start value and the
// final XOR cancel out.
uint32_t Crc32(const void* data, size_t size) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            // Each entry is the effect of shifting one byte out. For i = 128 seven shifts leave 1,
            // and the eighth gives table[128] = 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

bool IsHigh(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

const wchar_t kHex[] = L"0123456789ABCDEF";

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    return -1;
}

// A surrogate without its partner has no UTF-8 form (the conversion would
// put U+FFFD in its place), yet file names may hold one: it is written as
// "\uXXXX".
std::wstring Escape(const std::wstring& field) {
    std::wstring out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const wchar_t c = field[i];
        switch (c) {
            case L'\\':
                out += L"\\\\";
                break;
            case L'\t':
                out += L"\\t";
                break;
            case L'\n':
                out += L"\\n";
                break;
            case L'\r':
                out += L"\\r";
                break;
            default:
                // A valid pair is copied as two units and the extra increment skips its second
                // half, which would otherwise be escaped as a lone surrogate.
                if (IsHigh(c) && i + 1 < field.size() && IsLow(field[i + 1])) {
                    out += c;
                    out += field[++i];
                } else if (IsHigh(c) || IsLow(c)) {
                    out += L"\\u";
                    // Four hex digits, highest first: a lone 0xD83D yields D, 8, 3, D at shifts
                    // 12, 8, 4 and 0.
                    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// Undoes Escape. A trailing backslash, an unknown escape letter or a bad hex digit fails, and
// field then holds only the part decoded so far.
bool Unescape(const std::wstring& raw, std::wstring& field) {
    field.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != L'\\') {
            field += raw[i];
            continue;
        }
        if (++i == raw.size()) return false;
        switch (raw[i]) {
            case L'\\':
                field += L'\\';
                break;
            case L't':
                field += L'\t';
                break;
            case L'n':
                field += L'\n';
                break;
            case L'r':
                field += L'\r';
                break;
            case L'u': {
                // i is at the "u", so four more characters must follow: for a six-character escape
                // standing alone, 6 - 1 = 5 passes.
                if (raw.size() - i <= 4) return false;
                unsigned value = 0;
                for (int k = 1; k <= 4; ++k) {
                    const int digit = HexValue(raw[i + size_t(k)]);
                    if (digit < 0) return false;
                    value = value * 16 + unsigned(digit);
                }
                field += static_cast<wchar_t>(value);
                i += 4;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// Builds one file line, break included. An empty Fields gives a bare line break, which SplitLine
// reads back as one empty field.
std::string Line(const Fields& fields) {
    std::wstring line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += L'\t';
        line += Escape(fields[i]);
    }
    return ToUtf8(line) + "\n";
}

// Splits at raw tabs first and unescapes each piece afterwards, so an escaped tab stays inside its
// field. Two tabs in a row give an empty field between them, and n tabs always give n + 1 fields.
bool SplitLine(const std::wstring& line, Fields& fields) {
    fields.clear();
    size_t start = 0;
    for (;;) {
        size_t tab = line.find(L'\t', start);
        std::wstring field;
        if (!Unescape(
                line.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start),
                field))
            return false;
        fields.push_back(field);
        if (tab == std::wstring::npos) return true;
        start = tab + 1;
    }
}

}  // namespace

RecordWriter::RecordWriter(const wchar_t* format) {
    // The format line goes straight into m_body without passing through Add, so it is not counted
    // as a record.
    m_body = Line({format});
}

void RecordWriter::Add(const Fields& fields) {
    m_body += Line(fields);
    ++m_records;
}

// Count and checksum cover m_body as it stands, without the end line itself. m_body is not
// changed, so more records may be added and Finish called again.
std::string RecordWriter::Finish() {
    wchar_t crc[16];
    _snwprintf(crc, 15, L"%08x", Crc32(m_body.data(), m_body.size()));
    crc[15] = L'\0';
    return m_body + Line({L"end", FormatUInt(static_cast<unsigned long>(m_records)), crc});
}

// Use records only when this returns true: a failure during or after the parsing loop leaves the
// rows read so far in it.
bool ReadRecords(const std::string& bytes, const wchar_t* format, std::vector<Fields>& records,
                 std::wstring& reason) {
    records.clear();
    // The end line is the last complete line.
    if (bytes.empty() || bytes.back() != '\n') {
        reason = L"the file ends in the middle of a line";
        return false;
    }
    // The search starts just before the final line break to find the one that ends the previous
    // line. With "F", a break, an eight-byte end line and so 10 bytes in all, it starts at 8,
    // finds 1 and sets endStart to 2.
    size_t endStart = bytes.rfind('\n', bytes.size() - 2);
    endStart = endStart == std::string::npos ? 0 : endStart + 1;
    std::string body = bytes.substr(0, endStart);
    std::wstring endText;
    Fields end;
    if (!FromUtf8(bytes.substr(endStart, bytes.size() - endStart - 1), endText) ||
        !SplitLine(endText, end) || end.size() != 3 || end[0] != L"end") {
        reason = L"the end line is missing";
        return false;
    }
    wchar_t crc[16];
    _snwprintf(crc, 15, L"%08x", Crc32(body.data(), body.size()));
    crc[15] = L'\0';
    // The comparison is textual, so the format here must match the one in Finish, lower-case and
    // zero-padded to eight digits. Damage in the body is reported here, before any row is parsed.
    if (end[2] != crc) {
        reason = L"the checksum does not match";
        return false;
    }
    size_t pos = 0;
    bool first = true;
    while (pos < body.size()) {
        // The search always succeeds, because a body that is not empty ends just after a line
        // break.
        size_t nl = body.find('\n', pos);
        std::wstring text;
        Fields fields;
        if (!FromUtf8(body.substr(pos, nl - pos), text) || !SplitLine(text, fields)) {
            reason = L"a line cannot be read";
            return false;
        }
        pos = nl + 1;
        if (first) {
            if (fields.size() != 1 || fields[0] != format) {
                reason = L"the format line is not this component's";
                return false;
            }
            first = false;
            continue;
        }
        records.push_back(fields);
    }
    unsigned long count = 0;
    // first is still true when the body was empty, that is, when there was no format line at all.
    if (first || !ParseUInt(end[1], count) || count != records.size()) {
        reason = L"the record count does not match";
        return false;
    }
    return true;
}

// Accepts digits only, without sign or spaces, and leaves value alone on failure. Ten digits
// cannot overflow the 64-bit sum, so the range check comes last: 4294967295 passes and 4294967296
// does not.
bool ParseUInt(const std::wstring& text, unsigned long& value) {
    if (text.empty() || text.size() > 10) return false;
    unsigned long long v = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        v = v * 10 + static_cast<unsigned>(c - L'0');
    }
    if (v > 0xFFFFFFFFull) return false;
    value = static_cast<unsigned long>(v);
    return true;
}

std::wstring FormatUInt(unsigned long value) {
    wchar_t text[16];
    _snwprintf(text, 15, L"%lu", value);
    text[15] = L'\0';
    return text;
}
