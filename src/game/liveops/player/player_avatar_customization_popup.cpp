/*
 * Builds the avatar popup's list from the unlockables table and keeps the preview in step with the
 * choice. Init requests three prefabs; once all are there, OnPrefabLoaded makes a category per
 * name key and fills it with entries. Each entry works out its state from the profile and the
 * goals, loads its own sprites and reports a choice through OnSelected, which the popup answers by
 * releasing the former choice and showing the new sprites. Nothing reaches the backend until
 * Confirm, which sends portrait and frame together if either differs from the profile.
 */
#include "game/liveops/player/player_avatar_customization_popup.h"

#include "engine/assets/addressable_loader.h"
#include "engine/ui/image.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_profile_unlockables_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using GameData::PlayerProfileUnlockableType;

// Dereferences the profile unchecked, so it must exist before entries are set up or Confirm runs.
const Player::PlayerProfile& OwnProfile()
{
    return *PlayfabManager::Instance().PlayerProfile;
}

/// One entry of a kind is chosen at a time: the one chosen before goes back to NotSelected.
template <class Entry>
Entry& Reselect(Ref<Entry>& selected, PlayerAvatarListEntryBase& chosen)
{
    // The cast holds because OnPrefabLoaded pairs each callback with the prefab of the same kind.
    auto& entry = static_cast<Entry&>(chosen);
    // An entry can report itself twice, by a click and again when its sprites arrive. Select has
    // already marked it Selected by then, so resetting the same entry here would undo that.
    if (selected && selected.Get() != &entry) {
        selected->ChangeState(PlayerAvatarListEntryBase::State::NotSelected);
    }
    selected = entry;
    return entry;
}

} // namespace

// An entry

void PlayerAvatarListEntryBase::Setup(const std::string& id, ITooltipRoot* tooltip, OnSelectedCallback onSelected)
{
    Id = id;
    Tooltip = tooltip;
    OnSelected = std::move(onSelected);
    // Find gives null for an unknown id. Such an entry still exists, but it loads no sprites and
    // shows no tooltip.
    const auto* record = GameData::GameDataHolder::Instance().PlayerProfileUnlockablesData.Data.Find(id);
    Data = record ? *record : nullptr;
    GetObject().SetName(id);
}

// The order of the tests matters: the current choice counts as Selected whatever its goal says,
// and a claimed goal is ruled out before completion is asked about, so New is left for a goal
// completed but not yet claimed.
void PlayerAvatarListEntryBase::CheckState(const std::string& selectedId)
{
    Goals::GoalsManager& goals = Goals::GoalsManager::Instance();
    const std::string goalId = Data ? Data->RequiredGoalId : std::string();
    if (selectedId == Id) {
        ChangeState(State::Selected);
    } else if (goals.IsGoalClaimed(goalId)) {
        ChangeState(State::NotSelected);
    } else if (!goals.IsGoalCompleted(goalId)) {
        ChangeState(State::Locked);
    } else {
        // Claimed at once, so that it shows as new only this once.
        ChangeState(State::New);
        goals.ClaimGoalById(goalId);
    }
}

// A display that is locked is hidden, hence the inverted tests. Locked, for example, unlocks
// LockedDisplay and locks the other two; NotSelected locks all three, leaving the bare picture.
void PlayerAvatarListEntryBase::ChangeState(State newState)
{
    CurrentState = newState;
    SelectedDisplay->SetLocked(newState != State::Selected);
    NewDisplay->SetLocked(newState != State::New);
    LockedDisplay->SetLocked(newState != State::Locked);
}

// A click on the Selected entry does nothing, so a choice can be replaced but not cleared.
void PlayerAvatarListEntryBase::OnClick()
{
    if (CurrentState == State::NotSelected || CurrentState == State::New) {
        Select();
    } else if (CurrentState == State::Locked) {
        ShowUnlockInfo();
    }
}

void PlayerAvatarListEntryBase::Select()
{
    ChangeState(State::Selected);
    if (OnSelected) {
        OnSelected(*this);
    }
}

