/*
 * Runs the page of a single offer, from the request to show it until it is hidden. Create finds
 * the offer and its reward, then passes the request to a page already open or opens a new one;
 * Init lays out the page and starts loading the backdrop and the block. Both arrive later through
 * callbacks, so Generation tells the current request's objects from those of an earlier one. A
 * purchase comes back as a second request for the same offer, which updates the page in place.
 * Hide undoes what Init did to the rest of the interface.
 */
#include "game/store/offers/iap_info_popup.h"

#include "engine/assets/addressable_loader.h"
#include "engine/ui/rect_transform.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/events/ui_events.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/iap_cost_display.h"
#include "game/store/offers/iap_info_content.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

using GameData::IAPType;

void IAPInfoPopup::Create(const Request& request)
{
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    const auto offer = store.IAPItems.GetOr(request.IapID);
    // A reward given with the request goes before the one that the offer's record names.
    const auto reward = request.Reward ? request.Reward : offer ? store.IAPRewards.GetOr(offer->RewardId) : nullptr;
    // No page will open, so Hide will never announce the end of the login popups. It is announced
    // here instead, and the caller still gets its OnCreate.
    if (!offer || !reward) {
        request.OnCreate();
        if (request.ShownOnLogin) {
            Bus::Publish(Events::LoginPopupsShown{});
        }
        return;
    }
    Request complete = request;
    complete.Reward = reward;
    // A page already open is used again, so a purchase reaches the block on show and a different
    // offer replaces it.
    if (IAPInfoPopup* open = PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>()) {
        open->Init(complete);
        complete.OnCreate();
        return;
    }
    PopupRoot::Instance().Open<IAPInfoPopup>({[](IAPInfoPopup& popup, const Request& asked) {
                                                  popup.Init(asked);
                                                  asked.OnCreate();
                                              },
                                              complete});
}

void IAPInfoPopup::Init(const Request& request)
{
    if (TutorialOverlayUI::IsShowingAnyStep()) {
        Close();
        return;
    }
    const auto offer = IAP::IAPManager::Instance().IAPItems.GetOr(request.IapID);
    // The same offer with a changed purchase state keeps its block, so that the block can play its
    // purchase animation instead of being made anew. The same offer with the same state goes on
    // and is rebuilt in full.
    if (IAP && offer == IAP && request.IsPurchased != IsPurchased) {
        IsPurchased = request.IsPurchased;
        if (IsPurchased) {
            OnPurchased();
        }
        return;
    }
    IAP = offer;
    IsPurchased = request.IsPurchased;
    ShownOnLogin = request.ShownOnLogin;
    OnBuy = request.OnBuyClicked;
    const std::shared_ptr<const GameData::IAPRewardData> reward = request.Reward;

    RectTransform& root = Root->RequireComponent<RectTransform>();
    // Stretched over the whole parent first; a page that is not full screen then gets its margins
    // from the popup offsets.
    root.SetAnchors({0, 0}, {1, 1});
    root.SetOffsets({0, 0}, {0, 0});
    IsFullScreen = request.ShowFullScreen;
    if (!IsFullScreen) {
        root.SetOffsets(PopupOffsetMin, PopupOffsetMax);
        if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
            hud->HideActiveWidget();
        }
    }

    // Shows the offer's name while the block loads. A chest's block may replace it later.
    Title->ChangeKey(IAP->Title);
    ClearContent();
    // ClearContent removes only what has arrived. If offer A is asked for as 1 and B as 2 before
    // A's backdrop is loaded, that backdrop finds 1 against 2 and is destroyed.
    const int generation = ++Generation;
    const std::string contentAddress = IAP->InfoPopupContentPrefab;
    if (IAP->ContextualOfferBG.empty()) {
        SpawnContent(contentAddress, reward);
    } else {
        // The block is asked for only when the backdrop is in place, so it joins ContentRoot after
        // it, however fast either loads.
        AddressableLoader::GetInstance<SceneObject>(
            IAP->ContextualOfferBG, *ContentRoot,
            {*this,
             [this, generation, contentAddress, reward](Ref<SceneObject> background) {
                 if (generation != Generation) {
                     background->Destroy();
                     return;
                 }
                 Background = background;
                 SpawnContent(contentAddress, reward);
             }},
            /*setParent*/ true, /*worldPositionStays*/ false);
    }

    BuyButton->GetObject().SetActive(!IsPurchased);
    PurchasedMark->SetActive(IsPurchased);
    if (!IsPurchased) {
        BuyButton->Setup(IAP, IAP::IAPManager::Instance().IsOnDiscount(IAP->ID));
    }
    // Without a description the buy button stands alone in the middle of its row.
    Description->GetObject().SetActive(!IAP->ContextualOfferDescription.empty());
    // The text receives two values in this order: the premium amount, then the number of heroes.
    if (!IAP->ContextualOfferDescription.empty()) {
        // What was bought already counts the refunds for the heroes owned before, who are all owned now.
        const int premium = IsPurchased ? reward->Premium : reward->GetCalcluatedPremiumReward();
        Description->ChangeKeyAndValues(IAP->ContextualOfferDescription, premium,
                                        static_cast<int>(reward->Heroes.size()));
    }
    Bus::Publish(Events::ShowResourceBar{.Show = false});
}

