/*
 * Lays out the dungeon's card as a season card with two lines and makes the whole of it tappable.
 * The lines are given HeroesLeftText and CurrentRunText, the members that Initialize writes its
 * numbers to.
 */
#include "game/arena/dungeon/dungeon_chapters_gallery_ui_item.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(DungeonChaptersGalleryUIItem& card)
{
    return Tappable(SeasonCard(card,
                               {SeasonCardLine("icons/menu_heroes"_picture, "dungeon.card.heroes", card.HeroesLeftText,
                                               "HeroesLeft"),
                                SeasonCardLine("icons/skull"_picture, "dungeon.run.cleared", card.CurrentRunText,
                                               "CurrentRun")},
                               "dungeon.run.resets"))
        .Name("DungeonCard")
        .OnClick(card, &DungeonChaptersGalleryUIItem::Clicked);
}

} // namespace Qel::UI
