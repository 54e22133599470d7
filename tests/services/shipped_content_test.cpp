// The services against the game's real content, which they read by names that no compiler checks.
#include "foundation/compression.h"
#include "foundation/log.h"
#include "services/backend/title_content.h"
#include "services/backend_fixture.h"
#include "support/test_services.h"

namespace Qel::Services {
namespace {

class ShippedContent : public BackendTest {
protected:
    // The old link must go first, since creating a link fails where a path already stands.
    // remove_all takes away the link itself and leaves the folder it points to. The target is
    // absolute because a relative one would be resolved from the link's own folder, not from the
    // working directory.
    ShippedContent()
    {
        for (const char* name : {"tables", "events"}) {
            std::filesystem::remove_all(Folder.GetPath() / name);
            std::filesystem::create_directory_symlink(std::filesystem::absolute(Content::GetRoot() / name),
                                                      Folder.GetPath() / name);
        }
    }

    Server::TitleContent Tables{Content::GetRoot()};
};

TEST_F(ShippedContent, EveryTableIsServedAndNoFileOverridesAnother)
{
    Json keys;
    for (const auto& entry : std::filesystem::directory_iterator(Content::GetRoot() / "tables")) {
        // The file's stem is the table's key: a file tables/shop.json would be asked for as
        // "shop".
        keys.Append(entry.path().stem().string());
    }
    // The level is ignored, so whatever text reaches this sink before the test ends fails it.
    const Log::ScopedSink noWarnings([](Log::Level, std::string_view text) { ADD_FAILURE() << text; });
    const Json tables = Player("phone").Cloud("RetrieveGameData", {{"dataKeys", keys.Write()}}).Value;
    // A key that the reply leaves out shows here as a lower count; the loop below sees only what
    // came.
    EXPECT_EQ(tables.Members().size(), keys.Items().size());
    for (const auto& [key, packed] : tables.Members()) {
        // Each table arrives as packed text, so it must be unpacked before it is parsed.
        EXPECT_NO_THROW(Json::Parse(UnpackText(packed.AsString()))) << key;
    }
}

TEST_F(ShippedContent, EventsRunAndAnAttackIsSettled)
{
    Client& client = Player("phone");
    EXPECT_EQ(client.Cloud("GetCurrentEvents").Value.Members().size(), 3u);
    EXPECT_EQ(
        client.Cloud("UpdatePvPMatchResult", {{"DefendingUserId", "bot"}, {"Result", "-1"}, {"Points", "1"}}).Error,
        Succeeded);
}

TEST_F(ShippedContent, EveryTextOfTheSheetsExists)
{
    const Testing::TestServices local;
    std::vector<std::string> keys;
    for (const FaqEntry& entry : local->Support.GetFaq()) {
        keys.insert(keys.end(), {entry.QuestionKey, entry.AnswerKey});
    }
    for (const WallOffer& offer : local->OfferWall.GetOffers()) {
        keys.insert(keys.end(), {offer.TitleKey, offer.DescriptionKey});
    }
    // With no keys the loop below would check nothing and the test would pass.
    EXPECT_FALSE(keys.empty());
    for (const std::string& key : keys) {
        EXPECT_TRUE(Tables.Table("localization").Contains(key)) << key;
    }
}

} // namespace
} // namespace Qel::Services
