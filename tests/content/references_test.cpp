// Every id that the tables or the code name is defined.
#include "app/content_check/wholeness.h"
#include "content/check.h"
#include "foundation/string_utility.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/reward_type.h"

#include <algorithm>

namespace Qel::ContentCheck {
namespace {

using namespace GameData;
using Currency::CurrencyType;

TEST(ContentReferences, IdsAreDefined)
{
    // The wave's list keeps the valid cairn beside the misspelt carin, so the check has to look up
    // each id of a list and not just the first. The hexer case adds a second cairn to find an id
    // that two files define.
    Verify(
        CheckLinks,
        {{"tables/heroMain/wren.json", "roadronin/Perk", "keen_ear",
          "tables/heroMain/wren.json: roadronin/Perk: \"keen_ear\" is not in perks"},
         {"tables/missions/chapter_1.json", "01_01/Chapter", "", "01_01/Chapter: must name a row of chapters"},
         {"tables/mission_enemies/chapter_1.json", "01_01_wave_1/Enemies", "cairn:1, carin:1", "\"carin\" is not"},
         {"tables/enemies/hexer.json", "cairn", Json::Object(), "tables/enemies/hexer.json: cairn: is defined twice"},
         {"tables/configuration.json", "FriendGiftFreeId", "hug", "\"hug\" is not in gift_rewards"}});
}

/// Fields that hold either an id or one of a few words with a meaning of their own.
void CheckIdsAndKeywords(World& world)
{
    // Looks up each id of the field in `target`, except those that match a keyword exactly. A near
    // miss such as "any_bluff" is therefore treated as an id and reported.
    const auto follow = [&](std::string_view table, std::string_view path, const std::set<std::string>& keywords,
                            std::string_view target) {
        for (const Entry& field : world.Select(table, path)) {
            for (const std::string& id : field.Ids()) {
                if (!keywords.contains(id)) {
                    world.Follow(field, target, id);
                }
            }
        }
    };
    // Keywords belong to their field: "random_buff" is accepted here but not in the conditions
    // below, and "any_buff" the other way round.
    follow("abilities", "Components/*/Status", {"random_buff"}, "statusEffects");
    for (const std::string_view table : {"abilities", "perks"}) {
        for (const std::string_view field : {"StatusCondition", "SelfStatusCondition", "ForEachStatus",
                                             "ForEachAllyWithStatus", "ForEachEnemyWithStatus"}) {
            follow(table, fmt::format("Components/*/{}", field), {"any_buff", "any_debuff"}, "statusEffects");
        }
    }
    // An empty place in the list is a wave without a taunt.
    follow("missions", "Taunts", {""}, "mission_taunts");

    // Uses Find, which lets the caller try both tables and report once. Following the id into
    // either table alone would reject the fighters of the other.
    const auto isFighter = [&](const std::string& id) {
        return world.Find("heroMain", id) || world.Find("enemies", id);
    };
    for (const std::string_view role : {"TalkerId", "ResponderId"}) {
        for (const Entry& talker : world.Select("mission_taunts", role)) {
            const std::string id = talker.Text();
            talker.Require(isFighter(id) || id == "randomHero" || id == "randomEnemy", "\"{}\" is no fighter", id);
        }
    }
    for (const Entry& talker : world.Select("dialogues", "*/Talker")) {
        const std::string id = talker.Text();
        // A talker that is neither a fighter nor one of these words is taken for a text key, so a
        // misspelt hero is reported as missing from localization.
        if (!isFighter(id) && id != "narrator" && id != "tutorial" && !id.starts_with("ch")) {
            RequireText(world, talker);
        }
    }
}

TEST(ContentReferences, StatusesAndSpeakersAreDefined)
{
    Verify(CheckIdsAndKeywords,
           {{"tables/abilities/heroes.json", "quick_shot/Components/0/StatusCondition", "any_bluff", "\"any_bluff\""},
            {"tables/dialogues/chapter_1.json", "01_01_arrival/0/Talker", "wren", "\"wren\" is not in localization"}});
}

void CheckRewards(World& world)
{
    // These tables share the columns Type, RewardId and Count, so one loop serves them all.
    for (const std::string_view table : {"mission_rewards", "goal_rewards", "player_level_rewards", "pvp_rewards",
                                         "gift_rewards", "daily_rewards", "first_week_daily_rewards"}) {
        for (const Entry& row : world.Rows(table)) {
            row["Count"].Require(row["Count"].Int() >= 1, "must be at least 1, or the row is dropped");
            const Entry id = row["RewardId"];
            // The type decides which table the id belongs to. There is no default, so a new reward
            // type needs a case of its own here, or its id goes unchecked.
            switch (row["Type"].As<RewardType>()) {
            case RewardType::Item:
                world.Follow(id, "items", id.Text());
                break;
            case RewardType::Hero:
                row["Level"].Require(row["Level"].Int() >= 1, "a hero's level counts from 1 here");
                // Both kinds of hero take their id from heroMain, but only the plain one must also
                // have a level.
                [[fallthrough]];
            case RewardType::EventHero:
                world.Follow(id, "heroMain", id.Text());
                break;
            case RewardType::Lootbox:
                world.Follow(id, "lootboxes", id.Text());
                break;
            case RewardType::Resources:
                // Presence is tested first, so a missing id is reported here and never read as a
                // currency.
                id.Require(id.IsPresent() && id.As<CurrencyType>() != CurrencyType::None, "must name a currency");
                break;
            case RewardType::Experience:
                // The id only has to be there; what it says is not looked up.
                id.Require(id.IsPresent(), "every row needs an id");
                break;
            }
        }
    }
}

TEST(ContentReferences, RewardsGiveSomething)
{
    // Changing only the type to Item leaves the row's old id in place, which then has to be found
    // in items.
    Verify(CheckRewards, {{"tables/gift_rewards.json", "0/RewardId", "Gems", "0/RewardId: \"Gems\" is not one of"},
                          {"tables/gift_rewards.json", "0/Type", "Item", "is not in items"},
                          {"tables/gift_rewards.json", "0/Count", nullptr, "0/Count: must be at least 1"}});
}

void CheckIdsThatTheCodeNames(World& world)
{
    // This list is kept by hand: an id that the code starts or ceases to name has to be added or
    // removed here.
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> named = {
        {"missions", {"01_01", "01_02"}},
        {"chapters", {"Chapter1", "Dungeon", "Arena"}},
        {"heroMain", {"roadronin", "breacher"}},
        {"buildings", {"council_lvl_1", "watchtower", "watchtower_1", "watchtower_3", "tavern_0"}},
        {"statusEffects", {"status.taunt"}},
        {"iap", {"heroesBundle"}},
        {"localization", {"tutorial.name"}},
    };
    for (const auto& [table, ids] : named) {
        for (const std::string_view id : ids) {
            // Follows from the table's own record, since no row refers to these ids, so the
            // message names the table.
            world.Follow(world.Record(table), table, id);
        }
    }
    // The reverse of the list above: this id must stay unused, or a new building under it would be
    // mistaken for watchtower_3 in a save.
    if (const auto tower = world.Find("buildings", "watchtower_4")) {
        tower->Report("saves read this id as watchtower_3");
    }
    // Skipped when the hero is missing, which the loop above has already reported.
    if (const auto recruit = world.Find("heroMain", "breacher")) {
        // Each row of the tavern is itself the id of a hero, so the row's own text is compared.
        const bool isForHire =
            std::ranges::any_of(world.Rows("tavern"), [](const Entry& id) { return id.Text() == "breacher"; });
        recruit->Require(isForHire && (*recruit)["Rarity"].As<RarityType>() == RarityType::Common,
                         "the tutorial's recruit must be Common and in the tavern");
    }
    if (const auto bundle = world.Find("iap", "heroesBundle")) {
        // A count of 0 fails here even though the offer exists.
        bundle->Require((*bundle)["MaxPurchaseCount"].Int() > 0, "its purchases must be counted, to open the events");
    }
}

TEST(ContentReferences, IdsThatTheCodeNamesExist)
{
    Verify(CheckIdsThatTheCodeNames,
           {{"tables/chapters.json", "", Json::Object(), "tables/chapters.json: \"Arena\" is not in chapters"},
            {"tables/buildings/watchtower.json", "watchtower_4", Json::Object(), "saves read this id"},
            {"tables/heroMain/torvo.json", "breacher/Rarity", "Rare", "must be Common"},
            {"tables/iap.json", "heroesBundle/MaxPurchaseCount", 0, "must be counted"}});
}

} // namespace
} // namespace Qel::ContentCheck
