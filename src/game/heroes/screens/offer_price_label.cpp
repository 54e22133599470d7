/*
 * Fills the buy button of an offer with its price and the word of the deal, styled by whether the
 * player can pay. The page gets an OfferPriceLook from the theme and passes it to ShowOfferPrice,
 * which asks the currency manager for the balance at that moment. Nothing here listens for later
 * changes, so a page must call again to update the look.
 */
#include "game/heroes/screens/offer_price_label.h"

#include "engine/ui/text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/economy/currency/currency_manager.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

OfferPriceLook OfferPriceLook::FromSettings()
{
    // The flag given to both getters means affordable: true yields the normal look, false the one
    // for a price out of reach.
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    return {.NormalCostColors = settings.ColorSettings.GetCostColors(true),
            .CantAffordCostColors = settings.ColorSettings.GetCostColors(false),
            .DefaultMaterial = settings.FontSettings.GetCostFontMaterial(true),
            .CantAffordMaterial = settings.FontSettings.GetCostFontMaterial(false)};
}

void ShowOfferPrice(GenericButton& button, Text& label, Localization::MultiKeyLocalizedText& costText,
                    const OfferPriceLook& look, Currency::CurrencyType currency, int price, std::string_view dealKey)
{
    const bool affordable = Currency::CurrencyManager::Instance().CanAfford(currency, price);
    button.UpdateTextColors(affordable ? look.NormalCostColors : look.CantAffordCostColors);
    label.SetFontMaterial(affordable ? look.DefaultMaterial : look.CantAffordMaterial);
    const auto& keys = GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys;
    // The price is the value for the currency's key, while the deal's key needs none and gets an
    // empty one. A price of 250 thus gives the currency text with "250", then the deal text.
    costText.SetKeysAndValues({{keys[currency], std::to_string(price)}, {std::string(dealKey), ""}});
    button.Init();
}

} // namespace Qel::UI
