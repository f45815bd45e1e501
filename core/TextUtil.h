#pragma once
// Text helpers shared by the command-line parser, the skin code and the
// menu store.
#include <string>
#include <vector>

// Lower-cases with the system's case table (CharLowerBuffW), one UTF-16
// unit at a time; the program's only lower-casing. Null gives "".
std::wstring ToLowerText(const std::wstring& text);
std::wstring ToLowerText(const wchar_t* text);

// Pieces between the separators, then the rest; "" gives one empty piece.
std::vector<std::wstring> SplitString(const std::wstring& text, const std::wstring& separator);

// Appends the pieces between delimiters (empty ones too) and the last piece;
// an empty text appends nothing.
void SplitByDelimiter(const std::wstring& text, const std::wstring& delimiter,
                      std::vector<std::wstring>& pieces);

// Removes the leading characters that occur in set.
void TrimLeftChars(const std::wstring& set, std::wstring& text);

// Removes trailing blanks, tabs, double quotes and apostrophes.
void TrimRightChars(std::wstring& text);

// Decodes UTF-8; null gives "".
std::wstring Utf8ToCString(const char* utf8);

// Encodes UTF-16 as UTF-8.
std::string WideToUtf8(const std::wstring& text);
