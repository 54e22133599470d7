// The social screen: the player's friends with their gifts, the requests received, and a search for other players.
// All friend data come from FriendsManager; the screen holds nothing of its own beyond the rows it shows.
#pragma once

#include "foundation/bus.h"
#include "game/social/friends/friends_tab_category.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/widgets/tabs.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class CanvasGroup;
class PushButton;
class TextField;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Social {
class FriendData;
class FriendTooltipUI;
} // namespace Qel::Social

namespace Qel::UI {

class FriendEntryUI;
class FriendsUIContent;

/// The screen's one top tab.
QEL_ENUM(SocialPopupCategory, Friends);

/// What a top tab shows.
class SocialTabContent : public Component {
public:
    virtual void Show();
    virtual void Hide();
    void SetActive(bool active);
};

class SocialPopupTabUI : public TabUI<SocialPopupCategory> {
public:
    Ref<SocialTabContent> TabContent;

    void SetActive(bool active) override;
};

class SocialPopupTabsController : public TabsController<SocialPopupCategory> {
public:
    void Initialize() override;

protected:
    void OnTabSelected(Tab& /*tab*/) override {}
};

/// A tab of the friends list, with what is shown only beside it.
class FriendsTabUI : public TabUI<FriendsTabCategory> {
public:
    std::vector<Ref<SceneObject>> TabContents;

    void OnCreated() override;
    void SetActive(bool active) override;
};

class FriendsTabsController : public TabsController<FriendsTabCategory> {
public:
    Ref<FriendsUIContent> FriendsUI;

protected:
    void OnTabSelected(Tab& tab) override;
};

/// The rows, reused from a pool. A row shows once its player's public record has been read, so rows come in the
/// order in which their records arrive.
class FriendsUIListSpawner : public Component {
public:
    Ref<SceneObject> FriendsListRoot;
    Ref<FriendsUIContent> FriendsUI;
    Ref<FriendsTabsController> TabsController;
    Ref<SceneObject> EmptyListParent;
    /// Says where a player's id is found, on the search's tab while it shows nobody. May be absent.
    Ref<SceneObject> SearchHint;
    std::vector<Ref<FriendEntryUI>> SpawnedEntries;
    int LastUsedIndex = -1;

    void SpawnFriendEntry(std::shared_ptr<Social::FriendData> friendData);
    void HideAllEntries();
    void CheckEmptyListState();
    /// The rows shown.
    int GetShownCount() const;

private:
    void ShowEntry(const std::shared_ptr<Social::FriendData>& friendData);
};

/// The friends tab of the screen: its own tabs, the list and the card.
class FriendsUIContent : public SocialTabContent {
public:
    Ref<Social::FriendTooltipUI> Tooltip;
    Ref<FriendsTabsController> TabsController;
    Ref<FriendsUIListSpawner> FriendsSpawner;
    /// Two values: the friends, and the most there may be.
    Ref<Localization::LocalizedText> FriendsAmountText;
    bool IsInitialized = false;

    void Show() override;
    void ShowTooltip(std::shared_ptr<Social::FriendData> friendData, SceneObject& target);
    void HideTooltip(bool instant);
    void OnTabSelected(FriendsTabCategory category);

private:
    void Initialize();
    void OnCurrentFriendsChanged();
    /// The friends or the requests as the manager holds them now: what the backend said meanwhile shows at once.
    void ListAnew();
};

/// Finds a player by id, or by name, among those known and then on the backend.
class FriendsSearchUI : public Component {
public:
    Ref<FriendsUIListSpawner> FriendsSpawner;
    Ref<PushButton> SearchButton;
    Ref<TextField> Input;
    Ref<CanvasGroup> ErrorText;
    /// Says why the search found nobody, until the player edits the text or searches again, or for long enough that
    /// a player who looked away while the search ran still reads it.
    Ref<Localization::LocalizedText> ErrorWording;
    float ErrorTextDuration = 8;
    float ErrorTextFadeOutDuration = 0.5f;

    void OnCreated() override;
    void OnEnabled() override;
    void OnInputEdited(const std::string& text);
    void Search();

private:
    /// Nobody by that name or id, or the backend did not answer.
    void ShowNotFound(bool unanswered = false);
    void ResetErrorText();

    Subscription ErrorFade;
};

/// A short word that shows over everything for a moment and then fades: a request sent, a friend added, a gift sent.
class FriendsMessagePopup : public Component {
public:
    static constexpr std::string_view Address = "UI/Popups/FriendsMessagePopup";

    float Duration = 1.5f;
    float FadeOutDuration = 0.4f;
    Ref<CanvasGroup> FadeOutTarget;
    Ref<Localization::LocalizedText> MessageText;

    /// Outside the popup stack; several may show at once.
    static void Show(std::string_view messageLocKey);

private:
    void FadeOut();
};

class SocialPopup : public BottomBarPopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/SocialPopup";

    Ref<SocialPopupTabsController> TabsController;

    /// Opens over the top popup, which it hides.
    static void Open();

    void Init() override;
    void OnDestroyed() override;
};

Node BuildTemplate(FriendsMessagePopup& message);
Node BuildTemplate(SocialPopup& popup);

} // namespace Qel::UI
