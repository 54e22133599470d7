#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/named_content.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/liveops/player/player_level_display_ui.h"
#include "game/store/iap/timed_offer_hud_display.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/ui/animations/enable_object_with_tween.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/screen/ui_aspect_ratio_scaler.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float SideMedallionSize = 104;
constexpr float BottomMedallionSize = 124;
/// Room for a side medallion's label under it.
constexpr float SideMedallionGap = 56;
/// The side menus start under the player's plate.
constexpr float SideMenusTop = 176;
constexpr float ResourceBarHeight = 88;
/// On a narrow screen, whose canvas is narrower and drawn larger, the balances keep about the size that they have on a
/// wide one, and leave a screen's header room for its title and the base's plate room for its badge.
constexpr float NarrowBalancesScale = 0.85f;

/// A medallion that shows and hides with the popups.
Node Toggled(Node medallion, TopBarUI::Toggle& field)
{
    return medallion.With<Animations::EnableObjectWithTween>().With<Featured>().As(field);
}

Node SideColumn(Align side, const std::vector<Node>& medallions)
{
    return Column(medallions)
        .Name(side == Align::TopLeft ? "LeftMenus" : "RightMenus")
        .Gap(SideMedallionGap)
        .Anchor(side, {side == Align::TopLeft ? Space::Wide : -Space::Wide, -SideMenusTop});
}

Node LeftMenus(TopBarUI& bar)
{
    Node goals = Medallion("GoalsButton", "icons/menu_goals"_picture, "hud.goals", SideMedallionSize)
                     .OnClick(bar, &TopBarUI::OpenGoals)
                     .Child(NotificationDot(UINotificationType::BuildButton, false).As(bar.GoalsNotification));
    Node daily = Medallion("DailyRewardsButton", "icons/menu_daily"_picture, "hud.daily", SideMedallionSize)
                     .OnClick(bar, &TopBarUI::OpenDailyRewards)
                     .Child(NotificationDot(UINotificationType::DailyReward));
    Node mail = Medallion("MailButton", "icons/menu_mail"_picture, "hud.mail", SideMedallionSize)
                    .OnClick(bar, &TopBarUI::OpenMail)
                    .Child(NotificationDot(UINotificationType::Mail));
    return SideColumn(Align::TopLeft, {Toggled(goals, bar.GoalsButton), Toggled(daily, bar.DailyRewardsButton),
                                       Toggled(mail, bar.MailButton)});
}

Node RightMenus(TopBarUI& bar)
{
    Node settings = Medallion("SettingsButton", "icons/menu_settings"_picture, "settings.title", SideMedallionSize)
                        .OnClick(bar, &TopBarUI::OpenSettings);
    Node friends = Medallion("SocialButton", "icons/menu_friends"_picture, "hud.friends", SideMedallionSize)
                       .OnClick(bar, &TopBarUI::OpenSocial)
                       .Child(NotificationDot(UINotificationType::Social));
    Node offer = Embed<TimedOfferHUDDisplay>().Name("TimedOfferButton");
    return SideColumn(Align::TopRight, {Toggled(settings, bar.SettingsButton), Toggled(friends, bar.SocialButton),
                                        Toggled(offer, bar.TimedOfferButton)});
}

Node Navigation(const Node& resourceBar)
{
    return Embed<UINavigationButtons>([&resourceBar](UINavigationButtons& buttons) {
        buttons.DisabledResourceBarOffset = {0, Space::Wide};
        buttons.EnabledResourceBarOffset = {Space::NavigationRoom, Space::Wide};
        Node(resourceBar).As(buttons.ResourceBarRect);
        // Back first, where a screen's header has its own back button, which gives way to it.
        return Row(IconButton("NavigationBackButton", "icons/back"_picture, Style::Secondary)
                       .With<Featured>()
                       .As(buttons.BackButton)
                       .OnClick(buttons, &UINavigationButtons::OnBackClicked),
                   IconButton("HomeButton", "icons/home"_picture, Style::Secondary)
                       .With<Featured>()
                       .As(buttons.HomeButton)
                       .OnClick(buttons, &UINavigationButtons::OnHomeClicked))
            .Name("Navigation")
            .Gap(Space::Normal)
            .Anchor(Align::TopLeft, Space::Normal);
    });
}

