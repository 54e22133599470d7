// The dungeon run as a player walks it: floors won and lost, the app closed and opened again, a heal, a chest, a paid
// restart, a shortcut, and a new run when the event turns over.
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/managers/combat_speed_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "services/backend/local_backend.h"
#include "support/journey.h"
#include "support/reward_tiles.h"

#include <optional>

namespace Qel {
namespace {

using Currency::CurrencyType;

class DungeonJourney : public Journey {
protected:
    void UntilBase()
    {
        Journey::UntilBase();
        // An estate's first level, granted for what stands in it.
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
    }

    static std::shared_ptr<Base::DungeonBuilding> Gate() { return Base::BuildingManager::GetDungeonBuilding(); }
    static int Gems() { return CurrencyManager::Instance().GetCurrency(CurrencyType::Premium); }

    void OpenDungeon()
    {
        Tap("orchard_0");
        Tap("DungeonEnterButton");
        Until("DungeonMissionsPopup/Floor_1");
        Wait(0.5f);
    }

    /// An established player of a profile of its own, at the dungeon.
    void OpenDungeonAs(const char* profile)
    {
        Quit();
        Launch.Profile = profile;
        StartFrom("established");
        UntilBase();
        OpenDungeon();
    }

    /// The party screen that the floor's briefing opened shows the same power for the same foes, those of this
    /// attempt, raised with each lap and hurt from a lost fight, rather than the floor's power as the table has it.
    void ExpectTheBriefedPower(const std::string& briefed)
    {
        EXPECT_EQ(TextOf("PartySelectionPopup/EnemyPower/Value"), briefed)
            << "the briefing says one power and the party screen behind it another";
    }

    /// From the floor's briefing to the fight.
    void Descend(int floor, std::initializer_list<std::string_view> party)
    {
        Tap("DungeonMissionsPopup/Floor_" + std::to_string(floor));
        Until("MissionBriefing/Start");
        const std::string briefed = TextOf("MissionBriefing/EnemyPower");
        Tap("MissionBriefing/Start");
        if (IsShown("DungeonStartPopup")) {
            Tap("DungeonStartPopup/Begin");
        }
        Until("PartySelectionPopup/StartFight");
        ExpectTheBriefedPower(briefed);
        for (const std::string_view hero : party) {
            Tap("HeroList/" + std::string(hero));
        }
        StartTheFight();
    }

    /// From the party screen into the fight, which then plays itself, fast.
    void StartTheFight()
    {
        Tap("PartySelectionPopup/StartFight");
        Until("CombatScene/Hud");
        Step(2);
        Combat::CombatManager& fight = Fight();
        fight.SpeedManager->SetAutoEnabled(true);
        fight.SpeedManager->SetSpeedUpEnabled(true);
    }

    Combat::CombatManager& Fight()
    {
        return *Find("CombatScene").RequireComponent<Combat::CombatManagerSpawner>().CombatManager;
    }

