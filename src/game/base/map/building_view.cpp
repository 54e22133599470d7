/*
 * Joins a building's state to what the player sees and touches. `Setup` binds the view to a
 * building and a slot and subscribes to the building's flags, whose handlers create, update or
 * drop the bubble and the particles. A press runs from `OnPointerDown` through a delay to
 * `StartHold`, and then `HoldStep` repeats until it asks for a move or a drag or release ends it.
 * A tap goes to `OnPointerClick`, which claims or opens the controls. `BlockClick` links the two
 * paths, so that the release of a long press isn't taken for a tap.
 */
#include "game/base/map/building_view.h"

#include "engine/input/input.h"
#include "engine/motion/tweens.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/production_building.h"
#include "game/base/map/building_particles.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district_manager.h"
#include "game/base/map/map_geometry.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/gamedata/building_data.h"
#include "game/store/shops/base_shop_popup_ui.h"
#include "game/store/shops/shop_building.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/layout/input_utility.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/floating_ui_root.h"

namespace Qel::Base {
namespace {

using NotificationType = BaseBuilding::NotificationType;

const Settings::GeneralGameSettings& GameSettings()
{
    return GameSettingsHolder::Instance().GameSettings;
}

/// Gold, as all selection is.
constexpr Color SelectedOutline = Color::Hex(0xFFC23D);

// An exact comparison, unlike `IsSmallSlot`, which tests bits: a type with further bits set counts
// as big here.
bool IsSmall(const BaseBuilding& building)
{
    return building.Data->SlotType == BuildingSlotType::Small;
}

} // namespace

void BuildingView::Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& parentSlot, bool showAppearAnimation)
{
    // Comes before `Subscribe`, as `OnNotificationStatus` does nothing while the object is
    // inactive.
    SetActive(true);
    // The same slot must not be freed, since `Free` deletes the building saved under its id. On
    // the first setup there is no old slot to free.
    if (ParentSlot != &parentSlot) {
        if (ParentSlot) {
            ParentSlot->Free();
        }
        ParentSlot = parentSlot;
    }
    Building = std::move(building);
    GetObject().SetName(std::string(EnumName(Building->GetBuildingType())));
    Subscribe();

    // Back to the slot's origin first, so that the offset counts once however often this runs:
    // with an offset of 0.5, two setups leave the view at 0.5, not at 1.
    GetObject().SetLocalPosition({0, 0, 0});
    GetObject().SetPosition(GetObject().GetPosition() + GlobalOffset);
    if (Model) {
        Model->ClipBelow = MapGeometry::GroundLineOf(parentSlot);
    }
    if (Plot) {
        MapGeometry::LayPlot(*Plot, parentSlot);
    }
    // Effects kept from before a move follow to the new place, so this waits until the position is
    // final.
    UpdateParticlePosition();
    if (showAppearAnimation) {
        const float height = Building->Data->BuildingHeight;
        // The delay grows with the building: a height of 2 waits 0.6 seconds before it rises.
        Rise(height, GameSettings().ScaffoldingAppearDuration, height * 0.3f);
    }
    BuildingManager::Instance().OnBuildingViewSetup(*this);
}

Audio::AmbientType BuildingView::GetAmbientType() const
{
    return Building->GetAmbientType();
}

void BuildingView::Subscribe()
{
    // Without this a second `Setup` would leave the old listeners in place, and each change would
    // be handled twice or come from the former building.
    BuildingListeners.Clear();
    Building->NotificationStatus.Subscribe(BuildingListeners, [this] { OnNotificationStatus(); });
    Building->ClaimActionLocked.Subscribe(BuildingListeners, [this](bool locked) { OnClaimLocked(locked); });
    Building->BuildingActive.Subscribe(BuildingListeners, [this](bool active) { OnBuildingActive(active); });
    Building->CanUpgrade.Subscribe(BuildingListeners, [this](bool canUpgrade) { OnCanUpgrade(canUpgrade); });
    Building->IsNew.Subscribe(BuildingListeners, [this](bool isNew) { OnIsNew(isNew); });
}

