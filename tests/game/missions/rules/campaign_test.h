// A small campaign for the tests of missions and chapters.
//
//     One:   01_01 -> 01_02 -> 01_03 (a chest)      Side: fork_a, fork_b -> join, which also needs 01_01
//     Two:   02_01, after the chapter One           Fair: fair_1 -> fair_2 (an event)      Cellar: floor
#pragma once

#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "support/rules_test.h"

#include <gmock/gmock.h>

namespace Qel::Missions {

// Tables are filled in the constructor and the mission manager is built from them when it is first
// asked for, so a test can still replace a table before that.
class CampaignTest : public Testing::RulesTest {
protected:
    using State = Mission::State;
    using CurrencyType = Currency::CurrencyType;

    CampaignTest()
    {
        // The storage of 1000 is what makes a reward too large to fit: 990 materials and 30 more
        // do not.
        Configure(R"({"BaseFoodStorage": 1000, "BaseMaterialsStorage": 1000, "AutoWinStar1Threshold": 1,
                      "AutoWinStar2Threshold": 1.5, "AutoWinStar3Threshold": 2})");
        // The rats' health rises by one a level, so a wave that mixes two neighbouring levels
        // averages to a half and shows how it is rounded.
        Table("enemies", R"({"rat": {"Levels": [{"Health": 100}, {"Health": 101}, {"Health": 102}]},
                             "bat": {"Levels": [{"Health": 5, "Damage": 3, "Armour": 2}]}})");
        // An entry reads as enemy, then level, so "rat:1" has 101 health. The group rat1 belongs
        // to two waves and also names an enemy that no table has, which must not disturb the
        // build.
        Table("mission_enemies", R"({
            "rat0": {"Enemies": "rat", "WaveIds": "1"}, "rat1": {"Enemies": "rat:1, nobody", "WaveIds": "1, 2"},
            "rat2": {"Enemies": "rat:2", "WaveIds": "2"}, "bats": {"Enemies": "bat, bat, bat:0:T", "WaveIds": "3"}})");
        Table("mission_rewards", R"([
            {"SetId": "wood", "Type": "Resources", "RewardId": "Materials", "Count": 30},
            {"SetId": "cups", "Type": "Resources", "RewardId": "Trophies", "Count": 3},
            {"SetId": "gems", "Type": "Resources", "RewardId": "Premium", "Count": 7}])");
        // Fair names 01_03 between the two titled missions, so its requirement lines have to be
        // grouped by kind and not by neighbourhood.
        Table("chapters", R"({
            "One": {"Title": "one", "StartingMission": "01_01"},
            "Two": {"StartingMission": "02_01", "PrerequisiteMissions": "01_03"},
            "Side": {"StartingMission": "join"},
            "Fair": {"Event": "TimedEvent", "PrerequisiteMissions": "01_01, 01_03, 01_02"},
            "Cellar": {"Event": "Dungeon"}})");
        // Missions that nothing leads to are open from the start. Naming itself as its own
        // successor does not lock fork_b. The hard twins, with "h_" before the id, come from these
        // same rows.
        Table("missions", R"({
            "01_01": {"Chapter": "One", "Title": "first", "UnlockedMissions": "01_02", "FoodCost": 10,
                      "SkipCombatGemsCost": 2, "Rewards": "wood", "FirstTimeRewards": "gems",
                      "HardModeFoodCost": 25, "HardModeRewardsMultiplier": 2},
            "01_02": {"Chapter": "One", "Title": "second", "UnlockedMissions": "01_03", "Rewards": "wood"},
            "01_03": {"Chapter": "One", "Type": "Loot", "Rewards": "cups"},
            "02_01": {"Chapter": "Two", "Rewards": "wood"},
            "fork_a": {"Chapter": "Side", "UnlockedMissions": "join", "Rewards": "cups"},
            "fork_b": {"Chapter": "Side", "UnlockedMissions": "join, fork_b", "Rewards": "cups"},
            "join": {"Chapter": "Side", "PrerequisiteMissions": "01_01", "Rewards": "cups"},
            "fair_1": {"Chapter": "Fair", "EventMission": true, "UnlockedMissions": "fair_2", "Rewards": "cups"},
            "fair_2": {"Chapter": "Fair", "EventMission": true, "Rewards": "cups"},
            "floor": {"Chapter": "Cellar", "EventMission": true, "Enemies": "rat0, rat1, rat2, bats", "WaveCount": 3,
                      "Rewards": "wood, cups"}})");
        // Pays for ten runs of 01_01 at 10 food, or four of its hard twin at 25.
        Wallet().SetCurrency(CurrencyType::Food, 100);
    }

    static MissionManager& Manager() { return MissionManager::Instance(); }
    static CurrencyManager& Wallet() { return CurrencyManager::Instance(); }
    static int Balance(CurrencyType currency) { return Wallet().GetCurrency(currency); }
    // The reference lasts until MissionManager::CleanUp, which frees the missions.
    static Mission& Get(std::string_view id) { return *Manager().GetMissionById(id); }
    static Chapter& GetChapter(std::string_view id) { return *Manager().Chapters.at(id); }

    // The mission must be unlocked and affordable, or the start throws. Zero stars play a defeat.
    static void Play(std::string_view id, int stars)
    {
        Manager().StartMission(id);
        Get(id).MissionResult = stars;
        Get(id).CompleteWithMissionResult();
    }

    static void WinAll(std::initializer_list<std::string_view> ids)
    {
        // Played in the order given, so a mission must come after those that unlock it.
        for (const std::string_view id : ids) {
            Play(id, Mission::MaxStars);
        }
    }
};

} // namespace Qel::Missions