    void WinAndReturn()
    {
        for (int second = 0; second < 600 && !IsShown("WinScreen/Results"); ++second) {
            Wait(1);
        }
        EXPECT_FALSE(IsShown("WinScreen/StarBar")) << "a floor earns no stars";
        // The results, then the rewards; the player skips through both.
        SkipToTheClaim();
        Tap("WinScreen/Claim");
        Until("DungeonMissionsPopup/Floor_1");
        Wait(0.5f);
    }
};

// A floor's win screen lists its rewards as the floor's briefing listed them, in the same order.
TEST_F(DungeonJourney, AFloorsWinListsTheRewardsOfItsBriefingInItsOrder)
{
    StartFrom("established");
    UntilBase();
    OpenDungeon();
    Tap("DungeonMissionsPopup/Floor_1");
    Until("MissionBriefing/Start");
    Wait(0.5f);
    const std::vector<std::string> listed =
        Testing::ShownRewards<UI::RewardItemUISmall>(Find("MissionBriefing/Rewards"));
    ASSERT_FALSE(listed.empty());
    Descend(1, {"brannoch", "breacher", "sefa", "roadronin", "oriel"});
    Wait(1);
    Fight().ShowWin();
    SkipToTheClaim();
    EXPECT_EQ(Testing::ShownRewards<UI::RewardItemUIAnimated>(Find("WinScreen")), listed)
        << "the win pays other rewards than its briefing listed, or lists them in another order";
}

TEST_F(DungeonJourney, ARunGoesOnThroughDefeatsRestartsAndShortcutsUntilTheEventTurnsOver)
{
    StartFrom("established");
    UntilBase();
    const auto brannoch = Hero::HeroManager::Instance().GetHeroInstance("brannoch");
    brannoch->SetHealth(40);
    OpenDungeon();
    Shot("dungeon_floors");
    ASSERT_TRUE(Gate()->HasStarted());
    EXPECT_FALSE(Gate()->WasCloned());

    // The first floor, won by copies of the heroes.
    Descend(1, {"brannoch", "breacher", "sefa", "roadronin", "oriel"});
    EXPECT_TRUE(Gate()->WasCloned());
    WinAndReturn();
    EXPECT_EQ(Gate()->GetMissionIndex(), 1);
    EXPECT_EQ(brannoch->GetCurrentHealth(), 40) << "the hero's own wounds stay as they were";
    EXPECT_EQ(Gate()->TryGetHero("brannoch")->GetLevel(), brannoch->GetLevel());

    // The second floor, given up in its second wave.
    Descend(2, {});
    for (int frame = 0; frame < 9000 && Fight().CurrentWave < 1; ++frame) {
        Step(1);
    }
    ASSERT_EQ(Fight().CurrentWave, 1);
    ASSERT_FALSE(Fight().CombatEnded);
    Fight().GiveUp();
    for (int second = 0; second < 60 && !IsShown("LoseScreen/BackToBase"); ++second) {
        Wait(1);
    }
    EXPECT_FALSE(IsShown("LoseScreen/WatchAd")) << "a floor costs no food, and no advert offers to give it back";
    // Its words are the dungeon's, where nothing heals by itself, and its way back is to the floors.
    EXPECT_THAT(TextOf("LoseScreen/Words"), testing::HasSubstr("the foes you hurt stay hurt"));
    EXPECT_EQ(TextOf("LoseScreen/BackToBase"), "Back to the Undercroft");
    Shot("dungeon_defeat");
    Tap("LoseScreen/BackToBase");
    Until("DungeonMissionsPopup/Floor_1");
    ASSERT_TRUE(Gate()->GetLastCombatState());
    EXPECT_EQ(Gate()->GetLastCombatState()->WaveCount, 1);
    EXPECT_EQ(Gate()->GetMissionIndex(), 1);
    const float woundedHealth = Gate()->TryGetHero("sefa")->GetCurrentHealth();

    // Closed and opened again: the run, its wounds and the lost wave are all there.
    Restart();
    UntilBase();
    ASSERT_TRUE(Gate()->GetLastCombatState());
    EXPECT_EQ(Gate()->GetLastCombatState()->WaveCount, 1);
    EXPECT_EQ(Gate()->TryGetHero("sefa")->GetCurrentHealth(), woundedHealth);
    OpenDungeon();
    EXPECT_TRUE(CanTap("DungeonMissionsPopup/Restart"));
    Tap("DungeonMissionsPopup/Floor_2");
    Until("MissionBriefing/Start");
    Wait(0.5f);
    Shot("dungeon_briefing_resumed");
    const std::string briefed = TextOf("MissionBriefing/EnemyPower");
    for (const char* control : {"Restart", "Leaderboard", "Info"}) {
        EXPECT_FALSE(CanTap(std::string("DungeonMissionsPopup/") + control)) << control << " waits for the briefing";
    }
    // A copy hurt below, whom the heal is for.
    Gate()->TryGetHero("sefa")->SetHealth(100);
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/HealForGems");
    ExpectTheBriefedPower(briefed);
    const int gemsBeforeHeal = Gems();
    Tap("PartySelectionPopup/HealForGems");
    EXPECT_EQ(gemsBeforeHeal - Gems(), GameData::Configuration().DungeonRunHealCost);
    EXPECT_GT(Gate()->TryGetHero("sefa")->GetCurrentHealth(), 100);
    EXPECT_TRUE(Gate()->IsHealUsed());
    EXPECT_FALSE(IsShown("PartySelectionPopup/HealForGems")) << "one heal a floor";
    Shot("dungeon_party_healed");
    StartTheFight();
    WinAndReturn();
    EXPECT_EQ(Gate()->GetMissionIndex(), 2);
    EXPECT_FALSE(Gate()->GetLastCombatState());

    // The third floor, and then the chest of the fourth.
    Descend(3, {});
    WinAndReturn();
    const int materialsBefore = CurrencyManager::Instance().GetCurrency(CurrencyType::Materials);
    const auto floorsCleared = [this] { return TextOf("DungeonMissionsPopup/CurrentRun/Value"); };
    EXPECT_THAT(floorsCleared(), testing::HasSubstr("3"));
    Tap("DungeonMissionsPopup/Floor_4");
    EXPECT_EQ(Gate()->GetMissionIndex(), 4);
    EXPECT_GT(CurrencyManager::Instance().GetCurrency(CurrencyType::Materials), materialsBefore);
    // The chest opens at once; the player taps through it.
    for (int tap = 0; tap < 20 && IsShown("LootboxOpenSequence"); ++tap) {
        if (CanTap("LootboxOpenSequence/TapCatcher")) {
            Tap("LootboxOpenSequence/TapCatcher");
        }
        Wait(0.5f);
    }
    UntilGone("LootboxOpenSequence");
    EXPECT_THAT(floorsCleared(), testing::HasSubstr("4")) << "the chest's floor counts as cleared at once";
    Shot("dungeon_chest_claimed");

    // A best run two passes deep offers a shortcut once the paid restart begins a fresh one.
    LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::DungeonAllTime, 45, true, true);
    Wait(10);
    ASSERT_EQ(LeaderboardsManager::Instance().GetScore(LeaderboardTypes::DungeonAllTime), 45);
    const int gemsBeforeRestart = Gems();
    Tap("DungeonMissionsPopup/Restart");
    Tap("DungeonRestartPopup/Restart");
    Until("DungeonSkipPopup/Skip");
    EXPECT_EQ(gemsBeforeRestart - Gems(), GameData::Configuration().DungeonRestartCost);
    EXPECT_FALSE(Gate()->WasCloned());
    Shot("dungeon_skip");
    Tap("DungeonSkipPopup/Skip");
    Until("DungeonMissionsPopup/Floor_21");
    EXPECT_EQ(Gate()->GetMissionIndex(), 20);

