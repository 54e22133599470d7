/*
 * Holds the registries of districts and slots, prices a district and carries out its clearing.
 * SelectLockedDistrict records the choice in CurrentSelectedDistrict, and ClearDistrict later
 * works on that record, so a selection must come first. UnlockedDistrictCount feeds the price,
 * which makes each clearing raise the next one's cost wherever the data has a cost per claim. The
 * searches walk the district registry in its own order and skip empty references.
 */
#include "game/base/map/district_manager.h"

#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_particles.h"
#include "game/base/map/building_slot.h"
#include "game/core/audio/audio_manager.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/enums/goal_type.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/goals/goals_manager.h"

namespace Qel::Base {

using Currency::CurrencyType;

void DistrictManager::RegisterDistrict(District& district)
{
    // The save id is the key, so a second district with the same id takes the first one's place.
    AllDistrictRegistry[district.SaveId] = district;
}

void DistrictManager::RegisterBuildingSlot(BuildingSlot& slot)
{
    BuildingSlots[slot.SaveId] = slot;
}

Ref<BuildingSlot> DistrictManager::GetBuildingSlotBySaveID(std::string_view saveId) const
{
    return BuildingSlots.GetOr(saveId);
}

void DistrictManager::DecreaseUnlockedDistrictCount()
{
    // Stops at 0, which keeps the per-claim part of the clear price from turning into a discount.
    UnlockedDistrictCount = std::max(0, UnlockedDistrictCount - 1);
}

void DistrictManager::SelectLockedDistrict(District& district, Vec3 position, bool useWorldPos)
{
    const BuildingManager& buildings = BuildingManager::Instance();
    // Tested before anything is changed: in build or move mode the present selection and its offer
    // stay as they are.
    if (buildings.IsBuildModeActive || buildings.IsMoveModeActive) {
        return;
    }
    // Has to come before ShowClearUI, because it publishes HideClearUI, which would close the
    // offer just raised.
    DeselectActive();
    Bus::Publish(Events::ShowClearUI{district, position, useWorldPos});
    CurrentSelectedDistrict = district;
    district.Select(true);
}

void DistrictManager::DeselectActive()
{
    if (CurrentSelectedDistrict) {
        CurrentSelectedDistrict->Select(false);
    }
    CurrentSelectedDistrict = nullptr;
    Bus::Publish(Events::HideClearUI{});
    Bus::Publish(Events::HideBuildingSelectionFloatingUI{});
}

Currency::CurrencyAmounts DistrictManager::GetDistrictClearCosts(const District& district) const
{
    const GameData::DistrictData& data = district.DistrictData();
    const int claims = UnlockedDistrictCount;
    const int slots = district.SlotCount();
    Currency::CurrencyAmounts costs;
    // With a base of 100, 50 per claim and 20 per slot, a district of 6 slots after 3 claims costs
    // 100 + 150 + 120 = 370.
    costs[CurrencyType::Food] = data.BaseCostFood + data.CostPerClaimFood * claims + data.CostPerSlotFood * slots;
    costs[CurrencyType::Materials] = data.BaseCostMat + data.CostPerClaimMat * claims + data.CostPerSlotMat * slots;
    return costs;
}

void DistrictManager::ClearDistrict()
{
    // A copy, so that all the steps below keep to one district even if something they call changes
    // the selection.
    const Ref<District> district = CurrentSelectedDistrict;
    if (!district) {
        return;
    }
    const Currency::CurrencyAmounts costs = GetDistrictClearCosts(*district);
    CurrencyManager& currencies = CurrencyManager::Instance();
    if (!currencies.CanAfford(costs)) {
        return;
    }
    currencies.PayCurrency(costs, CurrencyManager::PurchaseType::ClearDistrict, district->SaveId);
    // Comes after the price was worked out, so this claim is paid at the old count and only the
    // next quote includes it.
    IncreaseUnlockedDistrictCount();
    // The effect is optional: without a particle component the district is cleared all the same.
    if (BuildingParticles* particles = BuildingParticles::Find()) {
        for (const Vec3& point : district->GetParticleSpawnPoints()) {
            particles->SpawnParticle(BuildingParticles::ParticleType::District, point);
        }
    }
    district->Clear();
    district->Select(false);
    CurrentSelectedDistrict = nullptr;
    AudioManager::Instance().PlaySfx(SfxType::ClearDistrict);
    Goals::GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::DistrictsUnlocked, 1);
}

bool DistrictManager::HasDistrictForCouncilLevel(int nextCoucilLvl) const
{
    const auto rows = GameData::Tables().DistrictData.Data.Values();
    // Reads the data table, not the registered districts, and wants the exact level: districts at
    // levels 2 and 4 give false for 3.
    return std::ranges::any_of(rows, [&](const auto& row) { return row.CouncilLevel == nextCoucilLvl; });
}

bool DistrictManager::HasAvailableSlotsFor(const GameData::BuildingData& data) const
{
    for (const Ref<District>& district : AllDistrictRegistry.Values()) {
        if (district && district->HasSpaceFor(data.SlotType)) {
            return true;
        }
    }
    return false;
}

Ref<District> DistrictManager::GetFirstValidDistrictToClear() const
{
    Ref<District> candidate;
    for (const Ref<District>& district : AllDistrictRegistry.Values()) {
        if (!district || district->IsUnlocked) {
            continue;
        }
        // Take three locked districts needing levels 3, 1 and 2, where only the last has its
        // neighbours cleared. The first becomes the candidate, the second is passed over, and the
        // third replaces the first since 2 < 3. On equal levels the earlier one stays.
        if (!candidate ||
            (district->CouncilLevelRequired() < candidate->CouncilLevelRequired() && district->AreNeighborsCleared())) {
            candidate = district;
        }
    }
    return candidate;
}

Ref<BuildingSlot> DistrictManager::GetEmptyBuildingSlotForTutorial(BuildingSlotType type) const
{
    // Districts that are already unlocked are tried first, so that a locked one is opened only
    // when none of them has a fitting slot.
    for (const Ref<District>& district : AllDistrictRegistry.Values()) {
        if (district && district->IsUnlocked) {
            if (const Ref<BuildingSlot> slot = district->GetEmptyBuildingSlot(type)) {
                return slot;
            }
        }
    }
    const Ref<District> district = GetFirstValidDistrictToClear();
    // No locked district is left either, so callers must be ready for null.
    if (!district) {
        return nullptr;
    }
    district->Clear();
    return district->GetEmptyBuildingSlot(type);
}

void DistrictManager::CleanUp()
{
    CurrentSelectedDistrict = nullptr;
    // Reset along with the registries, since a count left over from the last load would raise the
    // clear prices after the next.
    UnlockedDistrictCount = 0;
    AllDistrictRegistry.clear();
    BuildingSlots.clear();
}

} // namespace Qel::Base
