/*
 * Fills the shop's row with cards, one tab at a time. A tab's cards are spawned when it is first
 * shown and afterwards only switched on and off, so the cards of all loaded tabs share IAPRoot.
 * LoadedCategories records what each tab spawned, and currentCategory, once set, has to name a tab
 * in it. Purchases and ended events take single cards away through DestroyEntry, while a change of
 * the timed offer updates or replaces its card in place.
 */
#include "game/store/iap_shop_ui_content_spawner.h"

#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/events/game_data_events.h"
#include "game/events/store_events.h"
#include "game/gamedata/iap_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_entry_ui_widgets.h"
#include "game/store/shop_ui.h"
#include "game/ui/animations/gallery_ui_item_animations.h"

#include <algorithm>

namespace Qel::UI {

using GameData::IAPType;

namespace {

constexpr float SeparatorWidth = 24;

/// Between two groups of these a separator stands.
bool IsGroupedBundle(const GameData::IAPData& offer)
{
    return offer.IsResourceBundle() || offer.Type == IAPType::Offerwall;
}

// Starter packs and offer bundles count as limited even with a MaxPurchaseCount of 0. A timed
// offer never does, whatever its count; its card is handled by OnTimedOfferUpdated.
bool HasPurchaseLimit(const GameData::IAPData& offer)
{
    return offer.Type != IAPType::TimedOffer &&
           (offer.Type == IAPType::StarterPack || offer.Type == IAPType::OfferBundle || offer.MaxPurchaseCount > 0);
}

} // namespace

void IAPShopUIContentSpawner::OnCreated()
{
    Bus::Subscribe<Events::TimedOfferUpdated>(*this, &IAPShopUIContentSpawner::OnTimedOfferUpdated);
    // A store's purchase is granted frames after the tap: a card with a limit goes once the grant has counted it.
    Bus::Subscribe<Events::OnIAPPurchasedCountChanged>(
        *this, [this](const Events::OnIAPPurchasedCountChanged& message) { OnPurchasedCountChanged(message.IAPId); });
}

IAPShopUIContentSpawner::IAPCategory* IAPShopUIContentSpawner::FindCategory(IAPShopCategory tab)
{
    const auto found = std::ranges::find(LoadedCategories, tab, &IAPCategory::TabCategory);
    return found == LoadedCategories.end() ? nullptr : &*found;
}

// The tab's record is added and filled before ShowLoadedCategory, which looks it up without a null
// check. onShown runs only the first time a tab is shown.
void IAPShopUIContentSpawner::ShowCategory(IAPShopCategory tab, const Callback<>& onShown)
{
    const bool isNew = !FindCategory(tab);
    if (isNew) {
        FillCategory(LoadedCategories.emplace_back(IAPCategory{.TabCategory = tab}));
    }
    ShowLoadedCategory(tab);
    if (isNew) {
        onShown();
    }
}

void IAPShopUIContentSpawner::ShowLoadedCategory(IAPShopCategory tab)
{
    // Choosing the current tab again hides nothing, but SetVisible still plays its cards'
    // appearance anew.
    if (currentCategory && *currentCategory != tab) {
        SetVisible(*FindCategory(*currentCategory), false);
    }
    currentCategory = tab;
    SetVisible(*FindCategory(tab), true);
}

void IAPShopUIContentSpawner::FillCategory(IAPCategory& category)
{
    const std::vector<IAPType>& types = ShopUI::IAPTabFilterDictionary()[category.TabCategory];
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    // While this start value stands, an offer of type PremiumBundle opens no group and so gets no
    // separator.
    IAPType previousBundle = IAPType::PremiumBundle;
    for (const auto& [id, offer] : store.IAPItems) {
        if (std::ranges::find(types, offer->Type) == types.end() || !store.IsIAPActive(*offer)) {
            continue;
        }
        const Ref<ShopEntryUI> entry = SpawnEntry(*offer, category);
        // An offer whose card could not be made is skipped before the grouping below, so it leaves
        // no stray separator.
        if (!entry) {
            continue;
        }
        if (IsGroupedBundle(*offer) && offer->Type != previousBundle) {
            // The new card is already counted, so more than one means that something stands before
            // it. For two grouped types in the order A, A, B, a row starting with A gets a single
            // separator, before B.
            if (category.SpawnedIAPs.size() > 1) {
                SceneObject& separator = SceneObject::Create("Separator", *IAPRoot);
                separator.AddComponent<RectTransform>().SetSizeDelta({SeparatorWidth, 0});
                // The separator is created behind the new card and moves one place forward: with
                // the card at 5 and the separator at 6, they end up at 6 and 5.
                separator.SetSiblingIndex(separator.GetSiblingIndex() - 1);
                category.SpawnedSeparators.emplace_back(separator);
            }
            previousBundle = offer->Type;
        }
        if (offer->IsEventIAP() && entry->EventTimer) {
            // Off sale the moment its event is over, also while the shop stays open.
            entry->EventTimer->OnEventEnd = {*this, [this, entry] {
                                                 if (entry) {
                                                     DestroyEntry(*entry);
                                                 }
                                             }};
        }
        if (HasPurchaseLimit(*offer)) {
            // The card is checked again when the callback runs, since the purchase count event may
            // have removed it already.
            entry->OnPurchaseConfirmed = {*this, [this, entry] {
                                              if (entry && entry->GetOffer() &&
                                                  entry->GetOffer()->PurchasesMaxedOut()) {
                                                  DestroyEntry(*entry);
                                              }
                                          }};
        }
    }
}

Ref<ShopEntryUI> IAPShopUIContentSpawner::SpawnEntry(const GameData::IAPData& offer, IAPCategory& category)
{
    const Ref<ShopEntryUI> entry = ShopEntryUI::Create(offer, *IAPRoot);
    if (entry) {
        // Remembers the prefab even after its cards are gone; OnTimedOfferUpdated uses this to
        // tell a new kind of card from a known one.
        LoadedPrefabs.insert(offer.ShopUIEntryPrefab);
        entry->GetObject().SetName(offer.ID);
        category.SpawnedIAPs.push_back(entry);
    }
    return entry;
}

void IAPShopUIContentSpawner::SetVisible(IAPCategory& category, bool visible)
{
    // The cards come in one after another along the row.
    int turn = 1;
    for (const Ref<ShopEntryUI>& entry : category.SpawnedIAPs) {
        // Destroyed cards leave empty references behind; they take no turn, so the animation has
        // no gap for them.
        if (!entry) {
            continue;
        }
        // A card without an offer stays hidden even when its tab is shown.
        entry->GetObject().SetActive(visible && entry->GetOffer());
        if (visible && entry->Animations) {
            entry->Animations->ResetOnAppearAnimation();
            // Turns count from 1, so with a delay of 0.1 the first three cards start after 0.1,
            // 0.2 and 0.3.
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

// Searches only the tab on show; a card of this type in another loaded tab is not found.
ShopEntryUI* IAPShopUIContentSpawner::TryGetIAPOfType(IAPType type) const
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

void IAPShopUIContentSpawner::DestroyEntry(const ShopEntryUI& entry)
{
    for (IAPCategory& category : LoadedCategories) {
        const auto found = std::ranges::find_if(
            category.SpawnedIAPs, [&](const Ref<ShopEntryUI>& spawned) { return spawned.Get() == &entry; });
        if (found != category.SpawnedIAPs.end()) {
            // Copied before the erase, which removes the list's own reference; the object is still
            // needed for Destroy.
            const Ref<ShopEntryUI> doomed = *found;
            category.SpawnedIAPs.erase(found);
            doomed->GetObject().Destroy();
            return;
        }
    }
}

void IAPShopUIContentSpawner::OnPurchasedCountChanged(const std::string& offerId)
{
    for (IAPCategory& category : LoadedCategories) {
        // Goes over a copy, because DestroyEntry erases from the list and would upset a loop over
        // the original.
        for (const Ref<ShopEntryUI>& entry : std::vector(category.SpawnedIAPs)) {
            if (entry && entry->GetOfferId() == offerId && entry->GetOffer() && HasPurchaseLimit(*entry->GetOffer()) &&
                entry->GetOffer()->PurchasesMaxedOut()) {
                DestroyEntry(*entry);
            }
        }
    }
}

void IAPShopUIContentSpawner::OnTimedOfferUpdated()
{
    // If the offers tab has not been loaded there is nothing to update: FillCategory will read the
    // offers when it is first shown.
    IAPCategory* offers = FindCategory(IAPShopCategory::IAP_Offers);
    if (!offers) {
        return;
    }
    const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer;
    const auto currentOffer = current ? IAP::IAPManager::Instance().IAPItems.GetOr(current->OfferId) : nullptr;
    // Starter packs are matched too, so the first card of either type is taken as the one that
    // shows the timed offer.
    const auto found = std::ranges::find_if(offers->SpawnedIAPs, [](const Ref<ShopEntryUI>& entry) {
        return entry && entry->GetOffer() &&
               (entry->GetOffer()->Type == IAPType::TimedOffer || entry->GetOffer()->Type == IAPType::StarterPack);
    });
    // With the same prefab the card keeps its place and only changes its offer. Otherwise it is
    // destroyed, and a new one is made below if there is a current offer.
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
        // SpawnEntry adds the prefab to LoadedPrefabs, so whether the kind is new has to be
        // settled before this call.
        const Ref<ShopEntryUI> entry = SpawnEntry(*currentOffer, *offers);
        if (!entry) {
            return;
        }
        if (isNewKind) {
            entry->GetObject().SetSiblingIndex(0);
        }
        // The offer can change while another tab is on show; the new card then waits hidden until
        // SetVisible shows its own tab.
        entry->GetObject().SetActive(currentCategory == IAPShopCategory::IAP_Offers);
    }
}

} // namespace Qel::UI
