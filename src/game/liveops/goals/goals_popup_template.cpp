#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/liveops/goals/goals_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// On a 4:3 screen the list keeps to its entries' least width, which leaves the goal's page room for three rewards
/// whole, as many as a goal gives.
constexpr float EntryWidth = 760;
constexpr float EntryHeight = 132;
constexpr float InfoWidth = 620;
/// How far the list and the goal's page grow on a wide screen, which would otherwise leave a band of night each side.
constexpr float ListMostWidth = 1280;
constexpr float InfoMostWidth = 960;
constexpr float RewardsHeight = 170;
constexpr float CheckSize = 80;
constexpr float CheckShineSize = 150;
/// The page keeps this room for its button, shown or not, so that it does not change its height from goal to goal.
constexpr float ClaimRoom = 220;
/// The room that the sparks of a claim are born in: about the claim button's.
constexpr Vec2 ClaimBurstArea{360, 90};

Node TabWithDot(GoalsTabsController& tabs, GoalsCategory category, std::string name, const Wording& label,
                Ref<SceneObject>& dot)
{
    // Which goals the list shows, or could: what the player reads beside them.
    return TabFor<GoalsTabUI>(tabs, category, Tab(std::move(name), label))
        .Child(Badge().Anchor(Align::TopRight, {Space::Normal, Space::Normal}).As(dot).Inactive())
        .With<Featured>();
}

/// Sparks that fly up from the claim button each time it is switched on, and are gone a second later, so that
/// nothing of them stays behind on the page where the button stood.
Node ClaimBurst(Ref<SceneObject>& field)
{
    return UiParticles({.Picture = "effects/glow"_picture,
                        .Blend = BlendMode::Additive,
                        .Duration = 0.6f,
                        .Clock = TimeMode::Unscaled,
                        .Burst = 24,
                        .Area = ClaimBurstArea,
                        .Life = {0.5f, 1.0f},
                        .Speed = {80, 220},
                        .Direction = {40, 140},
                        .Gravity = {0, -160},
                        .Size = {26, 60},
                        .StartColor = Gradient(Palette::Gold.Light, Palette::Gold.Base)})
        .Name("ClaimParticle")
        .Anchor(Align::Center)
        .IgnoresPointer()
        .As(field)
        .Inactive();
}

} // namespace

Node BuildTemplate(GoalEntryUI& entry)
{
    entry.BackgroundNormal = Palette::Plaster.Light;
    entry.BackgroundSelected = Palette::Gold.Light;
    entry.BackgroundAllDailies = Palette::Teal.Light;
    entry.TitleColorNormal = Palette::Sepia;
    entry.TitleColorClaimed = Palette::FadedSepia;
    entry.FrameFadeDuration = 1.4f;
    entry.DelayBetweenFades = 0.4f;
    entry.CheckMarkScaleDuration = 0.5f;
    entry.CheckMarkScale = 1.25f;
    entry.CheckMarkEase = Ease::InOutSine;
    const Node shine = Picture("effects/glow"_picture)
                           .Name("Shine")
                           .Size(CheckShineSize)
                           .Anchor(Align::Center)
                           .Tint(Palette::Gold.Light.WithAlpha(0))
                           .IgnoresPointer()
                           .As(entry.CheckMarkBright);
    const Node marks = Box("Marks").Size(88).Children(
        shine, Icon("icons/check"_picture, CheckSize).Name("Completed").As(entry.CheckMarkCompleted).Inactive(),
        Icon("icons/check"_picture, CheckSize)
            .Name("Claimed")
            .With<Image>([](Image& image) { image.Effect = SpriteEffect::Grey; })
            .As(entry.CheckMarkClaimed)
            .Inactive());
    const Node bar = Bar(BarColor::Progress, 0, 40).Name("Progress").As(entry.ProgressBar);
    Node(bar).As("Fill", entry.ProgressBarFill).As("Value", entry.ProgressText);
    const Node title = NameLabel().Align(Align::Left).As(entry.Title).As(entry.TitleText);
    // The row is pale as parchment, so its title takes the ink of parchment.
    return Tappable(
               OnGround(Ground::Parchment, Plate(Palette::Plaster.Light))
                   .As(entry.Background)
                   .Child(Row(Icon("icons/star"_picture, 72).Name("AllDailies").As(entry.AllDailiesIcon).Inactive(),
                              Column(title, bar).Gap(Space::Tight).Justify(Align::Center).Grow(), marks)
                              .Gap(Space::Normal)
                              .Padding(Space::Wide, Space::Normal)
                              .Fill())
                   .Child(Picture("ui/frame_picture"_picture).Fill().Name("Glow").As(entry.CompletedFrame).Inactive())
                   .Child(Badge().As(entry.Notification).Inactive())
                   .Height(EntryHeight)
                   .MinSize(EntryWidth, 0))
        .Name("GoalEntry")
        // The goals are what the list is about, each read beside the others.
        .With<Featured>()
        .As(entry.GoalButton)
        .OnClick(entry, &GoalEntryUI::GoalClicked);
}

