/*
 * Builds the party for an event mission from two sources: heroes created for the event fill the
 * first positions, and the player's saved choice fills the rest. The number of event heroes is the
 * border between them, on which editing, loading and hero lookup all rely.
 */
#include "game/liveops/timed_events/timed_event_party.h"

#include "foundation/json_convert.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

#include <algorithm>

namespace Qel::TimedEvents {

TimedEventParty::TimedEventParty(std::shared_ptr<Missions::Mission> mission)
    : BaseCombatParty({"add_hero_event_party", "delete_hero_event_party", "clear_event_party"}),
      OpenedWithMission(std::move(mission))
{
    // Without a mission the list stays empty, and every position is free for the player.
    if (const auto data = CurrentEventMission()) {
        EventHeroIds = data->PredefinedHeroes;
    }
    const int level = std::max(TimedEventsManager::Instance().DifficultyLevel, 0);
    for (std::size_t index = 0; index < std::min(EventHeroIds.size(), Party.size()); ++index) {
        Party[index] = Hero::HeroManager::Instance().CreateHero(EventHeroIds[index], level, *this);
        Party[index]->SetAsEventHero();
    }
    // Must follow the lines above, because loading starts at the first position after the event's
    // heroes. With two of them, positions 0 and 1 are theirs and loading begins at 2.
    LoadParty();
}

std::shared_ptr<GameData::MissionData> TimedEventParty::CurrentEventMission() const
{
    if (OpenedWithMission) {
        return OpenedWithMission->Data;
    }
    const auto chapter = TimedEventsManager::GetCurrentEventChapter();
    if (!chapter || chapter->Missions.empty()) {
        return nullptr;
    }
    const auto next = chapter->GetFirstIncompleteMission();
    return (next ? next : chapter->GetLastMission())->Data;
}

bool TimedEventParty::CanEditSlot(int partySlotIndex, std::string& errorMessage) const
{
    const bool isFree = partySlotIndex >= std::ssize(EventHeroIds);
    errorMessage = isFree ? "" : GameSettingsHolder::Instance().LocalizationKeys.EventHeroLockedErrorKey;
    return isFree;
}

ICombatParty::HeroMap TimedEventParty::GetAllHeroes() const
{
    // A copy, so that erasing the event's ids leaves the save untouched.
    HeroMap heroes = SaveData::Instance().DataHero;
    for (const std::string& id : EventHeroIds) {
        heroes.erase(id);
    }
    return heroes;
}

ICombatParty::HeroPtr TimedEventParty::TryGetHero(std::string_view heroId) const
{
    if (HeroPtr own = GetAllHeroes().GetOr(heroId)) {
        return own;
    }
    // An event hero's id is never found among the player's own, so it is looked up in the party,
    // where that hero exists.
    const int index = GetPartyIndexOf(heroId);
    return index < 0 ? nullptr : Party[index];
}

void TimedEventParty::LoadParty()
{
    const std::vector<std::string> ids = SaveData::Instance().ReadDataAsIdList(PartySaveKey);
    const HeroMap own = GetAllHeroes();
    for (std::size_t index = EventHeroIds.size(); index < std::min(ids.size(), Party.size()); ++index) {
        // An id that the player does not own, or that belongs to one of this event's heroes,
        // leaves the position empty.
        Party[index] = own.GetOr(ids[index]);
    }
    SaveParty();
}

void TimedEventParty::SaveParty() const
{
    Json ids = Json::Array();
    for (const HeroPtr& hero : Party) {
        // Empty positions are written as null, so the heroes after them keep their index. The
        // event heroes' ids are written as well, but loading skips their positions.
        ids.Append(hero ? Json(hero->Id) : Json());
    }
    SaveData::Instance().WriteData(PartySaveKey, ids.Write());
}

} // namespace Qel::TimedEvents
