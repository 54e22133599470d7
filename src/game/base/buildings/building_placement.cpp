// The manager's two modes: choosing a slot for a new building, and moving one that stands.
#include "foundation/bus.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/district.h"
#include "game/base/map/district_manager.h"
#include "game/base/map/no_free_district.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Base {
namespace {

using Currency::CurrencyType;
using UI::BaseBuilderRootUI;

/// Sizes are sets of bits, so a building of size Any fits everywhere.
bool Fits(const BuildingData& data, const BuildingSlot& slot)
{
    // Every bit the building asks for must be present in the slot's type; extra bits in the slot
    // do no harm. With needed 1, a slot of 3 gives 3 & 1 = 1 and fits; with needed 3, a slot of 1
    // gives 1 and does not.
    const int needed = static_cast<int>(data.SlotType);
    return (static_cast<int>(slot.Type) & needed) == needed;
}

/// A tutorial step must not run into a full base, so it is given a district for free.
bool MakeRoomFor(const BuildingData& data)
{
    DistrictManager& districts = DistrictManager::Instance();
    if (districts.HasAvailableSlotsFor(data)) {
        return true;
    }
    // Outside the tutorial nothing is cleared: SetBuildMode answers this false with the popup
    // about districts.
    if (!UI::TutorialOverlayUI::IsShowingAnyStep()) {
        return false;
    }
    if (const Ref<District> district = districts.GetFirstValidDistrictToClear()) {
        district->Clear();
    }
    return true;
}

// Accepts null, because TryingToMove is empty until a hold or a move has begun. It leaves
// TryingToMove as it is, so the caller has to overwrite or clear it.
void Release(BuildingView* view)
{
    if (view) {
        view->DestroyMoveUI();
        view->SetSelected(false);
    }
}

} // namespace

// A row starts the mode or switches it to another building; null ends it. TryAndBuild ends it this
// way after a purchase.
void BuildingManager::SetBuildMode(Row data)
{
    // Both modes show and hide the same slot markers, so a request during a move is dropped before
    // it changes anything.
    if (IsMoveModeActive) {
        return;
    }
    // Stays set even if the request is refused below. SlotSelected tests IsBuildModeActive first,
    // so a leftover row builds nothing.
    TryingToBuild = data;
    if (!data) {
        Bus::Publish(Events::HideAllBuildingSlots{});
        IsBuildModeActive = false;
        return;
    }
    if (!MakeRoomFor(*data)) {
        UI::PopupRoot::Instance().Open<UI::NoFreeDistrict>({}, true);
        IsBuildModeActive = false;
        return;
    }
    Bus::Publish(Events::ShowAvailableBuildingSlots{data->SlotType});
    Bus::Publish(Events::ShowPlaceBuildingUI{data});
    if (!IsBuildModeActive) {
        DistrictManager::Instance().DeselectActive();
    }
    IsBuildModeActive = true;
}

// At most one of the two flags is set, since each mode refuses to start during a move and
// RequestMove also refuses during building. With neither set, a tap does nothing here.
void BuildingManager::SlotSelected(BuildingSlot& slot)
{
    if (IsBuildModeActive) {
        AudioManager::Instance().PlaySfx(SfxType::Purchase);
        TryAndBuild(slot);
    } else if (IsMoveModeActive) {
        AudioManager::Instance().PlaySfx(SfxType::Tap);
        TryAndMove(slot);
    }
}

void BuildingManager::TryAndBuild(BuildingSlot& slot)
{
    const Row data = TryingToBuild;
    CurrencyManager& currencies = CurrencyManager::Instance();
    // Everything that can refuse is tested before anything is paid or counted. A refusal leaves
    // the mode on, so another slot can still be tapped.
    if (!data || !Fits(*data, slot) || !currencies.CanAfford(CurrencyType::Materials, data->MatCost) ||
        !MeetsRequirements(*data) || IsBuildingQueueBusy()) {
        return;
    }
    currencies.PayCurrency(CurrencyType::Materials, data->MatCost, CurrencyManager::PurchaseType::NewBuilding,
                           data->Id);
    ChangeBuildingCount(data->Type, 1);
    Build(data, slot, nullptr, /*instant*/ false, /*wasCanceled*/ false);
    SetBuildMode(nullptr);
    AudioManager::Instance().PlaySfx(SfxType::StartConstruction);
}

// Only notes the candidate; the mode itself starts in RequestMove.
void BuildingManager::HoldToMoveStarted(BuildingView& view)
{
    TryingToMove = view;
}

void BuildingManager::HoldToMoveCancelled()
{
    // During a move TryingToMove is the building being moved, and a late cancel of the hold must
    // not lose it. StopMovingBuilding clears it then.
    if (!IsMoveModeActive) {
        TryingToMove = nullptr;
    }
}

void BuildingManager::RequestMove(BuildingView& view)
{
    if (IsBuildModeActive || IsMoveModeActive) {
        return;
    }
    // The hold may have noted another view, whose selection has to go before it is overwritten.
    Release(TryingToMove);
    DistrictManager::Instance().DeselectActive();
    IsMoveModeActive = true;
    Bus::Publish(Events::ShowAvailableBuildingSlots{view.Building->Data->SlotType});
    TryingToMove = view;
    // Kept for the whole move, however many slots are tried, so that a cancel can lead back to it.
    TryingToMoveOriginalSlot = view.GetSlot();
    view.SetSelected(true);
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::MoveBuilding);
    }
}

// Moves the building at once and leaves the mode on, so it can run several times before
// StopMovingBuilding ends the move.
void BuildingManager::TryAndMove(BuildingSlot& slot)
{
    if (!TryingToMove || !Fits(*TryingToMove->Building->Data, slot)) {
        return;
    }
    BuildingView& view = *TryingToMove;
    const BuildingPtr building = view.Building;
    // Must run before Setup, while the view still gives the old slot. Removing before adding also
    // matters on a cancel without a move, where both slots are the same: the other way round it
    // could end up unregistered.
    UnregisterSlot(building->GetBuildingType(), view.GetSlot());
    RegisterSlot(building->GetBuildingType(), slot);

    SceneObject& object = view.GetObject();
    object.SetParent(slot);
    // Zero x and y centre the object on its new parent; z is carried over.
    object.SetLocalPosition({0, 0, object.GetLocalPosition().z});
    // This also frees the slot that it leaves.
    view.Setup(building, slot, /*showAppearAnimation*/ false);
    slot.PlaceBuilding(building);

    Bus::Publish(Events::ShowAvailableBuildingSlots{building->Data->SlotType});
    AudioManager::Instance().PlaySfx(SfxType::BuildingMove);
}

void BuildingManager::StopMovingBuilding(bool cancel)
{
    // A cancel is a move back by the same path. Without it the building stays where the last
    // TryAndMove put it.
    if (cancel && TryingToMoveOriginalSlot) {
        TryAndMove(*TryingToMoveOriginalSlot);
    }
    Release(TryingToMove);
    TryingToMove = nullptr;
    TryingToMoveOriginalSlot = nullptr;
    IsMoveModeActive = false;
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
    }
    Bus::Publish(Events::HideAllBuildingSlots{});
}

} // namespace Qel::Base
