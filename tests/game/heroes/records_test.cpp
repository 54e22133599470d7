/*
 * Sends hero and item records through loading and writing and checks what comes out. Load passes
 * the text to the save data and sets up items and heroes as the game does;
 * GenerateDataForUploading turns the live state back into text. The tests cover a faithful round
 * trip, records with gaps or bad values, unknown ids, and state that a reload must keep or reset.
 * Expected text is compared character by character, so key order and number format are part of the
 * contract.
 */
#include "heroes_fixture.h"

#include "foundation/log.h"

namespace Qel::Testing {
namespace {

using HeroRecords = HeroesFixture;

TEST_F(HeroRecords, AreWrittenAsTheyWereRead)
{
    // Bo stands before ada and item 7 before item 2 on purpose: the order of the records must
    // survive, and sorting them would break the comparison.
    const std::string heroes =
        R"({"bo":{"Level":12,"Rank":1,"SL":3,"SR":0,"CurrentHealth":120.0,"EquippedItemIds":{"Relic":7,"Weapon":2},)"
        R"("ClassSlotUnlocked":true,"IsInHospital":true,"IsInTraining":false,"IsNew":false},)"
        R"("ada":{"Level":0,"Rank":0,"SL":0,"SR":0,"CurrentHealth":12.5,"EquippedItemIds":{},)"
        R"("ClassSlotUnlocked":false,"IsInHospital":false,"IsInTraining":true,"IsNew":true}})";
    // A roll of 0 is a roll, and must not be drawn again.
    const std::string items =
        R"({"7":{"l":1,"SL":0,"i":"pearl","e":true,"n":false,"g":true,"r":3,"s":{"fr":0.0,"sr":1E-05},"up":false},)"
        R"("2":{"l":0,"SL":0,"i":"sword","e":false,"n":true,"g":false,"r":2,"s":{"fr":0.25,"sr":1.0},"up":true}})";
    Load({{"Heroes", heroes}, {"Items", items}});

    const UserData::Records written = SaveData::Instance().GenerateDataForUploading();
    EXPECT_EQ(written.at("Heroes"), heroes);
    EXPECT_EQ(written.at("Items"), items);
    // Bo wears item 2, whose roll of 0.25 in the sword's Epic range gives 20 + 20 * 0.25 = 25 on
    // top of the flat 50.
    EXPECT_EQ(Heroes().GetHeroInstance("bo")->GetDamage(), 50 + 25);
}

TEST_F(HeroRecords, AnItemSavedWithoutItsFalseFlagsLoadsAndIsWrittenWhole)
{
    // The flags "e", "n" and "up" are absent here and are read as false; writing puts them back in
    // their usual places.
    Load({{"Items", R"({"7":{"l":1,"SL":0,"i":"pearl","g":true,"r":3,"s":{"fr":0.5,"sr":0.5}}})"}});

    EXPECT_EQ(
        SaveData::Instance().GenerateDataForUploading().at("Items"),
        R"({"7":{"l":1,"SL":0,"i":"pearl","e":false,"n":false,"g":true,"r":3,"s":{"fr":0.5,"sr":0.5},"up":false}})");
}

TEST_F(HeroRecords, WhatIsMissingOrOutOfRangeIsMadeGood)
{
    // Level 99 is cut to 39, the top level, while the starting level is kept as saved. Records
    // that are null are dropped, and equipment that is null does not stop ada from loading. The
    // unknown key is ignored.
    Load({{"Heroes", R"({"ada": {"Level": 99, "EquippedItemIds": null}, "bo": null})"},
          {"Items", R"({"0": {"l": 99, "SL": 99, "i": "sword", "s": {"sr": 0.5}, "unknown": 1}, "1": null})"}});

    EXPECT_EQ(Heroes().CurrentHeroCount(), 1);
    EXPECT_EQ(Heroes().GetHeroInstance("ada")->GetLevel(), 39);
    const auto sword = SaveData::Instance().ReadDataItem(0);
    EXPECT_EQ(sword->GetLevel(), 39);
    EXPECT_EQ(sword->StartingLevel, 99);
    EXPECT_GE(sword->GetBaseStats().FirstStatRoll, 0);
    // Only the second roll was saved. It is not kept on its own: with the first one missing, both
    // are drawn anew.
    EXPECT_NE(sword->GetBaseStats().SecondStatRoll, 0.5f);
    // With the counter lost, a new item still does not replace an old one.
    EXPECT_EQ(Gain("bun")->GetInstanceId(), 1);
}

// One that names nothing of the tables is left out of the game and named, and the rest of its record loads.
TEST_F(HeroRecords, AnUnknownIdIsLeftOutAndNamed)
{
    for (const auto& [key, text] : UserData::Records{{"Items", R"({"0": {"i": "lost"}, "1": {"i": "sword"}})"},
                                                     {"Heroes", R"({"lost": {}, "ada": {}})"}}) {
        std::vector<std::string> said;
        // The sink collects log lines until the end of this pass. The lines arrive as views and
        // are copied into strings to outlast the call.
        const Log::ScopedSink sink([&](Log::Level, std::string_view line) { said.emplace_back(line); });
        Load({{key, text}});
        // The message starts with the path of the record, "Items/0" or "Heroes/lost". For an item
        // that is its instance id, not the unknown name inside it.
        EXPECT_THAT(said, testing::Contains(testing::StartsWith(key + "/" + (key == "Items" ? "0" : "lost"))));
        EXPECT_EQ(key == "Items" ? SaveData::Instance().DataItem.size() : SaveData::Instance().DataHero.size(), 1U);
    }
}

TEST_F(HeroRecords, AReloadKeepsFlatBonusesAndResetsTheCaps)
{
    Wear(*Recruit("cy"), ItemSlotType::Damage, Gain("fang"));
    Heroes().ChangeStorageCap(3);
    Items().ChangeStorageCap(3);
    Reload();

    // Still 0.5 after the reload: the worn fang is applied once, neither lost nor added twice.
    EXPECT_EQ(Heroes().GetHeroInstance("cy")->GetIgnoreArmour(), 0.5f);
    EXPECT_EQ(Heroes().GetHeroInstance("cy")->GetBonusChanceToResist("poison"), 0.5f);
    // The caps had been raised to 7 and 23. They are not in the records, so a reload returns them
    // to the configured 4 and 20.
    EXPECT_EQ(Heroes().GetHeroStorageCap(), 4);
    EXPECT_EQ(Items().GetItemStorageCap(), 20);
}

} // namespace
} // namespace Qel::Testing
