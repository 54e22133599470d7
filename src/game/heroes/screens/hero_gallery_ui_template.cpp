#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "game/core/localization/localized_text.h"
#include "game/heroes/screens/hero_gallery_detailed_ui_item.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/hero_list_template.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(HeroGalleryUI& popup)
{
    const Node grid = ScrollGrid().Name("HeroList").Grow();
    Node(grid).As(popup.ScrollRect);
    const Node toolbar = HeroListToolbar(popup.TabsController, popup.FiltersSelection, grid, "hero_filter_");
    GalleryHeroTabsController& tabs = *popup.TabsController;
    Node(grid).As("Items", tabs.Grid);
    tabs.SetCardSizes({HeroGalleryUIItem::CardWidth, HeroGalleryUIItem::CardHeight},
                      {HeroGalleryDetailedUIItem::CardWidth, HeroGalleryDetailedUIItem::CardHeight});
    const Node cards = grid.Part("Items");
    const Node content = Column(toolbar, GrowingRoom(grid, &cards), HeroListEmpty(*popup.TabsController))
                             .Name("Content")
                             .Gap(Space::Normal)
                             .Grow();
    Node screen = Screen(popup, "herogallery.title", content);
    screen.Part("Header").Child(Pill(Label("herogallery.count", Type::SmallCounter).Name("Count").As(popup.Subtitle)));
    screen.Part("BackButton").As(popup.CloseButton);
    return screen;
}

} // namespace Qel::UI