void IAPInfoPopup::SpawnContent(const std::string& address, std::shared_ptr<const GameData::IAPRewardData> reward)
{
    if (address.empty()) {
        return;
    }
    // Taken anew for this load, since another request may come between the backdrop and the block.
    const int generation = Generation;
    AddressableLoader::GetInstance<SceneObject>(address, *ContentRoot,
                                                {*this, [this, generation, reward](Ref<SceneObject> content) {
                                                     if (generation != Generation) {
                                                         content->Destroy();
                                                         return;
                                                     }
                                                     OnContentSpawned(content, reward);
                                                 }});
}

void IAPInfoPopup::OnContentSpawned(Ref<SceneObject> content, std::shared_ptr<const GameData::IAPRewardData> reward)
{
    ContentInstance = content;
    // A block without a title of its own borrows the page's, and this must happen before
    // SetContent, which writes to Title without a check.
    if (auto* base = content->GetComponent<IAPInfoContentBase>(); base && !base->Title) {
        base->Title = Title;
    }
    if (IIAPInfoContent* block = GetContent()) {
        // IsPurchased is read now and not when the load began, so a purchase made in between
        // reaches the block as its starting state.
        block->SetContent(IAP, std::move(reward), IsPurchased, Tooltip, Ref<IAPInfoPopup>(this));
    }
}

IIAPInfoContent* IAPInfoPopup::GetContent() const
{
    return ContentInstance ? ContentInstance->GetComponent<IIAPInfoContent>() : nullptr;
}

// Clearing the references makes GetContent return null until the next block arrives, so
// OnPurchased cannot reach a destroyed one.
void IAPInfoPopup::ClearContent()
{
    for (Ref<SceneObject>* shown : {&Background, &ContentInstance}) {
        if (*shown) {
            (*shown)->Destroy();
        }
        *shown = nullptr;
    }
}

void IAPInfoPopup::OnPurchased()
{
    BuyButton->GetObject().SetActive(false);
    PurchasedMark->SetActive(true);
    // While the block is still loading there is nothing to tell; it learns of the purchase in
    // OnContentSpawned.
    if (IIAPInfoContent* block = GetContent()) {
        block->OnPurchased();
    }
}

void IAPInfoPopup::BuyClicked()
{
    // A hero's page can call this as well as the button here, so a click after the purchase has to
    // be ignored.
    if (!IAP || IsPurchased) {
        return;
    }
    // A chest opens in its own popup, so this one goes first.
    if (IAP->IsLootbox()) {
        Close();
    }
    OnBuy();
}

bool IAPInfoPopup::Hide(bool forceClose)
{
    // The base may refuse to hide, and then the resource bar and the bottom bar stay as they are.
    const bool hidden = BasePopupUI::Hide(forceClose);
    if (hidden) {
        Bus::Publish(Events::ShowResourceBar{.Show = true});
        // The exchange clears the flag, so hiding the page a second time does not announce the
        // login popups again.
        if (std::exchange(ShownOnLogin, false)) {
            Bus::Publish(Events::LoginPopupsShown{});
        }
        // Matches Init, which hides the active widget only for a page that is not full screen.
        if (!IsFullScreen) {
            if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
                hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
            }
        }
    }
    return hidden;
}

} // namespace Qel::UI
