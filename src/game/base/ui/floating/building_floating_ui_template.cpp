// The look of what floats over buildings.
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/may_leave_screen.h"
#include "game/base/ui/floating/building_floating_ui.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {
namespace {

using namespace Kit;

constexpr float BubbleWidth = 112;
constexpr float BubbleHeight = 130;
/// The icon sits in the round part of the bubble, above its tip.
constexpr float IconLift = 10;
/// A bubble that moves out from under a menu as its building comes on the screen slides out about as fast as a screen
/// fades, rather than jump there.
constexpr float SlideSpeed = 1200;

/// The bubble itself, with its icon and its lock, on a node of its own that bounces and fades.
Node BubbleBody(BuildingActionCompletedUI& bubble)
{
    // Its bob and its pop are moves of its pivot from the tip, where it rests.
    return Box()
        .Name("Body")
        .Size(BubbleWidth, BubbleHeight)
        .Pivot(Align::Bottom)
        .Alpha(1)
        .As(bubble.AnimationTarget)
        .As(bubble.Group)
        .Children(Picture("ui/collect_bubble"_picture).Fill(),
                  Icon({}, 64).As(bubble.IconImage).Anchor(Align::Center, {0, IconLift}),
                  Icon("icons/lock"_picture, 44).As(bubble.Lock).Anchor(Align::BottomRight, {-4, 8}).Inactive());
}

} // namespace

Node BuildTemplate(FillBarUI& bar)
{
    constexpr float Width = 240;
    constexpr float Drop = -40;
    Node track = Bar(BarColor::Progress, 0, 34).Width(Width).As(bar.BackgroundBar).As("Fill", bar.FillBar);
    track.As("Value", bar.TimeText);
    return Box().With<MayLeaveScreen>().IgnoresPointer().Child(
        Row(Icon("icons/time"_picture, 52), track).Gap(Space::Tight).Anchor(Align::Center, {0, Drop}).As(bar.Content));
}

Node BuildTemplate(BuildingActionCompletedUI& bubble)
{
    using enum Base::BuildingNotificationType;
    bubble.SlideSpeed = SlideSpeed;
    bubble.Icons = {{None, ""},
                    {Food, "icons/currency_food"_picture},
                    {Materials, "icons/currency_materials"_picture},
                    {BuildingComplete, "icons/check"_picture},
                    {TrainingComplete, "icons/training"_picture},
                    {HealingDone, "icons/health"_picture},
                    {ItemImprovementComplete, "icons/anvil"_picture}};
    bubble.IconScale = {{None, 1},
                        {Food, 1},
                        {Materials, 1},
                        {BuildingComplete, 1},
                        {TrainingComplete, 1},
                        {HealingDone, 1},
                        {ItemImprovementComplete, 1}};
    return Box()
        .With<MayLeaveScreen>()
        .Size(BubbleWidth, BubbleHeight)
        .Pivot(Align::Bottom)
        .Children(BubbleBody(bubble), Caption("map.building.storage_full")
                                          .Alpha(0)
                                          .As(bubble.StorageFullCanvasGroup)
                                          .Anchor(Align::Top, {0, 40})
                                          .Pivot(Align::Bottom)
                                          .IgnoresPointer());
}

Node BuildTemplate(BuildingCombinedNotificationUI& group)
{
    group.SlideSpeed = SlideSpeed;
    return Box()
        .With<MayLeaveScreen>()
        .Size(BubbleWidth, BubbleHeight)
        .Pivot(Align::Bottom)
        .Children(
            Box()
                .Name("Marks")
                .Fill()
                .Pivot(Align::Bottom)
                .As(group.AnimationTarget)
                .Children(
                    Embed<BuildingActionCompletedUI>().Name("ClaimBubble").As(group.ActionCompletedNotification).Fill(),
                    Icon("ui/notification_dot"_picture, 60)
                        .Child(Icon("icons/arrow_up"_picture, 40).Anchor(Align::Center, 0))
                        .Name("UpgradeMark")
                        .As(group.UpgradeNotification)
                        .Anchor(Align::TopRight, {24, 0})
                        .Inactive(),
                    Chip("map.building.new", Palette::Gold.Shade)
                        .Name("NewMark")
                        .As(group.NewNotification)
                        .Anchor(Align::Bottom, {0, -40})
                        .Inactive()));
}

