// Texts of the rule table are code page 936 (GBK) bytes. They are converted
// with that code page directly, so detection never touches a thread's
// locale.
#pragma once
#include <string>

constexpr unsigned kRuleCodePage = 936;

std::wstring RuleTextToWide(const std::string& text);
std::wstring RuleTextToWide(const char* text, size_t length);
std::string WideToRuleText(const std::wstring& text);
// ASCII letters lower-cased; the trail bytes of double-byte characters are
// left alone.
std::string LowerRuleText(const std::string& text);
