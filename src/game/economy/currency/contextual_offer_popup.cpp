/*
 * Turns a shortage into an offer. Create picks the form and OpenOrReuse sets up the popup that is
 * already open or opens one; Init then works out what is missing and fills the content. The
 * resources form leaves its result in CurrentResources and Price, which BuyClicked later charges
 * and grants, so what was shown is what is sold. When the gems do not suffice either, BuyClicked
 * goes through Create again and the same popup changes to the gems form.
 */
#include "game/economy/currency/contextual_offer_popup.h"

#include "engine/assets/resource.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/localization/localized_text.h"
#include "game/events/economy_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/enums/iap_type.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/shop_entry_ui.h"
#include "game/store/shop_ui.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

#include <cmath>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

const std::string* PriceKey(CurrencyType currency)
{
    return GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys.Find(currency);
}

template <class Form>
void OpenOrReuse(Form form, ContextualOfferPopup::OnCreate onCreate)
{
    // Captures nothing: the form and the callback are handed to Open beside it, so nothing refers
    // to this function's locals. The type of the form selects the Init overload.
    const auto setUp = [](ContextualOfferPopup& popup, const Form& form, const ContextualOfferPopup::OnCreate& then) {
        popup.Init(form);
        if (then) {
            then(popup);
        }
    };
    PopupRoot& popups = PopupRoot::Instance();
    if (ContextualOfferPopup* open = popups.TryGetPopupOfType<ContextualOfferPopup>()) {
        setUp(*open, form, onCreate);
        return;
    }
    popups.Open<ContextualOfferPopup>({setUp, std::move(form), std::move(onCreate)}, true);
}

} // namespace

// Opening

void ContextualOfferPopup::Create(const Currency::CurrencyAmounts& resources, OnCreate onCreate)
{
    // Gems cannot be bought with gems, so they decide the form and the other costs are dropped:
    // 300 Food and 50 Premium open the gems form for 50.
    if (const int* gems = resources.Find(CurrencyType::Premium)) {
        Create(std::pair{CurrencyType::Premium, *gems}, std::move(onCreate));
        return;
    }
    OpenOrReuse(resources, std::move(onCreate));
}

void ContextualOfferPopup::Create(std::pair<Currency::CurrencyType, int> gems, OnCreate onCreate)
{
    OpenOrReuse(gems, std::move(onCreate));
}

bool ContextualOfferPopup::CanAffordOrOffer(Currency::CurrencyType currency, int cost)
{
    if (CurrencyManager::Instance().CanAfford(currency, cost)) {
        return true;
    }
    Create(Currency::CurrencyAmounts{{currency, cost}});
    return false;
}

// The price

int ContextualOfferPopup::GetRate(Currency::CurrencyType currency)
{
    switch (currency) {
    case CurrencyType::Food:
    case CurrencyType::Materials:
        return 150;
    case CurrencyType::Trophies:
    case CurrencyType::LegendaryDust:
        return 5;
    case CurrencyType::TrainingSupplies:
    case CurrencyType::EpicDust:
        return 10;
    case CurrencyType::CommonDust:
        return 20;
    case CurrencyType::RareDust:
        return 15;
    case CurrencyType::FriendCoins:
        return 30;
    default:
        return 0;
    }
}

Currency::CurrencyAmounts ContextualOfferPopup::GetMissing(const Currency::CurrencyAmounts& costs)
{
    const CurrencyManager& ledger = CurrencyManager::Instance();
    Currency::CurrencyAmounts missing;
    for (const auto& [currency, amount] : costs) {
        // A cost of 500 with 420 in hand leaves 80. A balance that covers the cost gives zero or
        // less, and the currency is left out.
        const int short_ = amount - ledger.GetCurrency(currency);
        if (short_ >= 1 && !missing.contains(currency)) {
            missing[currency] = short_;
        }
    }
    return missing;
}

int ContextualOfferPopup::GetGemPrice(const Currency::CurrencyAmounts& missing)
{
    int price = 0;
    for (const auto& [currency, amount] : missing) {
        if (const int rate = GetRate(currency); rate > 0) {
            // Each currency is rounded up on its own, so a small shortage costs at least one gem:
            // 301 Food at 150 a gem makes 3, 10 CommonDust at 20 makes 1, and together they cost
            // 4. The test of the rate also keeps zero out of the division.
            price += static_cast<int>(std::ceil(static_cast<float>(amount) / static_cast<float>(rate)));
        }
    }
    return price;
}

// The two forms

void ContextualOfferPopup::ClearContent()
{
    // A reused popup still holds the content of its last form, which would otherwise stand beside
    // the new one.
    for (const auto& child : ContentRoot->GetChildren()) {
        child->Destroy();
    }
}

void ContextualOfferPopup::Init(const Currency::CurrencyAmounts& resources)
{
    // Tested before anything is changed, so during a tutorial step no content is built and the
    // resource bar is not told to hide.
    if (TutorialOverlayUI::IsShowingAnyStep()) {
        Close();
        return;
    }
    Bus::Publish(Events::ShowResourceBar{false});
    ClearContent();
    CurrentResources = GetMissing(resources);
    if (const std::string* key = PriceKey(CurrencyType::Premium)) {
        Price = GetGemPrice(CurrentResources);
        BuyButtonLoc->ChangeKeyAndValues(*key, Price);
        BuyButton->SetActive(true);
        // Has to follow the new Price, which it compares with the balance.
        RefreshCostColor();
        MoreOffersButton->SetActive(false);
    }
    Ref<ContextualContentResources> content =
        Resource::Load<ContextualContentResources>(ResourceOfferContent).Instantiate(*ContentRoot);
    content->SetContent(CurrentResources, *this);
}

