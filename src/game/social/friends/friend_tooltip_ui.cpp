#include "game/social/friends/friend_tooltip_ui.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/social/friends/friend_data.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/friends/social_popup.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"

namespace Qel::Social {

void FriendTooltipUI::Show(std::shared_ptr<FriendData> friendData, SceneObject& target, bool useUnscaledTime,
                           bool modifyPosition)
{
    if (friendData == Friend && !IsHiding && Canvas->GetObject().IsActive()) {
        return;
    }
    Target = target;
    Friend = std::move(friendData);
    IsHiding = false;
    ShowProfileLine(*Friend->Profile);
    ShowButtons();
    TooltipBaseUI::Show(target, useUnscaledTime, modifyPosition);
    // The full record may come later, with the level.
    Friend->GetFullProfileInfo({*this, [this](const Player::PlayerProfile& profile) {
                                    if (Friend && Friend->Profile.get() == &profile) {
                                        ShowProfileLine(profile);
                                    }
                                }});
}

void FriendTooltipUI::ShowProfileLine(const Player::PlayerProfile& profile)
{
    NameText->SetText(profile.DisplayName);
    // A player whose public record has not been read, or who has none, has no level to show.
    const int level = profile.PublicData.Level;
    LevelText->GetObject().SetActive(level > 0);
    LevelText->ChangeValues(level);
}

void FriendTooltipUI::ShowButtons()
{
    const bool confirmed = Friend->IsConfirmedFriend();
    const bool request = !confirmed && (Friend->IsReceivedRequest() || Friend->IsSentRequest());
    RemoveButton->SetActive(confirmed);
    AddButton->SetActive(!confirmed && !request);
    BlockButton->SetActive(false);
}

void FriendTooltipUI::Hide(bool instant, bool useUnscaledTime)
{
    if (IsHiding) {
        return;
    }
    IsHiding = true;
    TooltipBaseUI::Hide(instant, useUnscaledTime);
}

void FriendTooltipUI::OnHideComplete()
{
    TooltipBaseUI::OnHideComplete();
    Friend.reset();
    IsHiding = false;
}

void FriendTooltipUI::Update()
{
    if (!Friend || IsHiding) {
        return;
    }
    const Input& input = Input::Instance();
    if (!input.WasPointerPressed() && !input.WasPointerReleased()) {
        return;
    }
    const Vec2 point = input.GetPointerPosition();
    const RectTransform* target = Target ? RectTransform::Of(*Target) : nullptr;
    if (TooltipRect->GetScreenRect().Contains(point) || (target && target->GetScreenRect().Contains(point))) {
        return;
    }
    Hide(false);
}

void FriendTooltipUI::ShowProfile()
{
    if (!Friend) {
        return;
    }
    const std::shared_ptr<Player::PlayerProfile> profile = Friend->Profile;
    Hide(true);
    UI::PlayerProfilePopup::OpenOtherPlayer(profile);
}

void FriendTooltipUI::AddFriend()
{
    if (!Friend) {
        return;
    }
    AddButton->SetActive(false);
    const std::string sentKey = Settings::GameSettingsHolder::Instance().LocalizationKeys.FriendRequestSentLocKey;
    FriendsManager::Instance().SendFriendRequest(Friend,
                                                 {*this, [sentKey] { UI::FriendsMessagePopup::Show(sentKey); }});
}

void FriendTooltipUI::RemoveFriend()
{
    if (!Friend) {
        return;
    }
    const std::string id = Friend->GetId();
    // The friendship ends even if the card has gone by the time the player answers.
    UI::GenericTwoButtonPopup::Create(RemoveConfirmSettings,
                                      {AppOwner(), [id] { FriendsManager::Instance().RemoveFriend(id); }}, {});
    Hide(true);
}

} // namespace Qel::Social
