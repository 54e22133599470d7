// The player's round: the guide first, then the fight, whatever came up, and the plan for the base.
#include "journeys/playthrough.h"

#include "drive/inspection.h"
#include "engine/scene/scenes.h"
#include "engine/ui/rect_transform.h"
#include "foundation/clock.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <ranges>

namespace Qel::Testing {
namespace {

/// Taps on one step of the guide before the player gives up on it.
constexpr int MostTapsOnAStep = 12;
/// Game seconds in which a tap on what the guide lights gets what she asks for.
constexpr float AnswerPatience = 5;
/// Fights for one mission before the player gives up on it.
constexpr int MostTriesOfAMission = 30;
/// Play without any progress before the player is stuck.
const TimeSpan MostIdlePlay = TimeSpan::FromMinutes(10);
/// Time let pass waiting with nothing built, upgraded, fought or taught meanwhile before the player is stuck: what
/// the waits are for never comes.
const TimeSpan MostWaitingInVain = TimeSpan::FromHours(24);
/// How long the player lets the base work after a defeat, and how often before trying again: once the party has
/// grown stronger, or all the same after a longer while.
const TimeSpan WaitAfterADefeat = TimeSpan::FromMinutes(30);
constexpr int MostWaitsBetweenFights = 4;
constexpr int MostWaitsForAStrongerParty = 24;
/// How long the base stands clear before the guide speaks over it.
constexpr float ClearBaseSeconds = 2;

} // namespace

bool Playthrough::GuideHasTheWord()
{
    const auto* overlay = UI::TutorialOverlayUI::Find();
    return overlay && overlay->GetCurrentStep() && !overlay->StandsAsideForAScreen();
}

bool Playthrough::IsTaught()
{
    for (const auto& [id, chapter] : Onboarding::TutorialDataObject::Instance().Chapters) {
        if (id != "Dungeon" && !Onboarding::TutorialManager::Instance().IsChapterCompleted(id)) {
            return false;
        }
    }
    return true;
}

bool Playthrough::InFight()
{
    return Scenes::Instance().IsLoaded("CombatScene");
}

bool Playthrough::InBase()
{
    return Scenes::Instance().IsLoaded("BaseScene") && !InFight();
}

int Playthrough::FoodFor(std::string_view mission)
{
    return mission.empty() ? 0 : Missions::MissionManager::Instance().GetMissionById(mission)->Data->FoodCost;
}

TimeSpan Playthrough::Figures::Played() const
{
    return Clock::UtcNow() - Began;
}

void Playthrough::NoteTheLevel()
{
    int top = 0;
    // Before the watchtower stands there is no party.
    if (const auto party = Base::BuildingManager::Instance().GetTeamSelectionBuilding()) {
        for (const auto& hero : party->GetParty()) {
            top = hero ? std::max(top, hero->GetLevel() + 1) : top;
        }
    }
    if (top == 0) {
        return;
    }
    const DateTime now = Clock::UtcNow();
    if (top != Tally.TopLevel) {
        Tally.TopLevel = top;
        Tally.TopLevelSince = now;
    } else if (now - Tally.TopLevelSince > Tally.LongestAtOneLevel.Length) {
        Tally.LongestAtOneLevel = {top, Tally.TopLevelSince - Tally.Began, now - Tally.TopLevelSince};
    }
}

void Playthrough::Begin()
{
    // The same game for the same seed; another seed plays another, to compare the figures of several.
    if (const char* seed = std::getenv("QEL_PLAYTHROUGH_SEED")) {
        Launch.Seed = std::stoll(seed);
    }
    Tally.Began = Clock::UtcNow();
    Start();
    UntilBase();
}

bool Playthrough::IsWon(std::string_view mission)
{
    return Missions::MissionManager::Instance().GetMissionById(mission)->IsCompleted();
}

int Playthrough::PartyPower()
{
    // A place that the watchtower has opened makes the party stronger as soon as a hero is free to fill it.
    const auto& party = *Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    int power = 0;
    int empty = 0;
    for (const auto& hero : party.GetParty() | std::views::take(party.TeamSize())) {
        power += hero ? hero->GetPower() : 0;
        empty += hero ? 0 : 1;
    }
    const auto free = FreeHeroes(party);
    for (const auto& hero : free | std::views::take(empty)) {
        power += hero->GetPower();
    }
    return power;
}

std::string Playthrough::DescribeProgress()
{
    using Currency::CurrencyType;
    std::string party;
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        if (hero) {
            party += fmt::format("{} {}/{} ({}{}{}), ", hero->Id, hero->GetLevel() + 1, hero->GetRank() + 1,
                                 hero->GetPower(), hero->IsInTraining ? ", training" : "",
                                 hero->IsHospitalized()
                                     ? fmt::format(", healing {}/{}", hero->GetCurrentHealth(), hero->GetMaxHealth())
                                     : "");
        }
    }
    const auto& purse = Currency::CurrencyManager::Instance();
    return fmt::format("party {}player level {}, council {}, food {}, materials {}, trophies {}, gems {}", party,
                       Qel::Player::PlayerLevelManager::Instance().GetLevel() + 1,
                       Base::BuildingManager::Instance().GetUnlockedCouncilLevel() + 1,
                       purse.GetCurrency(CurrencyType::Food), purse.GetCurrency(CurrencyType::Materials),
                       purse.GetCurrency(CurrencyType::Trophies), purse.GetCurrency(CurrencyType::Premium));
}

