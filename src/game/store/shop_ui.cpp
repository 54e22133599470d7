#include "game/store/shop_ui.h"

#include "engine/assets/resource.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/economy/resource_bar_type.h"
#include "game/events/game_data_events.h"
#include "game/events/hero_events.h"
#include "game/events/store_events.h"
#include "game/gamedata/iap_data.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>

namespace Qel::UI {

using Currency::CurrencyType;
using GameData::IAPType;

namespace {

constexpr float SeparatorWidth = 24;
/// Scrolling to a currency's bundles brings the first of them this share of the view in from its left edge.
constexpr float BundleViewShare = 1.f / 3;
constexpr float ScrollToBundlesSeconds = 0.5f;

/// Between two groups of these a separator stands.
bool IsGroupedBundle(const GameData::IAPData& offer)
{
    return offer.IsResourceBundle() || offer.Type == IAPType::Offerwall;
}

bool HasPurchaseLimit(const GameData::IAPData& offer)
{
    return offer.Type != IAPType::TimedOffer &&
           (offer.Type == IAPType::StarterPack || offer.Type == IAPType::OfferBundle || offer.MaxPurchaseCount > 0);
}

} // namespace

void IAPShopTabsController::OnTabSelected(Tab& tab)
{
    if (Shop) {
        Shop->ShowIAPTab(tab.TabType);
    }
}

const ShopUI::IAPTabFilter& ShopUI::IAPTabFilterDictionary()
{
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
    default:
        return IAPShopCategory::IAP_Offers;
    }
}

