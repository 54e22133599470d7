#include "game/base/after_combat/base_after_combat_checker.h"

#include "engine/motion/tweens.h"
#include "engine/render/display.h"
#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/dungeon/dungeon_missions_popup.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/after_combat/hero_recovering_popup.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/intro_camera.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/locked_feature.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/events/tutorial_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/missions/screens/missions_popup.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/popups/popup_root.h"

#include <utility>

namespace Qel::Base {

using CombatTypes = Combat::CombatManagerSpawner::CombatTypes;

namespace {

constexpr std::string_view FirstChapter = "Chapter1";
constexpr std::string_view InfirmaryLesson = "Hospital";
/// Only so many of a party's positions fight.
constexpr std::size_t PartyPositions = 5;

/// The heroes in the party's fighting positions, from the last to the first.
std::vector<std::shared_ptr<Hero::BaseHero>> Fighters(const ICombatParty& party)
{
    const auto& members = party.GetParty();
    std::vector<std::shared_ptr<Hero::BaseHero>> fighters;
    for (std::size_t i = std::min(members.size(), PartyPositions); i-- > 0;) {
        if (members[i]) {
            fighters.push_back(members[i]);
        }
    }
    return fighters;
}

/// Those whom the fight left without health, from the last position to the first. An event's own heroes come back
/// whole and never count.
std::vector<std::shared_ptr<Hero::BaseHero>> CollectDowned(const ICombatParty& party)
{
    std::vector<std::shared_ptr<Hero::BaseHero>> downed = Fighters(party);
    std::erase_if(downed,
                  [](const auto& hero) { return hero->IsTemporaryEventHero() || hero->GetCurrentHealth() > 0; });
    return downed;
}

/// The party that fought a story's or an event's fight.
std::shared_ptr<ICombatParty> MissionParty(bool isEvent)
{
    if (isEvent) {
        return TimedEvents::TimedEventsManager::Instance().EventParty;
    }
    return BuildingManager::Instance().GetTeamSelectionBuilding();
}

/// At a start, those whom the infirmary holds still hurt: a fight that the game closed on sent them there without the
/// way back that shows them. Those whom the time away has made well are fallen no more.
std::vector<std::shared_ptr<Hero::BaseHero>> CollectStillHurt()
{
    if (const auto hospital = BuildingManager::GetHospitalBuilding()) {
        hospital->HealUpToNow();
    }
    std::vector<std::shared_ptr<Hero::BaseHero>> hurt;
    for (const auto& hero : SaveData::Instance().DataHero.Values()) {
        if (hero->IsHospitalized() && hero->IsDamaged() && !hero->IsTemporaryEventHero()) {
            hurt.push_back(hero);
        }
    }
    return hurt;
}

} // namespace

void BaseAfterCombatChecker::Start()
{
    if (GameData::Tables().MissionData.Data.empty()) {
        return;
    }
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    const std::shared_ptr<Missions::Mission> mission = missions.CurrentMission;
    if (Combat::CombatManagerSpawner::ActiveCombatType() == CombatTypes::PvP || missions.ReturnedFromMission()) {
        // What the result sets off, such as a tutorial step over the base, must wait for the screen opened below.
        Onboarding::TutorialManager::Instance().ExpectPopups();
    }
    bool wasCompleted = false;
    if (missions.IsMissionInProgress()) {
        wasCompleted = mission->IsCompleted();
        const bool lost = mission->MissionResult == 0;
        mission->CompleteWithMissionResult();
        if (lost) {
            // Before the screens that the result opens, which the lessons that start over wait for.
            Onboarding::TutorialManager::Instance().OnFightLost();
        }
    }
    const CombatTypes type = Combat::CombatManagerSpawner::ActiveCombatType();
    if (type == CombatTypes::PvP) {
        Bus::Publish(Events::AnyPopupsOpen{true});
        OnReturnedFromPvP();
    } else if (missions.ReturnedFromMission()) {
        Bus::Publish(Events::AnyPopupsOpen{true});
        if (type == CombatTypes::Mission) {
            OnReturnedFromMission(mission, wasCompleted);
        } else if (type == CombatTypes::TimedEvent) {
            OnReturnedFromEventMission(mission, wasCompleted);
        } else if (type == CombatTypes::Dungeon) {
            OnReturnedFromDungeon();
        }
        PersistentGameState::Instance().TriggerSync();
    } else {
        Bus::Publish(Events::AnyPopupsOpen{UI::PopupRoot::Instance().IsAnyShowing()});
        // A game closed in a fight or on its defeat never came back to show who fell, and the infirmary's lesson
        // begins on that popup: it shows now, once the base's intro has started the lessons. So it does for a lesson
        // left before its free heal, which starts over there; one left with nobody hurt any more ends without it.
        FallenShownOnceTheGuideListens = Bus::Subscribe<Events::TutorialInitialized>(*this, [this] {
            FallenShownOnceTheGuideListens.Dispose();
            WarnOfTheFallenForTheLesson();
        });
    }
    // So it does for the lesson left before its free heal with the game still running, which begins again then.
    LessonBegunAgain = Bus::Subscribe<Events::TutorialChapterBegunAgain>(*this, [](const auto& begun) {
        if (begun.ChapterID == InfirmaryLesson) {
            WarnOfTheFallenForTheLesson();
        }
    });
    Combat::CombatManagerSpawner::SetActiveCombatType(CombatTypes::None);
}

void BaseAfterCombatChecker::OnReturnedFromMission(const std::shared_ptr<Missions::Mission>& currentMission,
                                                   bool wasCompleted)
{
    ReturnFromMissionFight(currentMission, wasCompleted, false);
}

void BaseAfterCombatChecker::OnReturnedFromEventMission(const std::shared_ptr<Missions::Mission>& currentMission,
                                                        bool wasCompleted)
{
    ReturnFromMissionFight(currentMission, wasCompleted, true);
}

void BaseAfterCombatChecker::ReturnFromMissionFight(const std::shared_ptr<Missions::Mission>& mission,
                                                    bool wasCompleted, bool isEvent)
{
    if (IntroCinematic) {
        IntroCinematic->Destroy();
    }
    AfterCombatRoot->SetActive(true);
    Fade->SetAlpha(1);
    CheckMissionEndDialog(mission, wasCompleted);
    IntroCamera->SkipIntroAnimation();
    Timer::NextFrame(*this, [this, isEvent] { ContinueAfterMission(isEvent); });
}

void BaseAfterCombatChecker::CheckMissionEndDialog(const std::shared_ptr<Missions::Mission>& mission, bool wasCompleted)
{
    if (!mission || mission->IsFailed() || wasCompleted || mission->Data->GetDialogueMissionEnd().empty()) {
        IntroCamera->ShowIntroAnimation();
        return;
    }
    IntroCamera->HideUI();
    Homecoming = mission->Data->GetDialogueMissionEnd();
    // The story of the homecoming comes before what the screen that the return opens offers next, such as the next
    // mission's briefing, which would otherwise stand under it.
    Bus::Publish(Events::DialogueAhead{Homecoming});
}

void BaseAfterCombatChecker::TellTheHomecoming()
{
    if (Homecoming.empty()) {
        return;
    }
    // Once the screens that the return opens have come, so that a level reached, which stands over them, is always
    // celebrated first and the story waits for it, however long the frames or the loading take.
    Timer::After(*this, FadeInDuration * 0.5,
                 [dialogue = std::exchange(Homecoming, {})] { Bus::Publish(Events::ShowDialogue{dialogue, {}}); });
}

void BaseAfterCombatChecker::ContinueAfterMission(bool isEvent)
{
    IntroCamera->CompleteIntroSkip();
    if (isEvent) {
        TimedEvents::TimedEventsManager::Instance().RefreshEventParty(nullptr);
    }
    Hero::HeroManager::Instance().HealAfterCombat();
    Bus::Publish(Events::HeroesNeedHealing{});
    const std::shared_ptr<ICombatParty> party = MissionParty(isEvent);
    if (party) {
        for (const auto& hero : Fighters(*party)) {
            if (hero->IsTemporaryEventHero()) {
                hero->Heal(static_cast<float>(hero->GetMaxHealth()));
            }
        }
    }
    if (!party || !ShowTheFallen(CollectDowned(*party))) {
        OpenMissionScreen();
    }
    UI::PlayerLevelUpPopup::ComeOverTheScreensOpening(*this, LevelUpShownOnceTheScreensCame,
                                                      [this] { TellTheHomecoming(); });
    FadeAnimation();
}

void BaseAfterCombatChecker::WarnOfTheFallenForTheLesson()
{
    Onboarding::TutorialManager& tutorial = Onboarding::TutorialManager::Instance();
    if (!tutorial.IsChapterCompleted(InfirmaryLesson) && !ShowTheFallen(CollectStillHurt())) {
        tutorial.FinishLeftUnseen(InfirmaryLesson);
    }
}

bool BaseAfterCombatChecker::ShowTheFallen(std::vector<std::shared_ptr<Hero::BaseHero>> downed)
{
    if (downed.empty()) {
        return false;
    }
    const auto init = [](UI::HeroRecoveringPopup& popup, std::vector<std::shared_ptr<Hero::BaseHero>> fallen) {
        popup.Init(std::move(fallen));
    };
    UI::PopupRoot::Instance().Open<UI::HeroRecoveringPopup>({init, std::move(downed)}, true);
    return true;
}

bool BaseAfterCombatChecker::WayBackShowsTheFallen(bool isEvent)
{
    const std::shared_ptr<ICombatParty> party = MissionParty(isEvent);
    return party && !CollectDowned(*party).empty();
}

void BaseAfterCombatChecker::OpenMissionScreen()
{
    if (FeatureLockManager::Instance().IsFeatureUnlocked(UserData::LockedFeature::Chapters)) {
        UI::PopupRoot::Instance().Open<UI::ChaptersUI>({}, true);
    } else {
        const auto* chapter = Missions::MissionManager::Instance().Chapters.Find(FirstChapter);
        UI::MissionsPopup::Open(chapter ? *chapter : nullptr);
    }
}

void BaseAfterCombatChecker::OnReturnedFromDungeon()
{
    CoverAndFocusOn(/*arena*/ false);
    if (const auto dungeon = BuildingManager::GetDungeonBuilding()) {
        dungeon->EndMissionWithResult();
        UI::DungeonMissionsPopup::Open();
    }
    UI::PlayerLevelUpPopup::ComeOverTheScreensOpening(*this, LevelUpShownOnceTheScreensCame);
}

void BaseAfterCombatChecker::OnReturnedFromPvP()
{
    CoverAndFocusOn(/*arena*/ true);
    if (const auto arena = BuildingManager::GetArenaBuilding()) {
        arena->OnReturnedFromFight();
    }
    UI::PlayerLevelUpPopup::ComeOverTheScreensOpening(*this, LevelUpShownOnceTheScreensCame);
}

void BaseAfterCombatChecker::CoverAndFocusOn(bool arena)
{
    IntroCamera->SkipIntroAnimation();
    Timer::NextFrame(*this, [this, arena] {
        IntroCamera->CompleteIntroSkip();
        Timer::NextFrame(*this, [this, arena] {
            const std::shared_ptr<BaseBuilding> building =
                arena ? std::shared_ptr<BaseBuilding>(BuildingManager::GetArenaBuilding())
                      : std::shared_ptr<BaseBuilding>(BuildingManager::GetDungeonBuilding());
            if (building) {
                FocusCameraOn(*building);
            }
            FadeAnimation();
        });
    });
    AfterCombatRoot->SetActive(true);
    if (IntroCinematic) {
        IntroCinematic->Destroy();
    }
}

void BaseAfterCombatChecker::FocusCameraOn(const BaseBuilding& building)
{
    const Ref<BuildingView> view = BuildingManager::Instance().GetBuildingView(building);
    if (CameraControl* camera = CameraControl::Find(); camera && view) {
        camera->InstantFocusOnPos(view->GetObject().GetPosition());
    }
}

void BaseAfterCombatChecker::FadeAnimation()
{
    // Until the window has drawn the base, it shows the dark, or a frame held from before it: what the cover hides
    // must neither take a tap nor begin to play meanwhile, and it fades in whole.
    if (!Display::Instance().IsArtOnItsWay()) {
        FadeTheCover();
        return;
    }
    CoverHeld = 0;
    CoverHold = Timer::While(*this, [this] {
        CoverHeld += Time::UnscaledDelta();
        if (Display::Instance().IsArtOnItsWay() && CoverHeld < LongestCoverHold) {
            return true;
        }
        FadeTheCover();
        return false;
    });
}

void BaseAfterCombatChecker::FadeTheCover()
{
    Tweens::Fade(*Fade, 0, FadeInDuration).OnKill({*this, [this] { AfterCombatRoot->SetActive(false); }});
}

} // namespace Qel::Base
