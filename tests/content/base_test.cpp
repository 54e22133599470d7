// Buildings form whole chains that a player can afford to climb, on a map whose districts can all be cleared.
#include "content/check.h"
#include "game/base/building_type.h"

namespace Qel::ContentCheck {
namespace {

using Base::BuildingType;

/// The levels that follow from a first row; a loop ends the chain.
std::vector<Entry> ChainOf(World& world, const Entry& first)
{
    std::vector<Entry> chain;
    std::set<std::string> seen;
    // The first row is always taken, so the chain is never empty. If farm_2 leads to farm_1, the
    // chain is farm_0, farm_1, farm_2; the second visit to farm_1 is reported and ends the walk,
    // which would otherwise never stop.
    for (std::optional<Entry> row = first; row; row = world.Find("buildings", (*row)["UpgradeId"].Text())) {
        if (!row->Require(seen.insert(row->GetName()).second, "its chain leads back to it")) {
            break;
        }
        chain.push_back(*row);
    }
    return chain;
}

// A row without "BaseVersion" counts as a first level, so an upgrade has to say false outright.
bool IsFirstLevel(const Entry& row)
{
    return !row["BaseVersion"].IsPresent() || row["BaseVersion"].Flag();
}

// Needs a chain with at least one row, as ChainOf gives. The first row sets the type and slot size
// that the others are held to.
void CheckChain(const std::vector<Entry>& chain)
{
    const auto type = chain.front()["Type"].As<BuildingType>();
    chain.front().Require(chain.size() == 1 || (type != BuildingType::Dungeon && type != BuildingType::Arena),
                          "the dungeon and the arena have one level");
    for (std::size_t level = 0; level < chain.size(); ++level) {
        const Entry& row = chain[level];
        row.Require(level == 0 || !IsFirstLevel(row), "an upgrade needs \"BaseVersion\": false");
        row.Require(row["Type"].Int() == chain.front()["Type"].Int() &&
                        row["SlotType"].Int() == chain.front()["SlotType"].Int(),
                    "an upgrade keeps the type and the slot size");
        if (type == BuildingType::Council) {
            row.Require(row.GetName() == fmt::format("council_lvl_{}", level + 1), "must be council_lvl_{}", level + 1);
            // Council levels count from 0 but names from 1. council_lvl_2 stands at index 1 and
            // may ask for council level 0 at most; asking for 1 would need the very building it
            // unlocks. The first level is exempt, as nothing is below 0.
            row.Require(level == 0 || row["CouncilLevel"].Int() < static_cast<int>(level), "requires itself");
        }
    }
}

void CheckChains(World& world)
{
    // Filled from every first level in the first pass and compared in the second. Upgrades that no
    // first level leads to, even a closed loop of them, are never walked and show up only there.
    std::set<std::string> reached;
    for (const Entry& row : world.Rows("buildings")) {
        for (const std::string_view field : {"Type", "SlotType", "Category"}) {
            row[field].Require(row[field].GetJson().IsNumber(), "must be written as a number");
        }
        // CheckMap reads 1 as small and anything else as big, so a third value would pass there
        // unnoticed.
        row["SlotType"].Require(row["SlotType"].Int() == 1 || row["SlotType"].Int() == 2,
                                "must be 1 (small) or 2 (big)");
        if (IsFirstLevel(row)) {
            const std::vector<Entry> chain = ChainOf(world, row);
            CheckChain(chain);
            for (const Entry& level : chain) {
                reached.insert(level.GetName());
            }
        }
    }
    for (const Entry& row : world.Rows("buildings")) {
        row.Require(reached.contains(row.GetName()), "no chain reaches it");
    }
}

TEST(ContentBase, BuildingChainsAreWhole)
{
    const std::string farm = "tables/buildings/farm.json";
    // An empty UpgradeId on farm_1 ends the chain there, which leaves farm_2 unreached.
    Verify(CheckChains, {{farm, "farm_1/UpgradeId", "", "farm_2: no chain reaches it"},
                         {farm, "farm_2/UpgradeId", "farm_1", "leads back"},
                         {farm, "farm_1/BaseVersion", nullptr, "an upgrade needs"},
                         {farm, "farm_0/Type", "FoodProduction", "must be written as a number"},
                         {farm, "farm_0/SlotType", 0, "must be 1 (small) or 2 (big)"},
                         {"tables/buildings/arena.json", "arena_0/UpgradeId", "farm_7", "have one level"}});
}

/// The most materials that can be stored while the council stands at a level.
double StorageAt(World& world, int councilLevel)
{
    // Assumes that every allowed store stands at the best level open by then. With a base of 1000,
    // a largest store of 500 and a limit of 3, the result is 1000 + 500 * 3 = 2500. With no store
    // open, the base alone remains.
    double largest = 0;
    int count = 0;
    for (const Entry& row : world.Rows("buildings")) {
        if (row["Type"].As<BuildingType>() == BuildingType::StorageMaterial &&
            row["CouncilLevel"].Int() <= councilLevel) {
            largest = std::max(largest, row["Value0"].Number());
            count = row["Limit"].Int();
        }
    }
    // The latest limit up to this council level wins, and a level that names none keeps the one
    // before. Limits of 2 at level 0 and 3 at level 2 give 2 at level 1. The building's own Limit
    // holds until the first is named.
    for (int level = 0; level <= councilLevel; ++level) {
        const Entry limit = world.Record("councilLimits")[std::to_string(level)]["StorageMaterial"]["Limit"];
        count = limit.IsPresent() ? limit.Int() : count;
    }
    return world.Record("configuration")["BaseMaterialsStorage"].Number() + largest * count;
}

void CheckPrices(World& world)
{
    // Keeps the result for each council level, since StorageAt walks the whole buildings table and
    // many rows can share a level.
    std::map<int, double> storage;
    for (const Entry& row : world.Rows("buildings")) {
        const int level = row["CouncilLevel"].Int();
        if (!storage.contains(level)) {
            storage[level] = StorageAt(world, level);
        }
        row["MatCost"].Require(row["MatCost"].Number() <= storage[level], "is more than the stores can hold by then");
    }
}

TEST(ContentBase, EveryPriceFitsInTheStores)
{
    Verify(CheckPrices, {{"tables/buildings/council.json", "council_lvl_2/MatCost", 9000, "more than the stores"}});
}

// Walks the districts in file order, gathering the slots open at the start, then holds the default
// buildings against those slots.
void CheckMap(World& world)
{
    std::set<std::string> earlier;
    std::map<std::string, std::string> openSlots;
    for (const Entry& district : world.File("settings/base_layout.json")["Districts"].Children()) {
        // Clearing needs every neighbour cleared, so two districts that name each other would lock each other.
        for (const Entry& neighbour : district["Neighbors"].Children()) {
            // Tested before the district itself is added, so one that names itself is refused as
            // well.
            neighbour.Require(earlier.contains(neighbour.Text()), "neighbours are one-way: name an earlier district");
        }
        earlier.insert(district["Id"].Text());
        const auto row = world.Follow(district["Id"], "districts", district["Id"].Text());
        if (row && (*row)["IsAutoClaimed"].Flag()) {
            for (const Entry& slot : district["Slots"].Children()) {
                openSlots[slot["SaveId"].Text()] = slot["Type"].Text();
            }
        }
    }
    // The loop above goes from the map to the table; this one goes back, to find rows that the map
    // leaves out.
    for (const Entry& row : world.Rows("districts")) {
        row.Require(earlier.contains(row.GetName()), "is not on the map");
    }

    int councils = 0;
    // The entry's name is the SaveId of a slot and its text is the id of a building.
    for (const Entry& slot : world.Rows("defaultBuildings")) {
        if (const auto building = world.Follow(slot, "buildings", slot.Text())) {
            councils += (*building)["Type"].As<BuildingType>() == BuildingType::Council;
            const std::string size = (*building)["SlotType"].Int() == 1 ? "Small" : "Big";
            // A slot that is not open gives an empty string here, which matches neither size. One
            // comparison thus covers both a wrong size and a district that does not start cleared.
            slot.Require(openSlots[slot.GetName()] == size, "must be a {} slot of a district that starts cleared",
                         size);
        }
    }
    world.Record("defaultBuildings").Require(councils == 1, "must hold one council");
}

TEST(ContentBase, DistrictsOpenInTurnAroundTheCouncil)
{
    // Putting farm_0 in meadow_0 removes the council, so the count falls to 0.
    Verify(CheckMap, {{"settings/base_layout.json", "Districts/1/Neighbors", Json::Array({"harbour"}), "one-way"},
                      {"tables/defaultBuildings.json", "meadow_0", "farm_0", "must hold one council"},
                      {"tables/defaultBuildings.json", "falls_0_0", "farm_0", "starts cleared"}});
}

} // namespace
} // namespace Qel::ContentCheck
