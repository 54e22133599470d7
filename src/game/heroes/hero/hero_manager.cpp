/*
 * Answers questions about the player's heroes and adds new ones. The roster itself lives in the
 * save data, and the fixed hero records come from the game data tables; what the manager changes
 * of its own here is the storage cap. Most roster questions run through one search helper that
 * stops at the first match. A new hero passes the ownership and storage checks, is built from its
 * record, is saved, and only then is announced to analytics, the event bus and the goals.
 */
#include "game/heroes/hero/hero_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/base/building_type.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/rewards/not_enough_space_popup.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/missions/rules/mission_manager.h"

#include <algorithm>
#include <numeric>

namespace Qel::Hero {

namespace {

// Hands out the live map of the save data, not a copy, so heroes must not be added or removed
// while a loop walks it.
const UserData::HeroMap& GetRoster()
{
    return SaveData::Instance().DataHero;
}

/// The first hero of the roster that passes the test, or null.
template <class Test>
std::shared_ptr<BaseHero> FindHero(Test test)
{
    for (const auto& [id, hero] : GetRoster()) {
        if (test(*hero)) {
            return hero;
        }
    }
    return nullptr;
}

} // namespace

HeroManager& HeroManager::Instance()
{
    return Singleton<HeroManager>();
}

void HeroManager::CleanUp()
{
    // Puts the cap back to the configured base; the roster is not touched.
    HeroStorageCap = GameData::Configuration().BaseHeroStorage;
}

int HeroManager::CurrentHeroCount() const
{
    return static_cast<int>(GetRoster().size());
}

bool HeroManager::TryCreateAndAddHero(const std::string& heroId, int level, const std::string& source, bool isNew,
                                      bool ignoreStorageCap)
{
    // Owning the hero already counts as success, so true does not mean that one was added. The
    // existing hero keeps its level, and no event goes out. This test comes before the cap, so a
    // full storage does not refuse a hero already owned.
    if (HasHero(heroId)) {
        return true;
    }
    // With a cap of 10, the tenth hero still gets in at a count of 9 and the next is refused at
    // 10. Ignoring the cap also keeps the popup from opening.
    if (CurrentHeroCount() >= HeroStorageCap && !ignoreStorageCap) {
        UI::NotEnoughSpacePopup::Open(Base::BuildingType::HeroStorage);
        return false;
    }

    const auto hero = CreateHero(heroId, level);
    hero->IsNew = isNew;
    // Saved before anything is announced, so that whatever reacts to the event or the goal runs
    // after the write.
    SaveData::Instance().WriteData(heroId, hero);
    DevToDevManager::SendCustomEvent(
        "hero_earned", {{"hero_soruce", source},
                        {"hero_name", heroId},
                        {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
    Bus::Publish(Events::HeroAcquired{heroId, source});
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::HeroesOwned, 1, hero->Id);
    return true;
}

// Only builds the hero and does not add it to the roster. The id must exist in the hero table.
std::shared_ptr<BaseHero> HeroManager::CreateHero(const std::string& id, int level,
                                                  IItemDataProvider& itemProvider) const
{
    return std::make_shared<BaseHero>(GetHero(id), level, 0, id, itemProvider);
}

std::shared_ptr<BaseHero> HeroManager::CreateHero(const std::string& id, int level) const
{
    return CreateHero(id, level, SaveData::Instance());
}

bool HeroManager::IsValidHeroID(std::string_view heroID) const
{
    return GameData::Tables().HeroData.Data.contains(heroID);
}

std::shared_ptr<GameData::HeroData> HeroManager::GetHero(std::string_view heroID) const
{
    // Expects a known id; IsValidHeroID is the test for ids that may not be in the table.
    return GameData::Tables().HeroData.Data.at(heroID);
}

std::optional<std::string> HeroManager::GetHeroID(const GameData::HeroData& data) const
{
    for (const auto& [id, record] : GameData::Tables().HeroData.Data) {
        // Compares addresses, not contents, so a copy of a record finds no id even when all its
        // values match.
        if (record.get() == &data) {
            return id;
        }
    }
    return std::nullopt;
}

bool HeroManager::HasHero(std::string_view id) const
{
    return GetRoster().contains(id);
}

std::shared_ptr<BaseHero> HeroManager::GetHeroInstance(std::string_view heroID) const
{
    // Expects an owned hero, so callers that are not sure ask HasHero first.
    return GetRoster().at(heroID);
}

std::shared_ptr<BaseHero> HeroManager::GetHeroWithEquippedItem(int itemInstanceId) const
{
    return FindHero([=](const BaseHero& hero) { return hero.IsItemEquipped(itemInstanceId); });
}

bool HeroManager::HasHeroOfClass(GameData::ClassType heroClass) const
{
    // None stands for any class here, yet an empty roster still gives false.
    const bool anyClass = heroClass == GameData::ClassType::None;
    return FindHero([=](const BaseHero& hero) { return anyClass || hero.GetClass() == heroClass; }) != nullptr;
}

bool HeroManager::AnyHeroHasUnwornItem() const
{
    return FindHero([](const BaseHero& hero) { return hero.HasUnwornItem(); }) != nullptr;
}

int HeroManager::GetCurrentHeroMaxLevel() const
{
    // The average of the single highest level is that level, and an empty roster gives 0.
    return GetTopHeroesAverageLevel(1);
}

int HeroManager::GetMaxLevelHeroCount() const
{
    return static_cast<int>(std::ranges::count_if(GetRoster().Values(), &BaseHero::IsLevelMaxed));
}

int HeroManager::GetTopHeroesAverageLevel(int topHeroesAmount) const
{
    std::vector<int> levels;
    for (const auto& [id, hero] : GetRoster()) {
        levels.push_back(hero->GetLevel());
    }
    std::ranges::sort(levels, std::greater());
    // Asking for more heroes than are owned averages over those there are. For levels 10, 7 and 4,
    // the top two give 17 / 2 = 8, as the division drops the fraction. An empty roster or an
    // amount of zero or less gives 0 and avoids dividing by zero.
    const int count = std::min(topHeroesAmount, static_cast<int>(levels.size()));
    return count > 0 ? std::accumulate(levels.begin(), levels.begin() + count, 0) / count : 0;
}

bool HeroManager::InventoryContainsNewHeroes() const
{
    return FindHero([](const BaseHero& hero) { return hero.IsNew; }) != nullptr;
}

bool HeroManager::AreUpgradesAvailable() const
{
    return FindHero([](const BaseHero& hero) { return hero.HeroUpgradesAvailable(); }) != nullptr;
}

void HeroManager::HealAfterCombat()
{
    for (const auto& [id, hero] : GetRoster()) {
        // Heroes in hospital are passed over and keep their wounds.
        if (hero->IsDamaged() && !hero->IsHospitalized()) {
            hero->Heal(static_cast<float>(hero->GetMaxHealth()));
        }
    }
}

} // namespace Qel::Hero