std::string Playthrough::DescribeBase()
{
    std::map<std::string, std::vector<int>> levels;
    for (const auto& building : Base::BuildingManager::GetSavedBuildings()) {
        if (building->Constructed.Get()) {
            levels[std::string(EnumName(building->GetBuildingType()))].push_back(building->Data->Level + 1);
        }
    }
    std::string base;
    for (auto& [type, each] : levels) {
        std::ranges::sort(each, std::greater{});
        base += fmt::format("{}{} {}", base.empty() ? "" : ", ", type, fmt::join(each, "/"));
    }
    return base;
}

void Playthrough::Stuck(std::string_view why)
{
    throw Drive::DriveError(
        fmt::format("The player is stuck: {}\n{}\n{}", why, DescribeProgress(), Drive::DescribeScreen()));
}

Vec2 Playthrough::WhereTheGuidePoints() const
{
    const Rect frame = Find("TutorialOverlay/Highlight/Cutout").RequireComponent<RectTransform>().GetScreenRect();
    // A highlight may frame a whole bar, whose middle is no control: one control in it after the other, as a person
    // tries them.
    std::vector<Vec2> within{frame.Center()};
    for (const Vec2 point : Drive::FindControlPoints()) {
        if (frame.Contains(point)) {
            within.push_back(point);
        }
    }
    return within[(StepTaps + within.size() - 1) % within.size()];
}

bool Playthrough::MeetANewStep()
{
    const auto* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
    // A step is met as the player meets it: not while she stands aside for a screen that came up over it, such as the
    // celebration of a level that the win before it reached.
    if (!step || overlay->StandsAsideForAScreen() || StepsSeen.contains(step->GetStepID())) {
        return false;
    }
    const std::string id = step->GetStepID();
    StepsSeen.insert(id);
    fmt::print("guide: {}\n", id);
    if (!OnNewStep) {
        return false;
    }
    OnNewStep(id);
    return true;
}

