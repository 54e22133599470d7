#include "support/rules_test.h"

#include "foundation/random.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/game_data_holder.h"

namespace Qel::Testing {

RulesTest::RulesTest()
{
    Random::Shared().Seed(1);
    // Most analytics events count the missions completed, so there must be a campaign, if an empty one.
    Table("chapters", "{}");
    Table("missions", "{}");
    // The test's own chapters and missions are to link to each other, not to these.
    GameData::Tables().BeginReply();
}

void RulesTest::Table(std::string_view key, std::string_view json)
{
    GameData::Tables().GetDataParsers().at(key)->ParseText(json);
}

void RulesTest::Configure(std::string_view json)
{
    const Json changes = Json::Parse(json);
    for (const auto& [name, value] : changes.Members()) {
        Tuning.Set(name, value);
    }
    Table("configuration", Tuning.Write());
}

} // namespace Qel::Testing
