/*
 * Runs the social screen, from its tabs down to the rows, the search and the message strip. The
 * friends content sets itself up on its first show, then lists anew whenever the bus reports
 * changed friends or requests. Choosing an inner tab hides the rows and asks the spawner for one
 * per matching entry in FriendsManager; each appears when its player's profile arrives. The search
 * shows its find through the same spawner. The strip is independent of the screen and destroys
 * itself after fading.
 */
#include "game/social/friends/social_popup.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/resource_bar_type.h"
#include "game/events/hero_events.h"
#include "game/events/social_events.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/friends/friend_data.h"
#include "game/social/friends/friend_entry_ui.h"
#include "game/social/friends/friend_tooltip_ui.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/friends/friends_playfab_api.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

using Social::FriendData;
using Social::FriendsManager;

// Top tabs

void SocialTabContent::Show()
{
    GetObject().SetActive(true);
}

void SocialTabContent::Hide()
{
    GetObject().SetActive(false);
}

// Goes through the virtual Show and Hide, so content that overrides Show, as FriendsUIContent
// does, gets its setup from here.
void SocialTabContent::SetActive(bool active)
{
    if (active) {
        Show();
    } else {
        Hide();
    }
}

// This is what switches the content of a top tab, as the controller's OnTabSelected does nothing.
// A tab without content is allowed.
void SocialPopupTabUI::SetActive(bool active)
{
    TabUI::SetActive(active);
    if (TabContent) {
        TabContent->SetActive(active);
    }
}

void SocialPopupTabsController::Initialize()
{
    TabsController::Initialize();
    SelectTab(ActiveTab, true);
}

// The friends list's tabs

void FriendsTabUI::OnCreated()
{
    for (const Ref<SceneObject>& content : TabContents) {
        content->SetActive(false);
    }
}

void FriendsTabUI::SetActive(bool active)
{
    TabUI::SetActive(active);
    for (const Ref<SceneObject>& content : TabContents) {
        content->SetActive(active);
    }
}

void FriendsTabsController::OnTabSelected(Tab& tab)
{
    FriendsUI->OnTabSelected(tab.TabType);
}

// The rows

void FriendsUIListSpawner::SpawnFriendEntry(std::shared_ptr<FriendData> friendData)
{
    // The callback holds the shared pointer, so the entry lives until its profile arrives even if
    // the manager drops it meanwhile.
    friendData->GetFullProfileInfo(
        {*this, [this, friendData](const Player::PlayerProfile& /*profile*/) { ShowEntry(friendData); }});
}

void FriendsUIListSpawner::ShowEntry(const std::shared_ptr<FriendData>& friendData)
{
    // LastUsedIndex is the last row in use, -1 for none. With three rows pooled, the first entry
    // takes index 0 and reuses a row; the fourth gets index 3, equal to the size, so a row is
    // added.
    ++LastUsedIndex;
    if (LastUsedIndex == static_cast<int>(SpawnedEntries.size())) {
        const Ref<FriendEntryUI> row = Template<FriendEntryUI>::Own().Instantiate(FriendsListRoot.Get());
        // Set once, when the row is made, and kept through reuse, so a row that goes away by
        // itself updates the empty notice.
        row->OnEntryDisabled = {*this, &FriendsUIListSpawner::CheckEmptyListState};
        SpawnedEntries.push_back(row);
    }
    FriendEntryUI& row = *SpawnedEntries[static_cast<std::size_t>(LastUsedIndex)];
    row.Setup(friendData, TabsController->ActiveTab, *FriendsUI);
    row.GetObject().SetActive(true);
    row.GetObject().SetSiblingIndex(LastUsedIndex);
    EmptyListParent->SetActive(false);
    if (SearchHint) {
        SearchHint->SetActive(false);
    }
}

void FriendsUIListSpawner::HideAllEntries()
{
    for (int index = 0; index <= LastUsedIndex && index < static_cast<int>(SpawnedEntries.size()); ++index) {
        SpawnedEntries[static_cast<std::size_t>(index)]->GetObject().SetActive(false);
    }
    // Rows stay in the pool; the next entry starts again at row 0.
    LastUsedIndex = -1;
}

void FriendsUIListSpawner::CheckEmptyListState()
{
    const bool searching = TabsController->ActiveTab == FriendsTabCategory::Invite;
    // Counts active rows rather than using LastUsedIndex, since a row can be disabled on its own:
    // three in use with one disabled leaves two shown.
    const bool empty = GetShownCount() == 0;
    if (EmptyListParent) {
        EmptyListParent->SetActive(!searching && empty);
    }
    if (SearchHint) {
        SearchHint->SetActive(searching && empty);
    }
}

int FriendsUIListSpawner::GetShownCount() const
{
    return static_cast<int>(std::ranges::count_if(
        SpawnedEntries, [](const Ref<FriendEntryUI>& row) { return row->GetObject().IsActive(); }));
}

// The friends tab

void FriendsUIContent::Show()
{
    SocialTabContent::Show();
    Initialize();
}

void FriendsUIContent::Initialize()
{
    // The exchange sets the flag and returns its old value, so showing the tab again does not
    // subscribe twice.
    if (std::exchange(IsInitialized, true)) {
        return;
    }
    // Must come before the controller is initialized, because selecting a tab calls through this
    // reference.
    TabsController->FriendsUI = *this;
    TabsController->Initialize();
    TabsController->SelectTab(TabsController->ActiveTab, true);
    Bus::Subscribe<Events::OnCurrentFriendsChanged>(*this, [this] {
        OnCurrentFriendsChanged();
        ListAnew();
    });
    Bus::Subscribe<Events::OnFriendRequestsChanged>(*this, &FriendsUIContent::ListAnew);
    // The events tell only of later changes, so the first count is written here.
    OnCurrentFriendsChanged();
}

