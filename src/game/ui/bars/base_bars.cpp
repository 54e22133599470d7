/*
 * Drives the base's top bar, bottom bar, and home and back buttons. The top bar and the navigation
 * buttons follow messages from the bus, while the bottom bar checks its features when first
 * enabled and then listens until the three it tracks are unlocked. Many clicks consult the
 * tutorial overlay before they open a screen. In the other direction, the tutorial gets the button
 * that belongs to a step from GetObjectForTutorial, so the step names there and in the click
 * checks have to agree.
 */
#include "game/ui/bars/base_bars.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/base/ui/building_ui.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/events/core_events.h"
#include "game/events/liveops_events.h"
#include "game/events/ui_events.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/item_gallery_popup.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/daily/daily_rewards_popup.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/goals/goals_popup.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/missions/screens/missions_popup.h"
#include "game/social/friends/social_popup.h"
#include "game/social/mail/mail_inbox_popup.h"
#include "game/store/shop_ui.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/animations/enable_object_with_tween.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/notifications/ui_notification_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/popups/settings_popup.h"

#include <algorithm>
#include <array>

namespace Qel::UI {
namespace {

// The key of the chapter that ShowMap falls back to when it has no active chapter to open.
constexpr std::string_view FirstChapter = "Chapter1";

bool IsUnlocked(LockedFeature feature)
{
    return FeatureLockManager::Instance().IsFeatureUnlocked(feature);
}

/// The two chapters of the watchtower keep the player's eyes on it.
bool IsWatchtowerTutorialShown()
{
    return TutorialOverlayUI::IsShowingChapter("WatchtowerUpgrade") ||
           TutorialOverlayUI::IsShowingChapter("WatchtowerManageParty");
}

bool IsAnyShown(std::initializer_list<std::string_view> steps)
{
    // The overlay is asked about each name in turn, and an empty list gives false.
    return std::ranges::any_of(steps, [](std::string_view step) { return TutorialOverlayUI::IsShowingStep(step); });
}

} // namespace

// The top bar

void TopBarUI::OnCreated()
{
    Bus::Subscribe<Events::ShowSettingsButton>(
        *this, [this](const Events::ShowSettingsButton& message) { ShowSettingsButton(message.Show); });
    Bus::Subscribe<Events::ShowResourceBar>(
        *this, [this](const Events::ShowResourceBar& message) { ResourceBar->SetActive(message.Show); });
    Bus::Subscribe<Events::ShowPlayerLevel>(
        *this, [this](const Events::ShowPlayerLevel& message) { LevelDisplay->SetActive(message.Show); });
    Bus::Subscribe<Events::UpdateGoalsNotification>(*this, [this] { UpdateGoalsNotification(); });
    // The settings button stands for the whole group here: an unlock that arrives while it is
    // inactive does not bring the feature buttons up. They come with the next ShowSettingsButton
    // message instead.
    Bus::Subscribe<Events::FeatureUnlocked>(
        *this, [this] { SetFeatureButtonsEnabled(SettingsButton->IsActive() && IsUnlocked(LockedFeature::Goals)); });
    // Sets the mark once by hand, as changes from before the subscription sent this object
    // nothing.
    UpdateGoalsNotification();
}

void TopBarUI::ShowSettingsButton(bool show)
{
    SettingsButton->SetEnabled(show);
    // The Goals feature alone decides for all five buttons, mail, social, daily rewards and the
    // timed offer included.
    SetFeatureButtonsEnabled(show && IsUnlocked(LockedFeature::Goals));
}

void TopBarUI::SetFeatureButtonsEnabled(bool enabled)
{
    for (const Toggle& button : {GoalsButton, DailyRewardsButton, MailButton, TimedOfferButton, SocialButton}) {
        button->SetEnabled(enabled);
    }
}

void TopBarUI::UpdateGoalsNotification()
{
    GoalsNotification->Show(Goals::GoalsManager::Instance().HasNewGoals());
}

void TopBarUI::OpenSettings()
{
    PopupRoot::Instance().Open<SettingsPopup>({}, true);
}

void TopBarUI::OpenGoals()
{
    // Other tutorial steps leave this button working, among them Goals_01, which points at it.
    if (!IsWatchtowerTutorialShown()) {
        GoalsPopup::Open();
    }
}

void TopBarUI::OpenDailyRewards()
{
    // Goals_01 wants the goals button pressed, so this neighbour stays shut for that step as well
    // as for the watchtower chapters.
    if (IsWatchtowerTutorialShown() || TutorialOverlayUI::IsShowingStep("Goals_01")) {
        return;
    }
    // The first week has a popup of its own, which goes before the ordinary one for as long as its
    // reward is available.
    if (DailyRewards::DailyRewardsManager::Instance().FirstWeekRewardAvailability()) {
        FirstWeekDailyRewardsPopup::Open();
    } else {
        DailyRewardsPopup::Open();
    }
}

void TopBarUI::OpenPremium()
{
    ShopUI::LinkToCurrency(Currency::CurrencyType::Premium, "plus");
}

void TopBarUI::OpenMail()
{
    // Stricter than goals and daily rewards: any step at all keeps mail closed, and the same holds
    // for social.
    if (!TutorialOverlayUI::IsShowingAnyStep()) {
        MailInboxPopup::Open();
    }
}

void TopBarUI::OpenSocial()
{
    if (!TutorialOverlayUI::IsShowingAnyStep()) {
        SocialPopup::Open();
    }
}

SceneObject* TopBarUI::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    // Null tells that this bar has no button for the step. The highlight's name plays no part in
    // the choice.
    return stepID == "Goals_01" ? &GoalsButton->GetObject() : nullptr;
}

