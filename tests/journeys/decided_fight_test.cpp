// A fight is kept the moment it is decided, won or lost: a game that ends on its result screen has at the next start
// what a player who went back to the base from there has, whichever kind of fight it was, and a further start pays
// nothing more.
#include "engine/scene/scenes.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/rules/combat_character.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/chapter_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/ui/popups/popup_root.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <tuple>

namespace Qel {
namespace {

enum class Kind { Story, Event, Dungeon, Arena };

/// How the fight ends: given up, or won with or without the advert that doubles its rewards watched.
enum class Outcome { Lost, Won, WonWithAdvert };

class KeptFightJourney : public Journey {
protected:
    Combat::CombatManager& Fight()
    {
        return *Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager;
    }

    void UntilBase()
    {
        Journey::UntilBase();
        // An estate's first level, granted for what stands in it.
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }

    /// From the party screen into the fight.
    void StartTheFight(std::string_view button = "PartySelectionPopup/StartFight")
    {
        Until(button);
        Tap(button);
        Until("CombatScene/Hud");
        Step(2);
    }

    /// From the base into a fight of its kind.
    void IntoAFight(Kind kind)
    {
        switch (kind) {
        case Kind::Story:
            Tap("ExpeditionButton");
            Tap("ChaptersUI/Chapter_Chapter1");
            Until("MissionBriefing/Start");
            Tap("MissionBriefing/Start");
            StartTheFight();
            break;
        case Kind::Event:
            Tap("ExpeditionButton");
            Tap("ChaptersUI/Tabs/Events");
            Tap("ChaptersUI/Chapter_" + TimedEvents::TimedEventsManager::GetCurrentEventChapter()->Data->Id);
            for (int tries = 0; tries < 20 && !CanTap("MissionBriefing/Start"); ++tries) {
                if (CanTap("DialogueScreen/Skip")) {
                    Tap("DialogueScreen/Skip");
                }
                Wait(0.5f);
            }
            Tap("MissionBriefing/Start");
            StartTheFight();
            break;
        case Kind::Dungeon:
            Tap("orchard_0");
            Tap("DungeonEnterButton");
            Tap("DungeonMissionsPopup/Floor_1");
            Tap("MissionBriefing/Start");
            if (IsShown("DungeonStartPopup")) {
                Tap("DungeonStartPopup/Begin");
            }
            Until("PartySelectionPopup/StartFight");
            for (const char* hero : {"brannoch", "sefa", "oriel"}) {
                Tap(fmt::format("HeroList/{}", hero));
            }
            StartTheFight();
            break;
        case Kind::Arena:
            Tap("quarry");
            Wait(2);
            Tap("quarry/Arena");
            Wait(1);
            Tap("DungeonEnterButton");
            Until("OpponentCard#1/Fight");
            Tap("OpponentCard#1/Fight");
            Until("PartySelectionPopup");
            for (const char* hero : {"brannoch", "sefa", "oriel"}) {
                Tap(hero);
            }
            StartTheFight("StartPvPFight");
            break;
        }
        // A floor's own mission is made afresh for each run, and not saved: the floor that the run stands at tells.
        if (const auto& mission = Missions::MissionManager::Instance().CurrentMission;
            mission && kind != Kind::Dungeon) {
            Fought = mission->GetId();
        }
    }

    /// From the base to the fight of its kind, which is then given up.
    void LoseAFight(Kind kind)
    {
        IntoAFight(kind);
        // All but the first fall, and the first is wounded: the survivor is healed and the fallen lie in the infirmary.
        bool first = true;
        for (const Ref<Combat::CombatCharacter>& slot : Fight().GetCharacters()) {
            if (slot->IsPlayer && slot->IsInUse()) {
                slot->Combatant->SetHealth(first ? slot->Combatant->GetCurrentHealth() / 2 : 0);
                first = false;
            }
        }
        if (kind == Kind::Arena) {
            Fight().GiveUp();
            Until("PvPLoseScreen/BackToBase");
        } else {
            GiveUpTheFight();
            Until("LoseScreen/BackToBase");
        }
    }

