/*
 * Checks the list of buildings on offer: the order of its rows and the state of each card as
 * limits and council level change. Each test starts with a council hall at level 1 and works on
 * the game's own data tables. Building counts are set directly on the manager, so no building has
 * to be put up to reach a limit; an open popup is then told by an event.
 */
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/ui/building_ui.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using Base::BuildingType;

class BuildList : public Testing::ScreenTest {
protected:
    // The hall has to stand before the list is sorted or the popup opened, since the cards are
    // locked by its level.
    BuildList()
    {
        Manager().SetCouncilBuilding(std::static_pointer_cast<Base::CouncilBuilding>(
            BuildingManager::CreateNewBuilding(Row("council_lvl_1"), true)));
    }

    static BuildingManager& Manager() { return BuildingManager::Instance(); }
    static std::shared_ptr<GameData::BuildingData> Row(std::string_view id)
    {
        return GameData::Tables().BuildingData.Data.at(id);
    }
    // Needs an open BuildingUI popup. It throws when no card matches, as a reference cannot stand
    // for "none".
    BuildingSelectionItemUI& Card(std::string_view rowId)
    {
        for (const auto& card : Popups->TryGetActivePopupOfType<BuildingUI>()->TabsController->Items) {
            if (card->BuildingId() == rowId) {
                return *card;
            }
        }
        throw std::logic_error("no card for " + std::string(rowId));
    }
};

TEST_F(BuildList, KindsComeByTheirCouncilLevelAndThoseAtTheirLimitLast)
{
    // Sorts afresh at each call, so the same lambda shows the order before and after a count
    // changes.
    const auto ids = [] {
        std::vector<std::string> order;
        for (const auto& row : BuildingSelectionTabsController::SortAndFilterBuildingsList(
                 GameData::Tables().BuildingData.Data.Values())) {
            EXPECT_TRUE(row->BaseVersion && !row->Hidden) << row->Id;
            order.push_back(row->Id);
        }
        return order;
    };
    const std::vector<std::string> before = ids();
    // Guards the use of front() below and makes sure there are neighbours to compare.
    ASSERT_GE(before.size(), 3u);
    for (std::size_t i = 1; i < before.size(); ++i) {
        EXPECT_LE(Row(before[i - 1])->RequiredCouncilLevel, Row(before[i])->RequiredCouncilLevel);
    }
    const auto first = Row(before.front());
    // Adding the whole limit brings the kind to it, which must move the row from the first place
    // to the last.
    Manager().ChangeBuildingCount(first->Type, first->Limit);
    EXPECT_EQ(ids().back(), first->Id);
}

TEST_F(BuildList, ACardIsLockedByTheCouncilBuildableBelowItsLimitAndDoneAtIt)
{
    // This council allows one farm, and its second level more.
    Manager().ChangeBuildingCount(BuildingType::FoodProduction, 1);
    Open<BuildingUI>();
    Step(2);
    const BuildingSelectionItemUI& farm = Card("farm_0");
    EXPECT_FALSE(farm.GetCanBuild());
    EXPECT_EQ(TextOf("BuildingCard#1/Requirement"), "Needs the Lantern Hall at level 2");

    BuildingSelectionItemUI& granary = Card("granary_0");
    EXPECT_TRUE(granary.GetCanBuild());
    EXPECT_TRUE(granary.Button->IsInteractable());
    // Raised before the event goes out, so the open card finds the limit reached when it hears of
    // the building.
    Manager().ChangeBuildingCount(BuildingType::StorageFood, granary.GetData()->Limit);
    Bus::Publish(Events::BuildingContructed{BuildingManager::CreateNewBuilding(Row("granary_0"), true)});
    EXPECT_FALSE(granary.GetCanBuild());
    // At the limit the button disappears and another card takes its place, unlike a button that
    // merely refuses taps.
    EXPECT_FALSE(granary.Button->IsActive());
    EXPECT_TRUE(granary.LimitReachedCard->IsActive());
    Shot("build_list");
}

TEST_F(BuildList, TurningACardOverShowsItsLongDescription)
{
    Open<BuildingUI>();
    Step(2);
    BuildingSelectionItemUI& granary = Card("granary_0");
    // The same call turns the card both ways: the first shows the back, the second returns to the
    // front.
    granary.InfoClicked();
    EXPECT_TRUE(granary.IsInInfoState());
    EXPECT_TRUE(IsShown("BuildingCard#2/Back"));
    EXPECT_FALSE(IsShown("BuildingCard#2/Front"));
    granary.InfoClicked();
    EXPECT_FALSE(granary.IsInInfoState());
}

} // namespace
} // namespace Qel::UI
