#include "engine/ui/scroll_view.h"
#include "game/store/iap_shop_ui_content_spawner.h"
#include "game/store/shop_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(ShopUI& shop)
{
    using Category = IAPShopCategory;
    const Node cards = Row().Name("Cards").Gap(Space::Wide).Padding(Space::Section, Space::Normal);
    const Node list = Scroll(cards, ScrollDirection::Horizontal).Name("Offers").Grow().As(shop.ScrollRect);
    Node(cards).As(shop.BundleParent).With<IAPShopUIContentSpawner>().As(shop.ContentSpawner);
    const Node tabs = Embed<IAPShopTabsController>([](IAPShopTabsController& controller) {
        controller.ActiveTab = Category::IAP_Offers;
        return Row(TabFor<IAPShopTabUI>(controller, Category::IAP_Offers, Tab("OffersTab", "shop.tab.offers")),
                   TabFor<IAPShopTabUI>(controller, Category::IAP_Chests, Tab("ChestsTab", "shop.tab.chests")),
                   TabFor<IAPShopTabUI>(controller, Category::IAP_Gems, Tab("GemsTab", "shop.tab.gems")),
                   TabFor<IAPShopTabUI>(controller, Category::IAP_Resources, Tab("ResourcesTab", "shop.tab.resources")),
                   TabFor<IAPShopTabUI>(controller, Category::IAP_Improvements,
                                        Tab("ImprovementsTab", "shop.tab.improvements")),
                   TabFor<IAPShopTabUI>(controller, Category::IAP_Social, Tab("SocialTab", "shop.tab.social")))
            .Name("Tabs")
            .Gap(Space::Normal)
            .Justify(Align::Left);
    });
    Node(tabs).As(shop.TabsController);
    return Screen(shop, "shop.title",
                  Column(tabs, GrowingRoom(list, &cards)).Name("Content").Gap(Space::Normal).Grow());
}

} // namespace Qel::UI