/// The balances and the home and back buttons, over most popups.
Node Bars(TopBarUI& bar)
{
    // Stretched across the top, so that the home and back buttons can push its left end aside.
    const Node resources = Embed<ResourcesBarUI>().As(bar.ResourceBar).Fill();
    RectTransform& rect = resources.Get<RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetOffsets({0, -Space::Normal - ResourceBarHeight}, {-Space::Wide, -Space::Normal});
    // Smaller towards the right end, where they stand.
    Node counters = resources.Part("Counters");
    counters.Pivot(Align::Right).With<UIAspectRatioHandlerScale>([](UIAspectRatioHandlerScale& handler) {
        handler.LowScale = NarrowBalancesScale;
        handler.HighScale = 1;
    });
    Node canvas = Box("Bars").Fill().With<Canvas>([](Canvas& canvas) {
        canvas.OverrideSorting = true;
        canvas.SortingOrder = Layer::Bars;
    });
    canvas.With<UIAspectRatioScaler>([&](UIAspectRatioScaler& scaler) {
        canvas.As(scaler.Target);
        counters.As(scaler.Handlers);
    });
    return canvas.Child(SafeArea(resources, Navigation(resources)));
}

} // namespace

Node BuildTemplate(TopBarUI& bar)
{
    const Node plate =
        Embed<PlayerLevelDisplayUI>().With<Featured>().As(bar.LevelDisplay).Anchor(Align::TopLeft, Space::Wide);
    // The home and back buttons stand where the plate does, over a dialog that has no use for it.
    const Node plateRoom = Box("PlateRoom").Fill().Child(plate);
    return Box("TopBar")
        .Fill()
        .Alpha(1)
        .With<FadeOnDialogueShow>()
        .With<MakesRoomForNavigation>([&](MakesRoomForNavigation& clear) { Node(plateRoom).As(clear.Covered); })
        .Children(SafeArea(plateRoom, LeftMenus(bar), RightMenus(bar)), Bars(bar));
}

Node BuildTemplate(BottomBarUI& bar)
{
    // The map stays free to pan and zoom under the bottom bar.
    bar.CanMoveCamera = true;
    const auto menu = [&bar](std::string name, std::string_view icon, std::string_view label, Ref<SceneObject>& field,
                             void (BottomBarUI::*open)(), std::optional<UINotificationType> dot) {
        Node medallion = Medallion(std::move(name), icon, label, BottomMedallionSize).OnClick(bar, open).As(field);
        if (dot) {
            medallion.Child(NotificationDot(*dot));
        }
        return medallion;
    };
    const Node row = Row(menu("BuildButton", "icons/menu_build"_picture, "hud.build", bar.BuildButton,
                              &BottomBarUI::ShowBuildingsMenu, UINotificationType::BuildButton),
                         menu("HeroButton", "icons/menu_heroes"_picture, "hud.heroes", bar.HeroButton,
                              &BottomBarUI::ShowHeroMenu, UINotificationType::HeroButton),
                         menu("InventoryButton", "icons/menu_items"_picture, "hud.items", bar.InventoryButton,
                              &BottomBarUI::ShowItemGallery, UINotificationType::ItemButton),
                         menu("ShopButton", "icons/menu_shop"_picture, "hud.shop", bar.ShopButton,
                              &BottomBarUI::ShowShopMenu, UINotificationType::ShopButton),
                         menu("ExpeditionButton", "icons/menu_map"_picture, "hud.map", bar.ExpeditionButton,
                              &BottomBarUI::ShowMap, UINotificationType::MissionButton),
                         menu("EventsButton", "icons/menu_events"_picture, "hud.events", bar.EventsButton,
                              &BottomBarUI::ShowEvents, UINotificationType::EventsButton))
                         .Gap(Space::Section)
                         .Padding(0, 0, 0, Space::Section);
    return Box("BottomBar")
        .Fill()
        .Alpha(1)
        .With<FadeOnDialogueShow>()
        .Child(Shelf(row).Name("Shelf").Height(BottomBarUI::ShelfHeight));
}

} // namespace Qel::UI
