// The device's clock moved by hand while the game runs: back an hour, a day or a year, and on to the last date that a
// clock can hold. Nothing that is under way may seem to take longer than it does, and nothing may pay twice for the
// same stretch of time once the clock comes back.
#include "foundation/numbers.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/production_building.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "support/journey.h"

#include <memory>

namespace Qel {
namespace {

using namespace std::chrono_literals;

constexpr double SecondsInADay = 24 * 60 * 60;

class ClockJourney : public Journey {
protected:
    void UntilMap()
    {
        Until("BuildButton");
        Wait(2);
        if (IsShown("PlayerLevelUpPopup")) {
            Tap("PlayerLevelUpPopup/Continue");
        }
        PutOffLoginReward();
    }

    static std::shared_ptr<Base::BaseBuilding> At(std::string_view slot)
    {
        return SaveData::Instance().ReadDataBuilding(slot);
    }

    static int Stock(std::string_view slot)
    {
        return std::dynamic_pointer_cast<Base::ProductionBuilding>(At(slot))->GeneratedValue.Get();
    }
};

TEST_F(ClockJourney, AClockMovedBackOrToItsLastDateStretchesNoTimerAndPaysNothingTwice)
{
    const struct {
        const char* Move;
        const char* Picture;
        TimeSpan By;
    } moves[] = {
        {"back an hour", "clock_back_an_hour", -1h},
        {"back a day", "clock_back_a_day", -24h},
        {"back a year", "clock_back_a_year", -TimeSpan(std::chrono::days(365))},
        {"to the last date", "clock_at_the_last_date", TimeSpan::FromTicks(DateTime::MaxValue().Ticks())},
    };
    for (const auto& [move, picture, by] : moves) {
        SCOPED_TRACE(move);
        // Each on a device of its own, from the same estate.
        Quit();
        Launch.Profile = picture;
        StartFrom("after_tutorial", R"({"Buildings": {"meadow_0": "council_lvl_2"}})");
        UntilMap();
        // The yard is emptied, and a farm is begun.
        Tap("meadow_1_1/MaterialProduction");
        Wait(1);
        Tap("BuildButton");
        Tap("BuildingCard#1/Build");
        Tap("meadow_1_3");
        Until("meadow_1_3/Construction");
        const auto farm = At("meadow_1_3");
        const float length = static_cast<float>(farm->Data->BuildDuration);
        const int fullPrice = Base::BuildingManager::GetBuildingInstantFinishCost(*farm);
        const int stocked = Stock("meadow_1_1");

        Skip(by);
        Wait(1);
        EXPECT_LE(farm->GetBuildTimeRemaining(), length);
        EXPECT_LE(Base::BuildingManager::GetBuildingInstantFinishCost(*farm), fullPrice);
        EXPECT_LE(DailyRewards::DailyRewardsManager::Instance().DailyRewardsTimeLeft(), SecondsInADay);
        EXPECT_LE(Goals::GoalsManager::Instance().GetDailiesTimeLeft(), SecondsInADay);
        Shot(picture);
        if (by < TimeSpan::Zero()) {
            EXPECT_FALSE(TextOf("BuildingSelectedFloatingUI/Time").empty()) << "the site shows its time";
            // The yard makes a unit at each of its ticks. Once the clock has come back to where it was, it has made
            // only what the seconds between have made.
            const auto yard = std::dynamic_pointer_cast<Base::ProductionBuilding>(At("meadow_1_1"));
            const float interval = 1 / yard->GetGeneratedPerSecond();
            const float waited = interval + 1;
            Wait(waited);
            Skip(-by);
            Wait(waited);
            EXPECT_LE(Stock("meadow_1_1"), stocked + 1 + TruncateToInt(2 * (waited + 1) / interval))
                << "the stretch that the clock went back over was paid twice";
        }
    }
}

// At the last date that the clock can hold every event has ended, and no later moment exists to look for new ones at:
// the game asks for them no more than once or twice, rather than at every frame as the backend answers.
TEST_F(ClockJourney, AtTheLastDateTheEventsAreNotAskedForOverAndOver)
{
    StartFrom("established");
    UntilMap();
    constexpr int Enough = 3;
    Owner watch;
    int asked = 0;
    Backend().CallSent.Subscribe(watch, [&](const std::string& call) {
        // Past a few the answers stop coming, so that a game that would ask for ever still ends its frames.
        if (call == "GetCurrentEvents" && ++asked == Enough) {
            Backend().SetFault("GetCurrentEvents", {.What = Services::BackendFault::Kind::Hang});
        }
    });
    Skip(TimeSpan::FromTicks(DateTime::MaxValue().Ticks()));
    Wait(20);
    Skip(1h);
    Wait(20);
    EXPECT_LT(asked, Enough);
}

} // namespace
} // namespace Qel
