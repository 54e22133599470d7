/*
 * Holds whether one district is cleared and shows it through its rubble, cover, hit area and
 * building slots. OnCreated registers it with DistrictManager, settles its state and subscribes to
 * the messages that show and hide slots. A tap on a locked district is handed to the manager, and
 * Clear later turns the state, plays the animation and saves the flag. Slots, rubble, cover and
 * highlight may each be missing, and the code then passes over them.
 */
#include "game/base/map/district.h"

#include "engine/motion/tweens.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/district_building_slots.h"
#include "game/base/map/district_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/layout/input_utility.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::Base {
namespace {

const Settings::GeneralGameSettings& GameSettings()
{
    return GameSettingsHolder::Instance().GameSettings;
}

/// Rubble sinks this far below the ground line, where it is out of sight.
constexpr float RubbleSinkDepth = 4;

} // namespace

int District::SlotCount() const
{
    return BuildingSlots ? BuildingSlots->Count() : 0;
}

void District::OnCreated()
{
    const auto& table = GameData::Tables().DistrictData;
    // Without the tables the district stays locked, unregistered and deaf to the slot messages.
    if (!table.IsLoaded()) {
        return;
    }
    DistrictManager& manager = DistrictManager::Instance();
    manager.RegisterDistrict(*this);
    IsRegistered = true;
    if (table.Data.contains(Id)) {
        Data = table.Data.GetOr(Id);
    } else {
        // An unknown id is only logged. Data keeps its defaults, and the saved flag can still
        // unlock the district.
        Log::Info("Unknown district: {}", Id);
    }
    // An auto-claimed district is open without any flag in the save.
    IsUnlocked = Data.IsAutoClaimed || SaveData::Instance().ReadDataAsBool(SaveId);
    if (IsUnlocked) {
        manager.IncreaseUnlockedDistrictCount();
        ShowUnlocked(false);
    }
    Bus::Subscribe<Events::ShowAvailableBuildingSlots>(
        *this, [this](const Events::ShowAvailableBuildingSlots& message) { OnShowSlots(message.Type); });
    // Deselecting also hides the slots, so one call clears both the highlight and the build
    // markers.
    Bus::Subscribe<Events::HideAllBuildingSlots>(*this, [this] { Select(false); });
}

void District::OnDestroyed()
{
    if (IsRegistered && IsUnlocked) {
        DistrictManager::Instance().DecreaseUnlockedDistrictCount();
    }
}

void District::ShowUnlocked(bool animate)
{
    if (RubbleParent) {
        if (animate) {
            const float duration = GameSettings().DistrictClearAnimationDuration;
            for (const Ref<SceneObject>& rubble : RubbleParent->CopyChildren()) {
                if (auto* sprite = rubble->GetComponent<SpriteRenderer>()) {
                    // The clip line is taken from where each piece stands before its parent starts
                    // to move, so the rubble vanishes into the ground as it sinks instead of
                    // sliding down over the picture.
                    sprite->ClipBelow = GroundLine{rubble->GetPosition(), 0.5f};
                    Tweens::Fade(*sprite, 0, duration).SetEase(Ease::InQuad);
                }
            }
            Tweens::LocalMove(*RubbleParent, {0, -RubbleSinkDepth, 0}, duration)
                .SetEase(Ease::InQuad)
                .OnComplete({*this, [this] { RubbleParent->SetActive(false); }});
        } else {
            RubbleParent->SetActive(false);
        }
    }
    if (Collider) {
        // Goes off at once, even while the animation runs, so cleared ground stops taking taps.
        Collider->SetEnabled(false);
    }
    if (MainRenderer) {
        if (animate) {
            Tweens::Fade(*MainRenderer, 0, GameSettings().DistrictClearAnimationDuration);
        } else {
            MainRenderer->SetEnabled(false);
        }
    }
}

bool District::AreNeighborsCleared() const
{
    // A district with no neighbours listed passes, since all_of is true for an empty range.
    return std::ranges::all_of(Neighbors, [](const Ref<District>& neighbour) { return neighbour->IsUnlocked; });
}

bool District::CanBeClearedNow() const
{
    // The council's level may equal the required one: 2 meets 2. The price is worked out only when
    // neighbours and council already allow the clearing.
    return AreNeighborsCleared() && BuildingManager::Instance().GetUnlockedCouncilLevel() >= Data.CouncilLevel &&
           CurrencyManager::Instance().CanAfford(DistrictManager::Instance().GetDistrictClearCosts(*this));
}

void District::Select(bool active)
{
    if (SelectedVisuals) {
        SelectedVisuals->SetEnabled(active);
        if (active) {
            // The tint is chosen at the moment of selection, from the purse and council as they
            // are then.
            SelectedVisuals->Tint = CanBeClearedNow() ? GameSettings().DistrictSelectedClearEnabled
                                                      : GameSettings().DistrictSelectedClearDisabled;
        }
    }
    // Selecting leaves the slots as they are; only deselecting touches them.
    if (!active && BuildingSlots) {
        BuildingSlots->DisplayBuildSlots(BuildingSlotType::Any, BuildingSlot::SlotState::Hidden);
    }
}

void District::Clear()
{
    // Set before the animation starts, so neighbours and HasSpaceFor count the district as cleared
    // straight away. The 1 written below is the flag that OnCreated reads at the next start.
    IsUnlocked = true;
    ShowUnlocked(true);
    SaveData::Instance().WriteData(SaveId, 1);
}

bool District::HasSpaceFor(BuildingSlotType type) const
{
    // A locked district has no space, however many of its slots are empty.
    return IsUnlocked && BuildingSlots && BuildingSlots->HasValidSlot(type);
}

Ref<BuildingSlot> District::GetEmptyBuildingSlot(BuildingSlotType type) const
{
    // Null when the district has no slots. Unlike HasSpaceFor, this does not look at IsUnlocked.
    return BuildingSlots ? BuildingSlots->GetEmptyBuildingSlot(type) : nullptr;
}

std::vector<Vec3> District::GetParticleSpawnPoints() const
{
    return BuildingSlots ? BuildingSlots->ParticleSpawnPositions() : std::vector<Vec3>{};
}

void District::OnShowSlots(BuildingSlotType type)
{
    if (!BuildingSlots) {
        return;
    }
    // Every district hears the message, so a locked one hides its slots while the cleared ones
    // show theirs. A type that is not small is treated as big.
    if (!IsUnlocked) {
        BuildingSlots->DisplayBuildSlots(BuildingSlotType::Any, BuildingSlot::SlotState::Hidden);
    } else if (IsSmallSlot(type)) {
        BuildingSlots->ShowValidSlotsForSmall();
    } else {
        BuildingSlots->ShowValidSlotsForBig();
    }
}

void District::OnPointerClick(const PointerEvent& event)
{
    // A press that travelled too far counts as a swipe of the map, not a tap, and a tutorial step
    // on show blocks the offer as well.
    if (IsUnlocked || UI::TutorialOverlayUI::IsShowingAnyStep() ||
        !InputUtility::IsNotSwipeClick(event.PressPosition - event.Position)) {
        return;
    }
    AudioManager::Instance().PlaySfx(SfxType::Tap);
    // The press position is in screen pixels; the zero only fills the third coordinate.
    DistrictManager::Instance().SelectLockedDistrict(*this, Vec3(event.PressPosition, 0), /*useWorldPos*/ false);
}

} // namespace Qel::Base