void BuildingView::OnNotificationStatus()
{
    if (!GetObject().IsActiveInHierarchy()) {
        return;
    }
    const NotificationType status = Building->NotificationStatus.Get();
    // A bubble that exists is told of every status, `None` included, but `None` alone is no reason
    // to create one.
    if (CurrentNotification) {
        CurrentNotification->ShowActionCompleted(status, false);
    } else if (status != NotificationType::None) {
        CreateNotification();
    }
}

// With no bubble the lock need not be remembered: `CreateNotification` reads it from the building
// when a bubble arrives.
void BuildingView::OnClaimLocked(bool locked)
{
    if (CurrentNotification) {
        CurrentNotification->ShowActionCompletedLock(locked);
    }
}

void BuildingView::OnIsNew(bool isNew)
{
    if (isNew && !BuildingNewParticle) {
        if (BuildingParticles* particles = BuildingParticles::Find()) {
            particles->SpawnParticle(GameSettings().BuildingNewParticles, GetObject().GetPosition(),
                                     {*this, [this](BuildingParticleBehaviour& effect) {
                                          // Inside this class the plain name means the member, so
                                          // the type has to be written with `Base::`.
                                          BuildingNewParticle = effect.GetComponent<Base::BuildingNewParticle>();
                                          UpdateParticlePosition();
                                      }});
        }
    } else if (!isNew && BuildingNewParticle) {
        BuildingNewParticle->StopPlaying();
        // Let go at once, because the effect returns to its pool and may then be lent to another
        // building.
        BuildingNewParticle = nullptr;
    }
    if (CurrentNotification) {
        CurrentNotification->ShowNew(isNew);
    } else if (isNew) {
        CreateNotification();
    }
}

void BuildingView::OnCanUpgrade(bool canUpgrade)
{
    if (CurrentNotification) {
        CurrentNotification->ShowUpgrade(canUpgrade);
    } else if (canUpgrade) {
        CreateNotification();
    }
}

void BuildingView::OnBuildingActive(bool active)
{
    // An empty address means that the building has no effect for its work.
    const std::string& address = Building->Data->ActiveParticles;
    if (active && !BuildingActiveParticle && !address.empty()) {
        if (BuildingParticles* particles = BuildingParticles::Find()) {
            particles->SpawnParticle(address, GetObject().GetPosition(),
                                     {*this, [this](BuildingParticleBehaviour& effect) {
                                          BuildingActiveParticle = effect.GetComponent<Base::BuildingActiveParticle>();
                                          UpdateParticlePosition();
                                      }});
        }
    } else if (!active && BuildingActiveParticle) {
        // It stops emitting, and goes back to its pool once what it emitted has gone.
        BuildingActiveParticle->StopPlaying();
        // The next activation then asks for an effect again instead of finding this fading one.
        BuildingActiveParticle = nullptr;
    }
}

void BuildingView::UpdateParticlePosition()
{
    if (BuildingActiveParticle) {
        BuildingActiveParticle->SetPosition(GetObject());
    }
    if (BuildingNewParticle) {
        BuildingNewParticle->SetPosition(GetObject());
    }
}

// Several flags can ask for a bubble before the first has arrived. If a building is both new and
// upgradable, the first request sets `IsLoadingNotification` and the second returns here; nothing
// is lost, as the callback shows all the flags.
void BuildingView::CreateNotification()
{
    UI::FloatingUIRoot* root = UI::FloatingUIRoot::Find();
    if (IsLoadingNotification || !root || !BubblePoint) {
        return;
    }
    IsLoadingNotification = true;
    root->ShowBuildingCombinedNotification(
        *BubblePoint, {*this, [this](Ref<UI::BuildingCombinedNotificationUI> bubble) {
                           IsLoadingNotification = false;
                           CurrentNotification = bubble;
                           // The first callback forgets the bubble when it reports back, so that a
                           // later flag can create another. The view also passes itself as the
                           // click handler.
                           bubble->Init({*this, [this] { CurrentNotification = nullptr; }}, Ref<ClickHandler>(*this));
                           // The flags are read now and not at the request, since they may have
                           // changed in between.
                           bubble->ShowActionCompleted(Building->NotificationStatus.Get(),
                                                       Building->ClaimActionLocked.Get());
                           bubble->ShowNew(Building->IsNew.Get());
                           bubble->ShowUpgrade(Building->CanUpgrade.Get());
                       }});
}