// The popup copies sprites out of the entry when it is chosen, and before loading there is nothing
// to copy. Selecting again hands over the sprites that have now arrived, both for the profile's
// current entry and for one clicked early.
void PlayerAvatarListEntryBase::OnLoaded()
{
    if (CurrentState == State::Selected) {
        Select();
    }
}

void PlayerAvatarListEntryBase::OnPointerDown(const PointerEvent&)
{
    if (CurrentState == State::Locked && Tooltip && Data) {
        IsTooltipShown = true;
        Tooltip->ShowTooltip(*Data, GetObject());
    }
}

// The tooltip is shared by the whole popup, so an entry hides it only if its own press opened it.
void PlayerAvatarListEntryBase::OnPointerUp(const PointerEvent&)
{
    if (IsTooltipShown && Tooltip) {
        Tooltip->HideTooltip();
    }
    IsTooltipShown = false;
}

void PlayerAvatarPortraitListEntry::Setup(const std::string& id, ITooltipRoot* tooltip, OnSelectedCallback onSelected)
{
    PlayerAvatarListEntryBase::Setup(id, tooltip, std::move(onSelected));
    // Needs the Id and Data that the base Setup has just filled, and comes before the load because
    // OnLoaded acts on CurrentState.
    CheckState(std::string(ShownAvatarId(OwnProfile().PortraitId, PlayerProfileUnlockableType::Portrait)));
    if (Data && !Data->AssetAddress.empty()) {
        LoadInto(*Portrait, Data->AssetAddress, {*this, [this] {
                                                     loadedSprite = Portrait->GetSprite();
                                                     OnLoaded();
                                                 }});
    }
}

void PlayerAvatarFrameListEntry::Setup(const std::string& id, ITooltipRoot* tooltip, OnSelectedCallback onSelected)
{
    PlayerAvatarListEntryBase::Setup(id, tooltip, std::move(onSelected));
    CheckState(std::string(ShownAvatarId(OwnProfile().FrameId, PlayerProfileUnlockableType::Frame)));
    if (!Data) {
        return;
    }
    // Each sprite that has an address must arrive before the entry counts as loaded.
    const auto load = [this](Image& image, Sprite& loaded, const std::string& address) {
        if (!address.empty()) {
            ++PendingLoads;
            // The captured references bind to the image and to the entry's sprite member, not to
            // the lambda's parameters, so they stay valid after this call returns.
            LoadInto(image, address, {*this, [this, &image, &loaded] {
                                          loaded = image.GetSprite();
                                          OnAssetLoaded();
                                      }});
        }
    };
    load(*Frame, loadedFrame, Data->AssetAddress);
    load(*Background, loadedBackground, Data->BackgroundAddress);
}

// With both loads outstanding the count goes from 2 to 1 to 0, and only the second arrival reports
// the entry. A frame needs both addresses for this, since the popup's preview takes picture and
// background together.
void PlayerAvatarFrameListEntry::OnAssetLoaded()
{
    if (--PendingLoads == 0 && !Data->AssetAddress.empty() && !Data->BackgroundAddress.empty()) {
        OnLoaded();
    }
}

// A category

void PlayerAvatarCategoryListEntry::InitCategory(const std::string& categoryLocKey,
                                                 Template<PlayerAvatarListEntryBase> prefab, ITooltipRoot* tooltip,
                                                 PlayerAvatarListEntryBase::OnSelectedCallback onEntrySelected)
{
    // Must run before AddEntry, which uses the prefab, tooltip and callback stored here for each
    // entry.
    TitleText->ChangeKey(categoryLocKey);
    Prefab = std::move(prefab);
    Tooltip = tooltip;
    OnEntrySelected = std::move(onEntrySelected);
}

void PlayerAvatarCategoryListEntry::AddEntry(const std::string& entryId)
{
    Ref<PlayerAvatarListEntryBase> entry = Prefab.Instantiate(EntriesRoot.Get());
    entry->Setup(entryId, Tooltip, OnEntrySelected);
    SpawnedEntries.push_back(entry);
}

