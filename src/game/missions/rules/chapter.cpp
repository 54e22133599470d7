/*
 * Works out a chapter's lock, progress and open requirements from its missions each time it is
 * asked. The constructor picks the missions of one mode out of the shared map, and AdoptMissions
 * then ties them to the chapter, which needs a shared pointer to it and so comes second. The lock
 * depends on the chapter's type: a building, a purchase, or prerequisites together with the
 * starting mission. GetIncompleteRequirements turns the same conditions into descriptions for the
 * screens, so a change to the lock usually needs one there too.
 */
#include "game/missions/rules/chapter.h"

#include "foundation/bus.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/mission_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter_requirements.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/settings/game_settings_holder.h"

#include <algorithm>

#include <stdexcept>

namespace Qel::Missions {

using GameData::ChapterType;

namespace {

bool IsConstructed(const std::shared_ptr<Base::BaseBuilding>& building)
{
    return building && building->Constructed.Get();
}

} // namespace

Chapter::Chapter(std::shared_ptr<GameData::ChapterData> chapterData, const MissionMap& missions, bool hardMode)
    : Data(std::move(chapterData)), IsHardMode(hardMode)
{
    InitializePrerequisites(missions);
    InitializeMissionsList(missions);
}

void Chapter::InitializePrerequisites(const MissionMap& missions)
{
    // Both modes wait for the same missions of the normal mode.
    for (const auto& record : Data->PrerequisiteMissions) {
        prerequisiteMissionsChecker.Add(missions.at(record->Id));
    }
}

// Hard missions are found in the map under the prefixed id, while the record keeps the plain one.
// Event missions are left out of hard mode.
void Chapter::InitializeMissionsList(const MissionMap& missions)
{
    const std::string prefix(IsHardMode ? MissionManager::HardModePrefix : "");
    for (const auto& record : Data->Missions) {
        if (IsHardMode && record->EventMission) {
            continue;
        }
        Missions.push_back(missions.at(prefix + record->Id));
        // The plain ids are compared, so in hard mode this keeps the hard version of the starting
        // mission. When nothing matches, startingMission stays null and sets no lock.
        if (record->Id == Data->StartingMissionId) {
            startingMission = Missions.back();
        }
    }
}

// Call this only once a shared pointer owns the chapter: shared_from_this throws before that, so
// the constructor cannot do this work.
void Chapter::AdoptMissions()
{
    for (const auto& mission : Missions) {
        mission->SetChapter(shared_from_this());
        mission->CurrentState.Subscribe(*this, [this] { Bus::Publish(Events::ChapterUpdated{shared_from_this()}); });
    }
}

ChapterType Chapter::GetType() const
{
    return Data->Event;
}

// The order of the tests matters. A dungeon or arena chapter depends on its building alone and
// never reaches the prerequisites, and the event purchase opens an event's chapter before they are
// looked at.
bool Chapter::CheckIsUnlocked() const
{
    if (GetType() == ChapterType::Dungeon) {
        return IsConstructed(BuildingManager::GetDungeonBuilding());
    }
    if (GetType() == ChapterType::Arena) {
        return IsConstructed(BuildingManager::GetArenaBuilding());
    }
    if (GetType() == ChapterType::TimedEvent && TimedEventsManager::IsEventUnlockIAPPurchased()) {
        return true;
    }
    return prerequisiteMissionsChecker.IsMet() && IsStartingMissionUnlocked();
}

bool Chapter::IsStartingMissionUnlocked() const
{
    return !startingMission || startingMission->IsUnlocked();
}

bool Chapter::IsAvailable() const
{
    const auto& event = GameData::Tables().TimedEventData.Data;
    return GetType() != ChapterType::TimedEvent || (event && event->ChapterId == Data->Id);
}

// One star or one visit ends the novelty. The inspected flag is kept under the record's id, so a
// visit in one mode counts for the other too.
bool Chapter::IsNew() const
{
    return IsUnlocked() && GetStarCount() == 0 && !WasInspected() && IsAvailable();
}

int Chapter::CompletedMissionCount() const
{
    return static_cast<int>(std::ranges::count_if(Missions, &Mission::IsCompleted));
}

int Chapter::GetStarCount() const
{
    int stars = 0;
    for (const auto& mission : Missions) {
        stars += mission->GetStarCount();
    }
    return stars;
}

bool Chapter::WasInspected() const
{
    return SaveData::GetLocalBool(Data->Id);
}

void Chapter::SetWasInspected(bool value)
{
    SaveData::SetLocalBool(Data->Id, value);
    // The dialogue is asked for whatever value is set, so clearing the flag shows it as well.
    if (const auto event = GameData::Tables().TimedEventData.Data; event && GetType() == ChapterType::TimedEvent) {
        Bus::Publish(Events::ShowDialogue{.Id = event->ChapterOpenDialogueId, .OnDone = {}});
    }
}

// A chapter without missions also gives null, and IsCompleted then takes it as completed.
std::shared_ptr<Mission> Chapter::GetFirstIncompleteMission() const
{
    const auto found = std::ranges::find(Missions, false, &Mission::IsCompleted);
    return found == Missions.end() ? nullptr : *found;
}

std::shared_ptr<Mission> Chapter::GetLastMission() const
{
    if (Missions.empty()) {
        throw std::out_of_range("The chapter " + Data->Id + " has no missions.");
    }
    return Missions.back();
}

// Meant for a locked chapter. In normal mode a lock that comes only from the starting mission adds
// nothing, so the list can be empty while the chapter is locked.
Chapter::Requirements Chapter::GetIncompleteRequirements() const
{
    const Settings::MissionDefaults& texts = GameSettingsHolder::Instance().MissionDefaults;
    Requirements requirements;
    auto waiting = prerequisiteMissionsChecker.GetIncompletePrerequisites<Mission>();
    if (IsHardMode && startingMission && !startingMission->IsUnlocked()) {
        for (auto& mission : startingMission->GetPrerequisites().GetIncompletePrerequisites<Mission>()) {
            // A mission may be awaited by both the chapter and its starting mission, and is to be
            // listed once: A and B joined with B and C give A, B, C.
            if (std::ranges::find(waiting, mission) == waiting.end()) {
                waiting.push_back(std::move(mission));
            }
        }
    }
    for (const auto& mission : waiting) {
        // Waiting for the last mission of a chapter is worded as waiting for the whole chapter.
        if (mission->IsFinalMissionInChapter()) {
            auto chapter = MissionManager::Instance().Chapters.at(mission->Data->GetChapterString());
            // The chapter found by the mission's chapter string is swapped for its twin when the
            // mission is a hard one, so that the text names the right mode. Without a twin the
            // found chapter stays.
            if (mission->Data->IsHardMode && chapter->GetAlternativeChapter()) {
                chapter = chapter->GetAlternativeChapter();
            }
            requirements.push_back(std::make_shared<UI::ChapterRequirementDescriptionImpl>(chapter, texts));
        } else {
            requirements.push_back(std::make_shared<UI::MissionChapterRequirementDescription>(mission, texts));
        }
    }
    // Added without asking whether the building stands already, so for an unlocked chapter this
    // entry would be wrong.
    if (GetType() == ChapterType::Dungeon) {
        requirements.push_back(std::make_shared<UI::DungeonRequirementDescription>(texts));
    } else if (GetType() == ChapterType::Arena) {
        requirements.push_back(std::make_shared<UI::ArenaRequirementDescription>(texts));
    }
    return requirements;
}

// False for the hard chapter itself, and for one whose twin is gone or was never set.
bool Chapter::IsHardModeOpen() const
{
    const auto twin = GetAlternativeChapter();
    return !IsHardMode && twin && IsCompleted() && twin->IsUnlocked();
}

void Chapter::CheckAllStarsGoal() const
{
    using enum GameData::GoalConditionType;
    // Passes the chapter's whole star count, not what was gained since the last call.
    GoalsManager::Instance().SetGoalProgress(IsHardMode ? GetAllStarsInHardChapter : GetAllStarsInChapter,
                                             GetStarCount(), Data->Id);
}

} // namespace Qel::Missions
