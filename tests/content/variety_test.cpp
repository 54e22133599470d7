// Whatever the rules can do, something in the world does it, so that no rule goes unplayed.
#include "content/check.h"
#include "game/base/building_type.h"
#include "game/gamedata/ability_component.h"
#include "game/gamedata/enums/chapter_type.h"
#include "game/gamedata/enums/class_type.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/gamedata/enums/notification_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/reward_type.h"
#include "game/gamedata/enums/slot_type.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/gamedata/perk_component.h"

namespace Qel::ContentCheck {
namespace {

using namespace GameData;
using Base::BuildingType;

// Collects the values found at the path throughout the table, then demands that each enumerator of
// E be among them unless it is excused. An enumerator added to E therefore fails this check until
// some row uses it or it is excused.
template <class E>
void RequireUsed(World& world, std::string_view table, std::string_view path, std::set<E> excused = {})
{
    std::vector<Entry> written = world.Select(table, path);
    // Rows may leave the field out, and an absent entry is no use of any value.
    std::erase_if(written, [](const Entry& value) { return !value.IsPresent(); });
    RequireEvery<E>(world.Record(table), written, std::move(excused));
}

// For enums whose None stands for no choice and need not appear in the data. An enum without a
// None does not compile here.
template <class E>
void RequireUsedButNone(World& world, std::string_view table, std::string_view path)
{
    RequireUsed<E>(world, table, path, {E::None});
}

void CheckVariety(World& world)
{
    RequireUsedButNone<AbilityComponent::ComponentType>(world, "abilities", "Components/*/Type");
    // No value is excused here, so every target must be used by some ability.
    RequireUsed<AbilityComponent::ComponentTarget>(world, "abilities", "Components/*/Target");
    RequireUsedButNone<PerkComponent::ComponentType>(world, "perks", "Components/*/Type");
    RequireUsedButNone<PerkComponent::TriggerCondition>(world, "perks", "Components/*/Trigger");
    RequireUsedButNone<ClassType>(world, "heroMain", "Class");
    RequireUsedButNone<RarityType>(world, "heroMain", "Rarity");
    RequireUsedButNone<SlotType>(world, "items", "Type");
    RequireUsed<BuildingType>(world, "buildings", "Type");
    RequireUsed<ChapterType>(world, "chapters", "Event");
    RequireUsed<MissionType>(world, "missions", "Type");
    RequireUsed<MissionEndConditionTypes>(world, "mission_conditions", "Type");
    RequireUsed<RewardType>(world, "mission_rewards", "Type");
    RequireUsed<IAPType>(world, "iap", "Type");
    RequireUsed<GoalType>(world, "goals", "Type");
    RequireUsed<GoalConditionType>(world, "goals", "ConditionType");
    RequireUsed<NotificationType>(world, "local_notif", "Type");

    // Filled from both tables before any status is judged, since a status applied only by a perk
    // counts as used.
    std::set<std::string> applied;
    for (const std::string_view table : {"abilities", "perks"}) {
        for (const Entry& component : world.Select(table, "Components/*")) {
            // Only components of this type count: a Status written on a component of another type
            // applies nothing here.
            if (component["Type"].Text() == "ApplyStatus") {
                applied.insert(component["Status"].Text());
            }
        }
    }
    for (const Entry& status : world.Rows("statusEffects")) {
        status.Require(applied.contains(status.GetName()), "no move or perk applies it");
    }
}

TEST(ContentVariety, EveryRuleHasAUse)
{
    // The empty path replaces the whole table, so no row is left to use Win. The second slip puts
    // in a status that no ability or perk names.
    Verify(CheckVariety, {{"tables/mission_conditions.json", "", Json::Object(), "nothing uses Win"},
                          {"tables/statusEffects.json", "status.sulk", Json::Object(), "no move or perk applies it"}});
}

} // namespace
} // namespace Qel::ContentCheck
