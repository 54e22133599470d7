#include "foundation/json.h"
#include "game/social/mail/mail_content.h"
#include "support/screen_test.h"

namespace Qel::MailSystem {
namespace {

using MailValues = Testing::ScreenTest;

// A value is shown as the text that it names only where the game's own mail takes a text's name there (an arena
// rank's title) or the operator marks it so; anyone else's words are shown as they stand, also when they read like a
// text's name.
TEST_F(MailValues, AreShownAsTheTextThatTheyNameOnlyWhereTheGameOrTheOperatorSaysSo)
{
    const struct {
        const char* Name;
        const char* Text;
        const char* Value;
        const char* Shown;
    } rows[] = {
        {"the season's rank", "mail.arenabody", R"("shared.rank.gold")", "Gold"},
        {"a rank passed while away", "mail.arenaseasonrankbody", R"("shared.rank.gold")", "Gold"},
        {"anyone's words that read like a text's name", "mail.goalbody", R"("shared.rank.gold")", "shared.rank.gold"},
        {"anyone's words in an arena mail", "mail.arenabody", R"("Bob")", "Bob"},
        {"marked by the operator", "mail.goalbody", R"({"Text": "shared.rank.gold"})", "Gold"},
        {"marked, naming no text", "mail.goalbody", R"({"Text": "no.such.text"})", "no.such.text"},
        {"a mark with more in it", "mail.goalbody", R"({"Text": "shared.rank.gold", "Also": 1})",
         R"({"Text":"shared.rank.gold","Also":1})"},
        {"a number", "mail.arenabody", "7", "7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const MailContent content{.HeaderKey = row.Text,
                                  .HeaderArgs = Json::Array({Json::Parse(row.Value)}),
                                  .DescriptionKey = row.Text,
                                  .DescriptionArgs = Json::Array({Json::Parse(row.Value)})};
        EXPECT_EQ(content.GetHeaderValues().at(0).ToString(), row.Shown);
        EXPECT_EQ(content.GetDescriptionValues().at(0).ToString(), row.Shown);
    }
}

} // namespace
} // namespace Qel::MailSystem
