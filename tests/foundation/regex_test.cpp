/*
 * Checks matching and replacing with the patterns for tags in text, including matches that are
 * empty.
 */
#include "foundation/regex.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Qel {
namespace {

TEST(Regexes, FindTheShortestMatchOnOneLineAndLookAroundIt)
{
    // The dot doesn't match a line break, so a tag broken over two lines is passed over for the
    // next whole one.
    const Regex tag(R"(<t\..*?>)");
    const Regex body(R"((?<=<t\.).*?(?=>))");
    const std::pair<const char*, std::optional<std::string_view>> cases[] = {
        {"a <t.x.y> b <t.z>", "<t.x.y>"}, {"<t.x\n.y> <t.z>", "<t.z>"}, {"<t.x\n.y>", std::nullopt},
        {"<T.x>", std::nullopt},          {"ñ<t.é>", "<t.é>"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(tag.Match(text), expected) << text;
    }
    EXPECT_EQ(body.Match("<t.x.y>"), "x.y");
    // An empty match is a result of its own, distinct from no match.
    EXPECT_EQ(body.Match("<t.>"), "");
    EXPECT_THROW(Regex("(unclosed"), std::invalid_argument);
}

TEST(Regexes, ReplaceEveryMatchInOnePassWithoutSearchingWhatReplacedIt)
{
    const Regex tag(R"(<t\..*?>)");
    int calls = 0;
    const auto nest = [&calls](std::string_view match) {
        ++calls;
        // The result holds a new tag on purpose: were it searched again, calls would exceed 2.
        return "[" + std::string(match.substr(3, match.size() - 4)) + " <t.again>]";
    };
    EXPECT_EQ(tag.Replace("<t.a>, <t.b>!", nest), "[a <t.again>], [b <t.again>]!");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(tag.Replace("none here", nest), "none here");

    // An empty match moves the search on by a whole character, so no character is split or met twice.
    const Regex nothing("x*");
    // The matches are empty before ñ, "x" after it, and empty at the end.
    EXPECT_EQ(nothing.Replace("ñx", [](std::string_view match) { return "(" + std::string(match) + ")"; }), "()ñ(x)()");
}

} // namespace
} // namespace Qel
