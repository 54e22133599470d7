// One player in a list of the social screen: their avatar, name and level, and what can be done with them on the tab
// that shows them (invite them, answer their request, or trade gifts with them).
#pragma once

#include "foundation/callback.h"
#include "foundation/serializable_dictionary.h"
#include "game/arena/pvp/pvp_views.h"
#include "game/social/friends/friends_tab_category.h"

#include <functional>
#include <memory>
#include <optional>

namespace Qel {
class RectTransform;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Social {
class FriendData;
}

namespace Qel::UI {

class FriendEntryUI;
class FriendsUIContent;

/// What a row shows on one tab. A row has one for each tab that lists it, and only that of its tab is enabled.
class FriendEntryUIContentBase : public Component {
public:
    Ref<FriendEntryUI> FriendEntry;
    /// The row, which an action may hide while the backend answers.
    Ref<RectTransform> EntryRoot;
    float EntryWidth = 0;
    Ref<SceneObject> ContentRoot;
    bool IsWaitingForActionResponse = false;

    virtual void Disable();
    virtual void Enable();
    /// One at a time: a second tap while the first waits is ignored.
    void TryPerformAction(const std::function<void()>& action);

protected:
    const std::shared_ptr<Social::FriendData>& GetFriend() const;
};

/// A request that the player received.
class FriendEntryUIRequestContent : public FriendEntryUIContentBase {
public:
    void AcceptRequest();
    void DeclineRequest();

private:
    void ShowAgainIfStillPending();
};

/// A player found by a search.
class FriendEntryUIInviteContent : public FriendEntryUIContentBase {
public:
    Ref<SceneObject> InviteButton;
    Ref<SceneObject> PendingRequestTag;
    Ref<SceneObject> AlreadyFriendsTag;

    void Enable() override;
    void AddFriend();
};

class FriendEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Friends/FriendEntryUI";
    using FriendsEntryContent = SerializableDictionary<FriendsTabCategory, Ref<FriendEntryUIContentBase>>;

    AvatarImages Avatar;
    Ref<Localization::LocalizedText> LevelText;
    Ref<Text> DisplayName;
    FriendsEntryContent TabSpecificContent;
    Callback<> OnEntryDisabled;

    std::shared_ptr<Social::FriendData> Friend;
    Ref<FriendsUIContent> FriendsUI;
    std::optional<FriendsTabCategory> CurrentTab;

    void Setup(std::shared_ptr<Social::FriendData> friendData, FriendsTabCategory activeTab,
               FriendsUIContent& friendsUI);
    void SwitchTab(FriendsTabCategory tab);

    /// A tap on the row shows the player's card.
    void ShowTooltip();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ListenToFriend();

    Subscription FriendRemovedListener;
};

Node BuildTemplate(FriendEntryUI& entry);

} // namespace Qel::UI
