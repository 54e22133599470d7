/*
 * Builds the node trees for one floor marker and for the whole missions popup, and binds their
 * parts to the fields that the classes use at run time. The popup's tree is a shaft that fills the
 * screen with a small panel of run numbers and buttons stacked over it. The shaft is built without
 * any floors: it holds only the decoration roots and the two lines, and the markers have a
 * template of their own. Texts and switches get starting values here, which Init and the markers'
 * own state methods then replace.
 */
#include "engine/motion/figure_graphic.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/arena/dungeon/dungeon_missions_popup.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/animations/shake_tweener.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// The marker's box; the skeleton fills it, while the icons and the number are placed against its
// edges and centre.
constexpr float MarkerWidth = 200;
constexpr float MarkerHeight = 220;

// Makes the empty parent for one kind of decoration and hands the band its pictures. The pieces
// themselves are not made here. The root covers the shaft, so it must ignore the pointer, or it
// would take the taps meant for the ground beneath.
Node BandRoot(std::string name, DungeonVirtualListView::Band& band, std::vector<std::string> sprites)
{
    band.Sprites = std::move(sprites);
    return Box(std::move(name)).Fill().IgnoresPointer().As(band.SpawnRoot);
}

/// The floors' ground takes a tap beside a floor's briefing, which closes it.
Node Shaft(DungeonVirtualListView& view, DungeonMissionsPopup& popup)
{
    // The click handler sits on the content itself, and ShaftGround is bound to that same node, so
    // switching ShaftGround on or off decides whether a tap beside the floors counts. The sprite
    // lists differ in length: walls have two pictures to draw from, the other bands one.
    const Node content = Box("Floors")
                             .OnClick(popup, &DungeonMissionsPopup::HideMissionBriefing)
                             .As(popup.ShaftGround)
                             .Children(BandRoot("Roots", view.Roots, {"shaft/root"_picture}),
                                       BandRoot("Walls", view.Walls, {"shaft/wall_a"_picture, "shaft/wall_b"_picture}),
                                       BandRoot("Rocks", view.Rocks, {"terrain/rock"_picture}),
                                       BandRoot("Branches", view.Branches, {"shaft/branch"_picture}),
                                       Road(view.CompleteConnectionLine, Palette::Gold.Base, 0),
                                       Road(view.ConnectionLine, Palette::Lavender, 18));
    // The shaft's wall covers the whole view at every shape of screen, cut rather than stretched.
    const Node wall = Picture("backdrops/dungeon_0_sky"_picture).Fill().With<Image>([](Image& image) {
        image.Fit = ImageFit::Cover;
    });
    return Stack(Node(wall).As(view.Background),
                 Scroll(content, ScrollDirection::Vertical).Name("Shaft").Fill().As(view.Scroll));
}

