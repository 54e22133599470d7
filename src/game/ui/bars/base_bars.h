// The bars of the base screen: the top bar with the player's plate, the balances and the menus at the sides, the
// bottom bar with the main menus, and the home and back buttons that popups may ask for.
#pragma once

#include "game/ui/popups/base_ui.h"

#include <string_view>

namespace Qel::Events {
struct ShowNavigationButtons;
}

namespace Qel::UI {

class ResourcesBarUI;
class UINotification;

namespace Animations {
class EnableObjectWithTween;
}

/// Its buttons hide while any popup is open, and the five feature buttons only show once goals are unlocked.
class TopBarUI : public Component {
public:
    using Toggle = Ref<Animations::EnableObjectWithTween>;

    /// Set by the goals, not by a kind of dot.
    Ref<UINotification> GoalsNotification;
    Toggle SettingsButton;
    Ref<ResourcesBarUI> ResourceBar;
    Toggle GoalsButton;
    Toggle DailyRewardsButton;
    Toggle TimedOfferButton;
    Toggle MailButton;
    Toggle SocialButton;
    Ref<SceneObject> LevelDisplay;

    void OnCreated() override;

    void ShowSettingsButton(bool show);
    void OpenSettings();
    void OpenGoals();
    void OpenDailyRewards();
    void OpenPremium();
    void OpenMail();
    void OpenSocial();
    void UpdateGoalsNotification();
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);

private:
    void SetFeatureButtonsEnabled(bool enabled);
};

/// The main menus. During a tutorial step only the step's own button reacts.
class BottomBarUI : public BaseUI {
public:
    /// How high its shelf of medallions and their names stands over the bottom edge, in the canvas's units: what
    /// floats over the base keeps above it.
    static constexpr float ShelfHeight = 212;

    Ref<SceneObject> BuildButton;
    Ref<SceneObject> HeroButton;
    Ref<SceneObject> InventoryButton;
    Ref<SceneObject> ShopButton;
    Ref<SceneObject> ExpeditionButton;
    Ref<SceneObject> EventsButton;

    void OnEnabled() override;

    void ShowBuildingsMenu();
    void ShowHeroMenu();
    void ShowShopMenu();
    void ShowItemGallery();
    void ShowMap();
    void ShowEvents();

    /// Listens for unlocks only while some of its buttons are still locked.
    void CheckLockedFeatures(bool registerListener);
    bool CanClickButton(const SceneObject& clickedButton) const;
    bool IsListeningForUnlocks() const { return FeatureUnlockedListener.IsActive(); }

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

private:
    Subscription FeatureUnlockedListener;
    bool WasChecked = false;
};

/// Home and back, for the popups that ask for them. They push the resource bar aside while they show.
class UINavigationButtons : public Component {
public:
    /// x is the left inset of the resource bar, y its right inset.
    Vec2 DisabledResourceBarOffset{0, 0};
    Vec2 EnabledResourceBarOffset{0, 0};
    Ref<RectTransform> ResourceBarRect;
    Ref<SceneObject> HomeButton;
    Ref<SceneObject> BackButton;

    void OnCreated() override;
    void OnDestroyed() override;

    void ShowNavigation(const Events::ShowNavigationButtons& eventParams);
    void OnHomeClicked();
    void OnBackClicked();

    /// Some navigation buttons are on screen now: active, and not faded out with their bar.
    static bool AreAnyShown() { return FindShownBackButton() != nullptr; }
    /// The back button of those that are on screen now, or null.
    static SceneObject* FindShownBackButton();
};

/// The player's plate, the balances and the menus at the sides. The balances and the home and back buttons sit on a
/// canvas of their own, over most popups.
Node BuildTemplate(TopBarUI& bar);
Node BuildTemplate(BottomBarUI& bar);

} // namespace Qel::UI