Node BuildTemplate(GoalsPopup& popup)
{
    const Node list = Column().Name("Goals").Gap(Space::Normal).Padding(Space::Normal);
    const Node scroll = Scroll(list, ScrollDirection::Vertical).Name("GoalList").Grow().As(popup.ContentScroll);
    const Node tabs = Embed<GoalsTabsController>([&](GoalsTabsController& controller) {
        controller.ActiveTab = GoalsCategory::Daily;
        Node(list).As(controller.SpawnRoot);
        return Row(TabWithDot(controller, GoalsCategory::Daily, "Daily", "goals.tab.daily", popup.DailyNotification),
                   TabWithDot(controller, GoalsCategory::Lifetime, "Lifetime", "goals.tab.lifetime",
                              popup.LifetimeNotification))
            .Name("Tabs")
            .Gap(Space::Normal)
            .Justify(Align::Left);
    });
    Node(tabs).As(popup.TabsController);
    const Node reset = Row(Icon("icons/time"_picture, 56), Label("goals.reset_in").As(popup.ResetTimerText), Spacer(),
                           Button("Reset", Style::Secondary)
                               .Label()
                               .Icon("icons/advert"_picture)
                               .Small()
                               .As("Label", popup.ResetButtonText)
                               .As(popup.ResetButton)
                               .OnClick(popup, &GoalsPopup::ResetDailiesClicked))
                           .Name("ResetTimer")
                           .With<Featured>()
                           .Gap(Space::Tight)
                           .As(popup.ResetTimer);
    const Node claim = Button("InfoButton")
                           .Label()
                           .As("Label", popup.ButtonText)
                           .As(popup.InfoBoxButton)
                           .OnClick(popup, &GoalsPopup::InfoBoxButtonClicked);
    const Node info = Parchment(Column(Paragraph().As(popup.Description), Label("goals.rewards", Type::SmallName),
                                       ScrollRewardRow().Height(RewardsHeight).As("Items", popup.RewardsRoot), Spacer(),
                                       Stack(claim, ClaimBurst(popup.ClaimParticle)).MinSize(ClaimRoom, ClaimRoom))
                                    .Gap(Space::Normal)
                                    .Padding(Space::Wide))
                          .Name("InfoBox")
                          // The goal chosen, read beside the list whatever the guide says of the tabs above it.
                          .With<Featured>()
                          .As(popup.InfoBox);
    return Screen(popup, "goals.title",
                  Row(Column(tabs, reset, scroll)
                          .Gap(Space::Normal)
                          .Grow()
                          .MinSize(EntryWidth + 2 * Space::Normal, 0)
                          .MaxWidth(ListMostWidth),
                      // Keeps the page's room while no goal is chosen; the page stands level with the top of the
                      // list, and the room under it is where the guide speaks of it.
                      Column(info)
                          .Name("InfoHolder")
                          .Justify(Align::Top)
                          .Grow()
                          .MinSize(InfoWidth, 0)
                          .MaxWidth(InfoMostWidth))
                      .Gap(Space::Section)
                      .Grow())
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
