#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/missions/screens/chapters_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 450;
constexpr float CardHeight = 600;

} // namespace

Node BuildTemplate(ChaptersGalleryUIItem& card)
{
    const Node stars =
        Row(Icon("icons/star", 40), Label({}, Type::Counter).As(card.StarsCountWidget)).Gap(Space::Tight);
    const Node hardStars = Row(Icon("icons/skull", 40), Label({}, Type::Counter).As(card.HardModeStarCount))
                               .Gap(Space::Tight)
                               .Name("HardMode");
    const Node locked = Plate(Palette::Night.Shade.WithAlpha(0.7f))
                            .Fill()
                            .Child(Column(Icon("icons/lock", 96), Caption().As(card.RequirementText))
                                       .Padding(Space::Wide)
                                       .Justify(Align::Center))
                            .Name("Locked")
                            .As(card.Locked)
                            .Inactive();
    return Tappable(
               Box("Card")
                   .Size(CardWidth, CardHeight)
                   .Children(
                       Picture().Fill().As(card.Icon),
                       Column(NameLabel().As(card.ChapterTitle),
                              Row(stars, Row(Box("HardModeLock").As(card.HardModeLock).Child(Icon("icons/lock", 40)),
                                             hardStars)
                                             .Gap(Space::Tight))
                                  .Gap(Space::Section))
                           .Dock(Align::Bottom, Space::Normal)
                           .Gap(Space::Tight),
                       Chip("chapters.new", Palette::Coral.Base)
                           .Anchor(Align::TopRight, -Space::Normal)
                           .As(card.NewLabel)
                           .Inactive(),
                       locked))
        .OnClick(card, &ChaptersGalleryUIItem::Clicked);
}

Node BuildTemplate(TimedEventChaptersGalleryUIItem& card)
{
    Node base = BuildTemplate(static_cast<ChaptersGalleryUIItem&>(card));
    Node timeLeft = Label({}, Type::Counter).Name("ResetTime");
    timeLeft.With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("chapters.event.ends"); });
    // The base's binding calls the event's own Clicked already: a second one would open the map twice.
    return base.Name("EventCard")
        .Child(Node(PillRow(Row(Icon("icons/time", 40), Node(timeLeft).As(card.ResetText)).Gap(Space::Tight)))
                   .Anchor(Align::Top, Space::Normal))
        .Child(Picture("effects/glow")
                   .Name("Active")
                   .Size(120)
                   .Anchor(Align::TopLeft, Space::Normal)
                   .As(card.EventActiveParticles));
}

Node BuildTemplate(ChaptersUI& popup)
{
    popup.ShowNavigationButtons = false;
    const Node cards = ScrollRow().As("Items", popup.ChapterItemsRoot);
    cards.Part("Items").Padding(Space::Section).Gap(Space::Wide);
    return Screen(popup, "chapters.title", cards);
}

} // namespace Qel::UI