void ShopUI::OpenShop(std::string_view source, PopupInit<ShopUI> init)
{
    PopupRoot::Instance().Open<ShopUI>(
        {[](ShopUI& shop, const std::string& from, const PopupInit<ShopUI>& then) {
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
    TabsController->Shop = *this;
    TabsController->Initialize();
    Bus::Subscribe<Events::TimedOfferUpdated>(*this, &ShopUI::OnTimedOfferUpdated);
    // A store's purchase is granted frames after the tap: a card with a limit goes once the grant has counted it.
    Bus::Subscribe<Events::OnIAPPurchasedCountChanged>(
        *this, [this](const Events::OnIAPPurchasedCountChanged& message) {
            for (IAPCategory& category : LoadedCategories) {
                for (const Ref<ShopEntryUI>& entry : std::vector(category.SpawnedIAPs)) {
                    if (entry && entry->GetOfferId() == message.IAPId && entry->GetOffer() &&
                        HasPurchaseLimit(*entry->GetOffer()) && entry->GetOffer()->IsPurchasesMaxedOut()) {
                        DestroyEntry(*entry);
                    }
                }
            }
        });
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
    targetCurrency = currency;
    SetActiveTab(GetTabForCurrency(currency));
}

void ShopUI::ShowIAPTab(IAPShopCategory tab)
{
    TabsController->SelectTab(tab, false);
    ShowCategory(tab);
}

ShopUI::IAPCategory* ShopUI::FindCategory(IAPShopCategory tab)
{
    const auto found = std::ranges::find(LoadedCategories, tab, &IAPCategory::TabCategory);
    return found == LoadedCategories.end() ? nullptr : &*found;
}

void ShopUI::ShowCategory(IAPShopCategory tab)
{
    const bool isNew = !FindCategory(tab);
    if (isNew) {
        FillCategory(LoadedCategories.emplace_back(IAPCategory{.TabCategory = tab}));
    }
    ShowLoadedCategory(tab);
    if (isNew) {
        // The cards are laid out at the end of the frame; the scroll needs their places.
        Timer::NextFrame(*this, [this] { Timer::NextFrame(*this, &ShopUI::ScrollToCurrency); });
    }
}

void ShopUI::ShowLoadedCategory(IAPShopCategory tab)
{
    if (currentCategory && *currentCategory != tab) {
        SetVisible(*FindCategory(*currentCategory), false);
    }
    currentCategory = tab;
    SetVisible(*FindCategory(tab), true);
}

void ShopUI::FillCategory(IAPCategory& category)
{
    const std::vector<IAPType>& types = IAPTabFilterDictionary().at(category.TabCategory);
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    IAPType previousBundle = IAPType::PremiumBundle;
    for (const auto& [id, offer] : store.IAPItems) {
        if (std::ranges::find(types, offer->Type) == types.end() || !store.IsIAPActive(*offer)) {
            continue;
        }
        SpawnEntry(*offer, category);
        if (IsGroupedBundle(*offer) && offer->Type != previousBundle) {
            if (category.SpawnedIAPs.size() > 1) {
                SceneObject& separator = SceneObject::Create("Separator", *BundleParent);
                separator.AddComponent<RectTransform>().SetSizeDelta({SeparatorWidth, 0});
                separator.SetSiblingIndex(separator.GetSiblingIndex() - 1);
                category.SpawnedSeparators.emplace_back(separator);
            }
            previousBundle = offer->Type;
        }
        const Ref<ShopEntryUI> entry = category.SpawnedIAPs.back();
        if (offer->IsEventIAP() && entry->EventTimer) {
            // Off sale the moment its event is over, also while the shop stays open.
            entry->EventTimer->OnEventEnd = {*this, [this, entry] {
                                                 if (entry) {
                                                     DestroyEntry(*entry);
                                                 }
                                             }};
        }
        if (HasPurchaseLimit(*offer)) {
            entry->OnPurchaseConfirmed = {*this, [this, entry] {
                                              if (entry && entry->GetOffer() &&
                                                  entry->GetOffer()->IsPurchasesMaxedOut()) {
                                                  DestroyEntry(*entry);
                                              }
                                          }};
        }
    }
}

Ref<ShopEntryUI> ShopUI::SpawnEntry(const GameData::IAPData& offer, IAPCategory& category)
{
    const Ref<ShopEntryUI> entry = Resource::Load<ShopEntryUI>(offer.ShopUIEntryPrefab).Instantiate(*BundleParent);
    LoadedPrefabs.insert(offer.ShopUIEntryPrefab);
    entry->GetObject().SetName(offer.ID);
    category.SpawnedIAPs.push_back(entry);
    entry->Setup(offer.ID);
    return entry;
}

void ShopUI::SetVisible(IAPCategory& category, bool visible)
{
    // The cards come in one after another along the row.
    int turn = 1;
    for (const Ref<ShopEntryUI>& entry : category.SpawnedIAPs) {
        if (!entry) {
            continue;
        }
        entry->GetObject().SetActive(visible && entry->GetOffer());
        if (visible && entry->Animations) {
            entry->Animations->ResetOnAppearAnimation();
            entry->Animations->ShowAppearAnimation(static_cast<float>(turn) * DelayBetweenAppearAnimations);
        }
        ++turn;
    }
    for (const Ref<SceneObject>& separator : category.SpawnedSeparators) {
        if (separator) {
            separator->SetActive(visible);
        }
    }
}

void ShopUI::ScrollToCurrency()
{
    const IAPType sought = targetCurrency == CurrencyType::Food        ? IAPType::FoodBundle
                           : targetCurrency == CurrencyType::Materials ? IAPType::MaterialBundle
                           : targetCurrency == CurrencyType::Premium   ? IAPType::PremiumBundle
                                                                       : IAPType::StarterPack;
    if (ShopEntryUI* entry = TryGetIAPOfType(sought)) {
        ScrollToBundles(*entry->GetObject().GetComponent<RectTransform>());
    }
    targetCurrency = CurrencyType::None;
}

void ShopUI::ScrollToBundles(const RectTransform& target)
{
    const Vec2 to = ScrollRect->GetPositionShowing(target, {BundleViewShare, 0});
    // A card near the start leaves the row where it begins.
    if (to.x < ScrollRect->GetPositionRange().Max().x) {
        ScrollRect->GlideTo(to, ScrollToBundlesSeconds);
    }
}

ShopEntryUI* ShopUI::TryGetIAPOfType(IAPType type) const
{
    if (!currentCategory) {
        return nullptr;
    }
    const auto found = std::ranges::find(LoadedCategories, *currentCategory, &IAPCategory::TabCategory);
    for (const Ref<ShopEntryUI>& entry : found->SpawnedIAPs) {
        if (entry && entry->GetOffer() && entry->GetOffer()->Type == type) {
            return entry.Get();
        }
    }
    return nullptr;
}

void ShopUI::DestroyEntry(const ShopEntryUI& entry)
{
    for (IAPCategory& category : LoadedCategories) {
        const auto found = std::ranges::find_if(
            category.SpawnedIAPs, [&](const Ref<ShopEntryUI>& spawned) { return spawned.Get() == &entry; });
        if (found != category.SpawnedIAPs.end()) {
            const Ref<ShopEntryUI> doomed = *found;
            category.SpawnedIAPs.erase(found);
            doomed->GetObject().Destroy();
            return;
        }
    }
}

void ShopUI::OnTimedOfferUpdated()
{
    IAPCategory* offers = FindCategory(IAPShopCategory::IAP_Offers);
    if (!offers) {
        return;
    }
    const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer;
    const auto currentOffer = current ? IAP::IAPManager::Instance().IAPItems.GetOr(current->OfferId) : nullptr;
    const auto found = std::ranges::find_if(offers->SpawnedIAPs, [](const Ref<ShopEntryUI>& entry) {
        return entry && entry->GetOffer() &&
               (entry->GetOffer()->Type == IAPType::TimedOffer || entry->GetOffer()->Type == IAPType::StarterPack);
    });
    if (found != offers->SpawnedIAPs.end()) {
        // A card is set up again only for an offer of its own kind.
        if (!currentOffer || currentOffer->ShopUIEntryPrefab != (*found)->GetOffer()->ShopUIEntryPrefab) {
            DestroyEntry(**found);
        } else {
            (*found)->Setup(currentOffer->ID);
            return;
        }
    }
    if (currentOffer) {
        // A card of a kind that this shop has made already joins the end of the row; one whose kind is new to it
        // leads the row.
        const bool isNewKind = !LoadedPrefabs.contains(currentOffer->ShopUIEntryPrefab);
        const Ref<ShopEntryUI> entry = SpawnEntry(*currentOffer, *offers);
        if (isNewKind) {
            entry->GetObject().SetSiblingIndex(0);
        }
        entry->GetObject().SetActive(currentCategory == IAPShopCategory::IAP_Offers);
    }
}

void ShopUI::CleanUp()
{
    if (CleanedUp) {
        return;
    }
    CleanedUp = true;
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Base});
    BottomBarPopupUI::CleanUp();
}

void ShopUI::OnDestroyed()
{
    CleanUp();
    BottomBarPopupUI::OnDestroyed();
}

} // namespace Qel::UI