void FriendsUIContent::OnCurrentFriendsChanged()
{
    const FriendsManager& friends = FriendsManager::Instance();
    FriendsAmountText->ChangeValues(static_cast<int>(friends.CurrentFriends.size()), friends.MaxFriendsAmount);
}

void FriendsUIContent::ListAnew()
{
    // The search's finds stay as they are.
    if (TabsController->ActiveTab != FriendsTabCategory::Invite) {
        OnTabSelected(TabsController->ActiveTab);
    }
}

void FriendsUIContent::ShowTooltip(std::shared_ptr<FriendData> friendData, SceneObject& target)
{
    Tooltip->Show(std::move(friendData), target, false, true);
}

void FriendsUIContent::HideTooltip(bool instant)
{
    Tooltip->Hide(instant, false);
}

void FriendsUIContent::OnTabSelected(FriendsTabCategory category)
{
    FriendsSpawner->HideAllEntries();
    const FriendsManager& friends = FriendsManager::Instance();
    if (category == FriendsTabCategory::Manage) {
        // Walks a copy, so a change of the manager's list while entries are spawned cannot upset
        // the loop.
        for (const auto& entry : Social::FriendDataList(friends.CurrentFriends)) {
            FriendsSpawner->SpawnFriendEntry(entry);
        }
    } else if (category == FriendsTabCategory::Requests) {
        for (const auto& entry : Social::FriendDataList(friends.PendingRequests)) {
            // The manager keeps sent requests in the same list; these are passed over.
            if (entry->IsReceivedRequest()) {
                FriendsSpawner->SpawnFriendEntry(entry);
            }
        }
    }
    FriendsSpawner->CheckEmptyListState();
}

// The search

void FriendsSearchUI::OnCreated()
{
    Input->OnValueChanged.Subscribe(*this, &FriendsSearchUI::OnInputEdited);
}

void FriendsSearchUI::OnEnabled()
{
    ResetErrorText();
    SearchButton->SetInteractable(false);
    Input->SetText("");
}

void FriendsSearchUI::OnInputEdited(const std::string& text)
{
    ResetErrorText();
    SearchButton->SetInteractable(!IsBlank(text));
}

void FriendsSearchUI::Search()
{
    const std::string text = Input->GetText();
    // The player's own id is answered here, without asking the backend.
    if (text == PlayfabManager::Instance().PlayerProfile->PlayfabId) {
        ShowNotFound();
        return;
    }
    ResetErrorText();
    // Each way out below must turn the button on again, or it would stay off until the text is
    // edited.
    SearchButton->SetInteractable(false);
    FriendsSpawner->HideAllEntries();
    // A player already held is shown with the manager's own entry; a find from the backend gets a
    // new one that is not added to the manager.
    if (auto known = FriendsManager::Instance().TryGetFriend(text, true)) {
        SearchButton->SetInteractable(true);
        FriendsSpawner->SpawnFriendEntry(std::move(known));
        return;
    }
    Social::FriendsPlayfabAPI::TrySearchForPlayer(
        text,
        {*this,
         [this](const Services::UserAccountInfo& account) {
             SearchButton->SetInteractable(true);
             FriendsSpawner->SpawnFriendEntry(std::make_shared<FriendData>(account));
         }},
        {*this, [this](Social::FriendsPlayfabAPI::SearchFailure failure) {
             SearchButton->SetInteractable(true);
             ShowNotFound(failure == Social::FriendsPlayfabAPI::SearchFailure::Unanswered);
         }});
}

void FriendsSearchUI::ResetErrorText()
{
    // Both the waiting timer and a running fade must end before the alpha is set, or they would go
    // on to fade the next message.
    ErrorFade.Dispose();
    Tweens::Kill(*ErrorText);
    ErrorText->SetAlpha(0);
}

void FriendsSearchUI::ShowNotFound(bool unanswered)
{
    ResetErrorText();
    ErrorWording->ChangeKey(unanswered ? "friends.search.unanswered" : "friends.search.not_found");
    ErrorText->SetAlpha(1);
    ErrorFade =
        Timer::After(*this, ErrorTextDuration, [this] { Tweens::Fade(*ErrorText, 0, ErrorTextFadeOutDuration); });
}

// The message strip

void FriendsMessagePopup::Show(std::string_view messageLocKey)
{
    PopupRoot* root = PopupRoot::Find();
    // With no popup root there is nowhere to show the message, and it is dropped.
    if (!root) {
        return;
    }
    const Ref<FriendsMessagePopup> message = Template<FriendsMessagePopup>::Own().Instantiate(root->GetObject());
    message->MessageText->ChangeKey(messageLocKey);
    // The timer belongs to the message. By default it waits 1.5 seconds and the fade takes 0.4, so
    // the object is destroyed after about 1.9.
    Timer::After(*message, message->Duration, &FriendsMessagePopup::FadeOut);
}

void FriendsMessagePopup::FadeOut()
{
    Tweens::Fade(*FadeOutTarget, 0, FadeOutDuration).OnComplete({*this, [this] { GetObject().Destroy(); }});
}

// The screen

void SocialPopup::Open()
{
    PopupRoot::Instance().Open<SocialPopup>({}, true);
}

void SocialPopup::Init()
{
    BottomBarPopupUI::Init();
    TabsController->Initialize();
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Friend});
}

void SocialPopup::OnDestroyed()
{
    // Puts back the Base bar, whichever bar was shown before the screen opened.
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Base});
}

} // namespace Qel::UI
