/*
 * Builds small maps of districts out of scene nodes and checks what the district manager makes of
 * them: prices, cleared flags, free slots and the next district to clear. A test first writes any
 * saved flags, then makes its districts, then asks the manager or publishes an event on the bus
 * and reads the slots back. The manager, the save data and the bus are reached as shared state and
 * not passed in, so the order of these steps matters. A district has to be made after the
 * neighbours it names.
 */
#include "engine/scene/node.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/bus.h"
#include "game/base/buildings/estate_fixture.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/district.h"
#include "game/base/map/district_building_slots.h"
#include "game/base/map/district_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"

namespace Qel::Testing {
namespace {

using namespace Base;
using SlotState = BuildingSlot::SlotState;

/// Districts of two big slots each, with their small ones; "home" starts cleared.
class Districts : public EstateFixture {
protected:
    // The rows are in place before a test body makes its first district. Only "east" has prices
    // here, so the tests about costs use it; the others differ in council level, and "home" in
    // being claimed from the start.
    Districts()
    {
        Table("districts", R"({
            "home": {"IsAutoClaimed": true},
            "east": {"CouncilLevel": 1, "BaseCostMat": 100, "CostPerClaimMat": 50, "CostPerSlotMat": 10,
                     "BaseCostFood": 20, "CostPerClaimFood": 5, "CostPerSlotFood": 1},
            "north": {"CouncilLevel": 2},
            "south": {"CouncilLevel": 1},
            "west": {"CouncilLevel": 0}})");
    }

    static DistrictManager& Map() { return DistrictManager::Instance(); }

    // Neighbours must have been made already, and the order of the calls is the registry order
    // that the choice of the next district depends on. Slots are numbered with the big ones first,
    // then the small ones grouped by their big slot. With two big slots and four small ones under
    // each, small slot 1 of big slot 1 is at 2 + 1 x 4 + 1 = 7.
    District& Make(const std::string& id, std::vector<std::string> neighbours = {}, int bigSlots = 2)
    {
        Node node(id);
        node.With<District>().With<DistrictBuildingSlots>();
        District& district = node.Get<District>();
        // The save key equals the id, so a test marks a district as cleared by writing 1 under its
        // id before making it.
        district.Id = district.SaveId = id;
        district.BuildingSlots = node.Get<DistrictBuildingSlots>();
        district.BuildingSlots->BigSlotCount = bigSlots;
        for (const std::string& neighbour : neighbours) {
            // An id that has not been made yet throws here, which catches a wrong order of calls
            // in the test.
            district.Neighbors.push_back(Made.at(neighbour));
        }
        const auto addSlot = [&](const std::string& slotId, BuildingSlotType type) {
            Node slot = Node(slotId).With<SpriteRenderer>().With<HitArea>().With<BuildingSlot>([&](BuildingSlot& made) {
                made.SaveId = slotId;
                made.Type = type;
                // The test says what stands on it.
                made.SetEnabled(false);
            });
            // These two refer to components of the same node, so they can be set only once the
            // node has them.
            slot.Get<BuildingSlot>().MeshRenderer = slot.Get<SpriteRenderer>();
            slot.Get<BuildingSlot>().Collider = slot.Get<HitArea>();
            district.BuildingSlots->BuildingSlots.push_back(slot.Get<BuildingSlot>());
            node.Child(slot);
        };
        for (int big = 0; big < bigSlots; ++big) {
            addSlot(fmt::format("{}_{}", id, big), BuildingSlotType::Big);
        }
        // A second pass, and not a loop inside the first, keeps every big slot ahead of the small
        // ones. The indices and the shown strings in the tests rely on it.
        for (int big = 0; big < bigSlots; ++big) {
            for (int small = 0; small < DistrictBuildingSlots::SmallSlotsPerBig; ++small) {
                addSlot(fmt::format("{}_{}_{}", id, big, small), BuildingSlotType::Small);
            }
        }
        // Ids, neighbours and slots are complete before the spawn, and tests read IsUnlocked right
        // after it without a step in between.
        node.Spawn();
        Made[id] = district;
        return district;
    }

    // Throws for an index the district does not have.
    BuildingSlot& SlotOf(District& district, int index) { return *district.BuildingSlots->BuildingSlots.at(index); }

