// How a building comes onto its slot, and how one level of it is replaced by another.
#include "engine/assets/addressable_loader.h"
#include "foundation/bus.h"
#include "foundation/math_utility.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_analytics.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_particles.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/district_manager.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/base/ui/building_queue_full_popup.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

#include <algorithm>

namespace Qel::Base {
namespace {

using Currency::CurrencyType;
using UI::BaseBuilderRootUI;

// While this tutorial step shows, GetUpgradePrice returns 0 for either currency.
constexpr std::string_view FreeUpgradeStep = "TownHall_04";
// How far cancelled scaffolding sinks, where a finished building passes its own BuildingHeight.
constexpr float ScaffoldingDepth = 1;

const Settings::GeneralGameSettings& GameSettings()
{
    return GameSettingsHolder::Instance().GameSettings;
}

// Goes through GetCancelRefund, so the amount paid has the same limits as one quoted from there.
void Refund(const BuildingData& data)
{
    CurrencyManager::Instance().AddCurrency(CurrencyType::Materials, BuildingManager::GetCancelRefund(data),
                                            CurrencyManager::GainType::CancelUpgrade);
}

/// A building can be replaced while its object is still loading. That object is then thrown away.
bool DiscardIfOutdated(Component& loaded, const BuildingSlot& slot, const std::shared_ptr<BaseBuilding>& building)
{
    // Compares the objects, not their type or id. Each Build creates a new object, so even a
    // rebuild at the same level makes the earlier load outdated.
    const bool isOutdated = slot.GetBuildingAtSlot() != building;
    if (isOutdated) {
        loaded.DestroyObject();
    }
    return isOutdated;
}

} // namespace

// Does not touch the building count; callers that add a building to the base change it themselves.
BuildingManager::BuildingPtr BuildingManager::CreateNewBuilding(Row data, bool instaBuild)
{
    const DateTime now = PlayfabManager::Instance().ServerTime;
    // An instant building is dated back so that its time runs out one second from now: with a
    // duration of 600 it starts 599 seconds ago. This line reads data and so must stay above the
    // move.
    const DateTime startTime = instaBuild ? now.AddSeconds(1).AddSeconds(-data->BuildDuration) : now;
    BuildingPtr building = BaseBuilding::Create(startTime, std::move(data));
    building->Constructed.Set(instaBuild);
    return building;
}

// Writes only to the save and spawns nothing; LoadBuilding can put the building on its slot later.
// An unknown id is passed over silently.
void BuildingManager::CreateAndWriteToSaveData(std::string_view slotId, std::string_view buildingId)
{
    const Row data = GameData::Tables().BuildingData.Data.GetOr(buildingId);
    if (!data) {
        return;
    }
    const BuildingPtr building = CreateNewBuilding(data, /*instaBuild*/ true);
    ChangeBuildingCount(data->Type, 1);
    building->SetAsDefaultBuilding();
    SaveData::Instance().WriteData(slotId, building);
}

// The count is left alone, because ParseSingleItem has already counted a building read from the
// record. With wasLoaded set, SpawnBuilding does not pay its experience and goals again.
void BuildingManager::LoadBuilding(std::string_view saveId, BuildingSlot& slot)
{
    if (const BuildingPtr building = SaveData::Instance().ReadDataBuilding(saveId)) {
        SpawnBuilding(building, slot, /*instantUpgrade*/ false, /*wasLoaded*/ true, /*wasCanceled*/ false);
    } else {
        slot.Free();
    }
}

// New buildings, upgrades, forced levels and cancels all end here. The old building is not altered
// into the new level: a fresh one is made from the row and takes over what DataTransfer carries
// across.
void BuildingManager::Build(Row data, BuildingSlot& slot, BuildingPtr previousBuilding, bool instant, bool wasCanceled)
{
    const BuildingPtr building = CreateNewBuilding(std::move(data), instant);
    // Before spawning, so that what is spawned already has the carried state. For a new building
    // the pointer passed is null.
    building->DataTransfer(previousBuilding.get());
    if (building->Data->Level == 0) {
        Bus::Publish(Events::BuildingContructed{building});
    }
    SpawnBuilding(building, slot, instant, /*wasLoaded*/ false, wasCanceled);
    // The slot must hold the new building by the time its object has loaded, or DiscardIfOutdated
    // destroys that object.
    slot.PlaceBuilding(building);
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
    }
}

// Constructed decides the path: an unfinished building gets scaffolding and a finished one its own
// view. Only a finished building that was not loaded is announced and paid here.
void BuildingManager::SpawnBuilding(BuildingPtr building, BuildingSlot& slot, bool instantUpgrade, bool wasLoaded,
                                    bool wasCanceled)
{
    RegisterSlot(building->GetBuildingType(), slot);
    Bus::Publish(Events::BuildingConstructionStarted{building});
    if (!building->Constructed.Get()) {
        SpawnScaffolding(building, slot, wasLoaded);
        // Nothing is paid yet for an unfinished level; CollectConstruction does that when it is
        // done.
        return;
    }
    SpawnView(building, slot, instantUpgrade, wasCanceled);
    if (!wasLoaded) {
        AnnounceInstantBuild(building, instantUpgrade, wasCanceled);
    }
}