Node BuildTemplate(BuildingSelectedFloatingUI& panel)
{
    constexpr float ButtonSize = 120;
    const auto medallion = [](std::string name, std::string_view icon, std::string_view label) {
        return Medallion(std::move(name), icon, label, ButtonSize).Anchor(Align::Center, {0, 0});
    };
    Node upgrade = medallion("UpgradeButton", "icons/arrow_up"_picture, "shared.upgrade")
                       .OnClick(panel, &BuildingSelectedFloatingUI::UpgradeButtonClick);
    // Its locked look says that no upgrade can start now: a lock on its shoulder.
    const Node lock = Icon("icons/lock"_picture, 44).Name("Lock").Anchor(Align::TopRight, 0).Inactive();
    upgrade.Child(lock).With<SwitchOnLockUIItem>(
        [&](SwitchOnLockUIItem& item) { item.LockedSubstitute = lock.Get<SceneObject>(); });
    Node(upgrade).As(panel.UpgradeButtonHighlight);

    Node premium = Medallion("SkipPremiumButton", "icons/currency_premium"_picture, {}, ButtonSize)
                       .Anchor(Align::Center, {0, 0})
                       .OnClick(panel, &BuildingSelectedFloatingUI::SkipWithPremiumButtonClick)
                       .Child(Pill(Icon("icons/currency_premium"_picture, 36).As(panel.PremiumCostIcon),
                                   Number().As(panel.PremiuimCompleteCostText),
                                   Label("map.building.free").As(panel.PremiumCompleteCostLocalized).Inactive())
                                  .Anchor(Align::Bottom, {0, -24}));

    struct Control {
        std::string_view Name;
        std::string_view Icon;
        std::string_view Label;
        void (BuildingSelectedFloatingUI::*Handler)();
        Ref<SceneObject>& Field;
    };
    using Panel = BuildingSelectedFloatingUI;
    // In their order round the circle, clockwise from the first that shows: upgrade, and then what the building does;
    // over a site, the two ways to finish it sooner and then the way to call it off.
    const std::vector<Control> before{
        {"AdSkipButton", "icons/advert"_picture, "map.building.skip_advert", &Panel::SkipWithAdButtonClick,
         panel.AdSkipButton},
        {"AdUnavailableButton", "icons/advert"_picture, "upgradepanel.ad.unavailable", nullptr,
         panel.AdUnavailableButton},
    };
    const std::vector<Control> after{
        {"CollectButton", "icons/check"_picture, "map.building.collect", &Panel::OnCollectClicked, panel.CollectButton},
        {"CancelButton", "icons/close"_picture, "map.building.cancel", &Panel::CancelButtonClick, panel.CancelButton},
        {"HealingButton", "icons/hospital"_picture, "map.building.heal", &Panel::OnHealingClicked, panel.HealingButton},
        {"TrainingButton", "icons/training"_picture, "map.building.train", &Panel::OnTrainingClicked,
         panel.TrainingButton},
        {"CraftingButton", "icons/anvil"_picture, "map.building.craft", &Panel::OnCraftingClicked,
         panel.CraftingButton},
        {"TeamSelectionButton", "icons/menu_heroes"_picture, "map.building.party", &Panel::OnTeamSelectionClicked,
         panel.TeamSelectionButton},
        {"DungeonEnterButton", "icons/fight"_picture, "map.building.enter", &Panel::OnEnterDungeonClicked,
         panel.DungeonEnterButton},
    };
    panel.ButtonGap = Space::Normal;
    // The radii suit a big plot's building seen near; the panel fits them to the building as it shows.
    Node buttons = Box()
                       .Name("Buttons")
                       .Size(0, 0)
                       .Anchor(Align::Center, {0, 0})
                       .With<BuildingSelectionButtonPlacer>([](BuildingSelectionButtonPlacer& placer) {
                           placer.Data = {{1, 240, 90, 0}, {2, 290, 120, 4}, {3, 300, 135, 5}};
                       })
                       .As(panel.ButtonPlacer)
                       .Child(upgrade.As(panel.UpgradeButton));
    const auto add = [&](const std::vector<Control>& controls) {
        for (const Control& control : controls) {
            Node button = medallion(std::string(control.Name), control.Icon, control.Label);
            if (control.Handler) {
                button.OnClick(panel, control.Handler);
            }
            buttons.Child(button.As(control.Field));
        }
    };
    add(before);
    buttons.Child(premium.As(panel.SkipPremiumButton));
    add(after);

    const Node title =
        Pill(NameLabel().As(panel.BuildingNameText), Caption("map.building.level").As(panel.BuildingLevelText));
    Node bar = Bar(BarColor::Progress, 0, 40).Width(300).As("Fill", panel.FillBarFill);
    bar.As("Value", panel.FillBarText);
    bar.Child(Label("map.building.finished", Type::Figures(28)).As(panel.FillBarLocalizedText).Fill().Inactive());
    // Hung by its top edge under the building, wherever the zoom puts that.
    const Node footing = Column(title, bar.Name("Time").As(panel.FillBar))
                             .Name("Footing")
                             .Gap(Space::Wide)
                             .Anchor(Align::Center, {0, 0})
                             .Pivot(Align::Top)
                             .As(panel.NameAndTime);
    return Box().With<MayLeaveScreen>().Children(footing, buttons);
}

} // namespace Qel::UI
