#include "engine/ui/image.h"
#include "game/arena/pvp/arena_chapters_gallery_ui_item.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 450;
constexpr float CardHeight = 600;

} // namespace

Node BuildTemplate(ArenaChaptersGalleryUIItem& card)
{
    const Node locked = Plate(Palette::Night.Shade.WithAlpha(0.7f))
                            .Fill()
                            .Child(Column(Icon("icons/lock", 96), Caption().As(card.RequirementText))
                                       .Padding(Space::Wide)
                                       .Justify(Align::Center))
                            .Name("Locked")
                            .As(card.Locked)
                            .Inactive();
    // The arena has no stars and no hard mode.
    const Node unused = Box("Unused").Inactive().Children(
        Label().As(card.StarsCountWidget), Label().As(card.HardModeStarCount), Box().As(card.HardModeLock));
    Node reset = Label({}, Type::Counter).Name("ResetTime");
    reset.With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("arena.card.resets"); });
    return Tappable(Box("Card")
                        .Size(CardWidth, CardHeight)
                        .Children(Picture().Fill().As(card.Icon),
                                  Column(NameLabel().As(card.ChapterTitle),
                                         Row(Icon("icons/time", 40), Node(reset).As(card.ResetText)).Gap(Space::Tight))
                                      .Dock(Align::Bottom, Space::Normal)
                                      .Gap(Space::Tight),
                                  Chip("chapters.new", Palette::Coral.Base)
                                      .Anchor(Align::TopRight, -Space::Normal)
                                      .As(card.NewLabel)
                                      .Inactive(),
                                  locked, unused))
        .Name("ArenaCard")
        .OnClick(card, &ArenaChaptersGalleryUIItem::Clicked);
}

} // namespace Qel::UI