// The localization keys are set once here, and the popup later supplies only values through
// ChangeValues. Each binding goes to the "Value" part inside the counter, not to the counter,
// because that part holds the text.
Node Header(DungeonMissionsPopup& popup)
{
    Node run = Counter("icons/skull"_picture).Name("CurrentRun");
    run.Part("Value").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("dungeon.run.cleared"); });
    run.As("Value", popup.CurrentRun);
    Node reset = Counter("icons/time"_picture).Name("ResetTime");
    reset.Part("Value").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("dungeon.run.resets"); });
    reset.As("Value", popup.ResetTime);
    // The "0" stands only until Init writes the player's position.
    const Node board = Row(IconButton("Leaderboard", "icons/leaderboard"_picture)
                               .OnClick(popup, &DungeonMissionsPopup::ShowLeaderboard),
                           Number("0").Name("BoardPosition").As(popup.LeaderboardPositionText))
                           .Gap(Space::Tight);
    const Node restart = IconButton("Restart", "icons/refresh"_picture, Style::Danger)
                             .As(popup.RestartButton)
                             .OnClick(popup, &DungeonMissionsPopup::Restart);
    const Node info = IconButton("Info", "icons/info"_picture, Style::Secondary)
                          .OnClick(popup, &DungeonMissionsPopup::InfoButtonPressed);
    // While a floor's briefing is open the panel is put away: the briefing would cut it, and its buttons would open
    // their screens over the briefing.
    const Node buttons = Row(board, Spacer(), restart, info).Name("RunButtons").Gap(Space::Normal);
    // The panel carries both the lock group and the item that reacts to it, and the item's target
    // is the panel itself. Locking the group therefore switches the whole panel, buttons included.
    Node panel = Panel(Column(run, reset, buttons).Gap(Space::Normal).Padding(Space::Normal))
                     .Name("RunPanel")
                     .Anchor(Align::TopLeft, {Space::Wide, -Space::Wide})
                     .With<SwitchOnLockUIItem>([](SwitchOnLockUIItem& lock) { lock.Target = lock.GetObject(); })
                     .With<LockableUIGroup>();
    // The group doesn't find its items by itself here: without this entry, SetLocked would have
    // nothing to switch. Both components must already be on the panel, so it comes after the chain
    // above.
    panel.Get<LockableUIGroup>().Children.emplace_back(panel.Get<SwitchOnLockUIItem>());
    // On a panel of its own, so that it reads over the shaft's stones.
    return panel.As(popup.LockOnMissionInfoPopup);
}

} // namespace

// The chest node has no picture and starts inactive; the marker switches it on for a floor with a
// lootbox. The box for floating texts is 400 wide, twice the marker, to give the locked notice
// room. The shake targets the marker's own object, so the whole floor shakes and not just the
// padlock.
Node BuildTemplate(DungeonMissionWidget& widget)
{
    return Tappable(
               Box("Floor")
                   .Size(MarkerWidth, MarkerHeight)
                   .Children(
                       UiSkeleton("rigs/marker"_rig).Fill().As(widget.Animation),
                       Icon("icons/lock"_picture, 64).Anchor(Align::Center, {0, 10}).As(widget.LockedImage),
                       Icon("icons/check"_picture, 72).Name("Cleared").Anchor(Align::TopRight).As(widget.CompletedIcon),
                       Box("Chest").Inactive().As(widget.LootboxTypeSwitcher),
                       Number("1", Type::Figures(Type::Heading.Size))
                           .Name("FloorNumber")
                           .Anchor(Align::Bottom, {0, -8})
                           .As(widget.FloorNumber),
                       Box("FloatingTexts").Anchor(Align::Top).Size(400, 80).As(widget.FloatingTextRoot)))
        .Name("DungeonFloor")
        .With<ShakeTweener>([](ShakeTweener& shake) { shake.Target = shake.GetObject(); })
        .As(widget.LockShakeTweener)
        .OnClick(widget, &DungeonMissionWidget::HandleClick);
}

Node BuildTemplate(DungeonMissionsPopup& popup)
{
    // A reset opens a fresh popup over the old one, and the way back from a fight may find one open.
    popup.ClosesOthersOfSameType = true;
    // The list is a component embedded in the popup, and its builder needs both: the list for its
    // bands and lines, the popup for the tap on the ground. The popup is captured by reference, so
    // the builder must not outlive it.
    const Node shaft =
        Embed<DungeonVirtualListView>([&popup](DungeonVirtualListView& view) { return Shaft(view, popup); })
            .Grow()
            .As(popup.DungeonView);
    // The run's panel comes second in the stack, over the shaft, and so takes no height away from
    // it.
    Node screen = Screen(popup, {}, Stack(Column(shaft), Header(popup)));
    // This path leads to the title that Screen provides, not to the result of the Header function
    // above, whose node is named "RunPanel". Init changes the title's key to that of the dungeon's
    // chapter.
    screen.As("Header/Title", popup.Title);
    return screen;
}

} // namespace Qel::UI
