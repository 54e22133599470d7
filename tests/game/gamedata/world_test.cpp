/*
 * Loads the game's real tables and checks that they link together, render in both languages and
 * reject damaged input with an error that names the place. The link tests turn the whole web of
 * references into one text with DescribeLinks, so that two loads can be compared as strings. That
 * text is taken before a reload or a run of failed parses and compared afterwards. The tables are
 * reached through the shared Tables() holder, and records from a former load may outlive it only
 * where somebody holds them.
 */
#include "engine/assets/content.h"
#include "foundation/compression.h"
#include "foundation/format.h"
#include "foundation/json_convert.h"
#include "foundation/random.h"
#include "game/core/localization/localization_manager.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/goal_data.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/localization_data.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/mission_taunts_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/player_level_data.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "support/game_tables.h"

#include <gmock/gmock.h>

namespace Qel::GameData {
namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using testing::ThrowsMessage;

/// The ids under which a table holds these very records, so that a link to an earlier parse shows as "stale".
template <class Record>
std::string IdsIn(const DataMap<Record>& table, const DataList<Record>& records)
{
    std::string ids = "[";
    for (const auto& record : records) {
        // The search compares the pointers in the map, not the records' contents. An equal record
        // from an earlier parse is therefore not found and shows as "stale", while a null link
        // shows as "none".
        const auto entry = std::ranges::find(table, record, &DataMap<Record>::value_type::second);
        ids += !record ? "none " : entry == table.end() ? "stale " : entry->first + " ";
    }
    return ids + "]";
}

std::string DescribeLinks()
{
    const GameDataHolder& tables = Tables();
    const auto& missions = tables.MissionData.Data;
    std::string text;
    for (const auto& [id, mission] : missions) {
        text += "\n" + mission->Id + IdsIn(tables.ChapterData.Data, {mission->GetChapter()});
        text += IdsIn(missions, mission->GetUnlockedMissions()) + IdsIn(missions, mission->GetPrerequisiteMissions());
        text += IdsIn(tables.MissionEnemiesData.Data, mission->Enemies);
        text += IdsIn(tables.MissionTauntData.Data, mission->MissionTaunts);
        text += IdsIn(tables.MissionEndConditionsData.Data, mission->MissionEndConditions);
        // A reward that stands in no table would read as "stale", so for a hard mission only the
        // number of rewards is written.
        text += mission->IsHardMode ? std::to_string(mission->Rewards.size())
                                    : IdsIn(tables.MissionRewardsData.Data, mission->Rewards);
    }
    for (const auto& [id, chapter] : tables.ChapterData.Data) {
        text +=
            "\n" + chapter->Id + IdsIn(missions, chapter->Missions) + IdsIn(missions, chapter->PrerequisiteMissions);
    }
    for (const auto& [id, goal] : tables.GoalData.Data) {
        text += "\n" + goal->Id + IdsIn(tables.GoalRewardsData.Data, goal->Rewards);
    }
    for (const auto& [id, reward] : tables.IAPRewardData.Data) {
        for (const auto& hero : reward->Heroes) {
            text += fmt::format("\n{} {} {}", id, hero->GetId(), hero->GetRarity());
        }
    }
    for (const auto& level : tables.PlayerLevelData.Data) {
        // -1 marks a level without a reward, which keeps it apart from a reward with an empty
        // list, 0.
        text += fmt::format("\nlevel {}", level->Reward ? std::ssize(level->Reward->Rewards) : -1);
    }
    for (const auto& bot : tables.PvPBotsData.Data) {
        // The team is checked here and leaves no trace in the text, so each call of DescribeLinks
        // repeats the check.
        EXPECT_TRUE(bot->Team);
    }
    return text;
}

TEST(GameTables, LinkAlikeInAnyOrderAndOnEveryReload)
{
    const TableTexts texts = ReadGameTables();
    LoadGameTables(texts);
    const std::string expected = DescribeLinks();
    // A hard mission has to link to the normal chapter but unlock the next hard mission, not the
    // normal one.
    EXPECT_THAT(expected, HasSubstr("h_01_01[Chapter1 ][h_01_02 "));
    // With no "stale" in the expected text, equality in the loop below rules it out for the
    // reloads too.
    EXPECT_THAT(expected, Not(HasSubstr("stale")));

    // An order and its reverse put every pair of tables both ways round.
    std::vector<std::string> keys = texts.Keys();
    // The fixed seed gives the same order on each run, so a failure can be repeated.
    Random(7).Shuffle(keys);
    for (int round = 0; round < 2; ++round) {
        // The weak pointer shows whether the old records are really freed. Owning links in a
        // circle, say between a mission and its chapter, would keep them alive after the reload.
        const std::weak_ptr<MissionData> oldMission = Tables().MissionData.Data.at("01_01");
        // Held across the reload on purpose: a hero still in use must keep its levels when the
        // table has moved on to new records.
        const auto heldHero = Tables().HeroData.Data.at("roadronin");
        TableTexts reordered;
        for (const std::string& key : keys) {
            reordered.Add(key, texts[key]);
        }
        LoadGameTables(reordered);
        EXPECT_EQ(DescribeLinks(), expected);
        EXPECT_TRUE(oldMission.expired());
        EXPECT_FALSE(heldHero->Levels.empty());
        std::ranges::reverse(keys);
    }
}

TEST(GameTables, EveryDescriptionRendersInEveryLanguage)
{
    LoadGameTables();
    auto& localization = Localization::LocalizationManager::Instance();
    // Signs of a text left unfinished: a placeholder's name, a brace or question mark, an empty
    // bold tag, or a dot between two lower-case letters.
    const auto unfinished = testing::ContainsRegex("abilityProp|[{}?]|<b></b>|[a-z]\\.[a-z]");
    // Ties the language list in the loop to the table. A language added to the data fails here
    // until the loop covers it.
    ASSERT_THAT(Tables().LocalizationData.Data.Keys(), testing::ElementsAre("en", "es"));
    for (const char* language : {"en", "es"}) {
        localization.ChangeLanguage(language);
        for (const auto& [id, ability] : Tables().AbilityData.Data) {
            EXPECT_THAT(ability->GetDescription(2), Not(unfinished)) << id;
        }
        for (const auto& [id, perk] : Tables().PerkData.Data) {
            // Begin and end come from two separate calls, which is valid only as long as the
            // method returns a reference to one and the same container.
            const std::vector<FormatArg> values(perk->GetDescriptionsValues().begin(),
                                                perk->GetDescriptionsValues().end());
            EXPECT_THAT(FormatList(localization.GetText(perk->Description), values), Not(unfinished)) << id;
        }
    }
}

TEST(GameTables, DamagedDataIsAnErrorThatNamesTheTable)
{
    const TableTexts texts = ReadGameTables();
    LoadGameTables(texts);
    const std::string links = DescribeLinks();
    // One byte over the limit, and all spaces, so it packs small and fails only on inflating.
    const std::string bomb = PackText(std::string(Zlib::DefaultSizeLimit + 1, ' '));
    for (const auto& [key, text] : texts) {
        // At most half of the text, so the JSON breaks off before its closing bracket. Packed
        // whole, it inflates well and fails in the JSON parser.
        const std::string start = text.substr(0, std::min<std::size_t>(text.size() / 2, 500));
        const std::string packed = PackText(start);
        // Each entry fails at a different point: nothing at all, text that is not packed, a packed
        // text cut at about half on a multiple of four characters (100 would keep 48), broken
        // JSON, two values that are no container, the wrong kind of container, and nesting 5000
        // deep.
        const std::string damaged[] = {
            "",
            "*",
            packed.substr(0, packed.size() / 8 * 4),
            packed,
            PackText("null"),
            PackText("7"),
            PackText(Json::Parse(text).IsArray() ? "{}" : "[]"),
            PackText(std::string(5000, '[') + std::string(5000, ']')),
        };
        TableParser& parser = *Tables().GetDataParsers().at(key);
        for (const std::string& data : damaged) {
            EXPECT_THAT([&] { parser.Parse(data); }, ThrowsMessage<ParseError>(StartsWith(key + ": "))) << data;
        }
    }
    EXPECT_THAT([&] { Tables().HeroData.Parse(bomb); },
                ThrowsMessage<ParseError>(StartsWith("heroMain: the data inflates")));
    // After all those failures the links are the same, so a parse that throws must leave the
    // table's former records in place.
    EXPECT_EQ(DescribeLinks(), links);
}

TEST(GameTables, AFaultyEntryIsNamed)
{
    // Table key, JSON and the start of the expected message. The path goes as deep as the fault,
    // down to heroMain/a/Levels/0/Health, with rows of a list given by index. An empty Chapter is
    // accepted where a missing one is not. Mission a brings a hard form named h_a with it, so a
    // row of that id collides, and the message names the table alone. Type 11 and "Stun" are the
    // same type, so the second row is a duplicate.
    const std::array<const char*, 3> cases[] = {
        {"heroMain", R"({"a":{"Levels":[{"Health":"lots"}]}})", "heroMain/a/Levels/0/Health: expected an integer"},
        {"local_notif", R"({"a":null})", "local_notif/a: expected an object"},
        {"buildings", R"({"a":{"UpgradeId":"b"},"b":{"UpgradeId":"a"}})", "buildings/a: its upgrades run in a circle"},
        {"buildings", R"({"a":{"UpgradeId":"b"}})", "buildings/a: Key not found: b"},
        {"buildings", R"({"a":{},"a":{}})", "buildings/a: Key already exists"},
        {"missions", R"({"a":{}})", "missions/a: the mission has no Chapter"},
        {"missions", R"({"a":{"Chapter":"","WaveCount":2000000000}})", "missions/a: a mission cannot have"},
        {"missions", R"({"a":{"Chapter":""},"h_a":{"Chapter":""}})", "missions: Key already exists: h_a"},
        {"mission_enemies", R"({"a":{"Enemies":"cap:high"}})", "mission_enemies/a: "},
        {"mission_rewards", R"([{"RewardId":"Food","Count":1}])", "mission_rewards/0: the row names no set"},
        {"gift_rewards", R"([{"Id":"a","Count":1}])", "gift_rewards/0: the row has no RewardId"},
        {"statusEffects", R"({"a":{"Type":"Stun"},"b":{"Type":11}})", "statusEffects/b: Key already exists: Stun"},
        {"combat_reactions", R"({"a":{"LowHp":[1]}})", "combat_reactions/a/LowHp: expected a text"},
        {"ad_settings", R"({"Bakery":{}})", "ad_settings/Bakery: "},
        {"_game_version", R"({"AndroidVersion":"1"})", "_game_version: a version is missing"},
        {"pvp_bots", R"([{"TeamJson":{}}])", "pvp_bots/0/TeamJson: expected a text"},
    };
    for (const auto& [key, json, message] : cases) {
        TableParser& parser = *Tables().GetDataParsers().at(key);
        // ParseText takes the JSON as it is, whereas Parse expects it packed.
        EXPECT_THAT([&] { parser.ParseText(json); }, ThrowsMessage<ParseError>(StartsWith(message)));
    }
}

TEST(GameTables, WaitersRunOnceInOrderAndAreForgottenWithTheReply)
{
    Owner owner;
    std::string calls;
    const auto wait = [&](char name) {
        // The name is captured by value because the callback may run after wait has returned;
        // calls outlives the waiters and is captured by reference.
        Tables().HeroData.GetDataWhenAvailable({owner, [&calls, name] { calls += name; }});
    };
    wait('x');
    // Starting a reply forgets those already waiting, so x is never called.
    Tables().BeginReply();
    wait('a');
    wait('b');
    // The three bytes before the braces are a UTF-8 byte order mark, which the parser has to skip.
    Tables().HeroData.Parse(PackText("\xEF\xBB\xBF{}"));
    wait('c');
    // A second parse must not call a and b again.
    Tables().HeroData.ParseText("{}");
    EXPECT_EQ(calls, "abc");
}

} // namespace
} // namespace Qel::GameData