void BuildingManager::SpawnView(const BuildingPtr& building, BuildingSlot& slot, bool instantUpgrade, bool wasCanceled)
{
    // The building is captured by value and so stays alive until the load ends, even if it has
    // been replaced. The slot is captured by reference and has to outlive the load.
    const auto onLoaded = [&slot, building, instantUpgrade, wasCanceled](Ref<BuildingView> view) {
        if (DiscardIfOutdated(*view, slot, building)) {
            return;
        }
        BuildingParticles* particles = BuildingParticles::Find();
        // A cancel also builds instantly but gets no celebration. Without a particles object in
        // the scene the effect is skipped.
        if (instantUpgrade && !wasCanceled && particles) {
            using Type = BuildingParticles::ParticleType;
            const bool isSmall = building->Data->SlotType == BuildingSlotType::Small;
            particles->SpawnParticle(isSmall ? Type::BuildingPremiumSmall : Type::BuildingPremium,
                                     slot.GetObject().GetPosition());
        }
        // The last argument is the appear animation. Instant builds get it, also after a cancel;
        // loaded buildings simply stand there.
        view->Setup(building, slot, instantUpgrade);
    };
    AddressableLoader::GetInstance<BuildingView>(building->Data->Prefab, slot, {slot, onLoaded});
}

void BuildingManager::SpawnScaffolding(const BuildingPtr& building, BuildingSlot& slot, bool wasLoaded)
{
    // The queue holds construction sites, not buildings, so a building joins it only once its site
    // has loaded and is still wanted. A discarded site never enters it.
    const auto onLoaded = [&slot, building, wasLoaded](Ref<BuildingConstruction> site) {
        if (!DiscardIfOutdated(*site, slot, building)) {
            site->Setup(building, slot, wasLoaded);
            Instance().AddContructionToQueue(*site);
        }
    };
    // A building has a prefab of its own; its scaffolding is the settings' big or small one, by the building's size.
    const bool isBig = building->Data->SlotType == BuildingSlotType::Big;
    // Any size other than Big takes the small template.
    const std::string& scaffoldingPrefab =
        isBig ? GameSettings().BigBuildingTemplate : GameSettings().SmallBuildingTemplate;
    AddressableLoader::GetInstance<BuildingConstruction>(scaffoldingPrefab, slot, {slot, onLoaded});
}

bool BuildingManager::TryToUpgradeBuilding(BuildingPtr building, BuildingSlot& slot)
{
    return TryToUpgrade(std::move(building), slot, CurrencyType::Materials);
}

bool BuildingManager::TryToUpgradeBuildingWithPremium(BuildingPtr building, BuildingSlot& slot)
{
    return TryToUpgrade(std::move(building), slot, CurrencyType::Premium);
}

// True only if the upgrade began in this very call. With a busy queue it opens the popup and
// returns false, even if the retry later succeeds.
bool BuildingManager::TryToUpgrade(BuildingPtr building, BuildingSlot& slot, CurrencyType currency)
{
    if (!IsBuildingQueueBusy()) {
        return UpgradeBuilding(std::move(building), slot, currency);
    }
    // Starts again from TryToUpgrade, so the queue is tested anew. If the building has been
    // replaced in the meantime, UpgradeBuilding refuses the stale pointer.
    const Callback<> retry(slot, [&slot, building, currency] { Instance().TryToUpgrade(building, slot, currency); });
    UI::PopupRoot::Instance().Open<UI::BuildingQueueFullPopup>({&UI::BuildingQueueFullPopup::Setup, retry}, true);
    return false;
}

// Takes the row of the level to be reached, not of the present one.
int BuildingManager::GetUpgradePrice(const BuildingData& next, CurrencyType currency)
{
    if (UI::TutorialOverlayUI::IsShowingStep(FreeUpgradeStep)) {
        return 0;
    }
    return currency == CurrencyType::Premium ? next.PremMatCost : next.MatCost;
}

bool BuildingManager::UpgradeBuilding(BuildingPtr building, BuildingSlot& slot, CurrencyType currency)
{
    // Null when there is no higher level.
    const Row next = GetNextBuildingData(*building->Data);
    // A screen may still hold a level that has since been replaced.
    if (!next || slot.GetBuildingAtSlot() != building) {
        return false;
    }
    const int price = GetUpgradePrice(*next, currency);
    CurrencyManager& currencies = CurrencyManager::Instance();
    if (!currencies.CanAfford(currency, price)) {
        return false;
    }
    // Paid only after every test has passed, and before the old level is touched, so a false
    // result leaves the building and the currency unchanged.
    currencies.PayCurrency(currency, price, CurrencyManager::PurchaseType::NewBuilding, next->Id);

    // Marks the end of one level, not of the building, so neither the count nor the slot is given
    // up here.
    building->Destroy(/*forUpgrade*/ true);
    // There is no view while its object is still loading; DiscardIfOutdated removes that one when
    // it arrives.
    if (const Ref<BuildingView> view = GetBuildingView(*building)) {
        view->OnBeforeUpgrade();
        view->SinkAndDestroy(building->Data->BuildingHeight, GameSettings().BuildingAppearDuration);
    }
    // Premium completes the level at once; materials put up scaffolding that runs for the build
    // time.
    Build(next, slot, building, /*instant*/ currency == CurrencyType::Premium, /*wasCanceled*/ false);
    AudioManager::Instance().PlaySfx(SfxType::StartBuildingUpgrade);
    return true;
}

