#include <gtest/gtest.h>

#include "TextUtil.h"

using Pieces = std::vector<std::wstring>;

TEST(TextUtil, SplitStringKeepsEmptyPiecesAndTheRest) {
    EXPECT_EQ(Pieces({L""}), SplitString(L"", L","));
    EXPECT_EQ(Pieces({L"a", L"", L"b", L""}), SplitString(L"a,,b,", L","));
    EXPECT_EQ(Pieces({L"a", L"b"}), SplitString(L"a /b", L" /"));
    EXPECT_EQ(Pieces({L"abc"}), SplitString(L"abc", L""));
}

TEST(TextUtil, SplitByDelimiterAppendsAndSkipsEmptyText) {
    Pieces pieces = {L"x"};
    SplitByDelimiter(L"", L";", pieces);
    EXPECT_EQ(Pieces({L"x"}), pieces);
    SplitByDelimiter(L";a;", L";", pieces);
    EXPECT_EQ(Pieces({L"x", L"", L"a", L""}), pieces);
}

TEST(TextUtil, TrimsLeftBySetAndRightByQuotesAndBlanks) {
    std::wstring t = L"  //a/";
    TrimLeftChars(L"", t);
    EXPECT_EQ(L"  //a/", t);
    TrimLeftChars(L" /", t);
    EXPECT_EQ(L"a/", t);
    t = L"///";
    TrimLeftChars(L"/", t);
    EXPECT_EQ(L"", t);

    t = L"\"value\" '\t ";
    TrimRightChars(t);
    EXPECT_EQ(L"\"value", t);
    t = L" \"'";
    TrimRightChars(t);
    EXPECT_EQ(L"", t);
}

TEST(TextUtil, Utf8RoundTrip) {
    EXPECT_EQ(L"", Utf8ToCString(nullptr));
    EXPECT_EQ(L"", Utf8ToCString(""));
    const std::wstring text = L"\x5FEB\x6377 menu \x00E9";
    EXPECT_EQ(text, Utf8ToCString(WideToUtf8(text).c_str()));
    EXPECT_EQ(L"abc", ToLowerText(L"AbC"));
}