void BuildingView::OnPointerDown(const PointerEvent& event)
{
    const BuildingManager& manager = BuildingManager::Instance();
    if (manager.IsBuildModeActive || manager.IsMoveModeActive || !manager.CanInteractWithView(*this) ||
        manager.TryingToMove) {
        return;
    }
    // Both start at the press, so the distance dragged begins at zero.
    PointDownPosition = HoldEndPosition = event.Position;
    StartHoldDelay();
}

void BuildingView::StartHoldDelay()
{
    // While the tutorial shows a step, a press never grows into a hold, but taps are still
    // handled.
    if (UI::TutorialOverlayUI::IsShowingAnyStep()) {
        return;
    }
    // Drops the delay of an earlier press, so that at most one is running.
    HoldForMoveDisposable.Clear();
    Timer::After(HoldForMoveDisposable, GameSettings().HoldToMoveDelay, [this] { StartHold(); });
}

void BuildingView::StartHold()
{
    BuildingManager& manager = BuildingManager::Instance();
    // Asked again, because a move may have begun elsewhere during the delay.
    if (manager.TryingToMove) {
        return;
    }
    manager.HoldToMoveStarted(*this);
    // Set before the finger lifts, so the click that follows the release is ignored; `ReleaseHold`
    // lifts it.
    BlockClick = true;
    IsHolding = true;
    // The group held the delay and now takes the repeated step, so clearing it ends whichever
    // stage is running.
    HoldForMoveDisposable.Clear();
    HoldElapsed = 0;
    Timer::While(HoldForMoveDisposable, [this] { return HoldStep(); });
    UI::FloatingUIRoot* root = UI::FloatingUIRoot::Find();
    if (!FloatingProgressBarFillUI && root && BubblePoint) {
        root->ShowFloatingUI<UI::FloatingProgressBarFillUI>(
            *BubblePoint, {*this, [this](Ref<UI::FloatingProgressBarFillUI> bar) {
                               // The bar may arrive after the hold has ended. Nobody would remove
                               // it then, so it is destroyed here.
                               if (!IsHolding) {
                                   bar->DestroyObject();
                                   return;
                               }
                               FloatingProgressBarFillUI = bar;
                               // Time may have passed before the bar arrived, so it starts at the
                               // share already held: 0.3 of 1.2 seconds fills a quarter.
                               bar->UpdateFillProgress(HoldElapsed / GameSettings().BuildingHoldToMoveDuration);
                           }});
    }
}

// Returns whether the hold goes on; false ends the timer that calls it.
bool BuildingView::HoldStep()
{
    const float duration = GameSettings().BuildingHoldToMoveDuration;
    // Tested before this frame's time is added, and strictly. With a duration of 1 and frames of
    // 0.25, the fifth step brings the time to 1.25 and the sixth asks for the move.
    if (HoldElapsed > duration) {
        RequestMove();
        return false;
    }
    HoldElapsed += Time::Delta();
    if (FloatingProgressBarFillUI) {
        FloatingProgressBarFillUI->UpdateFillProgress(HoldElapsed / duration);
    }
    HoldEndPosition = Input::Instance().GetPointerPosition();
    const Vec2 moved = HoldEndPosition - PointDownPosition;
    // The setting is compared with the square of the distance. At a setting of 400, a drag of (12,
    // 16) gives 144 + 256 = 400 and cancels, which is a distance of 20.
    if (glm::dot(moved, moved) >= GameSettings().BuildingDragAmountToCancelHoldMove) {
        // `BlockClick` stays set, so letting go after the drag doesn't open the building.
        IsHolding = false;
        DestroyFillBar();
        return false;
    }
    return true;
}

void BuildingView::OnPointerUp(const PointerEvent&)
{
    ReleaseHold();
}

