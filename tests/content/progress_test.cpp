// The tuning values, player levels, calendars, goals, bots and chests leave the player no dead end.
#include "content/check.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/gamedata/enums/reward_type.h"

#include <algorithm>

namespace Qel::ContentCheck {
namespace {

using namespace GameData;

// Fields are read as numbers that may have a fraction, so 0.5 is a valid divisor while 0 and -1
// are not. A field taken out of the table fails too, which the test's first case relies on.
void CheckConfiguration(World& world)
{
    const Entry configuration = world.Record("configuration");
    for (const std::string_view name :
         {"HeroUpgradeDurationLevelDiv", "HeroUpgradeFoodCostDiv", "HeroUpgradeSpecialCostDiv",
          "ItemUpgradeDurationLevelDiv", "ItemUpgradeMatCostDiv", "ItemUpgradeDustCostDiv", "StatDivisor",
          "ResourceProductionTime", "HeroShopRefreshTime", "ItemShopRefreshTime", "ArenaRefreshTime",
          "LocalNotificationDefaultDelay", "PvPCombatDuration", "PvPBattleCount", "MaxHeroLevel"}) {
        configuration[name].Require(configuration[name].Number() > 0, "must be above 0");
    }
    // Star 1 is compared with 0 itself, so this start value is never used in a comparison.
    double previous = 0;
    for (int stars = 1; stars <= 3; ++stars) {
        const Entry threshold = configuration[fmt::format("AutoWinStar{}Threshold", stars)];
        const double value = threshold.Number();
        // The conditional binds more loosely than &&, so star 1 must be exactly 0, and stars 2 and
        // 3 must be above the star before and no higher than 1. Thresholds of 0, 0.5 and 1 pass;
        // 0, 1 and 1 fail at star 3, because 1 is not above 1.
        threshold.Require(stars == 1 ? value == 0 : value > previous && value <= 1, "must ascend from 0 to at most 1");
        // Kept even when the value has just failed, so each star is judged against what the table
        // really says about the one before.
        previous = value;
    }
}

TEST(ContentProgress, TheConfigurationIsUsable)
{
    const std::string file = "tables/configuration.json";
    // Setting star 2 to 1 breaks no rule for star 2 itself. It leaves star 3 no room to rise, so
    // the message is expected at star 3.
    Verify(CheckConfiguration, {{file, "ItemUpgradeDustCostDiv", nullptr, "ItemUpgradeDustCostDiv: must be above 0"},
                                {file, "ArenaRefreshTime", "soon", "must be a number"},
                                {file, "AutoWinStar2Threshold", 1, "AutoWinStar3Threshold: must ascend"}});
}

void CheckPlayerLevels(World& world)
{
    world.Record("player_level").Require(world.Rows("player_level").size() >= 2, "needs two levels");
    // Empty only until the first row is read, which tells the row that must be exactly 0 from the
    // rows that must rise.
    std::optional<int> previous;
    for (const Entry& experience : world.Select("player_level", "Experience")) {
        // An equal amount fails like a lower one: with 0, 100 and 100 the third row is reported.
        // The rows are compared in the order in which the table lists them.
        experience.Require(previous ? experience.Int() > *previous : experience.Int() == 0, "must rise from 0");
        previous = experience.Int();
    }
    using Type = RewardType;
    for (const Entry& type : world.Select("player_level_rewards", "Type")) {
        type.Require(type.As<Type>() != Type::Experience, "a level must not reward experience");
    }
}

TEST(ContentProgress, PlayerLevelsRise)
{
    Verify(CheckPlayerLevels, {{"tables/player_level.json", "2/Experience", 1, "2/Experience: must rise"},
                               {"tables/player_level_rewards.json", "0/Type", "Experience", "must not reward"}});
}

// Wants each number from 1 to the largest one present: {1, 2, 4} reports 3. Only gaps below the
// largest number are found, so a month whose last days were cut off still passes.
void RequireNoGap(const Entry& table, const std::set<int>& numbers, std::string_view what)
{
    // The set is sorted, so its last element is the largest. An empty set counts as reaching to 1,
    // so that a table without rows is reported as lacking number 1 instead of passing with no
    // check.
    const int last = numbers.empty() ? 1 : *numbers.rbegin();
    for (int number = 1; number <= last; ++number) {
        table.Require(numbers.contains(number), "{} {} is missing", what, number);
    }
}

void CheckCalendars(World& world)
{
    std::set<int> months;
    // Days are grouped by month because they count from 1 again in each. A set swallows
    // duplicates, so a repeated day shows only through the day that it displaced.
    std::map<int, std::set<int>> days;
    for (const Entry& row : world.Rows("daily_rewards")) {
        months.insert(row["Month"].Int());
        days[row["Month"].Int()].insert(row["Day"].Int());
    }
    RequireNoGap(world.Record("daily_rewards"), months, "month");
    // Walks the months that have rows; a month without any is reported by the call above.
    for (const int month : months) {
        RequireNoGap(world.Record("daily_rewards"), days[month], fmt::format("month {}, day", month));
    }
    std::set<int> firstWeek;
    for (const Entry& day : world.Select("first_week_daily_rewards", "Day")) {
        firstWeek.insert(day.Int());
    }
    RequireNoGap(world.Record("first_week_daily_rewards"), firstWeek, "day");
}

TEST(ContentProgress, CalendarsHaveNoGaps)
{
    // Rows count from 0, so row 4 holds day 5. Giving it day 4 leaves two fourth days and no
    // fifth, and moving it to month 3 makes the months {1, 3}.
    Verify(CheckCalendars, {{"tables/daily_rewards.json", "4/Day", 4, "month 1, day 5 is missing"},
                            {"tables/daily_rewards.json", "4/Month", 3, "month 2 is missing"},
                            {"tables/first_week_daily_rewards.json", "0/Day", 2, "day 1 is missing"}});
}

/// Whether a goal waits for a building or for gear that a new player lacks.
bool NeedsProgress(GoalConditionType condition)
{
    using enum GoalConditionType;
    // Conditions not listed here count as open to a new player, so a new condition that needs
    // progress must be added, or CheckGoals counts its category among the open ones.
    return std::set{HeroFullyEquipped,        BuildingsUpgraded, BuildingUpgradeSpecific, ItemPurchased, ItemUpgraded,
                    DungeonMissionsCompleted, ArenaWins}
        .contains(condition);
}

/// The table that a condition's target is an id of; empty where the game picks the target or there is none.
std::string_view TargetTableOf(GoalConditionType condition)
{
    using enum GoalConditionType;
    // CheckGoals takes the empty result to mean that the goal must have no target. A new condition
    // with a target therefore needs its case here, or each goal that uses it is reported.
    switch (condition) {
    case ChapterCompleted:
    case GetAllStarsInChapter:
    case GetAllStarsInHardChapter:
        return "chapters";
    case BuildingBuilt:
        return "buildings";
    case EnemyKilled:
        return "enemies";
    case HeroesOwned:
        return "heroMain";
    default:
        return "";
    }
}

void CheckGoals(World& world)
{
    // Compared with the number of distinct categories and not of goals: five open daily goals in
    // one category count as one.
    constexpr std::size_t DailiesAmount = 4;
    int completeAll = 0;
    std::set<int> openCategories;
    for (const Entry& goal : world.Rows("goals")) {
        const auto condition = goal["ConditionType"].As<GoalConditionType>();
        const bool isOpenDaily =
            goal["Type"].As<GoalType>() == GoalType::Daily && goal["PlayerLevelRequired"].Int() == 0;
        // This branch comes first so that the CompleteAll goal never adds its own category to the
        // open ones.
        if (condition == GoalConditionType::CompleteAll) {
            ++completeAll;
            goal.Require(isOpenDaily, "must be a daily goal that needs no level");
        } else if (isOpenDaily && !NeedsProgress(condition)) {
            openCategories.insert(goal["Category"].Int());
        }
        const int least = goal["ConditionMinValue"].Int();
        // Equal amounts are allowed: 3 to 3 passes, while 0 to 3 and 4 to 3 fail.
        goal.Require(least >= 1 && least <= goal["ConditionMaxValue"].Int(), "its amounts must rise from at least 1");

        const Entry target = goal["ConditionTarget"];
        // The Require both reports a target on a condition that takes none and keeps Follow from
        // being called with an empty table name. A goal without a target passes, even where its
        // condition has a table.
        if (!target.Text().empty() && target.Require(!TargetTableOf(condition).empty(), "{} takes none", condition)) {
            world.Follow(target, TargetTableOf(condition), target.Text());
        }
    }
    const Entry table = world.Record("goals");
    // Exactly one: a second CompleteAll goal fails just as none does, which the first test case
    // shows.
    table.Require(completeAll == 1, "needs one CompleteAll goal");
    table.Require(openCategories.size() >= DailiesAmount, "a new player needs {} daily categories", DailiesAmount);
}

TEST(ContentProgress, ANewPlayerGetsAFullDayOfGoals)
{
    const std::string daily = "tables/goals/daily.json";
    Verify(CheckGoals, {{daily, "daily_wins/ConditionType", "CompleteAll", "needs one CompleteAll goal"},
                        {daily, "", Json::Object(), "a new player needs 4 daily categories"},
                        {"tables/goals/lifetime.json", "chapter_1/ConditionTarget", "Chapter0", "is not in chapters"}});
}

/// What tells one bot on offer from another.
struct BotLook {
    int Points = 0;
    std::string Name;
    // The raw text of the field, so looks are compared as written and not by the ids inside.
    std::string Avatar;
    // A set, so the same heroes in another order are still the same team.
    std::set<std::string> Heroes;
};

/// The arena's three cards, and the bot just fought, which none of them offers again.
constexpr std::size_t BotsOfferedAtOnce = 4;

/// Every window of scores that the matchmaking reaches from a player's score holds bots enough that differ in name,
/// look and team, but at the top of the table, where fewer are left above the player.
void CheckBotsNearEachScore(const Entry& table, const std::vector<BotLook>& bots, int range)
{
    // Without bots the highest score is 0, so the loop below runs once, with an empty window.
    const int highest = bots.empty() ? 0 : std::ranges::max(bots, {}, &BotLook::Points).Points;
    for (int score = 0; score <= highest; ++score) {
        // Points into `bots`, which stays unchanged for the whole call.
        std::vector<const BotLook*> near;
        for (const BotLook& bot : bots) {
            // The window runs upwards only, with both ends included: with a range of 100, a score
            // of 50 reaches bots from 50 to 150 points.
            if (bot.Points >= score && bot.Points - score <= range) {
                near.push_back(&bot);
            }
        }
        // The number of bots is required only where the whole window lies within the table.
        // Windows that reach past the highest bot skip this but still go through the comparison of
        // pairs below.
        if (score + range <= highest &&
            !table.Require(near.size() >= BotsOfferedAtOnce, "offers {} bots to a score of {}", near.size(), score)) {
            // Stops at the first fault, because the windows of neighbouring scores share most of
            // their bots and would repeat it many times over.
            return;
        }
        for (std::size_t one = 0; one < near.size(); ++one) {
            // Starts after `one`, so each pair is compared once and no bot with itself.
            for (std::size_t other = one + 1; other < near.size(); ++other) {
                // The pair holds copies of both bots, and binding it to a reference keeps it alive
                // for the rest of the loop body.
                const auto& [a, b] = std::pair{*near[one], *near[other]};
                if (!table.Require(a.Name != b.Name, "offers {} twice to a score of {}", a.Name, score) ||
                    !table.Require(a.Avatar != b.Avatar, "offers {} and {} with one look", a.Name, b.Name) ||
                    !table.Require(a.Heroes != b.Heroes, "offers {} and {} with one team", a.Name, b.Name)) {
                    return;
                }
            }
        }
    }
}

void CheckBots(World& world)
{
    // Sorted and free of duplicates, as the walk over neighbouring scores below needs.
    std::set<int> scores;
    std::vector<BotLook> looks;
    for (const Entry& bot : world.Rows("pvp_bots")) {
        scores.insert(bot["RankPoints"].Int());
        // The reference is good only until the next emplace_back, which may move the elements. The
        // bot is added before its texts are parsed, so one with broken JSON still counts in the
        // windows.
        BotLook& look = looks.emplace_back(BotLook{bot["RankPoints"].Int(), bot["Name"].Text(), bot["Avatar"].Text()});
        const Entry avatar = bot["Avatar"];
        // Avatar and team are parsed in separate try blocks, so a fault in one is reported on its
        // own field and neither the other nor the remaining bots are skipped.
        try {
            const Json record = Json::Parse(avatar.Text());
            world.Follow(avatar, "player_profile_unlockables", record["PortraitId"].AsString());
            world.Follow(avatar, "player_profile_unlockables", record["FrameId"].AsString());
        } catch (const JsonError& error) {
            avatar.Report(error.what());
        }
        const Entry text = bot["TeamJson"];
        try {
            const Json team = Json::Parse(text.Text());
            const std::vector<Json>& heroes = team["Heroes"].Items();
            // all_of is true for an empty list as well, so this reports both a list without
            // entries and one that holds nothing but nulls.
            text.Require(!std::ranges::all_of(heroes, &Json::IsNull), "has no heroes");
            for (const Json& hero : heroes) {
                if (!hero.IsNull()) {
                    world.Follow(text, "heroMain", hero["Id"].AsString());
                    look.Heroes.insert(hero["Id"].AsString());
                }
            }
            // Items is an object: the names of its members are not checked, only the id inside
            // each value.
            for (const JsonMember& item : team["Items"].Members()) {
                world.Follow(text, "items", item.Value["i"].AsString());
            }
        } catch (const JsonError& error) {
            text.Report(error.what());
        }
    }
    const Entry table = world.Record("pvp_bots");
    // The walk below can't notice this: with a range of 100, a lowest bot at 50 points is close
    // enough to the starting 0 to pass.
    table.Require(scores.contains(0), "needs a bot at 0 points");
    const int range = world.Record("configuration")["MaxPvPMatchmakingRankDifference"].Int();
    int previous = 0;
    for (const int score : scores) {
        // With a range of 100, scores of 0, 80 and 200 fail between 80 and 200, which are 120
        // apart.
        table.Require(score - previous <= range, "has no bot between {} and {}", previous, score);
        previous = score;
    }
    // Runs last because it compares the bots with each other and needs all of them collected.
    CheckBotsNearEachScore(table, looks, range);
}

TEST(ContentProgress, EveryScoreFindsABot)
{
    const std::string bots = "tables/pvp_bots.json";
    Verify(CheckBots, {{bots, "0/RankPoints", 9000, "and 9000"},
                       {bots, "0/TeamJson", R"({"Heroes":[{"Id":"wren"}]})", "\"wren\" is not in"},
                       {bots, "0/Avatar", R"({"PortraitId":"portrait_nobody","FrameId":"frame_wood"})",
                        "\"portrait_nobody\" is not in"},
                       {bots, "1/Name", "Ivo Weir", "offers Ivo Weir twice"},
                       {bots, "1/Avatar", R"({"PortraitId":"portrait_wren","FrameId":"frame_wood"})", "with one look"},
                       {bots, "1/TeamJson", R"({"Heroes":[{"Id":"kitt"},{"Id":"maelis"},{"Id":"garrick"}],"Items":{}})",
                        "with one team"}});
}

void CheckShop(World& world)
{
    for (const Entry& chest : world.Rows("lootboxes")) {
        for (const Entry& field : chest.Children()) {
            const std::string& name = field.GetName();
            // The partner is found by name: MinFood is held against MaxFood. Equal values pass,
            // and a maximum taken out of the table fails any minimum above 0, as in the test's
            // first case.
            if (name.starts_with("Min")) {
                field.Require(field.Int() <= chest["Max" + name.substr(3)].Int(), "is above its maximum");
            } else if (name.ends_with("ItemsAmount") && field.Int() > 0) {
                // Cuts the name before "Amount", so EpicItemsAmount looks for its ids in
                // EpicItems. An amount of 0 needs no list.
                field.Require(!chest[name.substr(0, name.find("Amount"))].Ids().empty(), "has no items to draw from");
            }
        }
    }
    // The empty name stands for an offer that is tied to no event.
    std::set<std::string> events = {""};
    for (const Entry& id : world.File("events/timed_event.json").Select("*/EventId")) {
        events.insert(id.Text());
    }
    for (const Entry& offer : world.Rows("iap")) {
        const auto type = offer["Type"].As<IAPType>();
        offer.Require(type == IAPType::Offerwall || offer["RewardId"].IsPresent(), "gives nothing");
        offer["TargetEventId"].Require(events.contains(offer["TargetEventId"].Text()), "names no event");
        // Free means neither a store id nor a price. Taking the price from gold_chest makes it
        // free, which is why the test then expects a complaint about its duration.
        const bool isFree = !offer["GooglePlayId"].IsPresent() && offer["PremiumPrice"].Int() == 0;
        const bool isTimed = type == IAPType::StarterPack || type == IAPType::TimedOffer;
        // Starter packs and timed offers need a duration even when they cost something; other
        // offers need one only when free. An offerwall has no need of a price, so it is left out
        // of the free ones.
        if (isTimed || (isFree && type != IAPType::Offerwall)) {
            offer["Duration"].Require(offer["Duration"].Number() > 0, "a timed or free offer needs one");
        }
    }
}

TEST(ContentProgress, ChestsAndOffersCanBeFilled)
{
    Verify(CheckShop, {{"tables/lootboxes.json", "wood/MaxFood", nullptr, "wood/MinFood: is above its maximum"},
                       {"tables/lootboxes.json", "wood/EpicItemsAmount", 1, "has no items to draw from"},
                       {"tables/iap.json", "gold_chest/PremiumPrice", nullptr, "a timed or free offer needs one"},
                       {"tables/iap.json", "harvest_pack/TargetEventId", "Harvest", "names no event"}});
}

} // namespace
} // namespace Qel::ContentCheck