// The bottom bar

void BottomBarUI::OnEnabled()
{
    BaseUI::OnEnabled();
    // One check is enough for the life of the bar, because later unlocks arrive through the
    // listener that the check registers.
    if (!WasChecked) {
        WasChecked = true;
        CheckLockedFeatures(true);
    }
}

// Shows the buttons whose features are unlocked. The first call passes true and subscribes if
// something is still locked. Calls from the listener pass false, so they add no second
// subscription, and the one that finds all three features unlocked disposes of it.
void BottomBarUI::CheckLockedFeatures(bool registerListener)
{
    const bool heroes = IsUnlocked(LockedFeature::HeroGallery);
    const bool items = IsUnlocked(LockedFeature::ItemGallery);
    const bool missions = IsUnlocked(LockedFeature::Missions);
    HeroButton->SetActive(heroes);
    InventoryButton->SetActive(items);
    ExpeditionButton->SetActive(missions);
    // Events have no lock of their own here and appear together with missions.
    EventsButton->SetActive(missions);
    if (heroes && items && missions) {
        FeatureUnlockedListener.Dispose();
    } else if (registerListener && !FeatureUnlockedListener.IsActive()) {
        FeatureUnlockedListener =
            Bus::Subscribe<Events::FeatureUnlocked>(*this, [this] { CheckLockedFeatures(false); });
    }
}

// Decides from the general to the particular: no step, or a guide who stands aside, allows every
// button; then Core_09 does; then each button has its own list of steps. During Item_01, for
// example, the hero button passes, while the inventory button, which is listed for Item_08 alone,
// is refused.
bool BottomBarUI::CanClickButton(const SceneObject& clickedButton) const
{
    // While the guide stands aside, the way back to what she lights is the player's own, such as the build list that
    // another card closed.
    const TutorialOverlayUI* overlay = TutorialOverlayUI::Find();
    if (!TutorialOverlayUI::IsShowingAnyStep() || (overlay && overlay->StandsAsideForAScreen())) {
        return true;
    }
    // Tested ahead of the lists, so all buttons answer in this step and it need not appear in
    // them.
    if (TutorialOverlayUI::IsShowingStep("Core_09")) {
        return true;
    }
    if (&clickedButton == BuildButton.Get()) {
        // The same five steps for which GetObjectForTutorial returns this button. A step added
        // there and not here would point the player to a button that ignores the click.
        return IsAnyShown({"TrainYard_01", "Core_05", "Tavern_01", "Market_01", "BuildTavern_01"});
    }
    if (&clickedButton == HeroButton.Get()) {
        return IsAnyShown({"Item_01", "Party_01"});
    }
    if (&clickedButton == InventoryButton.Get()) {
        return IsAnyShown({"Item_08"});
    }
    if (&clickedButton == ExpeditionButton.Get()) {
        return IsAnyShown({"Rescue_01", "Retry_01", "AddHero_04"});
    }
    // The shop and events buttons have no list, so they end here during any step not let through
    // above.
    return false;
}

void BottomBarUI::ShowBuildingsMenu()
{
    if (CanClickButton(*BuildButton)) {
        PopupRoot::Instance().Open<BuildingUI>({}, true);
    }
}

void BottomBarUI::ShowHeroMenu()
{
    if (CanClickButton(*HeroButton)) {
        HeroGalleryUI::OpenGallery();
    }
}

void BottomBarUI::ShowShopMenu()
{
    if (CanClickButton(*ShopButton)) {
        ShopUI::OpenShop("shop_button", {[](ShopUI& shop) { shop.SetActiveTab(IAPShopCategory::IAP_Offers); }});
    }
}

void BottomBarUI::ShowItemGallery()
{
    if (CanClickButton(*InventoryButton)) {
        // Done after the check, so that a refused click leaves the flag, and the items it stands
        // for, still new.
        UINotificationManager::Instance().ClearNewUpgradableItemsFlag();
        ItemGalleryPopup::OpenAsGallery();
    }
}

