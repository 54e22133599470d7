/*
 * Checks how buildings are written to a save and read back: the exact text, a round trip, the
 * catching up after a long absence, and which odd records are accepted or refused. The first three
 * tests start from the same busy estate, so a change to MakeBusyEstate shifts the expected text
 * and counts in them. Loads are played through Restart, which drops the old building objects, or
 * Reload, which skips the clean-up.
 */
#include "foundation/bus.h"
#include "game/base/buildings/estate_fixture.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/events/core_events.h"

namespace Qel::Testing {
namespace {

using namespace Base;

class BuildingRecord : public EstateFixture {
protected:
    /// Training, healing, crafting, an upgrade and a new construction, all under way.
    void MakeBusyEstate()
    {
        Recruit("ada");
        // Bo must be at 0 health when the hospital stands: it takes him in by itself, with no call
        // to assign him.
        Recruit("bo")->SetHealth(0);
        const auto sword = Gain("sword");
        Stand("farm_0");
        Stand("granary_0");
        Stand<TeamSelectionBuilding>("watchtower_2")->AddToSlot(0, "ada");
        Stand("hospital_0");
        const auto yard = Stand<HeroTrainingBuilding>("yard_0");
        ASSERT_TRUE(yard->AssignHero("ada"));
        // Set by hand so that one saved entry carries a speed-up, while the hospital's and the
        // workshop's show the empty form.
        yard->Slots[0]->SpeedUpType = "ad";
        ASSERT_TRUE(Stand<ItemCraftingBuilding>("workshop_0")->AddItemToImprove(sword));
        ASSERT_TRUE(Upgrade("granary_0"));
        Place("lodge_0", "plot");
        At("plot")->IsNew.Set(true);
    }
};

TEST_F(BuildingRecord, HasItsExactForm)
{
    MakeBusyEstate();
    const std::string finished = R"("BuildTime":"03/01/2030 11:59:01")";
    const std::string now = R"("03/01/2030 12:00:00")";
    // A workshop entry stores the item's instance id, not its name, and does so under the key
    // HeroId. The sword is the one item gained here, so the first key is its id.
    const std::string itemId = std::to_string(SaveData::Instance().DataItem.Keys().front());
    // The closing brace is left off so that a building can append its own fields; the loop below
    // adds it.
    const auto head = [&](const std::string& id, int type) {
        return fmt::format(R"("{0}":{{"Type":{1},{2},"Id":"{0}","Durability":50,"Constructed":1)", id, type, finished);
    };
    // The records follow the order of building, with the fixture's council first. An upgrade keeps
    // its slot's key and changes the Id, so "granary_0" holds granary_1, not yet constructed.
    // "New" is written for the plot alone, the one whose flag was set.
    const std::vector<std::string> buildings = {
        head("council_1", 1),
        head("farm_0", 0) + R"(,"LastGenerateTickTime":"03/01/2030 12:00:01","GeneratedValue":0)",
        R"("granary_0":{"Type":3,"BuildTime":)" + now + R"(,"Id":"granary_1","Durability":50,"Constructed":0)",
        head("watchtower_2", 11) + R"(,"Party":["ada","","","",""])",
        head("hospital_0", 6) + R"(,"Info":[{"HeroId":"bo","Time":)" + now + R"(,"SpeedUpType":""}],"LastTickTime":)" +
            now,
        head("yard_0", 5) + R"(,"Info":[{"HeroId":"ada","Time":)" + now + R"(,"SpeedUpType":"ad"}])",
        head("workshop_0", 12) + R"(,"Info":[{"HeroId":")" + itemId + R"(","Time":)" + now + R"(,"SpeedUpType":""}])",
        R"("plot":{"Type":7,"BuildTime":)" + now + R"(,"Id":"lodge_0","Durability":50,"Constructed":0,"New":1)",
    };
    std::string expected;
    for (const std::string& building : buildings) {
        expected += (expected.empty() ? "{" : ",") + building + "}";
    }
    EXPECT_EQ(BaseBuilding::ToJson(SaveData::Instance().DataBuilding), expected + "}");
    EXPECT_EQ(BaseBuilding::ToJson({}), "{}");
}

TEST_F(BuildingRecord, BusyEstateSavesTheSameBytesAfterALoad)
{
    MakeBusyEstate();
    // A load brings the farm up to the present, so the save is made on one of its ticks.
    Now() -= 30s;
    Pass(60s);
    ASSERT_TRUE(Manager().GetHospitalBuilding()->IsHealing());
    const UserData::Records first = SaveData::Instance().GenerateDataForUploading();
    // A weak pointer does not keep the farm alive, so its expiry after the restart shows that
    // nothing still holds the old estate.
    const std::weak_ptr<BaseBuilding> oldFarm = At("farm_0");

    Restart();

    const UserData::Records second = SaveData::Instance().GenerateDataForUploading();
    for (const auto& [key, text] : first) {
        EXPECT_EQ(second.at(key), text) << key;
    }
    EXPECT_TRUE(oldFarm.expired());
    // The granary's upgrade and the lodge on the plot.
    EXPECT_EQ(Manager().GetActiveConstructions().size(), 2u);
    // Compares pointers: the slot must train the very hero the save data hands out, since levels
    // gained by a copy would be lost.
    EXPECT_EQ(Manager().GetTrainingBuilding()->Slots.at(0)->Reference, SaveData::Instance().ReadDataHero("ada"));
}

TEST_F(BuildingRecord, EverythingHasFinishedAYearLater)
{
    MakeBusyEstate();
    // Both recordings start before the restart because the events of interest are published during
    // the load.
    const auto& finished = Record<Events::BuildingContstructionFinished>();
    const auto& started = Record<Events::BuildingConstructionStarted>();

    Restart(24h * 365);
    Pass(1s);

    EXPECT_EQ(std::static_pointer_cast<ProductionBuilding>(At("farm_0"))->GeneratedValue.Get(), 100);
    EXPECT_EQ(SaveData::Instance().ReadDataHero("bo")->GetCurrentHealth(), 300);
    EXPECT_EQ(At("hospital_0")->NotificationStatus.Get(), Bubble::HealingDone);
    EXPECT_EQ(At("yard_0")->NotificationStatus.Get(), Bubble::TrainingComplete);
    EXPECT_EQ(At("workshop_0")->NotificationStatus.Get(), Bubble::ItemImprovementComplete);
    // Running out of time does not finish a construction: Constructed stays false until someone
    // collects it, so no finished event comes. The 8 started events match the estate's eight
    // buildings.
    EXPECT_TRUE(At("plot")->IsContructionTimeDone());
    EXPECT_FALSE(At("plot")->Constructed.Get());
    EXPECT_EQ(started.size(), 8u);
    EXPECT_TRUE(finished.empty());
}

TEST_F(BuildingRecord, CapsAndCountsAreTheSameAfterAnyNumberOfLoads)
{
    for (const char* id : {"granary_0", "shed_0", "lodge_0", "vault_0"}) {
        Stand(id);
    }
    Upgrade("lodge_0");
    // The figures are checked before any load, after the restart and after each of two reloads. A
    // bonus added again by a load would push the food cap past 1250.
    for (int load = 0; load < 4; ++load) {
        EXPECT_EQ(Purse().GetCurrencyStorage(CurrencyType::Food), 1250);
        EXPECT_EQ(Purse().GetCurrencyStorage(CurrencyType::Materials), 2300);
        EXPECT_EQ(Heroes().GetHeroStorageCap(), 10);
        EXPECT_EQ(Items().GetItemStorageCap(), 27);
        EXPECT_EQ(Manager().GetBuildingCountOfType(BuildingType::StorageFood), 1);
        // A start-up that is tried again loads without a clean-up.
        load == 0 ? Restart() : Reload();
    }
}

TEST_F(BuildingRecord, ReadsOldAndOddSaves)
{
    Recruit("ada");
    // An unknown hero leaves an empty party position and ada stays in the second, but in a
    // training or crafting list the entry is dropped. The "ad" read with the sold hero's entry
    // carries over to ada's, which names no speed-up. The Id nested in "Colour" is skipped and
    // does not replace farm_0.
    const BuildingMap read = BaseBuilding::DeserializeMany(R"({
        "a": {"Type": 11, "Id": "watchtower_4", "Party": ["sold", "ada"]},
        "b": {"Type": 99, "Info": [{"Type": 1}]},
        "c": {"Stray": 1, "Type": 0, "Id": "farm_0", "Colour": {"Id": 2}},
        "d": {"Type": 5, "Id": "yard_0", "Info": [{"HeroId": "sold", "SpeedUpType": "ad"}, {"HeroId": "ada"}]},
        "e": {"Type": 12, "Id": "workshop_0", "Info": [{"HeroId": "ada"}, {"HeroId": "77"}]}})");
    // Production catches up once loading is over.
    Bus::Publish(Events::LoadingActionsComplete{});

