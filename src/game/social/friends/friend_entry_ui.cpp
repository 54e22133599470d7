#include "game/social/friends/friend_entry_ui.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/friends/friend_data.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/friends/social_popup.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

namespace Qel::UI {

using Social::FriendsManager;

namespace {

const Settings::LocalizationKeys& Keys()
{
    return Settings::GameSettingsHolder::Instance().LocalizationKeys;
}

} // namespace

// What a row shows on a tab

void FriendEntryUIContentBase::Enable()
{
    ContentRoot->SetActive(true);
    const Vec2 size = EntryRoot->GetSizeDelta();
    EntryRoot->SetSizeDelta({EntryWidth, size.y});
    IsWaitingForActionResponse = false;
}

void FriendEntryUIContentBase::Disable()
{
    ContentRoot->SetActive(false);
}

void FriendEntryUIContentBase::TryPerformAction(const std::function<void()>& action)
{
    if (IsWaitingForActionResponse) {
        return;
    }
    if (FriendEntry && FriendEntry->FriendsUI) {
        FriendEntry->FriendsUI->HideTooltip(true);
    }
    IsWaitingForActionResponse = true;
    action();
}

const std::shared_ptr<Social::FriendData>& FriendEntryUIContentBase::GetFriend() const
{
    return FriendEntry->Friend;
}

void FriendEntryUIRequestContent::AcceptRequest()
{
    TryPerformAction([this] {
        EntryRoot->GetObject().SetActive(false);
        FriendsManager::Instance().AcceptFriendRequest(
            GetFriend()->GetId(), {*this, [] { FriendsMessagePopup::Show(Keys().FriendAddedLocKey); }},
            {*this, &FriendEntryUIRequestContent::ShowAgainIfStillPending});
    });
}

void FriendEntryUIRequestContent::DeclineRequest()
{
    TryPerformAction([this] {
        EntryRoot->GetObject().SetActive(false);
        FriendsManager::Instance().DeclineFriendRequest(GetFriend()->GetId(), {},
                                                        {*this, &FriendEntryUIRequestContent::ShowAgainIfStillPending});
    });
}

void FriendEntryUIRequestContent::ShowAgainIfStillPending()
{
    // The player may try again.
    IsWaitingForActionResponse = false;
    if (FriendsManager::Instance().PendingRequests.HasFriend(GetFriend()->GetId())) {
        EntryRoot->GetObject().SetActive(true);
    }
}

void FriendEntryUIInviteContent::Enable()
{
    FriendEntryUIContentBase::Enable();
    const Social::FriendData& player = *GetFriend();
    const bool confirmed = player.IsConfirmedFriend();
    const bool sent = !confirmed && player.IsSentRequest();
    if (!confirmed && !sent && player.IsReceivedRequest()) {
        FriendEntry->SwitchTab(FriendsTabCategory::Requests);
        return;
    }
    AlreadyFriendsTag->SetActive(confirmed);
    PendingRequestTag->SetActive(sent);
    InviteButton->SetActive(!confirmed && !sent);
}

void FriendEntryUIInviteContent::AddFriend()
{
    TryPerformAction([this] {
        FriendsManager::Instance().SendFriendRequest(GetFriend(),
                                                     {*this,
                                                      [this] {
                                                          IsWaitingForActionResponse = false;
                                                          Enable();
                                                          FriendsMessagePopup::Show(Keys().FriendRequestSentLocKey);
                                                      }},
                                                     {*this, [this] { IsWaitingForActionResponse = false; }});
    });
}

// The row

void FriendEntryUI::OnCreated()
{
    for (const auto& [tab, content] : TabSpecificContent) {
        content->FriendEntry = *this;
        content->Disable();
    }
}

void FriendEntryUI::Setup(std::shared_ptr<Social::FriendData> friendData, FriendsTabCategory activeTab,
                          FriendsUIContent& friendsUI)
{
    FriendRemovedListener.Dispose();
    Friend = std::move(friendData);
    FriendsUI = friendsUI;
    ListenToFriend();
    const Player::PlayerProfile& profile = *Friend->Profile;
    DisplayName->SetText(profile.DisplayName);
    LevelText->ChangeValues(profile.PublicData.Level);
    Avatar.UpdateIcon(profile.PortraitId, profile.FrameId);
    SwitchTab(activeTab);
}

void FriendEntryUI::SwitchTab(FriendsTabCategory tab)
{
    if (CurrentTab) {
        if (Ref<FriendEntryUIContentBase> content; TabSpecificContent.TryGetValue(*CurrentTab, content)) {
            content->Disable();
        }
    }
    CurrentTab = tab;
    if (Ref<FriendEntryUIContentBase> content; TabSpecificContent.TryGetValue(tab, content)) {
        content->Enable();
    }
}

void FriendEntryUI::ShowTooltip()
{
    if (FriendsUI && Friend) {
        FriendsUI->ShowTooltip(Friend, GetObject());
    }
}

void FriendEntryUI::ListenToFriend()
{
    if (Friend && !FriendRemovedListener.IsActive()) {
        FriendRemovedListener = Friend->OnFriendRemoved.Subscribe(*this, [this] { GetObject().SetActive(false); });
    }
}

void FriendEntryUI::OnEnabled()
{
    ListenToFriend();
}

void FriendEntryUI::OnDisabled()
{
    FriendRemovedListener.Dispose();
    OnEntryDisabled();
}

} // namespace Qel::UI