    /// From the base to the fight of its kind, which is then won, and through the results to the rewards, where the
    /// advert is watched if asked.
    void WinAFight(Kind kind, bool advert)
    {
        IntoAFight(kind);
        Fight().ShowWin();
        SkipToTheClaim();
        if (advert) {
            Tap("WinScreen/WatchAd");
            Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
            Until("WinScreen/Extra");
        }
    }

    /// What a fight leaves behind: the balances, items and experience it paid or the food it used, the battle it
    /// used, the mission's state, who lies in the infirmary, and the dungeon run's floor, its lost wave and the party
    /// that it still has.
    std::string Aftermath() const
    {
        using Currency::CurrencyManager;
        const CurrencyManager& ledger = CurrencyManager::Instance();
        std::string seen =
            fmt::format("food {}, materials {}, gems {}, {} items, experience {}",
                        ledger.GetCurrency(CurrencyManager::CurrencyType::Food),
                        ledger.GetCurrency(CurrencyManager::CurrencyType::Materials),
                        ledger.GetCurrency(CurrencyManager::CurrencyType::Premium),
                        SaveData::Instance().DataItem.size(), PlayerLevelManager::Instance().GetExperience());
        for (const auto& [id, hero] : SaveData::Instance().DataHero) {
            if (hero->IsHospitalized() || hero->IsDamaged()) {
                seen += fmt::format(", {} {}", id, hero->IsHospitalized() ? "in the infirmary" : "wounded");
            }
        }
        if (!Fought.empty()) {
            const auto mission = Missions::MissionManager::Instance().GetMissionById(Fought);
            seen += fmt::format(", {} in state {}", Fought, static_cast<int>(mission->GetState()));
        }
        if (const auto gate = Base::BuildingManager::GetDungeonBuilding()) {
            const auto& lost = gate->GetLastCombatState();
            seen += fmt::format(", floor {} lost at wave {} with {} in the party", gate->GetMissionIndex(),
                                lost ? lost->WaveCount : -1, gate->GetHeroesAmountInParty());
        }
        if (const auto arena = Base::BuildingManager::GetArenaBuilding()) {
            seen += fmt::format(", {} battles left", arena->BattlesCount);
        }
        return seen;
    }

    /// The mission of the fight played last; none for the arena and the dungeon.
    std::string Fought;

