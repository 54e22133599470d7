// The hand-written saves that other journeys start from.
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/heroes/hero/base_hero.h"
#include "support/journey.h"

namespace Qel {
namespace {

TEST_F(Journey, AnEstateBecomesTheSaveOfAReturningPlayer)
{
    StartFrom("established", R"({"Ints": {"Premium": 7}, "Heroes": {"maelis": {"Level": 5}}})");
    const SaveData& save = SaveData::Instance();
    EXPECT_FALSE(save.IsSaveDataFesh);
    EXPECT_EQ(save.ReadDataAsInt("Premium"), 7);
    EXPECT_EQ(save.ReadDataHero("maelis")->GetLevel(), 5);
    EXPECT_EQ(save.DataItem.size(), 6u);
    EXPECT_TRUE(FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::Goals));
    EXPECT_THAT(Record("Buildings"),
                testing::AllOf(testing::HasSubstr("council_lvl_5"), testing::HasSubstr("brannoch")));

    EXPECT_THROW(StartFrom("after_tutorial", R"({"Buildings": {"meadow_3": "castle"}})"), Drive::DriveError);
}

} // namespace
} // namespace Qel