    // A deeper pass pays more while its briefing is open, and no more once it closes.
    const auto floor21 = Missions::MissionManager::Instance().GetMissionById("dungeon_01");
    const auto countOf = [&floor21] {
        int count = 0;
        for (const auto& set : floor21->Data->Rewards) {
            for (const auto& [id, row] : set->Data) {
                count += row->Count;
            }
        }
        return count;
    };
    const int plain = countOf();
    Tap("DungeonMissionsPopup/Floor_21");
    Until("MissionBriefing/Start");
    EXPECT_GT(countOf(), plain);
    Tap("MissionBriefing/CloseButton");
    UntilGone("MissionBriefing");
    EXPECT_EQ(countOf(), plain) << "the raise is taken off when the briefing closes without a fight";
    EXPECT_TRUE(CanTap("DungeonMissionsPopup/Restart")) << "and the header's buttons are back";
    // The fight begun from it is paid with the raise, which the hand-back then takes off.
    Descend(21, {"brannoch", "breacher", "sefa"});
    EXPECT_GT(countOf(), plain) << "the fight of a deeper pass pays more";
    Fight().GiveUp();
    for (int second = 0; second < 60 && !IsShown("LoseScreen/BackToBase"); ++second) {
        Wait(1);
    }
    Tap("LoseScreen/BackToBase");
    Until("DungeonMissionsPopup/Floor_21");
    EXPECT_EQ(countOf(), plain);