void BuildingView::ReleaseHold()
{
    // Runs for every release, also after a short press that never became a hold.
    BuildingManager::Instance().HoldToMoveCancelled();
    HoldForMoveDisposable.Clear();
    IsHolding = false;
    DestroyFillBar();
    if (BlockClick) {
        // Put off by a timer so that the click of this same release still finds the block. The
        // timer belongs to the view and not to the hold's group, which the next press clears.
        Timer::After(*this, 0, [this] { BlockClick = false; });
    }
}

void BuildingView::DestroyFillBar()
{
    if (FloatingProgressBarFillUI) {
        FloatingProgressBarFillUI->DestroyObject();
        FloatingProgressBarFillUI = nullptr;
    }
}

void BuildingView::RequestMove()
{
    DestroyFillBar();
    HoldForMoveDisposable.Clear();
    IsHolding = false;
    BuildingManager::Instance().RequestMove(*this);
    AudioManager::Instance().PlaySfx(SfxType::Tap);
    // A widget still there from an earlier request is kept; `DestroyMoveUI` is what removes it.
    if (!MoveWidget) {
        MoveWidget = Resource::Get<MoveWidget3D>(GetObject());
        MoveWidget->GetObject().SetLocalRotation(0);
        MoveWidget->GetObject().SetLocalPosition({0, MoveWidgetHeight(), 0});
        MoveWidget->Init(IsSmall(*Building));
    }
}

float BuildingView::MoveWidgetHeight() const
{
    // The middle of the picture, so the arrows surround the building and not its foot.
    return Model ? Model->GetLocalBounds().Center().y : 0;
}

void BuildingView::OnPointerClick(const PointerEvent& event)
{
    BuildingManager& manager = BuildingManager::Instance();
    // Where the guide lights this building, she asks for its controls or its screen, also over a bubble of what
    // it has ready, such as a training that ran out while the game was away: her lesson claims that on the way. Her
    // step may show as the base's intro ends, in the moment before the buildings take taps for their claims.
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    const bool guided = overlay && overlay->GetLitTarget() == &GetObject();
    // The guide overrides only `CanClaimResources`; a blocked click or a swipe is refused even
    // then.
    if ((!manager.CanClaimResources && !guided) || BlockClick ||
        !InputUtility::IsNotSwipeClick(event.PressPosition - event.Position)) {
        return;
    }
    // In these modes a tap does no more than close the current selection.
    if (manager.IsBuildModeActive || manager.IsMoveModeActive || !manager.CanInteractWithView(*this)) {
        DistrictManager::Instance().DeselectActive();
        return;
    }
    // A bubble that only says new or upgradable has the status `None`, so the tap goes on to the
    // controls, as it does when the claim is locked.
    if (!guided && CurrentNotification && CurrentNotification->IsActive() &&
        Building->NotificationStatus.Get() != NotificationType::None && !Building->ClaimActionLocked.Get()) {
        CollectResource();
        DistrictManager::Instance().DeselectActive();
        return;
    }
    ShowBuildingUI();
}

void BuildingView::CollectResource()
{
    // Read before anything is claimed, since it decides below which way to collect.
    const NotificationType status = Building->NotificationStatus.Get();
    if (CurrentNotification) {
        CurrentNotification->ShowActionClaim();
    }
    // Both conditions count: a production building with any other status goes through
    // `ClaimAction` like the rest.
    if (auto* production = dynamic_cast<ProductionBuilding*>(Building.get());
        production && (status == NotificationType::Food || status == NotificationType::Materials)) {
        UI::GeneratorBuildingUI::CollectFrom(GetObject(), *production);
    } else {
        Building->ClaimAction();
    }
}