    /// The aftermath of a fight that the game ends on its result screen, or, with no end, that the player leaves
    /// from there: back to the base from a defeat, or with the rewards claimed from a win. After an end, a further
    /// start must leave it as it is.
    std::string Play(Kind kind, Outcome outcome, std::optional<GameEnd> end, const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        StartFrom(kind == Kind::Story ? "after_tutorial" : "established", R"({"Ints": {"CombatAuto": 0}})");
        UntilBase();
        if (outcome == Outcome::Lost) {
            LoseAFight(kind);
        } else {
            WinAFight(kind, outcome == Outcome::WonWithAdvert);
        }
        if (!end) {
            if (outcome == Outcome::Lost) {
                Tap(kind == Kind::Arena ? "PvPLoseScreen/BackToBase" : "LoseScreen/BackToBase");
            } else {
                Tap("WinScreen/Claim");
            }
            const Scenes& scenes = Scenes::Instance();
            WaitUntil([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene"); }, "the base");
            Wait(3);
            return Aftermath();
        }
        EndTheGame(*end);
        return AftermathOfTheNextStarts();
    }

    /// The aftermath that the game has at its next start, with nothing kept to apply again, which a further start must
    /// leave as it is.
    std::string AftermathOfTheNextStarts()
    {
        Start();
        UntilBase();
        const std::string applied = Aftermath();
        // A defeat applied once more changes nothing that the aftermath shows at once; left kept, it would be applied
        // again at every start.
        EXPECT_EQ(SaveData::Instance().ReadDataAsString(Missions::MissionManager::DecidedFightSaveKey), "")
            << "kept to be applied again";
        Restart();
        UntilBase();
        EXPECT_EQ(Aftermath(), applied) << "changed again at a second start";
        return applied;
    }

    /// Closed, killed (nothing more reaches the backend) or paused and then killed on the result screen, the game has
    /// at its next start what it has when the player leaves that screen.
    void ExpectEveryEndAsTheWayOn(Kind kind, Outcome outcome)
    {
        const std::string playedOn = Play(kind, outcome, std::nullopt, "played_on");
        const std::pair<GameEnd, const char*> endings[] = {
            {GameEnd::Closed, "closed"}, {GameEnd::Killed, "killed"}, {GameEnd::PausedAndKilled, "paused"}};
        for (const auto& [end, device] : endings) {
            SCOPED_TRACE(device);
            EXPECT_EQ(Play(kind, outcome, end, device), playedOn);
        }
    }

    /// The aftermath of running away from a fight of its kind, with the game killed during the fade that follows, or,
    /// with no kill, once the base has come. After a kill, a further start must leave it as it is.
    std::string RunAway(Kind kind, bool killed, const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        // Fights of the first missions cannot be run from.
        StartFrom("established", R"({"Ints": {"CombatAuto": 0}})");
        UntilBase();
        IntoAFight(kind);
        TapInTheFight("EscapeButton");
        Until("CombatRunAwayPopup/RunAway");
        TapInTheFight("CombatRunAwayPopup/RunAway");
        if (!killed) {
            UntilBase();
            return Aftermath();
        }
        // Into the fade, which the base's loading has not yet ended.
        Step(3);
        EXPECT_TRUE(IsShown("CombatScene")) << "killed after the fade";
        Kill();
        return AftermathOfTheNextStarts();
    }
};

class DefeatKeptJourney : public KeptFightJourney, public testing::WithParamInterface<Kind> {};

// Running away is a defeat that the player decides: a game killed during the fade after it has at its next start what
// it has when the base comes.
using RunAwayKeptJourney = DefeatKeptJourney;

// A level that a won fight reaches is celebrated also where the game ended on the win screen: the result applied as
// the next start loads pays the level, and the base, once it is there, shows it, once.
TEST_F(KeptFightJourney, ALevelThatAResultAppliedAtTheStartReachesIsCelebratedOnce)
{
    const auto levels = [] { return &PlayerLevelManager::Instance(); };
    StartFrom("after_tutorial", R"({"Ints": {"CombatAuto": 0}})");
    UntilBase();
    levels()->AddExperience(levels()->GetExperienceRequiredToReachLevel(levels()->GetLevel() + 1) - 1);
    const int level = levels()->GetLevel();
    WinAFight(Kind::Story, false);
    EndTheGame(GameEnd::Killed);
    Start();
    Journey::UntilBase();
    ASSERT_GT(levels()->GetLevel(), level) << "the win reached no level";
    Until("PlayerLevelUpPopup/Continue");
    Wait(2);
    Tap("PlayerLevelUpPopup/Continue");
    UntilGone("PlayerLevelUpPopup");
    Wait(2);
    EXPECT_FALSE(IsShown("PlayerLevelUpPopup")) << "celebrated twice";
}

TEST_P(RunAwayKeptJourney, ByAGameKilledDuringTheFadeAsByOneThatGoesOnToTheBase)
{
    const std::string playedOn = RunAway(GetParam(), false, "played_on");
    EXPECT_EQ(RunAway(GetParam(), true, "killed"), playedOn);
}

TEST_P(DefeatKeptJourney, OnItsScreenIsAppliedAtTheNextStartAsOnTheWayBack)
{
    ExpectEveryEndAsTheWayOn(GetParam(), Outcome::Lost);
}

// A win pays its rewards, the first time's too, and the advert's doubling where it was watched.
class WinKeptJourney : public KeptFightJourney, public testing::WithParamInterface<std::tuple<Kind, Outcome>> {};

TEST_P(WinKeptJourney, OnItsScreenIsAppliedAtTheNextStartAsWhenClaimed)
{
    ExpectEveryEndAsTheWayOn(std::get<Kind>(GetParam()), std::get<Outcome>(GetParam()));
}

/// A result screen's way back: the fight, how it ended, the button and its words, and the screen it leads to.
struct WayBack {
    Kind Of;
    Outcome Ended;
    /// For a defeat: whether the heroes fell, or the fight was given up with all standing.
    bool Fallen;
    const char* Button;
    const char* Words;
    const char* LeadsTo;
};

class WayBackJourney : public KeptFightJourney, public testing::WithParamInterface<WayBack> {};

// Each result screen's way back says where it leads, and leads there: a defeat to the base where heroes of the
// player's own fell, which shows them, else to the map, the lost mission's briefing open on it; the Undercroft's and
// the arena's to their own screens; a win's claim, which names no place, to what comes next.
TEST_P(WayBackJourney, SaysWhereItLeads)
{
    const WayBack& way = GetParam();
    StartFrom(way.Of == Kind::Story ? "after_tutorial" : "established", R"({"Ints": {"CombatAuto": 0}})");
    UntilBase();
    if (way.Ended == Outcome::Won) {
        WinAFight(way.Of, false);
    } else if (way.Fallen) {
        LoseAFight(way.Of);
    } else {
        IntoAFight(way.Of);
        GiveUpTheFight();
    }
    Until(way.Button);
    EXPECT_EQ(TextOf(way.Button), way.Words);
    Tap(way.Button);
    const Scenes& scenes = Scenes::Instance();
    WaitUntil([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("CombatScene"); }, "the base");
    Until(way.LeadsTo);
    const UI::BasePopupUI* top = UI::PopupRoot::Instance().GetTop();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetObject().GetName(), way.LeadsTo);
}

std::string NameOfTheWayBack(const testing::TestParamInfo<WayBack>& info)
{
    constexpr std::array kinds{"Story", "Event", "Dungeon", "Arena"};
    const WayBack& way = info.param;
    const char* ending = way.Ended == Outcome::Won ? "Won" : way.Fallen ? "Lost" : "GivenUp";
    return std::string(kinds.at(static_cast<std::size_t>(way.Of))) + ending;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WayBackJourney,
    testing::Values(
        WayBack{Kind::Story, Outcome::Lost, true, "LoseScreen/BackToBase", "Back to base", "HeroRecoveringPopup"},
        WayBack{Kind::Story, Outcome::Lost, false, "LoseScreen/BackToBase", "Back to the map", "MissionBriefing"},
        WayBack{Kind::Event, Outcome::Lost, true, "LoseScreen/BackToBase", "Back to the map", "MissionBriefing"},
        WayBack{Kind::Dungeon, Outcome::Lost, true, "LoseScreen/BackToBase", "Back to the Undercroft",
                "DungeonMissionsPopup"},
        WayBack{Kind::Arena, Outcome::Lost, true, "PvPLoseScreen/BackToBase", "Back to the arena", "PvPPopup"},
        WayBack{Kind::Story, Outcome::Won, false, "WinScreen/Claim", "Claim", "MissionBriefing"},
        WayBack{Kind::Event, Outcome::Won, false, "WinScreen/Claim", "Claim", "MissionBriefing"},
        WayBack{Kind::Dungeon, Outcome::Won, false, "WinScreen/Claim", "Claim", "DungeonMissionsPopup"}),
    NameOfTheWayBack);

std::string NameOf(const testing::TestParamInfo<Kind>& kind)
{
    constexpr std::array names{"Story", "Event", "Dungeon", "Arena"};
    return names.at(static_cast<std::size_t>(kind.param));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefeatKeptJourney,
                         testing::Values(Kind::Story, Kind::Event, Kind::Dungeon, Kind::Arena), NameOf);
INSTANTIATE_TEST_SUITE_P(Kinds, WinKeptJourney,
                         testing::Combine(testing::Values(Kind::Story, Kind::Event, Kind::Dungeon),
                                          testing::Values(Outcome::Won, Outcome::WonWithAdvert)),
                         [](const testing::TestParamInfo<std::tuple<Kind, Outcome>>& info) {
                             const bool advert = std::get<Outcome>(info.param) == Outcome::WonWithAdvert;
                             return NameOf({std::get<Kind>(info.param), info.index}) + (advert ? "WithAdvert" : "");
                         });
// The dungeon's and the arena's fights cannot be run from.
INSTANTIATE_TEST_SUITE_P(Kinds, RunAwayKeptJourney, testing::Values(Kind::Story, Kind::Event), NameOf);

} // namespace
} // namespace Qel