// Moves each locked entry to the end in spawning order, so both groups keep their order: A locked,
// B open, C locked becomes B, A, C. Only the scene order changes; SpawnedEntries stays as it was.
void PlayerAvatarCategoryListEntry::Sort()
{
    for (const Ref<PlayerAvatarListEntryBase>& entry : SpawnedEntries) {
        if (entry->CurrentState == PlayerAvatarListEntryBase::State::Locked) {
            entry->GetObject().SetAsLastSibling();
        }
    }
}

// The popup

void PlayerAvatarCustomizationPopup::Init()
{
    BasePopupUI::Init();
    AddressableLoader::Load<PlayerAvatarCategoryListEntry>({*this, [this](Template<PlayerAvatarCategoryListEntry> got) {
                                                                CategoryPrefab = std::move(got);
                                                                OnPrefabLoaded();
                                                            }});
    AddressableLoader::Load<PlayerAvatarPortraitListEntry>({*this, [this](Template<PlayerAvatarPortraitListEntry> got) {
                                                                PortraitPrefab = got;
                                                                OnPrefabLoaded();
                                                            }});
    AddressableLoader::Load<PlayerAvatarFrameListEntry>({*this, [this](Template<PlayerAvatarFrameListEntry> got) {
                                                             FramePrefab = got;
                                                             OnPrefabLoaded();
                                                         }});
}

// Called after each of the three loads, which may finish in any order; the calls before the last
// one stop at this test, so the list is built once.
void PlayerAvatarCustomizationPopup::OnPrefabLoaded()
{
    if (!CategoryPrefab || !PortraitPrefab || !FramePrefab) {
        return;
    }
    for (const auto& [id, record] : GameData::GameDataHolder::Instance().PlayerProfileUnlockablesData.Data) {
        const std::string& key = record->CategoryNameKey;
        // The first record met with a key creates the category and fixes its kind. Later records
        // with that key take its prefab and callback, so a key must not mix portraits and frames.
        if (!SpawnedCategories.contains(key)) {
            Ref<PlayerAvatarCategoryListEntry> category = CategoryPrefab.Instantiate(CategoriesRoot.Get());
            const bool isFrame = record->Type == PlayerProfileUnlockableType::Frame;
            // The first callback is spelled out as OnSelectedCallback because two lambdas have
            // different types, and the conditional needs one to convert to.
            category->InitCategory(
                key, isFrame ? FramePrefab : PortraitPrefab, this,
                isFrame ? PlayerAvatarListEntryBase::OnSelectedCallback(
                              [this](PlayerAvatarListEntryBase& entry) { OnFrameSelected(entry); })
                        : [this](PlayerAvatarListEntryBase& entry) { OnPortraitSelected(entry); });
            SpawnedCategories.Set(key, category);
        }
        SpawnedCategories.at(key)->AddEntry(id);
    }
    // Sorting waits until all entries are in, as one added afterwards would land behind the locked
    // ones.
    for (const auto& [key, category] : SpawnedCategories) {
        category->Sort();
    }
}

void PlayerAvatarCustomizationPopup::OnPortraitSelected(PlayerAvatarListEntryBase& entry)
{
    Portrait->SetSprite(Reselect(SelectedPortrait, entry).loadedSprite);
}

void PlayerAvatarCustomizationPopup::OnFrameSelected(PlayerAvatarListEntryBase& entry)
{
    const PlayerAvatarFrameListEntry& frame = Reselect(SelectedFrame, entry);
    Frame->SetSprite(frame.loadedFrame);
    Background->SetSprite(frame.loadedBackground);
}

void PlayerAvatarCustomizationPopup::Confirm()
{
    const Player::PlayerProfile& profile = OwnProfile();
    // A side that has no choice yet keeps the current one.
    const std::string portrait = SelectedPortrait ? SelectedPortrait->Id : profile.PortraitId;
    const std::string frame = SelectedFrame ? SelectedFrame->Id : profile.FrameId;
    // Compares with the ids stored in the profile, so confirming an unchanged choice sends nothing
    // and just closes the popup.
    if (portrait != profile.PortraitId || frame != profile.FrameId) {
        PlayfabManager::Instance().ChangeAvatar(portrait, frame);
    }
    Close();
}

} // namespace Qel::UI
