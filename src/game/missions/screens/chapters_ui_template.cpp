/*
 * Lays out the gallery popup and its cards, and binds the parts to the fields that the classes in
 * chapters_ui.h fill at run time. The ChapterCard functions each build one piece, the plain card
 * joins them, and the event's card takes the finished plain card and adds a countdown and a glow.
 * The popup itself holds only the tabs and an empty scrolling row, into which ChaptersUI::AddItem
 * puts the cards. Texts start empty and the lock and "new" parts start inactive, until a card's
 * Initialize sets them.
 */
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/core/named_content.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/ui/animations/add_tweens.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/alike_text_sizes.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// The height that the "new" marker takes at the top of a card.
constexpr float NewMarkerRow = 2 * Space::Normal + 48;
/// What the names of the gallery's cards are called, which read at one size.
constexpr const char* ChapterCardTitle = "Title";

} // namespace

Node ChapterCardNewMarker(ChaptersGalleryUIItem& card)
{
    // Prewarm starts the loop as if it had been running, so the sparkle does not begin empty. At a
    // rate of 5 and lives of 0.6 to 1.2, about three to six glows are alive at once.
    // CheckNewStatus switches the sparkle and the chip together.
    const Node sparkle = UiParticles({.Picture = "effects/glow"_picture,
                                      .Blend = BlendMode::Additive,
                                      .Duration = 1.4f,
                                      .Loop = true,
                                      .Prewarm = true,
                                      .Rate = 5,
                                      .Area = {180, 70},
                                      .Life = {0.6f, 1.2f},
                                      .Speed = {10, 40},
                                      .Size = {24, 52},
                                      .StartColor = Gradient(Palette::Gold.Light, Palette::Gold.Base)})
                             .Name("NewParticle")
                             .Anchor(Align::Center)
                             .IgnoresPointer()
                             .As(card.NewParticle)
                             .Inactive();
    const Node chip = Chip("chapters.new", Palette::Coral.Base).As(card.NewLabel).Inactive();
    // Inside the card, where the list's edge cannot cut it, and clear of an event's countdown at the top.
    return Stack(sparkle, chip).Name("New").Anchor(Align::TopLeft, Space::Normal);
}

Node ChapterCardEntrance(Node card, ChaptersGalleryUIItem& item)
{
    // The entrance is bound to the card's Animations field, which the tabs controller resets and
    // plays when a tab is selected.
    return Animations::CardEntrance(std::move(card), item.Animations);
}

Node ChapterCardLock(ChaptersGalleryUIItem& card)
{
    // The shade fills the card but lets the art show through. The separator puts each requirement
    // on a line of its own, and the maximum width, the card's 344 less a margin on both sides,
    // makes long ones wrap.
    return Plate(Palette::Night.Shade.WithAlpha(0.7f))
        .Fill()
        .Child(Column(Icon("icons/lock"_picture, 96),
                      Paragraph()
                          .With<MultiKeyLocalizedText>([](MultiKeyLocalizedText& text) { text.Separator = "\n"; })
                          .Name("Requirements")
                          .Wrap()
                          .MaxWidth(ChapterCardWidth - 2 * Space::Section)
                          .As(card.requirementText))
                   .Padding(Space::Wide)
                   .Justify(Align::Center))
        .Name("Locked")
        .As(card.Locked)
        .Inactive();
}

Node ChapterCardBand(Node text)
{
    constexpr Color Band = Color::Hex(0x1B1839, 0.82f);
    return text.Background(Band).Padding(Space::Normal).Dock(Align::Bottom, 0);
}

Node ChapterCardName(ChaptersGalleryUIItem& card)
{
    // The name has to be this constant: the popup's AlikeTextSizes looks the titles up by it, and
    // a title called otherwise would drop out of the common size.
    return NameLabel().Name(ChapterCardTitle).As(card.chapterTitle);
}

Node ChapterCardFrame()
{
    // The frame covers the whole card, so it must ignore the pointer, or it would take the clicks
    // meant for the card beneath.
    return Picture("ui/frame_picture"_picture).Name("Frame").Fill().IgnoresPointer();
}

