/*
 * Makes the season card tappable and sends its clicks to Clicked.
 */
#include "game/arena/pvp/arena_chapters_gallery_ui_item.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(ArenaChaptersGalleryUIItem& card)
{
    return Tappable(SeasonCard(card, {}, "arena.card.resets"))
        .Name("ArenaCard")
        .OnClick(card, &ArenaChaptersGalleryUIItem::Clicked);
}

} // namespace Qel::UI
