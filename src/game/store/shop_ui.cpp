/*
 * Runs the shop's screen, from a request for a currency to the card that sells it. A currency is
 * remembered, mapped to a tab and passed to the tab bar; a selected tab comes back through
 * OnTabSelected to ShowIAPTab, which has the spawner show that category. Once the cards have been
 * laid out, the row glides to one of the sought type and the remembered currency is cleared. Init
 * has to run before tabs are used, since it ties the tab bar to the shop and gives the spawner its
 * row.
 */
#include "game/store/shop_ui.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/economy/resource_bar_type.h"
#include "game/events/hero_events.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/iap_shop_ui_content_spawner.h"
#include "game/store/shop_entry_ui.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

using Currency::CurrencyType;
using GameData::IAPType;

namespace {

/// Scrolling to a currency's bundles brings the first of them this share of the view in from its left edge.
constexpr float BundleViewShare = 1.f / 3;
constexpr float ScrollToBundlesSeconds = 0.5f;

} // namespace

void IAPShopTabsController::OnTabSelected(Tab& tab)
{
    // Empty until ShopUI::Init sets it; a tab selected before then shows nothing.
    if (Shop) {
        Shop->ShowIAPTab(tab.TabType);
    }
}

const ShopUI::IAPTabFilter& ShopUI::IAPTabFilterDictionary()
{
    // Built on the first call and kept, so the returned reference stays valid. The lists have to
    // agree with GetTabForCurrency: Food leads to IAP_Resources, and ScrollToCurrency then seeks a
    // FoodBundle, which stands in that tab's list.
    static const IAPTabFilter filter = [] {
        IAPTabFilter tabs;
        tabs.Add(IAPShopCategory::IAP_Resources, {IAPType::MaterialBundle, IAPType::FoodBundle});
        tabs.Add(IAPShopCategory::IAP_Chests, {IAPType::Lootbox, IAPType::AdLootbox, IAPType::EventLootbox});
        tabs.Add(IAPShopCategory::IAP_Offers,
                 {IAPType::StarterPack, IAPType::TimedOffer, IAPType::EventPack, IAPType::OfferBundle});
        tabs.Add(IAPShopCategory::IAP_Gems, {IAPType::PremiumBundle, IAPType::Offerwall});
        tabs.Add(IAPShopCategory::IAP_Improvements, {IAPType::CraftingBundle, IAPType::TrainingBundle});
        tabs.Add(IAPShopCategory::IAP_Social,
                 {IAPType::SocialLootbox, IAPType::SocialBundle, IAPType::FriendsCurrency});
        return tabs;
    }();
    return filter;
}

IAPShopCategory ShopUI::GetTabForCurrency(CurrencyType currency)
{
    switch (currency) {
    case CurrencyType::Trophies:
    case CurrencyType::TrainingSupplies:
    case CurrencyType::CommonDust:
    case CurrencyType::RareDust:
    case CurrencyType::EpicDust:
    case CurrencyType::LegendaryDust:
        return IAPShopCategory::IAP_Improvements;
    case CurrencyType::Premium:
        return IAPShopCategory::IAP_Gems;
    case CurrencyType::Food:
    case CurrencyType::Materials:
        return IAPShopCategory::IAP_Resources;
    // A currency without a case of its own, None included, lands on the offers.
    default:
        return IAPShopCategory::IAP_Offers;
    }
}

void ShopUI::OpenShop(std::string_view source, PopupInit<ShopUI> init)
{
    PopupRoot::Instance().Open<ShopUI>(
        {[](ShopUI& shop, const std::string& from, const PopupInit<ShopUI>& then) {
             // Sent from here alone, so turning a shop that is already open to another currency
             // counts as no new opening.
             DevToDevManager::SendCustomEvent(
                 "shop_opened",
                 {{"method", from},
                  {"missions_finished", Missions::MissionManager::Instance().GetCompletedMissionsCount()}});
             then(shop);
         },
         std::string(source), std::move(init)},
        true);
}

void ShopUI::LinkToCurrency(CurrencyType currency, std::string_view source)
{
    // An open shop is turned in place, and `source` goes unused then.
    if (ShopUI* shop = PopupRoot::Instance().TryGetActivePopupOfType<ShopUI>()) {
        shop->ShowCurrency(currency);
        return;
    }
    OpenShop(source, {&ShopUI::ShowCurrency, currency});
}

void ShopUI::Init()
{
    BottomBarPopupUI::Init();
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Friend});
    // The cards are made in the row that lays them out.
    ContentSpawner->IAPRoot = BundleParent;
    // Set before Initialize, because OnTabSelected drops a selection while this reference is
    // empty.
    TabsController->Shop = *this;
    TabsController->Initialize();
}

void ShopUI::SetActiveTab(IAPShopCategory tab)
{
    TabsController->SelectTab(tab, true);
}

IAPShopCategory ShopUI::GetActiveTab() const
{
    return TabsController->GetCurrentTab();
}

void ShopUI::ShowCurrency(CurrencyType currency)
{
    // Stored before the tab changes, as ScrollToCurrency reads it some frames later, when the
    // cards are in place.
    targetCurrency = currency;
    SetActiveTab(GetTabForCurrency(currency));
}

void ShopUI::ShowIAPTab(IAPShopCategory tab)
{
    // This method is itself called from OnTabSelected, and passes false here where SetActiveTab
    // passes true.
    TabsController->SelectTab(tab, false);
    ContentSpawner->ShowCategory(tab, {*this, [this] {
                                           // The cards are laid out at the end of the frame; the scroll needs their
                                           // places.
                                           Timer::NextFrame(
                                               *this, [this] { Timer::NextFrame(*this, &ShopUI::ScrollToCurrency); });
                                       }});
}

void ShopUI::ScrollToCurrency()
{
    // A plain tap on a tab leaves the target at None, which seeks a StarterPack like the other
    // currencies not named here.
    const IAPType sought = targetCurrency == CurrencyType::Food        ? IAPType::FoodBundle
                           : targetCurrency == CurrencyType::Materials ? IAPType::MaterialBundle
                           : targetCurrency == CurrencyType::Premium   ? IAPType::PremiumBundle
                                                                       : IAPType::StarterPack;
    if (ShopEntryUI* entry = ContentSpawner->TryGetIAPOfType(sought)) {
        ScrollToBundles(*entry->GetObject().GetComponent<RectTransform>());
    }
    // Cleared even when no card was found, or the next tab tapped would scroll for an old request.
    targetCurrency = CurrencyType::None;
}

void ShopUI::ScrollToBundles(const RectTransform& target)
{
    const Vec2 to = ScrollRect->GetPositionShowing(target, {BundleViewShare, 0});
    // A card near the start leaves the row where it begins.
    if (to.x < ScrollRect->GetPositionRange().Max().x) {
        // Positions fall as the row moves on: with a maximum of 0, a target of -400 glides there,
        // while one of 120 lies before the start and is skipped.
        ScrollRect->GlideTo(to, ScrollToBundlesSeconds);
    }
}

void ShopUI::CleanUp()
{
    // OnDestroyed calls this too, so a popup already cleaned up would otherwise publish the bar
    // change and run the base's clean-up twice.
    if (CleanedUp) {
        return;
    }
    CleanedUp = true;
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Base});
    BottomBarPopupUI::CleanUp();
}

void ShopUI::OnDestroyed()
{
    // Puts the resource bar back even if the popup is destroyed without an earlier CleanUp.
    CleanUp();
    BottomBarPopupUI::OnDestroyed();
}

} // namespace Qel::UI