Node BuildTemplate(ChaptersGalleryUIItem& card)
{
    const Node stars =
        Row(Icon("icons/star"_picture, 40), Label({}, Type::Counter).As(card.starsCountWidget)).Gap(Space::Tight);
    // This row must stay the direct parent of the count. The event's card hides its hard mode
    // stars by switching off the parent of HardModeStarCount, and a wrapper in between would leave
    // the skull showing.
    const Node hardStars = Row(Icon("icons/skull"_picture, 40), Label({}, Type::Counter).As(card.HardModeStarCount))
                               .Gap(Space::Tight)
                               .Name("HardMode");
    const Node locked = ChapterCardLock(card);
    // The order of the children is the order of the layers: the art, the band with name and stars,
    // the "new" marker, then the shade, which covers them all when the chapter is locked, and the
    // frame on top.
    return ChapterCardEntrance(
        Tappable(
            Box("Card")
                .Size(ChapterCardWidth, ChapterCardHeight)
                .Children(
                    Picture().Fill().As(card.Icon),
                    ChapterCardBand(
                        Column(ChapterCardName(card),
                               Row(stars,
                                   Row(Stack(Icon("icons/lock"_picture, 40)).Name("HardModeLock").As(card.HardModeLock),
                                       hardStars)
                                       .Gap(Space::Tight))
                                   .Gap(Space::Section))
                            .Gap(Space::Tight)),
                    ChapterCardNewMarker(card), locked, ChapterCardFrame()))
            .OnClick(card, &ChaptersGalleryUIItem::Clicked),
        card);
}

Node BuildTemplate(TimedEventChaptersGalleryUIItem& card)
{
    // The cast picks the plain card's overload; without it this function would call itself without
    // end. It also binds the inherited fields, such as the title, icon and lock, on the event's
    // card.
    Node base = BuildTemplate(static_cast<ChaptersGalleryUIItem&>(card));
    // Small enough to stay within the card in a long language.
    Node timeLeft = Label({}, Type::SmallCounter).Name("ResetTime");
    // The key is fixed here and the countdown changes only the values, so ResetText must carry
    // this key before the card's Initialize runs.
    timeLeft.With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("chapters.event.ends"); });
    // The base's binding calls the event's own Clicked already: a second one would open the map twice.
    return base.Name("EventCard")
        .Child(Node(PillRow(Row(Icon("icons/time"_picture, 40), Node(timeLeft).As(card.ResetText)).Gap(Space::Tight)))
                   // Under the row of the "new" marker, which it would cover.
                   .Anchor(Align::Top, {0, -NewMarkerRow}))
        .Child(Picture("effects/glow"_picture)
                   .Name("Active")
                   .Size(120)
                   .Anchor(Align::TopLeft, Space::Normal)
                   .As(card.eventActiveParticles));
}

Node BuildTemplate(ChaptersUI& popup)
{
    // The inner part named "Items" is bound as chapterItemsRoot, the parent of the cards that
    // AddItem creates. The same name fetches that part again below for its padding and gap.
    const Node cards = ScrollRow().Grow().As("Items", popup.chapterItemsRoot);
    // Narrow enough for the story's four cards to stand whole on every screen (ChapterCardWidth).
    const Node items =
        cards.Part("Items").Padding(Space::Wide).Gap(Space::Wide).With<AlikeTextSizes>([](AlikeTextSizes& names) {
            names.TextName = ChapterCardTitle;
        });
    const Node tabs = Embed<ChapterTabsController>([](ChapterTabsController& controller) {
        // This agrees with the default of targetTab in ChaptersUI, so a gallery opened without a
        // choice starts on the story's chapters.
        controller.ActiveTab = ChapterCategoryUI::Chapters;
        return Row(TabFor(controller, ChapterCategoryUI::Chapters, Tab("Chapters", "chapters.tab.story")),
                   TabFor(controller, ChapterCategoryUI::Events, Tab("Events", "chapters.tab.events")))
            .Name("Tabs")
            .Gap(Space::Normal)
            .Justify(Align::Left)
            .Padding(Space::Section, 0);
    });
    // The tabs stand above the cards, and the cards' row grows into the room left over.
    // GrowingRoom is given both the scrolling row and its inner items.
    return Screen(popup, "chapters.title",
                  Column(Node(tabs).As(popup.TabsController), GrowingRoom(cards, &items)).Grow());
}

} // namespace Qel::UI
