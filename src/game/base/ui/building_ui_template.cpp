#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/base/ui/building_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/kit/kit.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 400;
/// Holds the parts of a card that can still be built, the tallest, with the panel's own margin round them: a card
/// whose parts ask for more stands them higher or lower than its neighbours do theirs.
constexpr float CardHeight = 680;
/// Leaves two lines of caption under it.
constexpr float PictureSize = 240;
constexpr float FaceHeight = 330;
/// Narrower than a chip's own least width, so that "Built 1/4" keeps its size in every language.
constexpr Vec2 SizeChipSize{96, 48};

/// The picture and the short description, or, turned over, the long one.
Node Faces(BuildingSelectionItemUI& card)
{
    Node front = Column(Picture().Size(PictureSize).AlignSelf(Align::Center).As(card.Icon),
                        Caption().Name("Description").With<Featured>().As(card.Description))
                     .Name("Front")
                     .Gap(Space::Tight);
    Node back = Column(NameLabel().Tint(Palette::Gold.Light).As(card.InfoTitle),
                       Label({}, Type::Prose(Type::SmallName.Size)).Wrap().As(card.LongDescription))
                    .Name("Back")
                    .Gap(Space::Tight)
                    .Inactive();
    const Node faces = Stack(front, back).Height(FaceHeight);
    Node(faces).With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& turn) {
        turn.Target = front.Get<SceneObject>();
        turn.LockedSubstitute = back.Get<SceneObject>();
    });
    Node(faces).As(card.InfoButtonSwitch);
    return faces;
}

/// How much room the building takes, and how many of it stand of as many as may: each at a side, clear of the guide's
/// arrow over the middle of the card.
Node SizeBadges(BuildingSelectionItemUI& card)
{
    const auto sizeChip = [](std::string_view size, Color color, std::string name) {
        return Chip(Verbatim(size), color)
            .Name(std::move(name))
            .MinSize(SizeChipSize.x, SizeChipSize.y)
            .With<Telling>()
            .Inactive();
    };
    return Row(sizeChip("1x1", Palette::Teal.Shade, "Small").As(card.Slot1x1),
               sizeChip("2x2", Palette::Coral.Shade, "Big").As(card.Slot2x2), Spacer(),
               Label("buildlist.limit", Type::Prose(26)).Name("Limit").With<Telling>().As(card.Limit))
        .Gap(Space::Tight);
}

/// The build control, or what the council still lacks, or the sign that all of this kind stand.
Node Footer(BuildingSelectionItemUI& card)
{
    const Node build = Button("Build")
                           .Price("icons/currency_materials"_picture)
                           .As("Price", card.Price)
                           .As(card.Button)
                           .OnClick(card, &BuildingSelectionItemUI::BuildClicked)
                           .AlignSelf(Align::Center);
    // How long the building takes tells it apart as much as its price. It stands at the side, so that the guide's
    // arrow, which points down at the price, leaves it in sight.
    const Node time = Row(Icon("icons/time"_picture, 40), Number({}, Type::SmallCounter).As(card.Duration))
                          .Name("Time")
                          .Gap(Space::Tight)
                          .AlignSelf(Align::Left)
                          .With<Telling>()
                          .As(card.TimeWidget);
    const Node area = Column(time, build).Name("BuildArea").Gap(Space::Tight);
    const Node requirement =
        Row(Icon("icons/lock"_picture, 48), Label("buildlist.requires_council").Wrap().As(card.RequiredCouncilLevel))
            .Name("Requirement")
            .Gap(Space::Tight)
            .Inactive();
    const Node built =
        Chip("buildlist.built", Palette::Green.Shade).Name("LimitReached").As(card.LimitReachedCard).Inactive();
    return Stack(area, requirement, built).With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) {
        lock.Target = area.Get<SceneObject>();
        lock.LockedSubstitute = requirement.Get<SceneObject>();
    });
}

} // namespace

Node BuildTemplate(BuildingSelectionItemUI& card)
{
    card.PriceTextColorNormal = Color::White();
    card.PriceTextColorMissingResources = Palette::Coral.Light;
    const Node info = IconButton("Info", "icons/info"_picture, Style::Secondary, 64)
                          .OnClick(card, &BuildingSelectionItemUI::InfoClicked);
    const Node faces = Faces(card);
    const Node footer = Footer(card);
    Node panel =
        Panel(Column(Row(NameLabel().Name("Title").With<Featured>().Align(Align::Left).As(card.Title).Grow(), info)
                         .Gap(Space::Tight),
                     faces, SizeBadges(card), Spacer(), footer)
                  .Gap(Space::Tight)
                  .Padding(Space::Normal, 0))
            .Size(CardWidth, CardHeight)
            .Child(NotificationDot(UINotificationType::BuildingSelectionCard, false).As(card.NewBuildingNotification))
            .With<Animations::GalleryUIItemAnimations>()
            // The cards are what the list is about, each chosen among the others by its picture as by its name.
            .With<Featured>()
            .As(card.Animations)
            .As(card.Rect);
    panel.With<ChangeMaterialOnLockUIItem>([&](ChangeMaterialOnLockUIItem& grey) { grey.Target = card.Icon.Get(); });
    panel.As(card.LockableUIItems);
    Node(footer).As(card.LockableUIItems);
    return panel.Name("BuildingCard");
}

Node BuildTemplate(BuildingUI& popup)
{
    // The list covers the scene by itself.
    popup.DimsWhatIsBeneath = false;
    using Category = BuildingCategoryUI;
    // The cards stand at the foot of the list, leaving the room that a squarer screen has to spare under the tabs,
    // where the guide stands as she speaks of one of them.
    const Node cards = Row().Name("Cards").Gap(Space::Wide).Padding(Space::Section, Space::Normal).Align(Align::Bottom);
    const Node list = Scroll(cards, ScrollDirection::Horizontal).Name("BuildList").Grow().As(popup.ScrollRect);
    Node(cards).As(popup.ContentPanel);
    const Node tabs = Embed<BuildingSelectionTabsController>([&](BuildingSelectionTabsController& controller) {
        controller.ActiveTab = Category::All;
        Node(cards).As(controller.SpawnRoot);
        // Each tab says which cards the list shows, or could: what the player reads beside them.
        const auto tab = [&](Category category, std::string name, const char* label) {
            return TabFor<BuildingTabUI>(controller, category, Tab(std::move(name), label)).With<Featured>();
        };
        return Row(tab(Category::All, "All", "buildlist.tab.all"),
                   tab(Category::Resources, "Resources", "buildlist.tab.resources"),
                   tab(Category::Heroes, "Heroes", "buildlist.tab.heroes"),
                   tab(Category::Defence, "Defence", "buildlist.tab.defence"),
                   tab(Category::Other, "Other", "buildlist.tab.other"))
            .Name("Tabs")
            // Close together, for the room beside them that the guide takes on a squarer screen.
            .Gap(Space::Tight)
            .Justify(Align::Left);
    });
    Node(tabs).As(popup.TabsController);
    const Node room = GrowingRoom(list, &cards);
    const Node content = Column(tabs, room).Name("Content").Gap(Space::Normal).Grow().As(popup.Content).Inactive();
    return Screen(popup, "buildlist.title", content);
}

} // namespace Qel::UI