    /// Which slots, by index, take taps now.
    static std::string Available(const District& district)
    {
        // One character for each slot in index order, so a failed comparison shows at once which
        // slot is wrong.
        std::string shown;
        for (const Ref<BuildingSlot>& slot : district.BuildingSlots->BuildingSlots) {
            shown += slot->IsShownAvailable() ? 'o' : '.';
        }
        return shown;
    }

    // Sorted by id and not by creation, so it says nothing of the registry order. Making the same
    // id again replaces the entry but does not destroy the earlier district.
    std::map<std::string, Ref<District>> Made;
};

TEST_F(Districts, TheClearPriceGrowsWithClearedDistrictsAndSlots)
{
    Make("home");
    District& east = Make("east", {}, 2);
    // "home" is cleared already and counts as one, so four more make five without building four
    // districts.
    for (int i = 0; i < 4; ++i) {
        Map().IncreaseUnlockedDistrictCount();
    }
    // Five cleared, and ten slot entries: 100 + 5 x 50 + 10 x 10.
    const Currency::CurrencyAmounts costs = Map().GetDistrictClearCosts(east);
    EXPECT_EQ(costs.Keys(), (std::vector{CurrencyType::Food, CurrencyType::Materials}));
    EXPECT_EQ(costs.at(CurrencyType::Materials), 450);
    // The base of 20, five cleared districts at 5 each and ten slots at 1 each make 55.
    EXPECT_EQ(costs.at(CurrencyType::Food), 20 + 25 + 10);
}

TEST_F(Districts, AStartingDistrictIsClearedAndOthersByTheirSavedFlag)
{
    // Written before the district is made, as IsUnlocked is checked right after Make.
    SaveData::Instance().WriteData("west", 1);
    EXPECT_TRUE(Make("home").IsUnlocked);
    EXPECT_TRUE(Make("west").IsUnlocked);
    EXPECT_FALSE(Make("east").IsUnlocked);
    // "home" by its row and "west" by its saved flag; the locked "east" adds nothing.
    EXPECT_EQ(Map().GetUnlockedDistrictCount(), 2);

    District& unknown = Make("nowhere");
    EXPECT_FALSE(unknown.IsUnlocked) << "a district without a row is an ordinary locked one";
    EXPECT_EQ(unknown.CouncilLevelRequired(), 0);
}

TEST_F(Districts, ABuildingCoversTheGroundOfTheSlotsThatShareIt)
{
    District& home = Make("home");
    // Big slots 0 and 1, then the small ones of 0 (2 to 5) and of 1 (6 to 9).
    SlotOf(home, 3).IsOccupied = true;
    // Slot 3 is a small one on the ground of big slot 0, while slot 1 is a big one over the small
    // slots 6 to 9. That leaves 2, 4 and 5 for small buildings, and no ground for a big one.
    SlotOf(home, 1).IsOccupied = true;

    Bus::Publish(Events::ShowAvailableBuildingSlots{BuildingSlotType::Small});
    EXPECT_EQ(Available(home), "..o.oo....") << "a big building hides all four small slots under it";
    EXPECT_EQ(home.GetEmptyBuildingSlot(BuildingSlotType::Small), &SlotOf(home, 2));

    // The new request replaces the earlier one, so the small slots shown before go dark too.
    Bus::Publish(Events::ShowAvailableBuildingSlots{BuildingSlotType::Big});
    EXPECT_EQ(Available(home), "..........") << "one small building takes its big slot";
    EXPECT_FALSE(home.HasSpaceFor(BuildingSlotType::Big));
    EXPECT_TRUE(home.HasSpaceFor(BuildingSlotType::Small));

    Bus::Publish(Events::HideAllBuildingSlots{});
    EXPECT_EQ(Available(home), "..........");
}

TEST_F(Districts, ALockedDistrictShowsNoSlots)
{
    District& east = Make("east");
    Bus::Publish(Events::ShowAvailableBuildingSlots{BuildingSlotType::Small});
    EXPECT_EQ(Available(east), "..........");
    // "east" is the only district made, and its slots are empty; being locked is enough to rule
    // them out.
    EXPECT_FALSE(Map().HasAvailableSlotsFor(*Row("farm_0")));
}

// A district is open to clearing once a neighbour is cleared. With just "home" cleared, "east" and
// "south" are open at level 1 and the earlier one wins. With "north" cleared as well, "west" is
// open at level 0 and beats "east". With "east", "north" and "west" cleared, "south" is the one
// left.
TEST_F(Districts, TheDistrictToClearNextIsTheFirstUnlessALaterOneNeedsLessAndIsOpen)
{
    struct Case {
        std::vector<std::string> Cleared;
        std::string Expected;
    };
    // In registry order: east (council 1, beside home), south (1, beside home), north (2, beside east) and west (0,
    // beside north). South never replaces east, as it needs as much.
    for (const Case& test :
         std::vector<Case>{{{}, "east"}, {{"north"}, "west"}, {{"east", "north", "west"}, "south"}}) {
        // Flags of the case before would otherwise clear districts in this one.
        SaveData::Instance().DataInt.clear();
        for (const std::string& id : test.Cleared) {
            SaveData::Instance().WriteData(id, 1);
        }
        // This order satisfies the neighbour lookups and sets the registry order at the same time.
        Make("home");
        Make("east", {"home"});
        Make("south", {"home"});
        Make("north", {"east"});
        Make("west", {"north"});
        ASSERT_TRUE(Map().GetFirstValidDistrictToClear());
        EXPECT_EQ(Map().GetFirstValidDistrictToClear()->Id, test.Expected);
        // The next case makes districts with the same ids, so these go at once, and the manager is
        // cleaned up after them.
        for (const auto& [id, district] : Made) {
            district->GetObject().DestroyAtOnce();
        }
        Made.clear();
        Map().CleanUp();
    }
}

TEST_F(Districts, TheTutorialGetsADistrictForFreeWhenNoClearedOneHasRoom)
{
    // One big slot and its four small ones, five in all, and the loop below fills each of them.
    District& home = Make("home", {}, 1);
    District& east = Make("east", {"home"});
    for (int i = 0; i < home.SlotCount(); ++i) {
        SlotOf(home, i).IsOccupied = true;
    }
    // With one cleared district this is 100 + 1 x 50 + 10 x 10 = 250. Counting "east" as cleared
    // would make it 300.
    const int priceBefore = Map().GetDistrictClearCosts(east).at(CurrencyType::Materials);

    const Ref<BuildingSlot> slot = Map().GetEmptyBuildingSlotForTutorial(BuildingSlotType::Small);
    // Index 2 is the first small slot, after the two big ones.
    EXPECT_EQ(slot, &SlotOf(east, 2));
    EXPECT_TRUE(east.IsUnlocked);
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("east"), 1);
    EXPECT_EQ(Map().GetDistrictClearCosts(east).at(CurrencyType::Materials), priceBefore)
        << "the count of cleared districts waits for the next start of the base";
}

