// Setting out: for the story's next mission, a floor of the dungeon, a battle in the arena or the event.
#include "journeys/playthrough.h"

#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_slot.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/chapter_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/popups/popup_root.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <ranges>

namespace Qel::Testing {

// Chooses where the player goes next and taps the way there until a fight begins. Each public goal
// hands PlayUntil a condition that tells when it is reached, a label for the messages and, outside
// the story, the outing. NextMission turns the outing held in Going into a mission's id, empty
// while there is nothing to set out for. SetOutFor takes such an id from the base through the
// screens, filling the party on the way, and leaves its outcome in shared members such as
// PartyIsHurt, LostTheLastFight and the tallies.
std::string Playthrough::NextOfTheStory()
{
    const auto& missions = Missions::MissionManager::Instance();
    // Chapters have to be numbered from 1 without a gap: the first number not found ends the
    // search, and the empty id then says that the whole story is won.
    for (int number = 1;; ++number) {
        const auto chapter = missions.Chapters.GetOr(fmt::format("Chapter{}", number));
        if (!chapter) {
            return {};
        }
        if (const auto next = chapter->GetFirstIncompleteMission()) {
            return next->GetId();
        }
    }
}

// The lambda copies the view, not its text, so the caller's string must live until PlayUntil
// returns; a temporary made in the call does.
void Playthrough::WinUpTo(std::string_view mission)
{
    PlayUntil([mission] { return IsWon(mission); }, fmt::format("the win of {}", mission));
}

void Playthrough::ClearADungeonFloor()
{
    PlayUntil(
        [] {
            const auto gate = Base::BuildingManager::GetDungeonBuilding();
            // The index counts from 0, so above 0 means that the first floor is behind the player.
            // InBase holds the goal back until the player has also come home from the fight.
            return gate && gate->GetMissionIndex() > 0 && InBase();
        },
        "a floor of the dungeon", Outing::Dungeon);
}

void Playthrough::WinInTheArena()
{
    PlayUntil(
        [] {
            const auto arena = Base::BuildingManager::GetArenaBuilding();
            // A win is read from the points, so points held before the call count as well.
            return arena && arena->GetCurrentPoints() > 0 && InBase();
        },
        "a win in the arena", Outing::Arena);
}

void Playthrough::WinAnEventMission()
{
    PlayUntil(
        [] {
            const auto chapter = TimedEventsManager::GetCurrentEventChapter();
            return chapter && chapter->Missions.front()->IsCompleted() && InBase();
        },
        "the win of the event's first mission", Outing::Event);
}

// Empty while the building is missing or still under construction, or while no event runs. The
// dungeon is named by its first mission whichever floor is next; SetOutFor works out the floor
// itself.
std::string Playthrough::NextMission() const
{
    switch (Going) {
    case Outing::Story:
        return NextOfTheStory();
    case Outing::Dungeon: {
        const auto gate = Base::BuildingManager::GetDungeonBuilding();
        return gate && gate->Constructed.Get() ? gate->GetDungeonChapter()->Missions.front()->GetId() : "";
    }
    case Outing::Arena: {
        const auto arena = Base::BuildingManager::GetArenaBuilding();
        return arena && arena->Constructed.Get() ? "arena" : "";
    }
    case Outing::Event: {
        const auto chapter = TimedEventsManager::GetCurrentEventChapter();
        return chapter ? chapter->Missions.front()->GetId() : "";
    }
    }
    return {};
}

std::vector<std::shared_ptr<Hero::BaseHero>> Playthrough::FreeHeroes(const Base::ICombatParty& party)
{
    std::vector<std::shared_ptr<Hero::BaseHero>> free;
    for (const auto& hero : party.GetAllHeroes().Values()) {
        if (!party.Contains(hero->Id) && !hero->IsHospitalized() && !hero->IsInTraining) {
            free.push_back(hero);
        }
    }
    // Strongest first, ties in roster order: powers 120, 300, 120 give 300, then the two 120s as
    // they stood.
    std::ranges::stable_sort(free, std::greater{}, [](const auto& hero) { return hero->GetPower(); });
    return free;
}

void Playthrough::FillTheParty()
{
    const auto* screen = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PartySelectionPopup>();
    if (!screen || !screen->CombatParty) {
        return;
    }
    // A filter left on would hide cards, and the loop below passes over heroes whose card can't be
    // tapped.
    ShowEveryHero();
    const auto& party = *screen->CombatParty;
    // Counts anew at each call, as the taps below change the party. Empty places are null: with a
    // team size of 3 and places {A, null, B} it gives 2, so one more hero is taken.
    const auto members = [&party] {
        return std::ranges::count_if(party.GetParty() | std::views::take(party.TeamSize()),
                                     [](const auto& hero) { return hero != nullptr; });
    };
    for (const auto& hero : FreeHeroes(party)) {
        if (members() >= party.TeamSize()) {
            return;
        }
        const std::string card = fmt::format("PartySelectionPopup/HeroList/{}", hero->Id);
        // A hero whose card can't be tapped is skipped, and the next strongest gets the chance.
        if (CanTap(card)) {
            fmt::print("take {} along\n", hero->Id);
            Tap(card);
            Wait(Glance);
        }
    }
}

void Playthrough::ShowEveryHero()
{
    if (CanTap("ClearFilters")) {
        Tap("ClearFilters");
        Wait(Glance);
    }
}

void Playthrough::OpenTheWayTo(std::string_view mission)
{
    // The story has its map; the gallery of the events holds the dungeon, the arena and the event, whose buildings may
    // stand anywhere on the base.
    Tap(Going == Outing::Story ? "ExpeditionButton" : "EventsButton");
    fmt::print("set out for {}\n", mission);
    Wait(1);
}

// Coming back without a fight is a normal outcome: the base was not clear, the party is hurt, the
// arena has no battles, a chest was claimed or the tries ran out. The mission must belong to a
// chapter, which is used unchecked.
void Playthrough::SetOutFor(std::string_view mission)
{
    if (!CanTap("ExpeditionButton")) {
        // The base is still coming in, or something stands over it.
        Wait(Glance);
        return;
    }
    // The guide may have the game closed and opened again on the way, which makes the campaign and the popups anew:
    // they are looked up each time.
    const auto chapterOfMission = [mission] {
        return Missions::MissionManager::Instance().GetChapterByMissionID(mission);
    };
    const auto chapter = chapterOfMission();
    const auto at =
        std::ranges::find_if(chapter->Missions, [mission](const auto& each) { return each->GetId() == mission; });
    // Markers count from 1: the third mission is at offset 2 and gets Marker3.
    const std::string marker =
        fmt::format("MissionsPopup/Map/Content/Map/Markers/Marker{}", at - chapter->Missions.begin() + 1);
    // The arena's fights start from its own button.
    const std::string start = Going == Outing::Arena ? "StartPvPFight" : "PartySelectionPopup/StartFight";
    OpenTheWayTo(mission);
    // An answered interruption uses up one of the 40 tries too, so the loop ends even if something
    // keeps coming up.
    for (int tries = 0; tries < 40 && !InFight(); ++tries) {
        if (Answer()) {
            continue;
        }
        const auto current = chapterOfMission();
        const auto& popups = UI::PopupRoot::Instance();
        const auto* briefing = popups.TryGetPopupOfType<UI::MissionBriefing>();
        const auto* map = popups.TryGetPopupOfType<UI::MissionsPopup>();
        // Filled before the button is judged, so that a start still disabled below is not for want
        // of members.
        if (CanTap(start)) {
            FillTheParty();
        }
        if (CanTap(start) && !IsEnabled(start)) {
            // Some of the party are still hurt: back to the base to let them heal.
            fmt::print("the party is hurt: {}\n", DescribeProgress());
            PartyIsHurt = true;
            BackToTheBase();
            return;
        }
        // Worked out at each pass from the current index: index 2 gives Floor_3. Empty on other
        // outings, which switches the floor's branch off.
        const std::string floor = Going == Outing::Dungeon
                                      ? fmt::format("DungeonMissionsPopup/Floor_{}",
                                                    Base::BuildingManager::GetDungeonBuilding()->GetMissionIndex() + 1)
                                      : std::string();
        // One branch acts at each pass, and those nearest the fight are asked first, so that the
        // player moves on rather than tapping a screen further back.
        if (CanTap(start)) {
            std::vector<int> levels;
            for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
                if (hero) {
                    levels.push_back(hero->GetLevel() + 1);
                }
            }
            fmt::print("start the fight for {} after {:.1f} hours at levels {}\n", mission, Tally.Played().TotalHours(),
                       fmt::join(levels, "/"));
            LostTheLastFight = false;
            SetOutNext = false;
            WaitsSinceTheLastFight = 0;
            Tap(start);
            ++TriesOfTarget;
            ++Tally.Fights;
            // All floors of the dungeon are tallied under its first mission's id, since that is
            // what NextMission returns.
            ++Tally.FightsFor[std::string(mission)];
        } else if (CanTap("DungeonStartPopup/Begin")) {
            Tap("DungeonStartPopup/Begin");
        } else if (Going == Outing::Arena && CanTap("OpponentCard#1/Fight")) {
            Tap("OpponentCard#1/Fight");
        } else if (Going == Outing::Arena && IsShown("PvPPopup")) {
            // No battle is left until the arena refills them.
            fmt::print("no battle is left\n");
            BackToTheBase();
            WaitAWhile(TimeSpan::FromHours(1), "the arena's battles");
            return;
        } else if (IsWon(mission) && !IsWon(Target)) {
            // A chest on the map, claimed by its tap.
            return;
        } else if (briefing && (briefing->GetMission()->GetId() == mission || Going == Outing::Dungeon) &&
                   CanTap("MissionBriefing/Start")) {
            // In the dungeon any briefing will do: it may be for a later floor than the mission
            // named.
            Tap("MissionBriefing/Start");
        } else if (briefing && CanTap("MissionBriefing/CloseButton")) {
            // Another mission's briefing is closed to get back to the map.
            Tap("MissionBriefing/CloseButton");
        } else if (!floor.empty() && CanTap(floor)) {
            Tap(floor);
        } else if (map && map->GetChapter() == current && CanTap(marker)) {
            // The marker's number counts within its own chapter, so it means the right mission
            // only while the map shows that chapter; otherwise the chapter is chosen first, below.
            Tap(marker);
        } else if (CanTap("ChaptersUI/Chapter_" + current->Data->Id)) {
            Tap("ChaptersUI/Chapter_" + current->Data->Id);
        } else {
            Wait(Glance);
        }
        Wait(Glance);
    }
    // A fight of the dungeon or the arena hands back to its own screen.
}

} // namespace Qel::Testing