void ContextualOfferPopup::Init(std::pair<Currency::CurrencyType, int> gems)
{
    if (TutorialOverlayUI::IsShowingAnyStep()) {
        Close();
        return;
    }
    Bus::Publish(Events::ShowResourceBar{false});
    ClearContent();
    // Here too the cost comes in whole: 120 gems wanted with 45 in hand leave 75, and the bundles
    // are chosen by that 75.
    const std::pair missing{gems.first, gems.second - CurrencyManager::Instance().GetCurrency(gems.first)};
    // A reused popup may come from the resources form, so both buttons are set and not just the
    // one this form needs.
    BuyButton->SetActive(false);
    MoreOffersButton->SetActive(true);
    Ref<ContextualContentGems> content =
        Resource::Load<ContextualContentGems>(GemOfferContent).Instantiate(*ContentRoot);
    content->SetContent(missing, *this);
}

void ContextualOfferPopup::OnEnabled()
{
    // The balance may have changed while the popup was disabled. An inactive buy button means the
    // gems form, which has no price to colour.
    if (BuyButton && BuyButton->IsActive()) {
        RefreshCostColor();
    }
}

void ContextualOfferPopup::RefreshCostColor()
{
    const bool affordable = CurrencyManager::Instance().CanAfford(CurrencyType::Premium, Price);
    const auto& holder = GameSettingsHolder::Instance();
    BuyButtonText->SetColor(holder.ColorSettings.GetCostColors(affordable).NormalColor);
    BuyButtonText->SetFontMaterial(holder.FontSettings.GetCostFontMaterial(affordable));
}

// Buying

void ContextualOfferPopup::BuyClicked()
{
    CurrencyManager& ledger = CurrencyManager::Instance();
    if (!ledger.CanAfford(CurrencyType::Premium, Price)) {
        // This popup is open, so it is set up anew as the gems form. It takes the full price and
        // subtracts the balance itself: a price of 12 with 5 in hand asks for 7.
        Create(std::pair{CurrencyType::Premium, Price});
        return;
    }
    ledger.PayCurrency(CurrencyType::Premium, Price, Currency::PurchaseType::IAPPurchase, "ContextualOfferResources",
                       static_cast<int>(CurrentResources.size()), false, true);
    // Grants the amounts the price was made from, without working out the shortage again.
    for (const auto& [currency, amount] : CurrentResources) {
        ledger.AddCurrency(currency, amount, Currency::GainType::Purchase, true, true);
    }
    PopupRoot::Instance().GoBack();
}

void ContextualOfferPopup::MoreOffers()
{
    ShopUI::LinkToCurrency(CurrencyType::Premium, "lack_of_resources");
}

bool ContextualOfferPopup::Hide(bool /*forceClose*/)
{
    // Answers the event with which Init hid the bar, whichever way the popup closes through here.
    // The argument is ignored, and the base gets false.
    Bus::Publish(Events::ShowResourceBar{true});
    Bus::Publish(Events::CheckOpenBuildingUI{});
    return BasePopupUI::Hide(false);
}

// The contents

void ContextualOfferResource::Init(std::pair<Currency::CurrencyType, int> resource)
{
    if (const std::string* key = PriceKey(resource.first)) {
        Resource->ChangeKeyAndValues(*key, resource.second);
    }
}

void ContextualContentResources::SetContent(const Currency::CurrencyAmounts& resources,
                                            ContextualOfferPopup& parentPopup)
{
    ParentPopup = parentPopup;
    for (const auto& entry : resources) {
        Resource::Load<ContextualOfferResource>(ResourceTemplate).Instantiate(*ResourcesRoot)->Init(entry);
    }
}

void ContextualContentGems::SetContent(std::pair<Currency::CurrencyType, int> gems, ContextualOfferPopup& parentPopup)
{
    ParentPopup = parentPopup;
    // The choice goes by the store's order, not by price or size: for 75 missing gems, bundles of
    // 50, 100, 500 and 1200 give the 100 and the 500. When none is large enough the list stays
    // empty, and the popup's other button still leads to the shop.
    ChosenOffers.clear();
    if (const std::string* key = PriceKey(gems.first)) {
        MissingGems->ChangeKeyAndValues(*key, gems.second);
    }
    const IAP::IAPManager& store = IAP::IAPManager::Instance();
    for (const auto& [id, offer] : store.IAPItems) {
        if (static_cast<int>(ChosenOffers.size()) == MaxBundles) {
            break;
        }
        if (offer->Type == GameData::IAPType::PremiumBundle &&
            store.GetReward(offer->RewardId)->Premium >= gems.second) {
            ChosenOffers.push_back(id);
        }
    }
    for (const std::string& id : ChosenOffers) {
        const auto offer = IAP::IAPManager::Instance().IAPItems.GetOr(id);
        if (!offer) {
            continue;
        }
        const Ref<ShopEntryUI> entry = ShopEntryUI::Create(*offer, *Content);
        if (!entry) {
            continue;
        }
        // A confirmed purchase leaves the popup, as buying with gems does.
        entry->OnPurchaseConfirmed = {*this, [] { PopupRoot::Instance().GoBack(); }};
    }
}

} // namespace Qel::UI