bool Playthrough::FollowTheGuide()
{
    const auto* overlay = UI::TutorialOverlayUI::Find();
    const Onboarding::TutorialStep* step = overlay ? overlay->GetCurrentStep() : nullptr;
    if (!step) {
        return false;
    }
    const std::string id = step->GetStepID();
    if (MeetANewStep()) {
        return true;
    }
    if (id != LastStep) {
        LastStep = id;
        StepTaps = 0;
    }
    if (CanTap("DialogueScreen/Skip")) {
        Tap("DialogueScreen/Skip");
        return true;
    }
    // She has stood aside for a screen that came up over what she lights: the player closes it first.
    if (!overlay->HoldsTheScreen() && !overlay->IsInputPaused()) {
        return false;
    }
    Wait(Glance);
    if (!UI::TutorialOverlayUI::IsShowingStep(id)) {
        return true;
    }
    if (++StepTaps > MostTapsOnAStep) {
        Stuck(fmt::format("the guide's step {} goes on", id));
    }
    if (CanTap("TutorialOverlay/TapAnywhere")) {
        TapOn();
    } else if (IsShown("TutorialOverlay/Highlight/Cutout")) {
        const bool looksCloser = step->AsksForAHold();
        // A player's first tap goes to the middle of what she lights.
        const bool firstTap = StepTaps == 1 && overlay->GetLitTarget();
        const Ref<SceneObject> lit = overlay->GetLitTarget();
        const Vec2 target =
            firstTap ? ScreenRectOf("TutorialOverlay/Highlight/Cutout").Center() : WhereTheGuidePoints();
        if (looksCloser) {
            PressAt(target);
            Wait(Drive::Player::LongHoldSeconds);
            Release();
        } else {
            TapAt(target);
        }
        // That does what she asks, though it may come a moment later, such as a briefing that the map opens once it
        // stands, or a move that counts once it has struck; by then she has gone on or stood aside for what came up,
        // or lights what the tap has made ready, such as the fight once a hero's Ready has brought the hero back.
        const auto answered = [&id, &lit] {
            const auto* now = UI::TutorialOverlayUI::Find();
            return !UI::TutorialOverlayUI::IsShowingStep(id) || !now || !now->HoldsTheScreen() ||
                   (now->GetLitTarget() && now->GetLitTarget() != lit.Get());
        };
        for (float waited = 0; firstTap && !answered(); waited += Glance) {
            if (waited >= AnswerPatience) {
                Stuck(fmt::format("a tap on what the guide's step {} lights does not do what she asks", id));
            }
            Wait(Glance);
        }
    } else if (const auto open = Drive::FindControlPoints(); !open.empty() && !InFight()) {
        // The guide raises its target above the tint, and lets nothing else be touched.
        TapAt(open.front());
    } else if (InFight()) {
        // A step that waits for the fight to go on.
        FightOn();
    }
    Wait(Glance);
    return true;
}

bool Playthrough::TryTap(std::string_view path)
{
    // What could be touched a moment ago may be covered by the time the finger comes down, as for a person.
    try {
        Tap(path);
        return true;
    } catch (const Drive::DriveError& error) {
        fmt::print("missed {}: {}\n", path, error.what());
        return false;
    }
}

void Playthrough::WearDownTheParty()
{
    for (const auto& hero : Base::BuildingManager::Instance().GetTeamSelectionBuilding()->GetParty()) {
        if (hero && hero->GetCurrentHealth() > 1) {
            hero->Damage(static_cast<float>(hero->GetCurrentHealth() - 1));
        }
    }
}

void Playthrough::FightOn()
{
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    // Until the fight is lost: a game closed in it starts it over.
    const bool toLose = mission && LosesAtFirst.contains(mission->GetId());
    if (toLose) {
        WearDownTheParty();
    }
    if (IsShown("CombatantInfoUI")) {
        Back();
        Wait(Glance);
        return;
    }
    for (const char* control : {"SpeedControls/EnableAuto", "SpeedControls/EnableSpeedUp"}) {
        if (CanTap(control)) {
            TryTap(control);
        }
    }
    if (CanTap("WinScreen/Claim")) {
        WonSomething = true;
    }
    for (const char* control : {"WinScreen/Skip", "WinScreen/Next", "WinScreen/Claim", "RecoveryUI/GiveUp",
                                "PvPWinScreen/Next", "PvPLoseScreen/BackToBase"}) {
        if (CanTap(control)) {
            TryTap(control);
            Wait(Glance);
            return;
        }
    }
    if (CanTap("LoseScreen/BackToBase")) {
        ++Tally.Defeats;
        LostTheLastFight = true;
        PowerAtTheLastDefeat = PartyPower();
        fmt::print("lost: {}\n", DescribeProgress());
        if (toLose) {
            LosesAtFirst.erase(mission->GetId());
        }
        if (OnDefeat) {
            OnDefeat();
        }
        if (CanTap("LoseScreen/BackToBase")) {
            TryTap("LoseScreen/BackToBase");
        }
        return;
    }
    // The strongest move that is ready: one still cooling down shows as spent.
    for (const char* move : {"ActionBar/Ultimate", "ActionBar/Special", "ActionBar/Basic"}) {
        const std::string button = std::string(move) + "/Button";
        if (CanTap(button) && Find(move).RequireComponent<UI::CombatActionButtonUI>().CanBeChosen()) {
            TryTap(button);
            break;
        }
    }
    Wait(Glance);
}