    const Json written = Json::Parse(BaseBuilding::ToJson(read));
    EXPECT_EQ(written["a"]["Id"].AsString(), "watchtower_3");
    EXPECT_EQ(written["a"]["Party"].Write(), R"(["","ada","","",""])");
    // An unknown Type keeps its key with a null building, so code walking the map must expect
    // null; writing leaves it out.
    EXPECT_EQ(read.at("b"), nullptr);
    EXPECT_FALSE(written.Contains("b"));
    EXPECT_EQ(written["c"]["GeneratedValue"].AsInt(), 100) << "catches up from the year 1";
    EXPECT_EQ(written["d"]["Info"].Write(), R"([{"HeroId":"ada","Time":"01/01/0001 00:00:00","SpeedUpType":"ad"}])");
    EXPECT_EQ(written["e"]["Info"].Write(), "[]");
}

TEST_F(BuildingRecord, RefusesWhatMakesNoSenseAndNamesTheSlot)
{
    // In turn: an id that is not in the tables, an Id ahead of its Type, an empty record, text for
    // a number and an unreadable time. Type has to come before Id, though unknown fields may
    // precede both.
    for (const char* building : {R"({"Type": 0, "Id": "castle"})", R"({"Id": "farm_0", "Type": 0})", "{}",
                                 R"({"Type": 0, "Id": "farm_0", "Durability": "much"})",
                                 R"({"Type": 0, "Id": "farm_0", "BuildTime": "soon"})"}) {
        EXPECT_THAT([&] { BaseBuilding::DeserializeMany(fmt::format(R"({{"meadow": {}}})", building)); },
                    testing::ThrowsMessage<JsonError>(testing::HasSubstr("meadow")))
            << building;
    }
}

} // namespace
} // namespace Qel::Testing
