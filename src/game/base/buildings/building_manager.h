// The rules of placing, upgrading, cancelling and moving buildings, and the registry of what stands where.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/base/building_type.h"
#include "game/base/buildings/building_improvements_helper.h"
#include "game/core/backend/kept_times.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Currency {
enum class CurrencyType : int;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::Base {

class BaseBuilding;
class BuildingConstruction;
class BuildingSlot;
class BuildingView;
class CouncilBuilding;
class DungeonBuilding;
class HeroShopBuilding;
class HeroTrainingBuilding;
class HospitalBuilding;
class ItemCraftingBuilding;
class ItemShopBuilding;
class PvPArenaBuilding;
class TeamSelectionBuilding;

/// The buildings themselves belong to the save. Slots, views and construction sites are known only while the base
/// scene is there, and a view or site only from the frame in which it has loaded. A lookup that finds nothing gives
/// null, and an action that the rules refuse does nothing.
class BuildingManager : public Owner, public KeepsTimes {
public:
    using BuildingType = Base::BuildingType;
    using BuildingCategory = Base::BuildingCategory;
    using BuildingPtr = std::shared_ptr<BaseBuilding>;
    using Row = std::shared_ptr<BuildingData>;

    /// This many unfinished constructions make the queue busy.
    static constexpr int MaxActiveBuildingCount = 2;

    static BuildingManager& Instance();

    BuildingManager();

    /// Before the save is read again.
    void CleanUp();
    /// The times of every building in the save (BaseBuilding::ForEachTime).
    void ForEachTime(const EachKeptTime& each) override;
    /// When the base is left for a fight.
    void ClearSceneData() { SlotsByBuilding.clear(); }

    // The building table (building_lookups.cpp)

    static Row GetNextBuildingData(const BuildingData& data);
    static bool BuildingHasUpgrade(const BuildingData& data) { return GetNextBuildingData(data) != nullptr; }
    static Row GetPreviousBuildingData(const BuildingData& data);
    static Row GetBuildingOfLevel(const BuildingData& data, int level);
    static Row GetBuildingDataByType(BuildingType type, bool last = false);
    static Row GetHospitalWithSlotCount(int slotsCount);
    /// What that council level unlocks.
    static std::vector<Row> GetUniqueBuildingsForRequiredCouncilLevel(int level);
    /// The buildings of which that council level allows one more.
    static std::vector<Row> GetAnotherBuildingForCouncilLevel(int level);
    static void SetDescription(const BuildingData& data, Localization::LocalizedText& label, bool useLongDescription);

    // The saved buildings (building_lookups.cpp)

    static std::vector<BuildingPtr> GetSavedBuildings();
    static BuildingPtr GetFirstBuildingOfType(BuildingType type, bool onlyConstructed = false);
    /// Constructed or not.
    std::shared_ptr<CouncilBuilding> GetCouncilBuilding() const { return Council; }
    std::shared_ptr<TeamSelectionBuilding> GetTeamSelectionBuilding() const { return TeamSelection; }
    static std::shared_ptr<HospitalBuilding> GetHospitalBuilding();
    static std::shared_ptr<HeroTrainingBuilding> GetTrainingBuilding();
    static std::shared_ptr<ItemCraftingBuilding> GetItemCraftingBuilding();
    static std::shared_ptr<ItemShopBuilding> GetItemShopBuilding();
    static std::shared_ptr<HeroShopBuilding> GetHeroShopBuilding();
    static std::shared_ptr<DungeonBuilding> GetDungeonBuilding();
    static std::shared_ptr<PvPArenaBuilding> GetArenaBuilding();
    void SetCouncilBuilding(std::shared_ptr<CouncilBuilding> council) { Council = std::move(council); }
    void SetTeamSelectionBuilding(std::shared_ptr<TeamSelectionBuilding> team) { TeamSelection = std::move(team); }

    int GetBuildingCountOfType(BuildingType type) const { return CurrentBuildingCount.GetOr(type); }
    void ChangeBuildingCount(BuildingType type, int change) { CurrentBuildingCount[type] += change; }
    void ResetBuildingCounts() { CurrentBuildingCount.clear(); }

    // What may be built (building_lookups.cpp)

    /// 0 while there is no council.
    int GetUnlockedCouncilLevel() const;
    /// The row's own limit, whatever the council allows.
    bool IsBuildingCountReached(const BuildingData& data) const;
    /// The council is high enough for the row, and allows one more of its type.
    bool MeetsRequirements(const BuildingData& data) const;
    /// There is a next level and the council is high enough for it. Price, queue and player level are not asked.
    bool CanUpgrade(const BuildingData& data) const;
    bool HasBuildingAvailableForUpgrade() const { return !GetCheapestBuildingToUpgrade().empty(); }
    bool HasBuildingAvailableForBuild() const { return !GetCheapestBuildingToBuild().empty(); }
    /// These two give a row's id, or an empty text.
    std::string GetCheapestBuildingToBuild() const;
    std::string GetCheapestBuildingToUpgrade() const;
    /// Right now: the queue has room and the price can be paid.
    bool CanBuildAnyBuilding() const;

    // Slots, views and the queue (building_manager.cpp)

    Ref<BuildingSlot> GetSlotByBuildingType(BuildingType type) const;
    Ref<BuildingSlot> GetLowestTierSlotByBuildingType(BuildingType type) const;
    Ref<BuildingSlot> GetSlotOf(const BaseBuilding& building) const;
    Ref<BuildingView> GetBuildingView(const BaseBuilding& building) const;
    Ref<BuildingView> GetBuildingViewByID(std::string_view id) const;
    /// Prefers a building of which there may be several.
    Ref<BuildingView> GetUpgradableBuilding() const;
    void OnBuildingViewSetup(BuildingView& view);
    void OnBuildingViewDestroyed(BuildingView& view);

