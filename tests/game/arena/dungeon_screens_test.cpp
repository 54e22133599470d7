/*
 * Drives the dungeon's popups on a test screen against a real dungeon building placed in the save
 * data. The fixture writes an event row with a seed, creates the building from its table row and
 * lets it take up the run, so a test starts with a run under way. Tests then open a popup, tap or
 * scroll it, step frames so that the screen can follow, and read back the texts, the popups
 * present and the state of the building. The event row, currency, server clock and save data are
 * shared singletons, so changes to them reach the open popups without being passed in.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/dungeon/dungeon_missions_popup.h"
#include "game/arena/dungeon/dungeon_run_popups.h"
#include "game/base/buildings/building_manager.h"
#include "game/combat/rules/combatant.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/generic_button.h"
#include "support/screen_test.h"

#include <functional>
#include <set>

namespace Qel::UI {
namespace {

using Base::DungeonBuilding;
using Currency::CurrencyType;

class DungeonScreens : public Testing::ScreenTest {
protected:
    // The seed has to stand in the event row before CheckRunExpired, which is where the building
    // takes it up. The building is also written to the save data, so that popups opened without an
    // argument have a dungeon to find there.
    DungeonScreens()
    {
        SetSeed(5);
        const auto row = GameData::Tables().BuildingData.Data.at("dungeon_0");
        Gate = std::static_pointer_cast<DungeonBuilding>(Base::BaseBuilding::Create({}, row));
        SaveData::Instance().WriteData("dungeon_slot", std::shared_ptr<Base::BaseBuilding>(Gate));
        Gate->CheckRunExpired();
    }

    // Replaces the whole event row but varies the seed alone. The dates stay fixed because the
    // countdown test sets its clock against the EndTime given here.
    static void SetSeed(int seed)
    {
        GameData::Tables().DungeonRunData.ParseText(
            fmt::format(R"({{"Seed": {}, "StartTime": "2030-01-01", "EndTime": "2030-01-08"}})", seed));
    }

    /// Where each floor of the window stands, by floor.
    static std::map<int, float> FloorPositions(const DungeonVirtualListView& view)
    {
        // Walks the ItemsToSpawn floors from the window's first index and leaves out those that
        // have no widget. The x position is what is recorded, as the value to compare between two
        // openings of the same seed.
        std::map<int, float> positions;
        for (int floor = view.GetLastItemGenerationIndex();
             floor < view.GetLastItemGenerationIndex() + DungeonVirtualListView::ItemsToSpawn; ++floor) {
            if (const DungeonMissionWidget* widget = view.GetItem(floor)) {
                positions[floor] = widget->GetRectTransform().GetAnchoredPosition().x;
            }
        }
        return positions;
    }

    // An empty timeKey opens the form of the restart button, without a countdown. A key opens the
    // form of a run that has ended, whose text shows the time left.
    void OpenRestart(std::string timeKey)
    {
        Open<DungeonRestartPopup>({&DungeonRestartPopup::Setup, std::string("shared.dungeon.cancel"),
                                   GameData::Configuration().DungeonRestartCost, std::string("shared.dungeon.restart"),
                                   std::move(timeKey), true});
    }

    std::shared_ptr<DungeonBuilding> Gate;
};

TEST_F(DungeonScreens, TheShaftKeepsThirtyFloorsAroundTheCurrentOneAndDrawsTheSameSeedAlike)
{
    // Floors count from 0, so 25 wins put the run on floor 25. A window that holds floor 25 but
    // not floor 0 must begin above 0, and it begins on a multiple of ItemGenerationRange.
    for (int floor = 0; floor < 25; ++floor) {
        Gate->ForceCompleteMission();
    }
    const auto popup = Open<DungeonMissionsPopup>();
    ASSERT_TRUE(popup);
    Step(2);
    DungeonVirtualListView& view = *popup->DungeonView;
    ASSERT_TRUE(view.GetItem(25)) << "the current floor is among those kept";
    EXPECT_EQ(view.GetLastItemGenerationIndex() % DungeonVirtualListView::ItemGenerationRange, 0);
    EXPECT_FALSE(view.GetItem(0));
    const auto seen = FloorPositions(view);
    Shot("dungeon_deep_floors");

    // Back up the shaft a little at a time, as a finger would: the window follows, ten floors at a time.
    ScrollView& scroll = *view.Scroll;
    // The max stops the last step at exactly 0, which ends the loop even when the remaining
    // distance is not a multiple of 600. OnScroll is called after each step, so the window moves
    // in stages as the content does.
    while (scroll.GetContentPosition().y > 0) {
        scroll.SetContentPosition({0, std::max(0.0f, scroll.GetContentPosition().y - 600)});
        view.OnScroll();
    }
    EXPECT_TRUE(view.GetItem(0));
    EXPECT_EQ(view.GetLastItemGenerationIndex(), 0);

    popup->Close();
    Step(2);
    // A new popup builds its floors afresh from the same seed and the same current floor. Floors
    // found in both windows must stand at the same x, and the check after the loop makes sure that
    // something was drawn the second time.
    const auto again = Open<DungeonMissionsPopup>();
    Step(2);
    const auto redrawn = FloorPositions(*again->DungeonView);
    for (const auto& [floor, x] : seen) {
        if (redrawn.contains(floor)) {
            EXPECT_EQ(redrawn.at(floor), x) << floor;
        }
    }
    EXPECT_FALSE(redrawn.empty());
}

TEST_F(DungeonScreens, TheRestartCostsItsPriceOrOffersWhatIsMissing)
{
    const int cost = GameData::Configuration().DungeonRestartCost;
    CurrencyManager& purse = CurrencyManager::Instance();
    // One short of the price: the tap must bring up the offer and leave the run as it was.
    purse.SetCurrency(CurrencyType::Premium, cost - 1);
    OpenRestart({});
    EXPECT_FALSE(IsShown("DungeonRestartPopup/TimeLeft")) << "the restart button's form has no countdown";
    Tap("DungeonRestartPopup/Restart");
    Step(2);
    EXPECT_TRUE(Popups->TryGetActivePopupOfType<ContextualOfferPopup>());
    EXPECT_TRUE(Gate->HasStarted());

    // The offer and the first restart popup are cleared away, so that the next tap lands on the
    // popup opened with the full price in the purse.
    Popups->Clear();
    Step(2);
    purse.SetCurrency(CurrencyType::Premium, cost);
    OpenRestart({});
    Tap("DungeonRestartPopup/Restart");
    EXPECT_EQ(purse.GetCurrency(CurrencyType::Premium), 0);
    // Paying ends the run and does not begin another at once. The seed is still 5, since the event
    // row has not changed.
    EXPECT_FALSE(Gate->HasStarted());
    EXPECT_EQ(Gate->GetDungeonSeed(), 5);
}

TEST_F(DungeonScreens, TheRunEndedFormCountsDownAndGoesWhenTheEventTurnsOver)
{
    // A reference to the server clock, so assigning to it moves the time that the popup reads. Two
    // seconds before midnight, with an EndTime of 2030-01-08, gives the 2s in the text.
    DateTime& now = PlayfabManager::Instance().ServerTime;
    now = DateTime::Parse("2030-01-07T23:59:58");
    OpenRestart("shared.dungeon.next");
    ASSERT_TRUE(IsShown("DungeonRestartPopup/TimeLeft"));
    EXPECT_EQ(TextOf("DungeonRestartPopup/TimeLeft"), "Start again now, or wait 2s for the next descent.");
    // The clock is now three seconds past the end, and the text stops at 0s rather than going to
    // -3s.
    now = now + TimeSpan::FromSeconds(5);
    Step(1);
    // Never below nothing, and never nothing at all.
    EXPECT_EQ(TextOf("DungeonRestartPopup/TimeLeft"), "Start again now, or wait 0s for the next descent.");
    // Running out of time does not close the popup, as the text just read from it shows. It goes
    // once the event row carries another seed.
    SetSeed(6);
    Step(2);
    EXPECT_FALSE(Popups->TryGetPopupOfType<DungeonRestartPopup>());
}

TEST_F(DungeonScreens, ANewSeedTakesTheOldRunsBriefingAndPartyScreenAwayWithItsFloors)
{
    Open<DungeonMissionsPopup>();
    // Goes the player's way down, from the list of floors through the briefing and the start popup
    // to the choice of the party, so that several screens of the old run are open when the seed
    // changes.
    Tap("DungeonMissionsPopup/Floor_1");
    Tap("MissionBriefing/Start");
    Tap("DungeonStartPopup/Begin");
    Step(2);
    ASSERT_TRUE(Popups->TryGetActivePopupOfType<PartySelectionPopup>());

    SetSeed(6);
    // The new row alone does not reset the building here; the test asks it to check. The list of
    // floors stays open, since it belongs to the dungeon and not to one run.
    Gate->CheckRunExpired();
    Step(3);
    EXPECT_TRUE(Popups->TryGetActivePopupOfType<DungeonMissionsPopup>());
    EXPECT_FALSE(Popups->TryGetPopupOfType<PartySelectionPopup>());
    EXPECT_FALSE(Popups->TryGetPopupOfType<MissionBriefing>()) << "a briefing of the old run's floor";
}

TEST_F(DungeonScreens, ABriefingRaisesADeepFloorsRewardsOnlyWhileItShowsIt)
{
    const auto& floors = *Gate->GetTemplateMissions();
    const auto first = floors.front();
    // Adds up Count over the rows of each reward set in the mission's own Data. The raise is made
    // in that data, which the floors of every pass share, so a raise left behind would show in
    // this sum.
    const auto countOf = [](const std::shared_ptr<Missions::Mission>& floor) {
        int count = 0;
        for (const auto& set : floor->Data->Rewards) {
            for (const auto& [id, row] : set->Data) {
                count += row->Count;
            }
        }
        return count;
    };
    const int plain = countOf(first);
    const int plainSecond = countOf(floors[1]);
    // Passes repeat the same missions, so the index equal to the number of floors is the first
    // floor of the second pass. With three floors, index 3 would be the mission of index 0 again.
    const int secondPass = static_cast<int>(floors.size());
    const auto briefing =
        Open<MissionBriefing>({[](MissionBriefing& shown, std::shared_ptr<Missions::Mission> mission,
                                  std::shared_ptr<DungeonBuilding> building, int floor) {
                                   shown.Initialize(std::move(mission), building, building, floor, nullptr);
                               },
                               first, Gate, secondPass});
    ASSERT_TRUE(briefing);
    EXPECT_GT(countOf(first), plain) << "the second pass pays more";
    // The same popup is given another floor without closing in between, so Initialize itself has
    // to undo the raise of the floor shown before.
    briefing->Initialize(floors[1], Gate, Gate, secondPass + 1, nullptr);
    EXPECT_EQ(countOf(first), plain) << "showing another floor takes the raise off the first";
    EXPECT_GT(countOf(floors[1]), plainSecond);
    briefing->Close();
    Step(2);
    EXPECT_EQ(countOf(floors[1]), plainSecond) << "closing without a fight takes the raise off too";
}

// A start that cannot be pressed says why, on a floor cleared, a floor not reached and a story mission not reached.
TEST_F(DungeonScreens, ABriefingSaysWhyItsStartCannotBePressed)
{
    // One win puts the run on index 1, so index 0 is cleared, 1 can be fought and 2 is not reached
    // yet.
    Gate->ForceCompleteMission();
    const auto& floors = *Gate->GetTemplateMissions();
    auto& missions = Missions::MissionManager::Instance();
    // The assertion makes sure that this mission is still locked; the last case would prove
    // nothing with an open one.
    const auto later = missions.GetMissionById("01_05");
    ASSERT_FALSE(later->IsUnlocked());
    const auto briefing =
        Open<MissionBriefing>({[](MissionBriefing& shown, std::shared_ptr<Missions::Mission> mission,
                                  std::shared_ptr<DungeonBuilding> building) {
                                   shown.Initialize(std::move(mission), building, building, 0, nullptr);
                               },
                               floors[0], Gate});
    ASSERT_TRUE(briefing);
    // An empty Reason stands for a start that can be pressed, with the locked text hidden.
    struct Case {
        std::string Name;
        std::function<void()> Show;
        std::string Reason;
    };
    const Case cases[] = {
        {"a floor cleared", [&] { briefing->Initialize(floors[0], Gate, Gate, 0, nullptr); }, "Floor cleared"},
        {"the floor the run stands on", [&] { briefing->Initialize(floors[1], Gate, Gate, 1, nullptr); }, ""},
        {"a floor not reached", [&] { briefing->Initialize(floors[2], Gate, Gate, 2, nullptr); },
         "Win the fight before this one first"},
        {"a story mission not reached",
         [&] { briefing->Initialize(later, missions.GetChapterByMissionID("01_05"), nullptr, nullptr); },
         "Win the fight before this one first"},
    };
    // One briefing goes through the cases in turn, so each Initialize also has to clear what the
    // last one left. The second case must hide the text of the first, and the third must bring it
    // back.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.Name);
        entry.Show();
        Step(2);
        EXPECT_EQ(briefing->startMissionButton->IsInteractable(), entry.Reason.empty());
        EXPECT_EQ(IsShown("MissionBriefing/LockedText"), !entry.Reason.empty());
        if (!entry.Reason.empty()) {
            EXPECT_EQ(TextOf("MissionBriefing/LockedText"), entry.Reason);
        }
    }
    Shot("briefing_locked_story_mission");
}

// Several of one enemy show their number on the ground of the enemy's rarity.
TEST_F(DungeonScreens, AnEnemyThatComesSeveralTimesShowsItsNumberOnTheGroundOfItsRarity)
{
    // Picture addresses indexed by rarity, read from the same settings that the game uses, so the
    // test follows a change of art.
    const auto& grounds = GameSettingsHolder::Instance().HeroDefaults.AmountBgAddresses;
    const auto& floors = *Gate->GetTemplateMissions();
    const auto briefing =
        Open<MissionBriefing>({[](MissionBriefing& shown, std::shared_ptr<Missions::Mission> mission,
                                  std::shared_ptr<DungeonBuilding> building) {
                                   shown.Initialize(std::move(mission), building, building, 0, nullptr);
                               },
                               floors[0], Gate});
    // Every floor of a pass, for badges of more than one rarity.
    std::set<std::string> seen;
    for (int floor = 0; floor < static_cast<int>(floors.size()); ++floor) {
        briefing->Initialize(floors[static_cast<std::size_t>(floor)], Gate, Gate, floor, nullptr);
        Step(3);
        for (auto* portrait : Find("MissionBriefing").GetComponentsInChildren<MissionBriefingCharacterDisplay>()) {
            // An enemy that comes once has its number hidden and is passed over. The check is on
            // the hierarchy, so a badge under a hidden parent does not count either.
            if (portrait->Amount->GetObject().IsActiveInHierarchy()) {
                const std::string& ground = grounds[portrait->GetCombatant()->GetRarity()];
                EXPECT_EQ(portrait->Amount->GetSprite().GetAddress(), ground) << "floor " << floor + 1;
                seen.insert(ground);
            }
        }
    }
    // With a single rarity on show, a badge that used one fixed ground would pass the loop. Two
    // different grounds rule that out.
    EXPECT_GE(seen.size(), 2u) << "the pass has pairs of enemies of two rarities";
}

} // namespace
} // namespace Qel::UI