TEST_F(Districts, ClearingPaysSavesAndCounts)
{
    Make("home");
    District& east = Make("east", {"home"});
    const auto goal = WatchGoal(GoalConditionType::DistrictsUnlocked);
    int hidden = 0;
    const Owner listener;
    Bus::Subscribe<Events::HideClearUI>(listener, [&] { ++hidden; });

    // The refused attempt keeps the selection: the second ClearDistrict below works without
    // selecting again.
    Map().SelectLockedDistrict(east, {}, false);
    // The food price is 20 + 1 x 5 + 10 x 1 = 35, so an empty store refuses while the materials
    // would suffice.
    Purse().SetCurrency(CurrencyType::Food, 0);
    Map().ClearDistrict();
    EXPECT_FALSE(east.IsUnlocked) << "not without the food";

    Purse().SetCurrency(CurrencyType::Food, 1000);
    Map().ClearDistrict();
    EXPECT_TRUE(east.IsUnlocked);
    // One payment of 250 from 1000, which also shows that the refused attempt took no materials.
    EXPECT_EQ(Materials(), 1000 - (100 + 50 + 10 * 10));
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("east"), 1);
    EXPECT_EQ(Map().GetUnlockedDistrictCount(), 2);
    EXPECT_EQ(goal->CurrentValue, 1);
    EXPECT_FALSE(Map().GetSelectedDistrict());

    Map().DeselectActive();
    EXPECT_EQ(hidden, 2) << "also with nothing selected";
}

} // namespace
} // namespace Qel::Testing