void BuildingView::ShowBuildingUI()
{
    AudioManager::Instance().PlaySfx(SfxType::Tap);
    // Whatever was selected closes first, so that its close hands nothing back to this view afterwards; the new
    // controls arrive on a later frame.
    DistrictManager::Instance().DeselectActive();
    const BuildingType type = Building->GetBuildingType();
    if (type == BuildingType::HeroShop || type == BuildingType::ItemShop) {
        // The cast isn't checked at run time, so both shop types must be `ShopBuilding` objects.
        UI::PopupRoot::Instance().Open<UI::BaseShopPopupUI>(
            {&UI::BaseShopPopupUI::Setup, std::static_pointer_cast<ShopBuilding>(Building)});
        AudioManager::Instance().PlayAmbient(Building->GetAmbientType());
        // Leaves before the selection, so a shop gets no outline and its bubble isn't hidden.
        return;
    }
    // It comes back when the controls close.
    if (CurrentNotification) {
        CurrentNotification->Hide(true);
    }
    // `OnSelectionUIClosed` undoes this and the hiding of the bubble, so the two must stay a pair.
    SetSelected(true);
    if (UI::FloatingUIRoot* root = UI::FloatingUIRoot::Find()) {
        root->ShowBuildingLevelUI(ParentSlot->GetObject(), ParentSlot, Building->GetAmbientType(), {},
                                  {*this, &BuildingView::OnSelectionUIClosed});
    }
    if (CameraControl* camera = CameraControl::Find()) {
        camera->FocusOnBuilding(type, GetObject().GetPosition());
    }
}

void BuildingView::OnSelectionUIClosed()
{
    SetSelected(false);
    if (CurrentNotification) {
        CurrentNotification->Hide(false);
    }
}

void BuildingView::SetSelected(bool selected)
{
    if (Model) {
        Model->OutlineColor = selected ? SelectedOutline : Color::Clear();
    }
}

void BuildingView::OnBeforeUpgrade()
{
    // Refuses taps on the view until a later `ReleaseHold` lifts the block.
    BlockClick = true;
    if (CurrentNotification) {
        CurrentNotification->End();
    }
}

void BuildingView::DestroyMoveUI()
{
    if (MoveWidget) {
        MoveWidget->DestroyObject();
        // Cleared so that the next `RequestMove` creates a new widget.
        MoveWidget = nullptr;
    }
}

void BuildingView::SinkAndDestroy(float depth, float seconds)
{
    // With no picture there is no tween whose end could destroy the view, so it goes at once.
    if (!Model) {
        DestroyObject();
        return;
    }
    // It no longer takes taps once it is on its way out.
    if (HitArea* area = GetComponent<HitArea>()) {
        area->SetEnabled(false);
    }
    // Only the picture moves, so the plot stays in place until the view is destroyed. A depth of
    // 1.5 goes one and a half building heights down.
    Tweens::LocalMove(Model->GetObject(), {0, -depth * MapGeometry::UnitsPerBuildingHeight, 0}, seconds)
        .SetEase(Ease::InQuad)
        .OnComplete({*this, [this] { DestroyObject(); }});
}

void BuildingView::Rise(float depth, float seconds, float delay)
{
    if (!Model) {
        return;
    }
    SceneObject& model = Model->GetObject();
    // Set at once and not when the tween starts, so the building is already sunk during the delay
    // instead of standing there and then jumping down.
    model.SetLocalPosition({0, -depth * MapGeometry::UnitsPerBuildingHeight, 0});
    Tweens::LocalMove(model, {0, 0, 0}, seconds).SetDelay(delay).SetEase(Ease::OutQuad);
}

void BuildingView::OnDestroyed()
{
    BuildingListeners.Dispose();
    HoldForMoveDisposable.Dispose();
    DestroyFillBar();
    // The manager may already be gone when the view is destroyed, so it is looked up and checked
    // for null.
    if (BuildingManager* manager = FindSingleton<BuildingManager>()) {
        manager->OnBuildingViewDestroyed(*this);
    }
}

void MoveWidget3D::Init(bool isSmall)
{
    const float spacing = isSmall ? SpacingSmallBuilding : SpacingBigBuilding;
    // Follows the order of `Arrows`. For a small building the first two stand at 1.6 and -1.6 in
    // y, the others at the same distances in x.
    const std::array<Vec3, 4> places{Vec3(0, spacing, 0), Vec3(0, -spacing, 0), Vec3(spacing, 0, 0),
                                     Vec3(-spacing, 0, 0)};
    // Bounded by both lists: a widget with fewer arrows places those it has, and any beyond four
    // stay where they are.
    for (std::size_t i = 0; i < Arrows.size() && i < places.size(); ++i) {
        Arrows[i]->SetLocalPosition(places[i]);
    }
}

} // namespace Qel::Base
