#include "game/core/format/string_format.h"

#include "engine/text/markup.h"

#include "game/core/format/rich_text_utility.h"
#include "game/core/format/string_extensions.h"

#include <gmock/gmock.h>

namespace Qel {
namespace {

using namespace std::chrono_literals;

TEST(StringFormat, CountsAreShortenedWithoutRoundingUp)
{
    const std::pair<int, const char*> cases[] = {{9999, "9999"},       {10000, "10K"},    {10999, "10.9K"},
                                                 {99999, "99.9K"},     {999999, "999K"},  {1234567, "1234K"},
                                                 {12345678, "12.3KK"}, {-20000, "-20000"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(StringFormat::GetNumber(number), text);
    }
    EXPECT_EQ(StringFormat::GetNumber(123456.0f), "123.456K");
    EXPECT_EQ(StringFormat::GetNumber(12.5f), "12.5");
    EXPECT_EQ(StringFormat::GetPercent(0.125f), "12.5%");
    EXPECT_EQ(StringFormat::GetPercentNoSign(0.125f), "13");
}

TEST(StringFormat, SpansShowTheirUnits)
{
    const std::pair<StringFormat::TimeSpanFormatted, const char*> cases[] = {
        {{90min + 5s}, "1h 30m 5s"},
        {{0s}, "0s"},
        {{-5s}, "0s"},
        {{51h}, "51h"},
        {{51h + 1min, false, true}, "2d 3h 1m"},
        {{51h, false, true, 1}, "2d"},
        {{1h + 5s, false, false, 2}, "1h 5s"},
        {{40s, true}, "1m"},
        {{3h + 40s, true}, "3h"},
        {{48h, true, true}, "2d"},
        // A whole number of days, as the mail's week counts down: the minute that hidden seconds round up to is
        // shown only when nothing larger is.
        {{144h + 30s, true, true, 2}, "6d"},
        {{144h, true}, "144h"},
        {{24h, true}, "24h"},
        {{40s, true, false, 0}, ""},
    };
    for (const auto& [span, text] : cases) {
        EXPECT_EQ(span.ToString(), text) << span.Time.ToString();
    }
    EXPECT_EQ(StringFormat::GetTimeTimer(9s), "0:09");
    EXPECT_EQ(StringFormat::GetTimeTimer(3725s), "1:02:05");
    EXPECT_EQ(StringFormat::GetTimeTimer(26h + 5min, "."), "26.05.00");
}

TEST(StringFormat, TagsAndIdLists)
{
    EXPECT_EQ(RichTextUtility::AddColorTagsToText("x", {2, 0.5f, -1, 1}), "<color=#FF8000FF>x</color>");
    // A price that cannot be paid shows in a finish named in the settings: the text must read back in that finish.
    const std::string tagged = RichTextUtility::AddMaterialTagsToText("12", "CostCantAfford");
    EXPECT_EQ(tagged, "<material=\"CostCantAfford\">12</material>");
    const StyledText price = ParseMarkup(tagged);
    EXPECT_EQ(price.ToPlainText(), "12");
    EXPECT_EQ(price.Spans[price.Characters[0].Span].Material, "CostCantAfford");
    EXPECT_THAT(StringExtensions::ToIdsList(" a , b,,c,"), testing::ElementsAre("a", "b", "", "c", ""));
    EXPECT_THAT(StringExtensions::ToIdsList(""), testing::IsEmpty());
}

} // namespace
} // namespace Qel