    // The event turns over: a new seed, a fresh run.
    const int seed = GameData::Tables().DungeonRunData.Data.Seed;
    Skip(GameData::Tables().DungeonRunData.Data.EndTime - PlayfabManager::Instance().ServerTime + TimeSpan(1s));
    WaitUntil([&] { return GameData::Tables().DungeonRunData.Data.Seed != seed; }, "a new seed");
    Until("DungeonMissionsPopup/Floor_1");
    EXPECT_EQ(Gate()->GetMissionIndex(), 0);
    EXPECT_EQ(Gate()->GetDungeonSeed(), GameData::Tables().DungeonRunData.Data.Seed);
    EXPECT_FALSE(Gate()->WasCloned());
}

TEST_F(DungeonJourney, AFloorsBriefingLeavesTheShaftBareAndATapOnItsGroundClosesIt)
{
    StartFrom("established");
    UntilBase();
    OpenDungeon();
    Tap("DungeonMissionsPopup/Floor_1");
    Until("MissionBriefing/Start");
    Wait(1);
    EXPECT_FALSE(IsShown("PopupBackground")) << "nothing dims the shaft or takes its taps";
    EXPECT_FALSE(IsShown("DungeonMissionsPopup/RunPanel")) << "the run's panel and its buttons stand aside";
    ExpectAShortRowInTheMiddle("MissionBriefing/Rewards/Items");
    Shot("dungeon_briefing_beside_the_bare_shaft");
    const Rect sheet = ScreenRectOf("MissionBriefing/Sheet");
    const std::optional<Vec2> bare =
        SpotThatReaches("DungeonMissionsPopup/Floors", Rect{0, sheet.Y, sheet.X, sheet.Height});
    ASSERT_TRUE(bare) << "bare ground beside the briefing";
    TapAt(*bare);
    UntilGone("MissionBriefing");
    Wait(1);
    EXPECT_TRUE(CanTap("DungeonMissionsPopup/Restart"));
    TapAt(*bare);
    Wait(1);
    EXPECT_FALSE(IsShown("MissionBriefing")) << "with no briefing the ground takes no tap";
}

TEST_F(DungeonJourney, ADescentWithEveryoneUnhurtOffersNoHealUntilAFightHasHurtThem)
{
    StartFrom("established");
    UntilBase();
    OpenDungeon();
    Tap("DungeonMissionsPopup/Floor_1");
    Tap("MissionBriefing/Start");
    Tap("DungeonStartPopup/Begin");
    Until("PartySelectionPopup/StartFight");
    Wait(0.5f);
    EXPECT_FALSE(IsShown("PartySelectionPopup/HealForGems")) << "a heal would heal nobody";
    EXPECT_FALSE(IsShown("PartySelectionPopup/HealForAdvert"));

    // Hurt in the first floor, the copies are offered it for the second.
    Tap("HeroList/sefa");
    Tap("HeroList/brannoch");
    StartTheFight();
    WinAndReturn();
    ASSERT_TRUE(Gate()->TryGetHero("sefa")->IsDamaged() || Gate()->TryGetHero("brannoch")->IsDamaged());
    Tap("DungeonMissionsPopup/Floor_2");
    Tap("MissionBriefing/Start");
    Until("PartySelectionPopup/HealForGems");
}

// A floor is won the moment its fight is decided: a game that ends on the win screen, closed or killed, has the floor
// cleared and its rewards at the next start, once. Where the event has turned over before that start, the rewards are
// still paid, but the floor is not credited to the new run.
TEST_F(DungeonJourney, AFloorWonOutlivesTheGameEndingOnItsWinScreenAndPaysOnce)
{
    const auto materials = [] { return CurrencyManager::Instance().GetCurrency(CurrencyType::Materials); };
    const struct {
        const char* Profile;
        bool Killed;
        bool TurnedOver;
        int FloorsCleared;
    } endings[] = {
        {"closed", false, false, 1},
        {"killed", true, false, 1},
        {"turned_over", false, true, 0},
    };
    for (const auto& [profile, killed, turnedOver, floorsCleared] : endings) {
        SCOPED_TRACE(profile);
        OpenDungeonAs(profile);
        Descend(1, {"brannoch", "breacher", "sefa", "roadronin", "oriel"});
        for (int second = 0; second < 600 && !IsShown("WinScreen/Results"); ++second) {
            Wait(1);
        }
        ASSERT_TRUE(IsShown("WinScreen/Results"));
        const int before = materials();
        const int seed = Gate()->GetDungeonSeed();
        if (killed) {
            // Nothing more reaches the backend, as when the process is killed.
            Backend().SetFault("UpdateUserData", {.What = Services::BackendFault::Kind::Hang});
        }
        const TimeSpan away = turnedOver ? GameData::Tables().DungeonRunData.Data.EndTime -
                                               PlayfabManager::Instance().ServerTime + TimeSpan(1s)
                                         : TimeSpan::Zero();
        Restart({.after = away});
        UntilBase();
        EXPECT_EQ(Gate()->GetDungeonSeed() != seed, turnedOver);
        EXPECT_EQ(Gate()->GetMissionIndex(), floorsCleared);
        const int paid = materials();
        EXPECT_GT(paid, before);
        Restart();
        UntilBase();
        EXPECT_EQ(Gate()->GetMissionIndex(), floorsCleared);
        EXPECT_EQ(materials(), paid) << "paid again at a second start";
    }
}

// A floor's score that fails to reach the boards, or is on its way to them as the game is killed, is kept, and the next
// start sends it: it does not wait for a better score that may never come.
TEST_F(DungeonJourney, AFloorsScoreThatDidNotReachTheBoardsReachesThemAtTheNextStart)
{
    const auto scores = [] {
        const LeaderboardsManager& boards = LeaderboardsManager::Instance();
        return std::pair(boards.GetScore(LeaderboardTypes::Dungeon), boards.GetScore(LeaderboardTypes::DungeonAllTime));
    };
    using Kind = Services::BackendFault::Kind;
    for (const auto& [profile, fault] : {std::pair("failed", Kind::Fail), std::pair("under_way", Kind::Hang)}) {
        SCOPED_TRACE(profile);
        OpenDungeonAs(profile);
        Backend().SetFault("UpdateLeaderboardStatistics", {.What = fault, .Times = 2});
        Descend(1, {"brannoch", "breacher", "sefa", "roadronin", "oriel"});
        WinAndReturn();
        Wait(3);
        ASSERT_EQ(Gate()->GetMissionIndex(), 1);
        EXPECT_EQ(scores(), std::pair(0, 0)) << "neither submit reached the boards";
        Kill();
        Start();
        UntilBase();
        Wait(3);
        EXPECT_EQ(scores(), std::pair(1, 1));
        EXPECT_TRUE(SaveData::Instance().ReadDataAsString(LeaderboardsManager::PendingScoresSaveKey).empty());
    }
}

} // namespace
} // namespace Qel
