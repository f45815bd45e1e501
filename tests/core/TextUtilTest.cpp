/*
 * Checks the helpers that split, trim, convert and lower-case text, using small pairs of input and
 * expected output. SplitString returns a new list and SplitByDelimiter appends to the caller's,
 * while the trim functions change their argument in place.
 */
#include <gtest/gtest.h>

#include "TextUtil.h"

using Pieces = std::vector<std::wstring>;

TEST(TextUtil, SplitStringKeepsEmptyPiecesAndTheRest) {
    EXPECT_EQ(Pieces({L""}), SplitString(L"", L","));
    // Three commas give four pieces, so the number of pieces is always one more than the number of
    // delimiters found.
    EXPECT_EQ(Pieces({L"a", L"", L"b", L""}), SplitString(L"a,,b,", L","));
    // The delimiter is matched as a whole. Taken as a set of characters, " /" would leave an empty
    // piece between a and b.
    EXPECT_EQ(Pieces({L"a", L"b"}), SplitString(L"a /b", L" /"));
    EXPECT_EQ(Pieces({L"abc"}), SplitString(L"abc", L""));
}

TEST(TextUtil, SplitByDelimiterAppendsAndSkipsEmptyText) {
    Pieces pieces = {L"x"};
    // Empty text adds nothing here, whereas SplitString returns one empty piece for it.
    SplitByDelimiter(L"", L";", pieces);
    EXPECT_EQ(Pieces({L"x"}), pieces);
    SplitByDelimiter(L";a;", L";", pieces);
    EXPECT_EQ(Pieces({L"x", L"", L"a", L""}), pieces);
}

TEST(TextUtil, TrimsLeftBySetAndRightByQuotesAndBlanks) {
    std::wstring t = L"  //a/";
    TrimLeftChars(L"", t);
    EXPECT_EQ(L"  //a/", t);
    // Here the first argument is a set: blanks and slashes go in any order until the first other
    // character.
    TrimLeftChars(L" /", t);
    EXPECT_EQ(L"a/", t);
    t = L"///";
    TrimLeftChars(L"/", t);
    EXPECT_EQ(L"", t);

    t = L"\"value\" '\t ";
    // Trimming runs back over blanks, the tab and both kinds of quote and stops at the e, so the
    // opening quote stays.
    TrimRightChars(t);
    EXPECT_EQ(L"\"value", t);
    t = L" \"'";
    TrimRightChars(t);
    EXPECT_EQ(L"", t);
}

TEST(TextUtil, Utf8RoundTrip) {
    EXPECT_EQ(L"", Utf8ToCString(nullptr));
    EXPECT_EQ(L"", Utf8ToCString(""));
    // The text mixes characters of one, two and three bytes in UTF-8.
    const std::wstring text = L"\x5FEB\x6377 menu \x00E9";
    EXPECT_EQ(text, Utf8ToCString(WideToUtf8(text).c_str()));
    EXPECT_EQ(L"abc", ToLowerText(L"AbC"));
}

TEST(TextUtil, ToLowerTextTable) {
    const struct {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"", L""},
        {L"ZQOrvaneWnd", L"zqorvanewnd"},
        {L"..\\DUZavu.DLL", L"..\\duzavu.dll"},
        {L"/From=AutoRun 12", L"/from=autorun 12"},
        {L"\x00C4\x00D6\x00DC\x00DF", L"\x00E4\x00F6\x00FC\x00DF"},  // Latin-1, sharp s kept
        {L"\x0391\x0392\x0410\x0411", L"\x03B1\x03B2\x0430\x0431"},  // Greek, Cyrillic
        {L"\x5FEB\x6377", L"\x5FEB\x6377"},                          // no case
        {L"\xD83D\xDE00", L"\xD83D\xDE00"},                          // a surrogate pair
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.out, ToLowerText(c.in)) << "pointer form";
        EXPECT_EQ(c.out, ToLowerText(std::wstring(c.in))) << "string form";
    }
    EXPECT_EQ(L"", ToLowerText(static_cast<const wchar_t*>(nullptr)));
    // The string form covers its whole length, past an embedded NUL.
    EXPECT_EQ(std::wstring(L"a\0b", 3), ToLowerText(std::wstring(L"A\0B", 3)));
}
