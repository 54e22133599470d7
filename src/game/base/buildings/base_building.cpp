/*
 * Runs the part of a building that does not depend on its kind: its construction clock and the
 * flag that says an upgrade is possible. Remaining time and progress are not stored but worked out
 * from BuildTime(), the build duration and the server time, so a speed-up only has to move the
 * start back. CanUpgrade is worked out again on each event that Start subscribes to.
 */
#include "game/base/buildings/base_building.h"

#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_construction.h"
#include "game/core/backend/playfab_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/economy_events.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/building_data.h"
#include "game/liveops/player/player_level_manager.h"

namespace Qel::Base {

// Data must be set by now, since the first check reads it. That check also runs before Init, so a
// derived class finds CanUpgrade already evaluated.
void BaseBuilding::Start(Origin origin)
{
    Bus::Subscribe<Events::CurrencyUpdated>(*this, &BaseBuilding::CheckUpgradeNotification);
    Bus::Subscribe<Events::PlayerLevelUpdated>(*this, &BaseBuilding::CheckUpgradeNotification);
    Bus::Subscribe<Events::BuildingUpgraded>(*this, &BaseBuilding::CheckUpgradeNotification);
    Bus::Subscribe<Events::BuildingConstructionStarted>(*this, &BaseBuilding::CheckUpgradeNotification);
    Bus::Subscribe<Events::BuildingContstructionFinished>(*this, &BaseBuilding::CheckUpgradeNotification);
    Bus::Subscribe<Events::IntroAnimationFinished>(*this, &BaseBuilding::CheckUpgradeNotification);
    CheckUpgradeNotification();
    Init(origin);
}

void BaseBuilding::Destroy(bool /*forUpgrade*/)
{
    EndLifetime();
}

void BaseBuilding::CheckUpgradeNotification()
{
    const BuildingManager& manager = BuildingManager::Instance();
    // The early returns leave CanUpgrade as it was.
    if (Data->Level >= Data->MaxLevel || !manager.GetCouncilBuilding()) {
        return;
    }
    const auto next = BuildingManager::GetNextBuildingData(*Data);
    if (!next) {
        return;
    }
    CanUpgrade.Set(Player::PlayerLevelManager::Instance().GetLevel() >= next->PlayerLevelRequired &&
                   manager.CanUpgrade(*Data) && !manager.IsBuildingQueueBusy() &&
                   CurrencyManager::Instance().CanAfford(Currency::CurrencyType::Materials, next->MatCost));
}

DateTime BaseBuilding::BuildTime() const
{
    if (!ShouldPauseConstruction()) {
        return buildTime;
    }
    // While paused, the start moves along with the clock, so no time ever passes. After a premium
    // skip it lies one second more than the whole duration back: with 60 seconds to build and the
    // clock at 1000, the start is 939 and nothing remains.
    const DateTime now = PlayfabManager::Instance().ServerTime;
    return ConstructionPremiumSkipped ? now.AddSeconds(-1).AddSeconds(-Data->BuildDuration) : now;
}

bool BaseBuilding::IsContructionTimeDone() const
{
    return GetBuildTimeRemaining() <= 0;
}

float BaseBuilding::GetBuildTimeRemaining() const
{
    const TimeSpan left =
        TimeLeft(BuildTime(), TimeSpan::FromSeconds(Data->BuildDuration), PlayfabManager::Instance().ServerTime);
    return std::max(0.0f, static_cast<float>(left.TotalSeconds()));
}

float BaseBuilding::GetBuildProgress() const
{
    const auto length = static_cast<float>(Data->BuildDuration);
    // With 60 seconds to build and 45 left this gives 0.25. A building with no build time counts
    // as done, which also avoids dividing by zero.
    return length > 0 ? Clamp01(1 - GetBuildTimeRemaining() / length) : 1;
}

void BaseBuilding::AddSecondsToBuildTime(float seconds, SkipType type)
{
    // Keeps the building alive to the end of the method, even if a subscriber to the event drops
    // it, because the analytics below still read it. The building must be held by a shared_ptr.
    const auto self = shared_from_this();
    const bool isPremium = type == SkipType::Premium;
    if (const Ref<BuildingConstruction> site = BuildingManager::Instance().GetConstructionInQueue(*this)) {
        if (isPremium) {
            site->ShowPremiumSpeedup();
        } else {
            site->ShowAdSpeedup();
        }
    }
    // Moving the start back by 30 seconds takes 30 seconds off the wait. This must come before the
    // flags change, because BuildTime() reads ConstructionPremiumSkipped.
    buildTime = BuildTime().AddSeconds(-seconds);
    ConstructionPremiumSkipped = isPremium;
    ConstructionAdSpeedup = ConstructionAdSpeedup || !isPremium;

    Bus::Publish(Events::OnConstructionSkipped{self, type});
    DevToDevManager::SendCustomEvent("building_upgrade_speed_up", {{"building", EnumName(GetBuildingType())},
                                                                   {"building_lvl", Data->Level},
                                                                   MissionsFinished(),
                                                                   {"speed_up_type", isPremium ? "Premium" : "Ad"}});
}

} // namespace Qel::Base
