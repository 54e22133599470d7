// A defeat is kept the moment it is decided, as a win is: a game that ends on its screen has at the next start what a
// player who went back to the base has, whichever kind of fight it was.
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
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "support/journey.h"

#include <fmt/format.h>

#include <array>
#include <optional>

namespace Qel {
namespace {

enum class Kind { Story, Event, Dungeon, Arena };

class DefeatKeptJourney : public Journey, public testing::WithParamInterface<Kind> {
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
        if (const auto& mission = Missions::MissionManager::Instance().CurrentMission) {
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

    /// What a defeat leaves behind: the food and the battle it used, the mission's state, who lies in the infirmary,
    /// and the dungeon run's lost wave and the party that it still has.
    std::string Aftermath() const
    {
        std::string seen = fmt::format(
            "food {}", CurrencyManager::Instance().GetCurrency(Currency::CurrencyManager::CurrencyType::Food));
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

    /// The mission of the fight lost last; none for the arena.
    std::string Fought;

    /// The aftermath of a defeat that the game ends on, or, with no end, that the player goes back to the base from.
    std::string Play(Kind kind, std::optional<GameEnd> end, const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        StartFrom(kind == Kind::Story ? "after_tutorial" : "established", R"({"Ints": {"CombatAuto": 0}})");
        UntilBase();
        LoseAFight(kind);
        if (!end) {
            Tap(kind == Kind::Arena ? "PvPLoseScreen/BackToBase" : "LoseScreen/BackToBase");
            Wait(3);
            return Aftermath();
        }
        EndTheGame(*end);
        Start();
        UntilBase();
        return Aftermath();
    }

    /// The aftermath of running away from a fight of its kind, with the game killed during the fade that follows, or,
    /// with no kill, once the base has come.
    std::string RunAway(Kind kind, bool killed, const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        // Fights of the first missions cannot be run from.
        StartFrom("established", R"({"Ints": {"CombatAuto": 0}})");
        UntilBase();
        IntoAFight(kind);
        Until("EscapeButton");
        Tap("EscapeButton");
        Until("CombatRunAwayPopup/RunAway");
        Tap("CombatRunAwayPopup/RunAway");
        if (!killed) {
            UntilBase();
            return Aftermath();
        }
        // Into the fade, which the base's loading has not yet ended.
        Step(3);
        EXPECT_TRUE(IsShown("CombatScene")) << "killed after the fade";
        Kill();
        Start();
        UntilBase();
        return Aftermath();
    }
};

// Running away is a defeat that the player decides: a game killed during the fade after it has at its next start what
// it has when the base comes.
using RunAwayKeptJourney = DefeatKeptJourney;

TEST_P(RunAwayKeptJourney, ByAGameKilledDuringTheFadeAsByOneThatGoesOnToTheBase)
{
    const std::string playedOn = RunAway(GetParam(), false, "played_on");
    EXPECT_EQ(RunAway(GetParam(), true, "killed"), playedOn);
}

// Closed, killed (nothing more reaches the backend) or paused and then killed on the defeat's screen, the game has at
// its next start what it has when the player goes back to the base from there.
TEST_P(DefeatKeptJourney, OnItsScreenIsAppliedAtTheNextStartAsOnTheWayBack)
{
    const std::string playedOn = Play(GetParam(), std::nullopt, "played_on");
    const std::pair<GameEnd, const char*> endings[] = {
        {GameEnd::Closed, "closed"}, {GameEnd::Killed, "killed"}, {GameEnd::PausedAndKilled, "paused"}};
    for (const auto& [end, device] : endings) {
        SCOPED_TRACE(device);
        EXPECT_EQ(Play(GetParam(), end, device), playedOn);
    }
}

std::string NameOf(const testing::TestParamInfo<Kind>& kind)
{
    constexpr std::array names{"Story", "Event", "Dungeon", "Arena"};
    return names.at(static_cast<std::size_t>(kind.param));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DefeatKeptJourney,
                         testing::Values(Kind::Story, Kind::Event, Kind::Dungeon, Kind::Arena), NameOf);
// The dungeon's and the arena's fights cannot be run from.
INSTANTIATE_TEST_SUITE_P(Kinds, RunAwayKeptJourney, testing::Values(Kind::Story, Kind::Event), NameOf);

} // namespace
} // namespace Qel
