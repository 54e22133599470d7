/*
 * Checks how a production building gathers stock over time, through restarts and upgrades, and
 * hands it to the purse. Waits mostly end half a minute past a whole one, which keeps the expected
 * counts away from the edge of a tick.
 */
#include "foundation/frame_time.h"
#include "game/base/buildings/estate_fixture.h"
#include "game/base/buildings/production_building.h"

namespace Qel::Testing {
namespace {

class Production : public EstateFixture {
protected:
    Production() { Stand("farm_0"); }

    // Looked up on each call because a restart replaces the building objects, and a reference kept
    // across one would dangle.
    Base::ProductionBuilding& Farm() { return static_cast<Base::ProductionBuilding&>(*At("farm_0")); }
    int Stock() { return Farm().GeneratedValue.Get(); }
};

TEST_F(Production, MakesAUnitAMinuteAtAnyGameSpeed)
{
    Time::SetScale(2);
    Pass(19min + 30s);
    EXPECT_EQ(Stock(), 19);
    EXPECT_EQ(Farm().NotificationStatus.Get(), Bubble::None);
    Pass(1min);
    EXPECT_EQ(Farm().NotificationStatus.Get(), Bubble::Food);
}

TEST_F(Production, CatchesUpToItsCapacity)
{
    Restart(10min + 30s);
    EXPECT_EQ(Stock(), 10);
    Restart(1h);
    EXPECT_EQ(Stock(), 70);
    Restart(5h);
    EXPECT_EQ(Stock(), 100);
}

TEST_F(Production, ClaimTakesOnlyWhatFits)
{
    Purse().SetCurrency(CurrencyType::Food, 970);
    Restart(50min + 30s);
    // The purse has room for 30 of the 50 units, so 20 stay behind. That stock would show the
    // bubble, but a full purse hides it and locks the claim until the granary raises the cap.
    Farm().ClaimAction();
    EXPECT_EQ(Purse().GetCurrency(CurrencyType::Food), 1000);
    EXPECT_EQ(Stock(), 20);
    EXPECT_EQ(Farm().NotificationStatus.Get(), Bubble::None);
    EXPECT_TRUE(Farm().ClaimActionLocked.Get());

    Stand("granary_0");
    EXPECT_EQ(Farm().NotificationStatus.Get(), Bubble::Food);
    EXPECT_FALSE(Farm().ClaimActionLocked.Get());
}

TEST_F(Production, UpgradeKeepsTheStockAndCreditsItsTimeAfterwards)
{
    Restart(10min + 30s);
    Upgrade("farm_0");
    Pass(2min + 5s);
    EXPECT_EQ(Stock(), 10);
    Collect("farm_0");
    Pass(30s);
    EXPECT_EQ(Stock(), 15);
}

TEST_F(Production, NewGameStartsWithAStock)
{
    const auto mill = Stand<Base::ProductionBuilding>("mill_0");
    EXPECT_EQ(mill->NotificationStatus.Get(), Bubble::Materials);
    mill->ClaimAction();
    EXPECT_EQ(Materials(), 1030);
}

} // namespace
} // namespace Qel::Testing
