#include "game/core/localization/localized_text.h"
#include "game/store/iap_cost_display.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node CostDisplayButton(std::string name, const Callback<>& onClick)
{
    return Embed<IAPCostDisplay>([name = std::move(name), onClick](IAPCostDisplay& display) {
        display.MoneyPurchaseButtonStyle = ButtonImageData(Style::Primary);
        display.FreeButtonStyle = ButtonImageData(Style::Normal);
        for (const auto currency : EnumValues<Currency::CurrencyType>()) {
            display.CurrencyCostButtonStyles.Set(
                currency,
                ButtonImageData(currency == Currency::CurrencyType::Premium ? Style::Premium : Style::Primary));
        }
        const Node crossed = Caption().Name("CrossedOutPrice").As(display.CrossedOutPrice).Inactive();
        const Node button = Button(name, Style::Primary)
                                .Icon("icons/advert")
                                .Label()
                                .Small()
                                .Restylable()
                                .As("Label", display.LocalizedCostText)
                                .As("Icon", display.AdIcon)
                                .As(display.BuyButton)
                                .OnClick(onClick);
        return Column(crossed, button).Gap(2).Align(Align::Center);
    });
}

} // namespace Qel::UI