void BottomBarUI::ShowMap()
{
    // Where the guide leads to the map, her lesson waits in the chapter where the story stands, whose map opens the
    // briefing of its next mission by itself; the gallery would leave the player to find it.
    const TutorialOverlayUI* overlay = TutorialOverlayUI::Find();
    // The button itself is tested as well, so that a missing one cannot match a lit target that is
    // also null.
    const bool guided = overlay && ExpeditionButton && overlay->GetLitTarget() == ExpeditionButton.Get();
    // Without the Chapters feature there is no gallery to choose from, so that case goes on to a
    // single chapter's map, as the guided one does.
    if (IsUnlocked(LockedFeature::Chapters) && !guided) {
        ChaptersUI::Open(ChaptersUI::ChapterCategoryUI::Chapters);
        return;
    }
    const Missions::MissionManager& missions = Missions::MissionManager::Instance();
    const auto* first = missions.Chapters.Find(FirstChapter);
    const auto active = guided ? missions.GetFirstActiveChapter() : nullptr;
    // A guided player gets the active chapter unless it is in hard mode. With none active, in hard
    // mode, or without a guide, the choice is Chapter1, and null is passed if the manager does not
    // have it.
    MissionsPopup::Open(active && !active->IsHardMode ? active : first ? *first : nullptr);
}

void BottomBarUI::ShowEvents()
{
    if (CanClickButton(*EventsButton)) {
        ChaptersUI::Open(ChaptersUI::ChapterCategoryUI::Events);
    }
}

// Each step belongs to one button at most, so the order of the tests does not matter. Null means
// that the step has no button in this bar.
SceneObject* BottomBarUI::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    const auto is = [stepID](std::initializer_list<std::string_view> steps) {
        return std::ranges::find(steps, stepID) != steps.end();
    };
    if (is({"Core_05", "TrainYard_01", "Tavern_01", "Market_01", "BuildTavern_01"})) {
        return BuildButton.Get();
    }
    if (is({"Core_09", "Rescue_01", "Retry_01", "AddHero_04"})) {
        return ExpeditionButton.Get();
    }
    if (is({"Item_01", "Party_01"})) {
        return HeroButton.Get();
    }
    return stepID == "Item_08" ? InventoryButton.Get() : nullptr;
}

// Home and back

namespace {

/// Those of the base, and for a moment two while the base is loaded over another scene.
struct LiveNavigation {
    // Filled in OnCreated and emptied in OnDestroyed. Readers still test each entry for null.
    std::vector<Ref<UINavigationButtons>> Buttons;
};

} // namespace

void UINavigationButtons::OnCreated()
{
    Singleton<LiveNavigation>().Buttons.emplace_back(*this);
    Bus::Subscribe<Events::ShowNavigationButtons>(
        *this, [this](const Events::ShowNavigationButtons& message) { ShowNavigation(message); });
    // Starts hidden, and by the same call gives the resource bar the offsets that go with hidden
    // buttons.
    ShowNavigation({false});
}

void UINavigationButtons::OnDestroyed()
{
    // The lookup can come back null, and then there is no list to leave.
    if (auto* live = FindSingleton<LiveNavigation>()) {
        std::erase(live->Buttons, this);
    }
}

SceneObject* UINavigationButtons::FindShownBackButton()
{
    const auto* live = FindSingleton<LiveNavigation>();
    if (!live) {
        return nullptr;
    }
    // With two sets alive, one whose back button is not on screen is passed over, and the earliest
    // created of the rest wins.
    for (const Ref<UINavigationButtons>& buttons : live->Buttons) {
        if (buttons && buttons->BackButton && Ui::IsShown(*buttons->BackButton)) {
            return buttons->BackButton.Get();
        }
    }
    return nullptr;
}

void UINavigationButtons::ShowNavigation(const Events::ShowNavigationButtons& eventParams)
{
    HomeButton->SetActive(eventParams.Show);
    BackButton->SetActive(eventParams.Show);
    // Not a position: x goes to the left edge and y to the right. A value of (120, 40) sets 120 on
    // the left and 40 on the right, making room for the buttons or taking it back.
    const Vec2 offset = eventParams.Show ? EnabledResourceBarOffset : DisabledResourceBarOffset;
    RectTransformExtensions::SetOffsetLeft(*ResourceBarRect, offset.x);
    RectTransformExtensions::SetOffsetRight(*ResourceBarRect, offset.y);
}

void UINavigationButtons::OnHomeClicked()
{
    PopupRoot::Instance().GoHome();
}

void UINavigationButtons::OnBackClicked()
{
    PopupRoot::Instance().GoBack();
}

} // namespace Qel::UI
