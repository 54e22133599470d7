/*
 * Ties the mission party to a building that is saved, upgraded and rebuilt. The party itself is
 * handled by BaseCombatParty; this class adds its size by level, the perks it gives and the goal
 * progress it reports. Edits arrive through the overridden KickFromSlot, AnnounceHeroAdded and
 * OnPartyChanged, while an upgrade brings the old party over in DataTransfer. Perks are always
 * worked out anew for all heroes, so ApplyPerkBonuses can be called at any time.
 */
#include "game/base/buildings/team_selection_building.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "foundation/numbers.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/audio/loop_types.h"
#include "game/events/core_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/goals/goals_manager.h"

#include <algorithm>

namespace Qel::Base {

TeamSelectionBuilding::TeamSelectionBuilding()
    : BaseCombatParty({.AddHero = "add_hero", .DeleteHero = "delete_hero", .ClearAll = "clear_all"})
{
}

void TeamSelectionBuilding::Init(Origin /*origin*/)
{
    BuildingManager::Instance().SetTeamSelectionBuilding(SharedAs<TeamSelectionBuilding>());
    // Without a level below, OldTeamSize stays 0, so a first watchtower has no room for heroes
    // until it is constructed.
    if (const auto previous = BuildingManager::GetPreviousBuildingData(*Data)) {
        OldTeamSize = GetPartySize(*previous);
    }
    // Loading gives the heroes these perks as it sets them up; a fight of another party leaves its own perks on the
    // heroes who fought, until the base is back.
    Bus::Subscribe<Events::BaseSceneLoaded>(*this, [this] { ApplyPerkBonuses(); });
}

void TeamSelectionBuilding::DataTransfer(const BaseBuilding* old)
{
    // A null or differently typed old building fails the cast, and the party stays as it was.
    if (const auto* previous = dynamic_cast<const TeamSelectionBuilding*>(old)) {
        Party = previous->Party;
        ApplyPerkBonuses();
    }
}

void TeamSelectionBuilding::ApplyPerkBonuses() const
{
    static const std::vector<HeroPtr> outside;
    // Heroes outside the party are visited too, with an empty list, because one who has just left
    // it would otherwise keep its perks.
    for (const auto& [id, hero] : GetAllHeroes()) {
        if (hero) {
            hero->InitPerkBonuses(Contains(id) ? Party : outside);
        }
    }
}

bool TeamSelectionBuilding::ShouldPauseConstruction() const
{
    // Matched by exact id, so a later level of the building does not pause.
    return Data->Id == "watchtower" || Data->Id == "watchtower_1";
}

int TeamSelectionBuilding::GetPartySize(const BuildingData& data)
{
    return TruncateToInt(data.Value0);
}

void TeamSelectionBuilding::KickFromSlot(int slotIndex)
{
    // The slot is emptied first, so that the report counts the party without the kicked hero.
    BaseCombatParty::KickFromSlot(slotIndex);
    ReportPartySize();
}

void TeamSelectionBuilding::AnnounceHeroAdded(const std::string& heroId)
{
    Bus::Publish(Events::HeroAddedToParty{});
    BaseCombatParty::AnnounceHeroAdded(heroId);
    ReportPartySize();
}

void TeamSelectionBuilding::ReportPartySize() const
{
    Goals::GoalsManager::Instance().SetGoalProgress(GameData::GoalConditionType::HeroesInParty,
                                                    GetHeroesAmountInParty(), "");
}

bool TeamSelectionBuilding::CountsAsHealing(const Hero::BaseHero& hero) const
{
    // A full or unfinished hospital takes nobody in, and a fallen hero must not fight all the same.
    return hero.IsHospitalized();
}

int TeamSelectionBuilding::GetCurrentHeroMaxLevelInParty() const
{
    int highest = 0;
    for (const HeroPtr& hero : GetMembers()) {
        // Members with levels 2, 6 and 4 give 6. The pointers are used unchecked, so GetMembers
        // must not yield a null hero.
        highest = std::max(highest, hero->GetLevel());
    }
    return highest;
}

std::vector<std::shared_ptr<GameData::HeroData>> TeamSelectionBuilding::GetHeroesInParty() const
{
    std::vector<std::shared_ptr<GameData::HeroData>> records;
    for (const HeroPtr& hero : GetMembers()) {
        // These are the heroes' own shared records, not copies: a change made through the list
        // shows on the hero.
        records.push_back(hero->Data);
    }
    return records;
}

Audio::AmbientType TeamSelectionBuilding::GetAmbientType() const
{
    return AmbientType::Watchtower;
}

void TeamSelectionBuilding::AddDataToJson(Json& record) const
{
    // The key must match the one in ParseValue, or saved parties are lost on loading.
    record.Set("Party", PartyToJson());
}

void TeamSelectionBuilding::ParseValue(std::string_view name, const Json& value)
{
    if (name == "Party") {
        ParseParty(value);
    } else {
        LogUnknownProperty(name);
    }
}

} // namespace Qel::Base
