#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_particles.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "support/screen_test.h"

namespace Qel::Testing {
namespace {

/// A construction effect that a pool hands out again and again, to one site after another.
class PooledConstructionEffect : public ScreenTest {
protected:
    static std::shared_ptr<Base::BaseBuilding> Site()
    {
        for (const auto& row : GameData::Tables().BuildingData.Data.Values()) {
            if (row->BuildDuration > 0) {
                return Base::BuildingManager::CreateNewBuilding(row, /*instaBuild*/ false);
            }
        }
        return nullptr;
    }
};

/// One site was cancelled under it; the next site it is rented for keeps it playing until its own building is done.
TEST_F(PooledConstructionEffect, PlaysForItsNextSiteAfterACancel)
{
    Base::BuildingConstructionParticle& effect =
        SceneObject::Create("ConstructionEffect").AddComponent<Base::BuildingConstructionParticle>();
    int ended = 0;
    const auto play = [&](std::shared_ptr<Base::BaseBuilding> site) {
        ASSERT_TRUE(site);
        effect.Setup(std::move(site));
        effect.StartEffect({effect, [&ended] { ++ended; }});
    };

    play(Site());
    Wait(effect.EndDelay / 2);
    EXPECT_EQ(ended, 0) << "it ends while its building is unfinished";
    effect.Cancel();
    Wait(effect.EndDelay + 0.5f);
    ASSERT_EQ(ended, 1) << "a cancel ends it after its delay";

    const auto next = Site();
    play(next);
    Wait(effect.EndDelay + 0.5f);
    EXPECT_EQ(ended, 1) << "the cancel of the site before ends it at once for this one";
    next->Constructed.Set(true);
    Wait(effect.EndDelay + 0.5f);
    EXPECT_EQ(ended, 2) << "its building done, it ends";
}

} // namespace
} // namespace Qel::Testing
