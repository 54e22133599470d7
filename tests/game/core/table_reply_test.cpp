// A reply of the wrong shape is a failure to report, never an exception inside the reply handler; a reply of the tables
// reads only what it brings anew.
#include "foundation/compression.h"
#include "foundation/json.h"
#include "game/core/loading/table_reply.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "support/engine_test.h"
#include "support/expected_errors.h"
#include "support/game_tables.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>

namespace Qel {
namespace {

using TableReplies = Testing::EngineTest;

TEST_F(TableReplies, AReplyOfTheWrongShapeFailsWithoutThrowing)
{
    const auto& parsers = GameData::Tables().GetEventParsers();
    const struct {
        const char* Reply;
        const char* Error;
    } cases[] = {
        {"null", "holds no tables"},
        {R"(["dungeon_run"])", "holds no tables"},
        {R"({"dungeon_run": 5, "pvp": {}})", "cannot be read"},
        {R"({"dungeon_run": "{broken"})", "\"dungeon_run\" cannot be read"},
    };
    for (const auto& [reply, error] : cases) {
        SCOPED_TRACE(reply);
        const Testing::ExpectedErrors expected(error);
        bool isWhole = true;
        EXPECT_NO_THROW(isWhole = Loading::ParseTables(Json::Parse(reply), parsers));
        EXPECT_FALSE(isWhole);
    }
    EXPECT_TRUE(Loading::ParseTables(Json::Parse(R"({"no_such_table": 5})"), parsers));
}

// The tables that the start has read are kept by a reply that brings them again, records and all. One that is new is
// read, and with a table that others link to, every table is, since their records hold its records. After a reply
// that failed, the next reads every table, since what it read may not fit what was kept.
TEST_F(TableReplies, AReplyReadsOnlyTheTablesThatItBringsAnew)
{
    GameData::GameDataHolder& tables = GameData::Tables();
    const Testing::TableTexts shipped = Testing::ReadGameTables();
    Testing::TableTexts served = shipped;
    Testing::LoadGameTables(served);
    const auto readCounts = [&] {
        std::map<std::string, int> counts;
        for (const auto& [key, parser] : tables.GetDataParsers()) {
            counts[key] = parser->GetReadCount();
        }
        return counts;
    };
    const std::vector<std::string> every = tables.GetDataParsers().Keys();
    const struct {
        std::string_view Change;
        std::string_view To;
        bool IsWhole;
        std::vector<std::string> Read;
    } cases[] = {
        {"", "", true, {}},
        {"items", "\n", true, {"items"}},
        {"heroMain", "\n", true, every},
        {"perks", "7", false, {"perks"}},
        {"perks", "", true, every},
        {"", "", true, {}},
    };
    for (const auto& [change, to, isWhole, read] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", change, to));
        if (!change.empty()) {
            const std::string key(change);
            served.at(key) = to == "7" ? std::string(to) : shipped.at(key) + std::string(to);
        }
        Json reply = Json::Object();
        for (const auto& [key, text] : served) {
            reply.Set(key, PackText(text));
        }
        const std::map<std::string, int> before = readCounts();
        const auto hero = tables.HeroData.Data.at("roadronin");
        const auto item = tables.ItemData.Data.at("reed_bow");
        std::optional<Testing::ExpectedErrors> errors;
        if (!isWhole) {
            errors.emplace("\"perks\" cannot be read");
        }
        EXPECT_EQ(Loading::ReadTableReply(reply, tables), isWhole);
        errors.reset();
        std::vector<std::string> wasRead;
        for (const auto& [key, count] : readCounts()) {
            if (count != before.at(key)) {
                EXPECT_EQ(count, before.at(key) + 1) << key;
                wasRead.push_back(key);
            }
        }
        EXPECT_THAT(wasRead, testing::UnorderedElementsAreArray(read));
        const auto isRead = [&read](std::string_view key) { return std::ranges::find(read, key) != read.end(); };
        EXPECT_EQ(tables.HeroData.Data.at("roadronin") == hero, !isRead("heroMain"));
        EXPECT_EQ(tables.ItemData.Data.at("reed_bow") == item, !isRead("items"));
    }
}

} // namespace
} // namespace Qel
