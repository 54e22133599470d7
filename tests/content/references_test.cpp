// Every id that the tables or the code name is defined.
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

enum class Need { Optional, Required };

/// A field that holds ids of another table's rows, with commas between them.
struct Link {
    std::string_view Table;
    std::vector<std::string_view> Paths;
    std::string_view Target;
    Need Presence = Need::Optional;
};

const std::vector<Link>& Links()
{
    static const std::vector<Link> links = {
        {"heroMain", {"AttackAbility", "SpecialAbility", "UltimateAbility"}, "abilities", Need::Required},
        {"heroMain", {"Perk"}, "perks", Need::Required},
        {"heroMain", {"Reaction"}, "combat_reactions"},
        {"tavern", {""}, "heroMain", Need::Required},
        {"enemies", {"AttackAbility"}, "abilities", Need::Required},
        {"enemies", {"SpecialAbility", "UltimateAbility"}, "abilities"},
        {"enemies", {"Perk"}, "perks"},
        {"enemies", {"Reaction"}, "combat_reactions"},
        {"abilities", {"Components/*/SpawnIds"}, "enemies"},
        {"perks", {"Components/*/AbilityToTrigger"}, "abilities"},
        {"perks", {"Components/*/Status", "Components/*/TriggerStatus", "Components/*/OnStatus"}, "statusEffects"},
        {"statusEffects", {"OppositeId"}, "statusEffects"},
        {"items", {"Perk"}, "perks"},
        {"items", {"Status"}, "statusEffects"},
        {"buildings", {"UpgradeId"}, "buildings"},
        {"defaultBuildings", {""}, "buildings", Need::Required},
        {"chapters", {"StartingMission"}, "missions", Need::Required},
        {"chapters", {"PrerequisiteMissions"}, "missions"},
        {"missions", {"Chapter"}, "chapters", Need::Required},
        {"missions", {"UnlockedMissions", "PrerequisiteMissions"}, "missions"},
        {"missions", {"Enemies", "HardModeEnemies"}, "mission_enemies"},
        {"missions", {"Rewards"}, "mission_rewards", Need::Required},
        {"missions", {"FirstTimeRewards", "HardModeRewards", "HardModeFirstTimeRewards"}, "mission_rewards"},
        {"missions", {"EndConditionsString"}, "mission_conditions"},
        {"missions", {"PredefinedHeroes"}, "heroMain"},
        {"missions",
         {"DialogueBeforeEnemiesSpawn", "DialogueAfterEnemiesSpawn", "DialogueMissionAfterWave", "DialogueMissionBoss",
          "DialogueMissionEnd"},
         "dialogues"},
        {"mission_enemies", {"Enemies"}, "enemies", Need::Required},
        {"mission_conditions", {"Components/*/TargetHero"}, "heroMain", Need::Required},
        {"iap", {"RewardId"}, "iap_rewards"},
        {"iap_rewards", {"Heroes"}, "heroMain"},
        {"iap_rewards", {"Items"}, "items"},
        {"iap_rewards", {"Lootboxes"}, "lootboxes"},
        {"lootboxes", {"CommonItems", "RareItems", "EpicItems", "LegendaryItems"}, "items"},
        {"goals", {"RewardIds"}, "goal_rewards"},
        {"player_level", {"RewardIds"}, "player_level_rewards"},
        {"player_profile_unlockables", {"RequiredGoalId"}, "goals"},
    };
    return links;
}

void FollowAll(World& world, const Entry& field, std::string_view target, Need presence)
{
    field.Require(presence == Need::Optional || !field.Ids().empty(), "must name a row of {}", target);
    for (const std::string& id : field.Ids()) {
        // A level or a rarity may follow the id: "cairn:4".
        world.Follow(field, target, Split(id, ':').front());
    }
}