bool Playthrough::CloseWhatCameUp()
{
    if (OnLevelUp && UI::PopupRoot::Instance().IsShown<UI::PlayerLevelUpPopup>()) {
        OnLevelUp();
    }
    for (const char* control :
         {"PlayerLevelUpPopup/Continue", "HeroLeveledUpPopup/SkipAnimation", "HeroLeveledUpPopup/Continue",
          "LootboxOpenSequence/Skip", "LootboxOpenSequence/TapCatcher", "FirstWeekDailyRewardsPopup/Claim",
          "DailyRewardsPopup/Claim", "HeroRecoveringPopup/Hospital", "SelectedBuildingUI/CloseButton"}) {
        // A greyed claim is left to the back key below. A skip may go as the finger nears it, as the reveal of a
        // hero's new level reaches its cue.
        if (IsEnabled(control) && TapIfStillThere(control)) {
            fmt::print("close: {}\n", control);
            Wait(Glance);
            return true;
        }
    }
    if (UI::PopupRoot::Instance().IsAnyShowing()) {
        fmt::print("back from a popup\n");
        Back();
        Wait(Glance);
        return true;
    }
    return false;
}

bool Playthrough::Answer()
{
    if (FollowTheGuide()) {
        return true;
    }
    if (CanTap("DialogueScreen/Skip")) {
        Tap("DialogueScreen/Skip");
        return true;
    }
    if (InFight()) {
        FightOn();
        return true;
    }
    return false;
}

void Playthrough::PlayUntil(const std::function<bool()>& done, std::string_view what)
{
    PlayUntil(done, what, Outing::Story);
}

void Playthrough::PlayUntil(const std::function<bool()>& done, std::string_view what, Outing outing)
{
    Going = outing;
    const auto progress = [this] {
        return std::tuple(StepsSeen.size(), Missions::MissionManager::Instance().GetCompletedMissionsCount(),
                          Tally.Fights, Tally.Waited.Ticks());
    };
    auto before = progress();
    // Time played, not waited, since the last progress.
    const auto played = [this] { return Clock::UtcNow() - Tally.Waited; };
    DateTime since = played();
    // A wait is progress of a kind, since the base works meanwhile; but waits that bring nothing to the base, the
    // guide or the fights are waits for what never comes.
    const auto grown = [this] {
        return std::tuple(StepsSeen.size(), Missions::MissionManager::Instance().GetCompletedMissionsCount(),
                          Tally.Fights, DescribeBase());
    };
    auto grownBefore = grown();
    TimeSpan waitedBefore = Tally.Waited;
    while (!done()) {
        NoteTheLevel();
        if (progress() != before) {
            before = progress();
            since = played();
        }
        if (played() - since > MostIdlePlay) {
            Stuck(fmt::format("{} does not come", what));
        }
        if (grown() != grownBefore) {
            grownBefore = grown();
            waitedBefore = Tally.Waited;
        }
        if (Tally.Waited - waitedBefore > MostWaitingInVain) {
            std::string waits;
            for (const auto& [waitedFor, span] : Tally.WaitedFor) {
                waits += fmt::format("{}{} {:.1f} hours", waits.empty() ? "" : ", ", waitedFor, span.TotalHours());
            }
            Stuck(fmt::format("{} does not come: the player has waited {:.0f} hours with nothing built, fought or "
                              "taught meanwhile (waited in all: {}); base {}",
                              what, (Tally.Waited - waitedBefore).TotalHours(), waits, DescribeBase()));
        }
        // A building on its way to a plot is put down before anything else, once the guide's step that asks for
        // the plot has been seen.
        if (MeetANewStep() || PlaceWhatWasChosen() || Answer()) {
            continue;
        }
        if (!InBase()) {
            Wait(Glance);
            continue;
        }
        if (CloseWhatCameUp()) {
            continue;
        }
        // A look at the base before setting out, in which the guide may have something to say.
        Wait(1);
        if (GuideHasTheWord() || UI::PopupRoot::Instance().IsAnyShowing()) {
            continue;
        }
        if (BeforePlanning) {
            BeforePlanning();
            if (GuideHasTheWord() || UI::PopupRoot::Instance().IsAnyShowing()) {
                continue;
            }
        }
        Plan();
    }
}

