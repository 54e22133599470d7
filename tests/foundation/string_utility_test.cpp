/*
 * Checks the text helpers on non-ASCII letters, malformed UTF-8 and edge values.
 */
#include "foundation/string_utility.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

TEST(Strings, SplitTrimAndCase)
{
    // Empty pieces are kept, also the one after a trailing separator.
    EXPECT_EQ(Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(Trim(" \ta b\n"), "a b");
    EXPECT_TRUE(IsBlank("  "));
    EXPECT_EQ(ReplaceAll("aXaX", "a", "aa"), "aaXaaX");
    // ÷ sits among the lower-case letters of Latin-1 but has no capital, so it must stay.
    EXPECT_EQ(ToUpper("¡señor ÷ é!"), "¡SEÑOR ÷ É!");
    EXPECT_TRUE(EqualsIgnoreCase("Ñandú", "ñANDÚ"));
}

TEST(Strings, OnlyWholeNumbersInRangeParse)
{
    EXPECT_EQ(TryParseInt(" +42 "), 42);
    for (const char* text : {"", "4x", "1.5", "+-1", "2147483648"}) {
        EXPECT_FALSE(TryParseInt(text)) << text;
    }
}

TEST(Utf8, CountsCodePointsAndSurvivesBadBytes)
{
    const std::string text = "añ€😀";
    EXPECT_EQ(Utf8::Decode(text), U"añ€😀");
    EXPECT_EQ(Utf8::Encode(U"añ€😀"), text);
    EXPECT_EQ(Utf8::Prefix(text, 3), "añ€");
    // In order: a stray continuation byte, a cut-off sequence, an overlong form, a surrogate, and
    // a value above U+10FFFF. None may swallow the "z" after it.
    for (const char* bad : {"\x80", "\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        EXPECT_FALSE(Utf8::IsValid(bad));
        EXPECT_EQ(Utf8::Decode(std::string(bad) + "z").back(), U'z');
    }
}

} // namespace
} // namespace Qel