    void AddContructionToQueue(BuildingConstruction& construction);
    void RemoveFromBuildingQueue(const BaseBuilding& building);
    /// The finished ones that wait to be collected included.
    std::vector<Ref<BuildingConstruction>> GetCurrentConstructions() const;
    /// Those whose time is not up.
    std::vector<Ref<BuildingConstruction>> GetActiveConstructions() const;
    Ref<BuildingConstruction> GetConstructionInQueue(BuildingType type) const;
    Ref<BuildingConstruction> GetConstructionInQueue(const BaseBuilding& building) const;
    bool IsBuildingQueueBusy() const;

    /// While the tutorial points at a building, no other reacts.
    void FocusBuildingInteraction(Ref<BuildingView> view);
    void DisableBuildingInteractionFocus() { IsBuildingFocusSet = false; }
    bool CanInteractWithView(const BuildingView& view) const;

    // Placing and moving (building_placement.cpp)

    /// Null leaves build mode.
    void SetBuildMode(Row data);
    /// A free slot was tapped.
    void SlotSelected(BuildingSlot& slot);
    void TryAndBuild(BuildingSlot& slot);

    void HoldToMoveStarted(BuildingView& view);
    void HoldToMoveCancelled();
    void RequestMove(BuildingView& view);
    void TryAndMove(BuildingSlot& slot);
    void StopMovingBuilding(bool cancel);

    // Constructing and upgrading (building_upgrades.cpp)

    static BuildingPtr CreateNewBuilding(Row data, bool instaBuild);
    /// One of a new game's buildings, finished and unannounced.
    void CreateAndWriteToSaveData(std::string_view slotId, std::string_view buildingId);
    /// For an occupied slot that starts.
    void LoadBuilding(std::string_view saveId, BuildingSlot& slot);
    void Build(Row data, BuildingSlot& slot, BuildingPtr previousBuilding, bool instant, bool wasCanceled);
    void SpawnBuilding(BuildingPtr building, BuildingSlot& slot, bool instantUpgrade, bool wasLoaded, bool wasCanceled);

    /// True when the upgrade started. With a busy queue the first two offer to finish a construction, and then retry.
    bool TryToUpgradeBuilding(BuildingPtr building, BuildingSlot& slot);
    bool TryToUpgradeBuildingWithPremium(BuildingPtr building, BuildingSlot& slot);
    bool UpgradeBuilding(BuildingPtr building, BuildingSlot& slot, Currency::CurrencyType currency);
    /// What it costs to reach the row `next`: in Premium at once, in Materials over time.
    static int GetUpgradePrice(const BuildingData& next, Currency::CurrencyType currency);
    /// For a level that was bought: finished at once, unpaid, and in place of any construction.
    void ForceUpgradeBuildingToLevel(BuildingPtr building, int targetLevel);
    /// The materials that cancelling the construction of this row gives back now, with the stores as they are.
    static int GetCancelRefund(const BuildingData& data);
    void CancelBuildingUpgrade(BuildingPtr building, BuildingSlot& slot);
    void DestroyBuilding(BuildingPtr building, BuildingSlot& slot);
    static int GetBuildingInstantFinishCost(const BaseBuilding& building);

    // What a finished construction counts for (building_progress.cpp)

    /// A site was collected: it leaves the queue, and its building is constructed, with its experience and goal
    /// counts paid in the same change.
    void CollectConstruction(const BuildingPtr& building);
    /// The rest of collecting, for when the building's view has arrived: the messages of its level, which pay nothing.
    static void AnnounceCollectedConstruction(const BuildingPtr& building);
    static void SendBuildingFinishedAnalytics(const BaseBuilding& building, bool instantUpgrade);

    BuildingImprovementsHelper ImprovementsHelper;

    bool IsBuildModeActive = false;
    bool IsMoveModeActive = false;
    Row TryingToBuild;
    /// The view that is being moved, or held for a move.
    Ref<BuildingView> TryingToMove;
    Ref<BuildingSlot> TryingToMoveOriginalSlot;
    /// False until the flight into the base has ended.
    bool CanClaimResources = false;

private:
    std::vector<Row> GetBuildableRows() const;

    std::vector<Ref<BuildingSlot>> GetOccupiedSlots(BuildingType type) const;
    void RegisterSlot(BuildingType type, BuildingSlot& slot);
    void UnregisterSlot(BuildingType type, const BuildingSlot* slot);

    bool TryToUpgrade(BuildingPtr building, BuildingSlot& slot, Currency::CurrencyType currency);
    void SpawnView(const BuildingPtr& building, BuildingSlot& slot, bool instantUpgrade, bool wasCanceled);
    void SpawnScaffolding(const BuildingPtr& building, BuildingSlot& slot, bool wasLoaded);
    /// Takes the building's site out of the queue and tells it so. The caller removes it from the scene.
    Ref<BuildingConstruction> AbandonConstruction(const BaseBuilding& building);
    static void AnnounceInstantBuild(const BuildingPtr& building, bool instantUpgrade, bool wasCanceled);

    std::shared_ptr<CouncilBuilding> Council;
    std::shared_ptr<TeamSelectionBuilding> TeamSelection;
    OrderedMap<BuildingType, int> CurrentBuildingCount;

    OrderedMap<BuildingType, std::vector<Ref<BuildingSlot>>> SlotsByBuilding;
    std::vector<Ref<BuildingView>> SpawnedBuildingViews;
    std::vector<Ref<BuildingConstruction>> CurrentConstructions;

    Ref<BuildingView> FocusedBuildingView;
    bool IsBuildingFocusSet = false;
};

} // namespace Qel::Base

namespace Qel {
using Base::BuildingManager;
}