void Playthrough::Plan()
{
    const std::string mission = NextMission();
    if (mission != Target) {
        Target = mission;
        TriesOfTarget = 0;
        LostTheLastFight = false;
    }
    if (TriesOfTarget >= MostTriesOfAMission) {
        Stuck(fmt::format("{} cannot be won", mission));
    }
    if (PlaceWhatWasChosen() || CollectTheHarvest() || HealTheWounded()) {
        return;
    }
    CollectionsInARow = 0;
    // While the guide teaches, the player does what it says, and only sets out when it is silent.
    if (IsTaught() &&
        (Attempt("upgrade", &Playthrough::UpgradeABuilding) || Attempt("build", &Playthrough::BuildSomething) ||
         Attempt("finish", &Playthrough::FinishASite) || Attempt("evolve", &Playthrough::EvolveAHero) ||
         Attempt("hire", &Playthrough::HireAHero) || Attempt("equip", &Playthrough::EquipTheParty) ||
         (!SetOutNext && Attempt("train", &Playthrough::TrainAHero)))) {
        return;
    }
    // After a defeat the party grows stronger for a while before it tries again; a fight waits for its food.
    const bool hungry = !mission.empty() &&
                        !Missions::MissionManager::Instance().GetMissionById(mission)->IsStartResourcesConditionMet();
    // The dungeon and the arena have to be built first, which takes materials and time.
    // While the guide still teaches, the party grows only as it says, which may take another fight: the player tries
    // again once the party has healed.
    const int waits =
        PartyPower() > PowerAtTheLastDefeat || !IsTaught() ? MostWaitsBetweenFights : MostWaitsForAStrongerParty;
    if (mission.empty() || hungry || (LostTheLastFight && WaitsSinceTheLastFight < waits)) {
        ++WaitsSinceTheLastFight;
        const char* what = mission.empty() ? "the outing's building" : hungry ? "food" : "a stronger party";
        fmt::print("wait for {}\n", what);
        WaitAWhile(WaitAfterADefeat, what);
        return;
    }
    // The guide speaks once the base has stood clear for a moment, which the player gives it before setting out.
    Wait(ClearBaseSeconds);
    if (GuideHasTheWord() || UI::PopupRoot::Instance().IsAnyShowing()) {
        return;
    }
    SetOutFor(mission);
}

bool Playthrough::Attempt(std::string_view what, bool (Playthrough::*step)())
{
    const std::pair now{Tally.Fights, Tally.Waited.Ticks()};
    if (now != TriedAt) {
        TriedAt = now;
        TriedInVain.clear();
    }
    if (TriedInVain.contains(what)) {
        return false;
    }
    try {
        if ((this->*step)()) {
            return true;
        }
    } catch (const Drive::DriveError& error) {
        // Something came up over the screen, as a finished training does: the player sees to it first.
        fmt::print("{} was interrupted: {}\n", what, error.what());
        return true;
    }
    TriedInVain.emplace(what);
    return false;
}

void Playthrough::BackToTheBase()
{
    for (int tries = 0; tries < 8 && UI::PopupRoot::Instance().IsAnyShowing(); ++tries) {
        Back();
        Wait(Glance);
    }
}

void Playthrough::WaitAWhile(TimeSpan span, std::string_view what)
{
    Tally.Waited += span;
    auto [entry, added] = Tally.WaitedFor.try_emplace(std::string(what));
    entry->second += span;
    Skip(span);
}

} // namespace Qel::Testing