void CheckLinks(World& world)
{
    for (const Link& link : Links()) {
        for (const std::string_view path : link.Paths) {
            for (const Entry& field : world.Select(link.Table, path)) {
                FollowAll(world, field, link.Target, link.Presence);
            }
        }
    }
    for (const Entry& field : world.Rows("configuration")) {
        const std::string& name = field.GetName();
        if (name.ends_with("Id")) {
            const bool isGift = name.starts_with("FriendGift");
            FollowAll(world, field,
                      name.starts_with("PvP") ? "pvp_rewards"
                      : isGift                ? "gift_rewards"
                                              : "heroMain",
                      Need::Required);
        }
    }
    for (const Entry& event : world.File("events/timed_event.json").Children()) {
        FollowAll(world, event["ChapterId"], "chapters", Need::Required);
        FollowAll(world, event["DisplayedRewardIds"], "mission_rewards", Need::Required);
        FollowAll(world, event["StartDialogueId"], "dialogues", Need::Optional);
        FollowAll(world, event["ChapterOpenDialogueId"], "dialogues", Need::Optional);
    }
}

TEST(ContentReferences, IdsAreDefined)
{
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
    follow("abilities", "Components/*/Status", {"random_buff"}, "statusEffects");
    for (const std::string_view table : {"abilities", "perks"}) {
        for (const std::string_view field : {"StatusCondition", "SelfStatusCondition", "ForEachStatus",
                                             "ForEachAllyWithStatus", "ForEachEnemyWithStatus"}) {
            follow(table, fmt::format("Components/*/{}", field), {"any_buff", "any_debuff"}, "statusEffects");
        }
    }
    // An empty place in the list is a wave without a taunt.
    follow("missions", "Taunts", {""}, "mission_taunts");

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
    for (const std::string_view table : {"mission_rewards", "goal_rewards", "player_level_rewards", "pvp_rewards",
                                         "gift_rewards", "daily_rewards", "first_week_daily_rewards"}) {
        for (const Entry& row : world.Rows(table)) {
            row["Count"].Require(row["Count"].Int() >= 1, "must be at least 1, or the row is dropped");
            const Entry id = row["RewardId"];
            switch (row["Type"].As<RewardType>()) {
            case RewardType::Item:
                world.Follow(id, "items", id.Text());
                break;
            case RewardType::Hero:
                row["Level"].Require(row["Level"].Int() >= 1, "a hero's level counts from 1 here");
                [[fallthrough]];
            case RewardType::EventHero:
                world.Follow(id, "heroMain", id.Text());
                break;
            case RewardType::Lootbox:
                world.Follow(id, "lootboxes", id.Text());
                break;
            case RewardType::Resources:
                id.Require(id.IsPresent() && id.As<CurrencyType>() != CurrencyType::None, "must name a currency");
                break;
            case RewardType::Experience:
                id.Require(id.IsPresent(), "every row needs an id");
                break;
            }
        }
    }
}

TEST(ContentReferences, RewardsGiveSomething)
{
    Verify(CheckRewards, {{"tables/gift_rewards.json", "0/RewardId", "Gems", "0/RewardId: \"Gems\" is not one of"},
                          {"tables/gift_rewards.json", "0/Type", "Item", "is not in items"},
                          {"tables/gift_rewards.json", "0/Count", nullptr, "0/Count: must be at least 1"}});
}

void CheckIdsThatTheCodeNames(World& world)
{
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
            world.Follow(world.Record(table), table, id);
        }
    }
    if (const auto tower = world.Find("buildings", "watchtower_4")) {
        tower->Report("saves read this id as watchtower_3");
    }
    if (const auto recruit = world.Find("heroMain", "breacher")) {
        const bool isForHire =
            std::ranges::any_of(world.Rows("tavern"), [](const Entry& id) { return id.Text() == "breacher"; });
        recruit->Require(isForHire && (*recruit)["Rarity"].As<RarityType>() == RarityType::Common,
                         "the tutorial's recruit must be Common and in the tavern");
    }
    if (const auto bundle = world.Find("iap", "heroesBundle")) {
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
