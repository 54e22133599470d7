#include "engine/ui/image.h"
#include "game/arena/dungeon/dungeon_chapters_gallery_ui_item.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float CardWidth = 450;
constexpr float CardHeight = 600;

Node Line(std::string_view icon, std::string_view key, Ref<Localization::LocalizedText>& field, std::string name)
{
    Node value = Label({}, Type::Counter).Name(std::move(name));
    value.With<LocalizedText>([key](LocalizedText& text) { text.ChangeKey(key); });
    return Row(Icon(icon, 40), Node(value).As(field)).Gap(Space::Tight);
}

} // namespace

Node BuildTemplate(DungeonChaptersGalleryUIItem& card)
{
    const Node locked = Plate(Palette::Night.Shade.WithAlpha(0.7f))
                            .Fill()
                            .Child(Column(Icon("icons/lock", 96), Caption().As(card.RequirementText))
                                       .Padding(Space::Wide)
                                       .Justify(Align::Center))
                            .Name("Locked")
                            .As(card.Locked)
                            .Inactive();
    // The dungeon has no stars and no hard mode; the base card's fields stay out of sight.
    const Node unused = Box("Unused").Inactive().Children(
        Label().As(card.StarsCountWidget), Label().As(card.HardModeStarCount), Box().As(card.HardModeLock));
    return Tappable(
               Box("Card")
                   .Size(CardWidth, CardHeight)
                   .Children(Picture().Fill().As(card.Icon),
                             Column(NameLabel().As(card.ChapterTitle),
                                    Line("icons/menu_heroes", "dungeon.card.heroes", card.HeroesLeftText, "HeroesLeft"),
                                    Line("icons/skull", "dungeon.run.cleared", card.CurrentRunText, "CurrentRun"),
                                    Line("icons/time", "dungeon.run.resets", card.ResetText, "ResetTime"))
                                 .Dock(Align::Bottom, Space::Normal)
                                 .Gap(Space::Tight),
                             Chip("chapters.new", Palette::Coral.Base)
                                 .Anchor(Align::TopRight, -Space::Normal)
                                 .As(card.NewLabel)
                                 .Inactive(),
                             locked, unused))
        .Name("DungeonCard")
        .OnClick(card, &DungeonChaptersGalleryUIItem::Clicked);
}

} // namespace Qel::UI
