// The manager's life, and what it knows of the base scene: slots, views and construction sites.
#include "game/base/buildings/building_manager.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/base/buildings/base_building.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/gamedata/building_data.h"

#include <algorithm>

namespace Qel::Base {
namespace {

/// The first that is still in the scene and passes the test.
template <class T, class Test>
Ref<T> FindLive(const std::vector<Ref<T>>& candidates, Test test)
{
    for (const Ref<T>& candidate : candidates) {
        // The reference is checked before the test runs, so a test can use its object freely even
        // when the list still holds entries that have left the scene.
        if (candidate && test(*candidate)) {
            return candidate;
        }
    }
    return nullptr;
}

} // namespace

BuildingManager& BuildingManager::Instance()
{
    return Singleton<BuildingManager>();
}

BuildingManager::BuildingManager()
{
    // Only the construction queue is emptied here. Slots go through ClearSceneData, and views take
    // themselves out through OnBuildingViewDestroyed.
    Bus::Subscribe<Events::TransitionToCombat>(*this, [this] { CurrentConstructions.clear(); });
}

void BuildingManager::ForEachTime(const EachKeptTime& each)
{
    for (const auto& [slot, building] : SaveData::Instance().DataBuilding) {
        building->ForEachTime(each);
    }
}

void BuildingManager::CleanUp()
{
    IsBuildModeActive = false;
    IsMoveModeActive = false;
    TryingToBuild = nullptr;
    TryingToMove = nullptr;
    TryingToMoveOriginalSlot = nullptr;
    // From here until SetCouncilBuilding is called again, the unlocked council level reads 0.
    Council = nullptr;
    TeamSelection = nullptr;
    // Counts change by addition, so old ones must not survive: a leftover 4 with the same 4
    // buildings counted again would read 8 and block building.
    ResetBuildingCounts();
    ClearSceneData();
    SpawnedBuildingViews.clear();
    CurrentConstructions.clear();
}

void BuildingManager::RegisterSlot(BuildingType type, BuildingSlot& slot)
{
    std::vector<Ref<BuildingSlot>>& slots = SlotsByBuilding[type];
    // Slots are told apart by address, so registering the same one twice keeps a single entry.
    if (!FindLive(slots, [&](const BuildingSlot& known) { return &known == &slot; })) {
        slots.emplace_back(slot);
    }
}

void BuildingManager::UnregisterSlot(BuildingType type, const BuildingSlot* slot)
{
    // The pointer is only compared and never dereferenced.
    std::erase_if(SlotsByBuilding[type], [&](const Ref<BuildingSlot>& known) { return known.Get() == slot; });
}

std::vector<Ref<BuildingSlot>> BuildingManager::GetOccupiedSlots(BuildingType type) const
{
    std::vector<Ref<BuildingSlot>> slots = SlotsByBuilding.GetOr(type);
    // Removes dead and empty slots from a copy, so callers can dereference both the slot and its
    // building.
    std::erase_if(slots, [](const Ref<BuildingSlot>& slot) { return !slot || !slot->GetBuildingAtSlot(); });
    return slots;
}

Ref<BuildingSlot> BuildingManager::GetSlotByBuildingType(BuildingType type) const
{
    // Any live slot will do, occupied or not, unlike in the lookup of the lowest tier.
    return FindLive(SlotsByBuilding.GetOr(type), [](const BuildingSlot&) { return true; });
}

Ref<BuildingSlot> BuildingManager::GetLowestTierSlotByBuildingType(BuildingType type) const
{
    const std::vector<Ref<BuildingSlot>> slots = GetOccupiedSlots(type);
    if (slots.empty()) {
        return nullptr;
    }
    // The tier is the council level that the building's row requires. For 4, 2 and 2, the first
    // slot with 2 is returned.
    return std::ranges::min(
        slots, {}, [](const Ref<BuildingSlot>& slot) { return slot->GetBuildingAtSlot()->Data->RequiredCouncilLevel; });
}

Ref<BuildingSlot> BuildingManager::GetSlotOf(const BaseBuilding& building) const
{
    // Compares the object itself, so another building on the same row does not match. The
    // temporary list lives until the call ends, and the result is returned by value.
    return FindLive(GetOccupiedSlots(building.GetBuildingType()),
                    [&](const BuildingSlot& slot) { return slot.GetBuildingAtSlot().get() == &building; });
}

Ref<BuildingView> BuildingManager::GetBuildingView(const BaseBuilding& building) const
{
    return FindLive(SpawnedBuildingViews, [&](const BuildingView& view) { return view.Building.get() == &building; });
}

Ref<BuildingView> BuildingManager::GetBuildingViewByID(std::string_view id) const
{
    // Matches the row's id and not the building: when two buildings share a row, the view that was
    // set up first is found.
    return FindLive(SpawnedBuildingViews, [&](const BuildingView& view) { return view.Building->Data->Id == id; });
}

Ref<BuildingView> BuildingManager::GetUpgradableBuilding() const
{
    const auto isUpgradable = [this](const BuildingView& view) { return CanUpgrade(*view.Building->Data); };
    // Two passes in the order of setup: first an upgradable building whose row allows more than
    // one, then any upgradable one. A single-limit building is therefore returned only when the
    // first pass finds nothing.
    const Ref<BuildingView> oneOfSeveral = FindLive(SpawnedBuildingViews, [&](const BuildingView& view) {
        return isUpgradable(view) && view.Building->Data->Limit > 1;
    });
    return oneOfSeveral ? oneOfSeveral : FindLive(SpawnedBuildingViews, isUpgradable);
}

void BuildingManager::OnBuildingViewSetup(BuildingView& view)
{
    // Keeps one entry per building: while a live view of it is known, another is not added.
    if (!GetBuildingView(*view.Building)) {
        SpawnedBuildingViews.emplace_back(view);
    }
}

void BuildingManager::OnBuildingViewDestroyed(BuildingView& view)
{
    // Sweeps out entries that are already dead along with this view.
    std::erase_if(SpawnedBuildingViews, [&](const Ref<BuildingView>& known) { return !known || known.Get() == &view; });
}

void BuildingManager::AddContructionToQueue(BuildingConstruction& construction)
{
    CurrentConstructions.emplace_back(construction);
}

void BuildingManager::RemoveFromBuildingQueue(const BaseBuilding& building)
{
    // Dead sites go as well, and the check for them comes first because the comparison reads the
    // site's building.
    std::erase_if(CurrentConstructions,
                  [&](const Ref<BuildingConstruction>& site) { return !site || site->Building.get() == &building; });
}

std::vector<Ref<BuildingConstruction>> BuildingManager::GetCurrentConstructions() const
{
    std::vector<Ref<BuildingConstruction>> sites = CurrentConstructions;
    std::erase_if(sites, [](const Ref<BuildingConstruction>& site) { return !site; });
    return sites;
}

std::vector<Ref<BuildingConstruction>> BuildingManager::GetActiveConstructions() const
{
    std::vector<Ref<BuildingConstruction>> sites = GetCurrentConstructions();
    // Starts from the live sites, so each can be dereferenced without another check.
    std::erase_if(sites, [](const Ref<BuildingConstruction>& site) { return site->Building->IsContructionTimeDone(); });
    return sites;
}

Ref<BuildingConstruction> BuildingManager::GetConstructionInQueue(BuildingType type) const
{
    return FindLive(CurrentConstructions,
                    [&](const BuildingConstruction& site) { return site.Building->GetBuildingType() == type; });
}

Ref<BuildingConstruction> BuildingManager::GetConstructionInQueue(const BaseBuilding& building) const
{
    return FindLive(CurrentConstructions,
                    [&](const BuildingConstruction& site) { return site.Building.get() == &building; });
}

bool BuildingManager::IsBuildingQueueBusy() const
{
    // Finished sites waiting to be collected take no place: with two sites, one of them finished,
    // 1 is below 2 and the queue has room.
    return std::ssize(GetActiveConstructions()) >= MaxActiveBuildingCount;
}

void BuildingManager::FocusBuildingInteraction(Ref<BuildingView> view)
{
    FocusedBuildingView = std::move(view);
    // The flag, not the view, says that a focus is on. With a null view no building matches, and
    // none reacts until DisableBuildingInteractionFocus is called.
    IsBuildingFocusSet = true;
}

bool BuildingManager::CanInteractWithView(const BuildingView& view) const
{
    return !IsBuildingFocusSet || FocusedBuildingView.Get() == &view;
}

} // namespace Qel::Base