// Asks for no price, requirements or free queue. The present level is allowed, which finishes a
// construction under way: at level 3 a target of 3 rebuilds it complete, while a target of 2 does
// nothing.
void BuildingManager::ForceUpgradeBuildingToLevel(BuildingPtr building, int targetLevel)
{
    const Row target = GameData::Tables().BuildingData.GetBuildingDataOfLevel(targetLevel, building->GetBuildingType());
    const Ref<BuildingSlot> slot = GetSlotOf(*building);
    if (targetLevel < building->Data->Level || !target || !slot) {
        return;
    }
    DistrictManager::Instance().DeselectActive();
    // A finished building has a view and an unfinished one a site in the queue, so both are looked
    // for. Either goes without an animation.
    if (const Ref<BuildingView> view = GetBuildingView(*building)) {
        view->OnBeforeUpgrade();
        view->DestroyObject();
    }
    if (const Ref<BuildingConstruction> site = AbandonConstruction(*building)) {
        site->DestroyObject();
    }
    building->Destroy(/*forUpgrade*/ true);
    Build(target, *slot, building, /*instant*/ true, /*wasCanceled*/ false);
}

// Takes the site out of the queue but leaves its object to the caller, since each removes it in
// its own way. Null if the building has no site there.
Ref<BuildingConstruction> BuildingManager::AbandonConstruction(const BaseBuilding& building)
{
    // Fetched first, because the lookup goes through the queue that the next step takes it out of.
    const Ref<BuildingConstruction> site = GetConstructionInQueue(building);
    if (site) {
        RemoveFromBuildingQueue(building);
        site->OnBeforeCancel();
    }
    return site;
}

// With a RefundAmount of 1200, a MatCost of 500 and room for 300, the minimum is 500 and 300 comes
// back.
int BuildingManager::GetCancelRefund(const BuildingData& data)
{
    // The row's amount covers the levels below too, which at a high level is more than this one cost. The refund
    // does not overflow the stores, so full stores take only what they have room for.
    return CurrencyManager::Instance().GetAddableAmount(CurrencyType::Materials,
                                                        std::min(data.RefundAmount, data.MatCost));
}

// The first level has nothing to go back to, so the building is removed. Cancelling level 2 puts a
// finished level 1 back on the slot.
void BuildingManager::CancelBuildingUpgrade(BuildingPtr building, BuildingSlot& slot)
{
    // A second tap on the confirmation must not refund again.
    if (building->Constructed.Get() || slot.GetBuildingAtSlot() != building) {
        return;
    }
    const BuildingData& data = *building->Data;
    DevToDevManager::SendCustomEvent("building_upgrade_canceled", {{"building", EnumName(data.Type)},
                                                                   {"building_lvl", data.Level},
                                                                   MissionsFinished(),
                                                                   {"speed_up", building->WasConstructionSpedUp()}});
    if (data.Level == 0) {
        // DestroyBuilding abandons the site and refunds by itself; going on from here would pay
        // twice.
        DestroyBuilding(building, slot);
        return;
    }
    if (const Ref<BuildingConstruction> site = AbandonConstruction(*building)) {
        site->SinkAndDestroy(ScaffoldingDepth, GameSettings().BuildingAppearDuration);
    }
    Refund(data);
    building->Destroy(/*forUpgrade*/ true);
    // The wasCanceled flag keeps AnnounceInstantBuild from paying experience and goals for the
    // restored level again.
    Build(GetPreviousBuildingData(data), slot, building, /*instant*/ true, /*wasCanceled*/ true);
}

void BuildingManager::DestroyBuilding(BuildingPtr building, BuildingSlot& slot)
{
    if (const Ref<BuildingConstruction> site = AbandonConstruction(*building)) {
        site->GetObject().DestroyAtOnce();
    }
    Refund(*building->Data);
    slot.Free();
    UnregisterSlot(building->GetBuildingType(), &slot);
    // Takes back the one that was added when the building was bought or loaded.
    ChangeBuildingCount(building->GetBuildingType(), -1);
    // The manager's own pointer would otherwise keep the removed building alive and in use.
    if (building == TeamSelection) {
        TeamSelection = nullptr;
    }
    // False here alone: nothing follows this building, whereas the other calls make way for
    // another level.
    building->Destroy(/*forUpgrade*/ false);
    Bus::Publish(Events::BuildingDestroyed{building});
}

// Worked out from the time left at the moment of the call, so a figure kept from earlier may no
// longer match.
int BuildingManager::GetBuildingInstantFinishCost(const BaseBuilding& building)
{
    return MathUtility::GetPremiumCostTimed(building.GetBuildTimeRemaining(),
                                            GameData::Configuration().BuildingInstantFinishPrice);
}

} // namespace Qel::Base
