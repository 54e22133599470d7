// Moves, perks, statuses, fighters and items hold the numbers without which the rules do nothing or divide by zero.
#include "content/check.h"
#include "game/combat/target_selection_mode.h"
#include "game/gamedata/ability_component.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"
#include "game/gamedata/enums/status_type.h"
#include "game/gamedata/perk_component.h"

#include <algorithm>

namespace Qel::ContentCheck {
namespace {

using namespace GameData;
using Combat::TargetSelectionMode;

// The caller hands in the chance because its place differs: a move's component keeps it under
// Chance/Value, a perk's directly in Chance. The health limit has the same member name in both.
// Zero and a missing chance both fail, so content must write 1 even where the gate is unused.
void RequireGates(const Entry& component, const Entry& chance)
{
    chance.Require(chance.Number() > 0, "must be above 0 (1 when unused), or the component does nothing");
    const Entry health = component["TargetHealthBellow"];
    health.Require(health.Number() > 0, "must be above 0 (1 when unused), or the component does nothing");
}

// Goes over the table twice from different ends: first each move by itself, then the moves that
// heroes and enemies name as their basic attack, since a move's own row does not say that it is
// used so.
void CheckAbilities(World& world)
{
    for (const Entry& ability : world.Rows("abilities")) {
        ability.Require(!ability["Components"].Children().empty(), "has no components");
        const int longest = ability["CooldownMax"].Int();
        // A CooldownMax of 0 passes with any Cooldown. Otherwise the two may be equal but not
        // reversed: Cooldown 3 with CooldownMax 2 is reported.
        ability.Require(longest == 0 || longest >= ability["Cooldown"].Int(), "CooldownMax is below Cooldown");
        for (const Entry& component : ability["Components"].Children()) {
            RequireGates(component, component["Chance"]["Value"]);
            component["Count"].Require(component["Count"].Int() >= 1, "must be at least 1");

            using Type = AbilityComponent::ComponentType;
            const auto type = component["Type"].As<Type>();
            component.Require(type != Type::None, "has no type");
            component.Require(type != Type::ApplyStatus || component["Status"].IsPresent(), "applies no status");
            component.Require(type != Type::Spawn || !component["SpawnIds"].Ids().empty(), "summons nobody");

            using Target = AbilityComponent::ComponentTarget;
            const auto target = component["Target"].As<Target>();
            // The components aimed at Target or Adjacent depend on the target chosen for the whole
            // move, so they are refused when the move's own Target is None. Components with other
            // targets pass without one.
            const bool hasMainTarget = ability["Target"].As<TargetSelectionMode>() != TargetSelectionMode::None;
            component.Require(hasMainTarget || (target != Target::Target && target != Target::Adjacent),
                              "needs a main target, and the move has none");
        }
    }
    for (const std::string_view table : {"heroMain", "enemies"}) {
        for (const Entry& basic : world.Select(table, "AttackAbility")) {
            // When no row is found, the cooldown test is passed over. The fault goes to the
            // fighter's AttackAbility and not to the move, because the same cooldown is fine on a
            // move that nobody uses as a basic one.
            if (const auto move = world.Follow(basic, "abilities", basic.Text())) {
                basic.Require((*move)["Cooldown"].Int() == 0 && (*move)["CooldownMax"].Int() == 0,
                              "a basic move must have no cooldown");
            }
        }
    }
}

TEST(ContentCombat, EveryMoveDoesSomething)
{
    const std::string file = "tables/abilities/heroes.json";
    // Setting Chance to 1 replaces the whole object, so Chance/Value is no longer there and fails,
    // although the number itself looks valid.
    Verify(CheckAbilities, {{file, "quick_shot/Components/0/Count", nullptr, "Count: must be at least 1"},
                            {file, "quick_shot/Components/0/Chance", 1, "Chance/Value: must be above 0"},
                            {file, "quick_shot/Components/0/TargetHealthBellow", 0, "TargetHealthBellow: must be"},
                            {file, "quick_shot/Target", "None", "needs a main target"},
                            {file, "quick_shot/Cooldown", 1, "roadronin/AttackAbility: a basic move"}});
}

/// Whether gaining the status `from` ends in gaining `to`, with every perk in one party.
bool LeadsTo(const std::vector<Entry>& triggers, const std::string& from, const std::string& to,
             std::set<std::string>& visited)
{
    // Compared before the visited set is touched, so a trigger whose Status equals its own
    // TriggerStatus counts as a loop at once.
    if (from == to) {
        return true;
    }
    // The insert fails for a status that was already explored, which ends the recursion on loops
    // that do not pass through `to`. When asked for A with B giving C and C giving B, the second
    // visit to B returns false instead of recursing forever.
    return visited.insert(from).second && std::ranges::any_of(triggers, [&](const Entry& trigger) {
               return trigger["TriggerStatus"].Text() == from &&
                      LeadsTo(triggers, trigger["Status"].Text(), to, visited);
           });
}

// Gathers the OnStatus components of all perks before it looks for loops, because a loop may run
// through several perks. Chances are not weighed: a loop counts even if each of its steps fires
// only sometimes.
void CheckPerks(World& world)
{
    std::vector<Entry> triggers;
    for (const Entry& component : world.Select("perks", "Components/*")) {
        RequireGates(component, component["Chance"]);
        if (component["Trigger"].As<PerkComponent::TriggerCondition>() == PerkComponent::TriggerCondition::OnStatus) {
            triggers.push_back(component);
        }
    }
    for (const Entry& trigger : triggers) {
        // Each trigger needs a fresh set, since the status being looked for changes. A set kept
        // from the trigger before would cut the search short and hide loops.
        std::set<std::string> visited;
        // The search starts at what the trigger gives and looks for what sets it off. For haste
        // giving focus it asks whether focus leads back to haste, through any number of other
        // triggers.
        trigger.Require(!LeadsTo(triggers, trigger["Status"].Text(), trigger["TriggerStatus"].Text(), visited),
                        "statuses trigger one another without end");
    }
}

TEST(ContentCombat, PerksFireAndStop)
{
    // This component has no Chance, so it breaks the gate rule as well. The expected text picks
    // out the fault of the loop.
    const Json hasteGivesFocus =
        Json::Object({{"Trigger", "OnStatus"}, {"TriggerStatus", "status.haste"}, {"Status", "status.focus"}});
    Verify(CheckPerks, {{"tables/perks.json", "keen_eye/Components/0/Chance", nullptr, "Chance: must be above 0"},
                        {"tables/perks.json", "keen_eye/Components/0", hasteGivesFocus, "without end"}});
}

// Keeps rows and status types one to one: RequireEvery finds a type without a row, and the set of
// seen types finds a type with two. Renaming the Stun row to Blind breaks both rules at once,
// which is why the test makes that mistake twice with different faults.
void CheckStatuses(World& world)
{
    using Type = StatusType;
    RequireEvery<Type>(world.Record("statusEffects"), world.Select("statusEffects", "Type"));
    std::set<Type> seen;
    for (const Entry& status : world.Rows("statusEffects")) {
        const auto type = status["Type"].As<Type>();
        // The first row of a type passes, and the fault falls on a later one.
        status.Require(seen.insert(type).second, "is a second row for {}", type);
        const Entry limit = status["StackLimit"];
        limit.Require(limit.Int() >= 1, "must be at least 1");
        if (type == Type::Slow) {
            // Speed is multiplied by the value times the stacks, so a second stack would speed the fighter up.
            limit.Require(limit.Int() == 1, "Slow must not stack");
            // Both ends are shut out: a factor of 1 would slow nothing, and 0 would leave no speed
            // at all. With a value of 0.6, two stacks would already make 1.2.
            status["Value"].Require(status["Value"].Number() > 0 && status["Value"].Number() < 1,
                                    "must be between 0 and 1");
        }
    }
}

TEST(ContentCombat, EachStatusHasOneRow)
{
    const std::string file = "tables/statusEffects.json";
    Verify(CheckStatuses, {{file, "status.stun/Type", "Blind", "nothing uses Stun"},
                           {file, "status.stun/Type", "Blind", "a second row for Blind"},
                           {file, "status.stun/StackLimit", 0, "must be at least 1"},
                           {file, "status.slow/StackLimit", 2, "Slow must not stack"}});
}

void CheckFighters(World& world)
{
    const int levels = world.Record("configuration")["MaxHeroLevel"].Int();
    const Entry evolve = world.Record("heroEvolve");
    int previous = 0;
    // Starting from 0 makes the first rank level at least 1, and each later one must be strictly
    // higher. With 20 levels, 5, 10, 10 fails at the third entry and 5, 10, 25 fails at the last.
    for (const Entry& level : evolve["EvolveRanks"].Children()) {
        level.Require(level.Int() > previous && level.Int() <= levels, "must ascend within MaxHeroLevel");
        previous = level.Int();
    }
    for (const Entry& hero : world.Rows("heroMain")) {
        // The count must match exactly, so a change of MaxHeroLevel needs the rows of every hero
        // changed with it. Enemies are only asked for at least one row, further down.
        hero["Levels"].Require(std::ssize(hero["Levels"].Children()) == levels, "must have {} rows", levels);
        const int ranks = hero["MaxRank"].Int();
        hero["MaxRank"].Require(ranks <= std::ssize(evolve["EvolveRanks"].Children()), "is beyond EvolveRanks");
        const Entry costs = evolve[hero.GetName()];
        // Presence is asked for separately because a hero with MaxRank 0 would otherwise pass with
        // no entry at all: zero costs are enough for zero ranks.
        costs.Require(costs.IsPresent() && std::ssize(costs.Children()) >= ranks, "must have {} costs", ranks);
    }
    for (const std::string_view table : {"heroMain", "enemies"}) {
        for (const Entry& rows : world.Select(table, "Levels")) {
            rows.Require(!rows.Children().empty(), "has no rows");
            for (const Entry& row : rows.Children()) {
                row.Require(row["Health"].Int() > 0 && row["Speed"].Int() > 0, "Health and Speed must be above 0");
            }
        }
    }
}

TEST(ContentCombat, FightersHaveTheirLevelsAndRanks)
{
    Verify(CheckFighters, {{"tables/configuration.json", "MaxHeroLevel", 99, "must have 99 rows"},
                           {"tables/heroEvolve.json", "pim", nullptr, "tables/heroEvolve.json: pim: must have"},
                           {"tables/enemies/cairn.json", "cairn/Levels/3/Speed", 0, "cairn/Levels/3: Health and"}});
}

// Sorts a stat into three cases: one rolled from a range for each rarity, one with a single value
// on the item, and Empty, which needs nothing.
void CheckItemStat(const Entry& item, const Entry& stat)
{
    using Stat = ItemStatType;
    stat.Require(stat.IsPresent(), "must be written Empty when unused, or it reads as Damage");
    const auto type = stat.As<Stat>();
    // Relies on the order of the enumerators: those up to Resistance are the rolled ones. A new
    // stat placed on the wrong side of it would be checked by the wrong rule.
    if (type <= Stat::Resistance) {
        for (const std::string_view rarity : {"Common", "Rare", "Epic", "Legendary"}) {
            // The member names are put together from the enumerator and the rarity, so Speed at
            // Common reads MinSpeedCommon and MaxSpeedCommon. Equal ends are a valid range, but a
            // least value of 0 is not.
            const double least = item[fmt::format("Min{}{}", type, rarity)].Number();
            const double most = item[fmt::format("Max{}{}", type, rarity)].Number();
            stat.Require(least > 0 && most >= least, "has no range at {}", rarity);
        }
    } else if (type != Stat::Empty) {
        // The value stands under the stat's own name, except that ApplyEffect keeps its number in
        // ApplyStatusOnHitChance.
        const Entry value = item[type == Stat::ApplyEffect ? "ApplyStatusOnHitChance" : EnumName(type)];
        value.Require(value.IsPresent(), "is missing");
        item.Require(type == Stat::Perk || type == Stat::IgnoreArmour || item["Status"].IsPresent(), "names no Status");
    }
}

void CheckItems(World& world)
{
    for (const Entry& item : world.Rows("items")) {
        // The game skips whatever it cannot read in this table, so misspelt members are caught here.
        item["Type"].As<SlotType>();
        // Read only for the fault that an unknown name causes; the value is not needed.
        item["Rarity"].As<RarityType>();
        CheckItemStat(item, item["FirstStatType"]);
        CheckItemStat(item, item["SecondStatType"]);
    }
    std::set<int> scaled;
    for (const Entry& level : world.Select("item_scaling", "Level")) {
        scaled.insert(level.Int());
    }
    // One past the top, which the workshop shows as the next level.
    for (int level = 2; level <= world.Record("configuration")["MaxHeroLevel"].Int() + 1; ++level) {
        // Level 1 needs no row. With a MaxHeroLevel of 20, each level from 2 to 21 must be there,
        // in any order and without gaps.
        world.Record("item_scaling").Require(scaled.contains(level), "has no row for level {}", level);
    }
}

TEST(ContentCombat, ItemsRollAndScale)
{
    // The last mistake turns the row for level 7 into a second row for level 1. The set folds the
    // two together, so only the gap at 7 shows.
    Verify(CheckItems, {{"tables/items/weapon.json", "reed_bow/SecondStatType", nullptr, "must be written Empty"},
                        {"tables/items/weapon.json", "reed_bow/SecondStatType", "Speed", "has no range at Common"},
                        {"tables/items/weapon.json", "reed_bow/Type", "Wepon", "\"Wepon\" is not one of"},
                        {"tables/item_scaling.json", "6/Level", 1, "has no row for level 7"}});
}

} // namespace
} // namespace Qel::ContentCheck
