/*
 * Lays out the item gallery: a toolbar of sort tabs, storage counter and filters above a scrolling
 * grid that shares its room with an empty hint. The grid and the hint are made first, because the
 * toolbar binds parts of them to the tabs controller. The filters come after the tabs, since they
 * need the controller that the tabs have just bound to the popup.
 */
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/item_filters.h"
#include "game/heroes/screens/item_gallery_popup.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/heroes/screens/item_tabs_controller.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/filters.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr std::string_view FiltersSaveKey = "item_gallery_";

Node Toolbar(ItemGalleryPopup& popup, const Node& grid, const Node& empty)
{
    const Node tabs =
        Embed<ItemTabsController>([&](ItemTabsController& controller) {
            // The starting tab: the list opens sorted by rarity.
            controller.ActiveTab = ItemSortingType::Rarity;
            controller.MarketSuggestionKey = "market_0";
            // The same "Items" node is bound twice, as the parent of the cards and as the grid
            // whose cells change size. The name has to exist inside the scroll grid, as
            // BuildTemplate also looks it up.
            Node(grid).As("Items", controller.ItemRoot).As("Items", controller.Grid);
            // The grid gets both cell sizes up front: 216 by 248 for the inventory's cards and 440
            // by 680 for the workshop's.
            controller.SetCardSizes({ItemGalleryUIItem::CardWidth, ItemGalleryUIItem::CardHeight},
                                    {ItemGalleryUIItemDetailed::CardWidth, ItemGalleryUIItemDetailed::CardHeight});
            Node(empty).As(controller.ItemsEmptyRoot).As("Shortcut/Label", controller.EmptyButtonText);
            Node(empty).Part("Shortcut").OnClick(controller, &ItemTabsController::OpenObtainItemsSuggestion);
            return Row(Label("itemgallery.sort_by", Type::Caption).Name("SortBy"),
                       SortTabFor<ItemTabUI>(controller, ItemSortingType::Rarity,
                                             Tab("Rarity", "itemgallery.sort.rarity")),
                       SortTabFor<ItemTabUI>(controller, ItemSortingType::Level,
                                             Tab("Level", "itemgallery.sort.level")))
                .Gap(Space::Normal);
        }).As(popup.tabsController);
    const Node filters = Embed<ItemFiltersSelectionUI>([&](ItemFiltersSelectionUI& panel) {
                             panel.FiltersSelectionSaveKey = FiltersSaveKey;
                             // Panel and controller are tied both ways: the panel sends its
                             // filters to the controller, and the controller can reach the panel.
                             // This reads popup.tabsController, so the tabs must be built above
                             // it.
                             panel.TabsController = popup.tabsController;
                             popup.tabsController->FiltersPanel = panel;
                             return BuildTemplate(static_cast<FiltersSelectionUIBase&>(panel));
                         }).As(popup.FiltersSelection);
    const Node storage = Pill(Icon("icons/menu_items"_picture, 48),
                              Label("itemgallery.storage", Type::Counter).Name("Storage").As(popup.ItemStorage))
                             .Name("StoragePill");
    return Row(tabs, Spacer(), storage, filters).Name("Toolbar");
}

} // namespace

Node BuildTemplate(ItemGalleryPopup& popup)
{
    const Node grid = ScrollGrid().Name("ItemGrid").Grow();
    // Hidden at first, and stacked in the same room as the grid, so showing it does not move the
    // toolbar.
    const Node empty = Column(Caption("itemgallery.empty"), Button("Shortcut", Style::Primary).Label())
                           .Name("Empty")
                           .Gap(Space::Normal)
                           .Inactive();
    const Node cards = grid.Part("Items");
    const Node content =
        Column(Toolbar(popup, grid, empty), Stack(GrowingRoom(grid, &cards), empty).Grow()).Gap(Space::Normal);
    return Screen(popup, "itemgallery.title", content);
}

} // namespace Qel::UI
