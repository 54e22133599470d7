/*
 * Builds the button that IAPCostDisplay drives, with a hidden crossed-out price above it. The
 * initializer hands the display its styles and its references to the label, icon and button, which
 * Setup relies on later.
 */
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/store/iap_cost_display.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::UI {

using namespace Kit;

Node CostDisplayButton(std::string name, const Callback<>& onClick, bool small)
{
    // Name, callback and size are captured by value, so the initializer does not depend on the
    // caller's arguments staying alive.
    return Embed<IAPCostDisplay>([name = std::move(name), onClick, small](IAPCostDisplay& display) {
        display.MoneyPurchaseButtonStyle = ButtonImageData(Style::Primary);
        display.FreeButtonStyle = ButtonImageData(Style::Normal);
        // Each currency gets an entry, so SetupPremiumCost finds a style for whichever one an
        // offer asks. Only Premium has a look of its own.
        for (const auto currency : EnumValues<Currency::CurrencyType>()) {
            display.CurrencyCostButtonStyles.Set(
                currency,
                ButtonImageData(currency == Currency::CurrencyType::Premium ? Style::Premium : Style::Primary));
        }
        // A line through the middle of the normal price, a little wider than its words.
        constexpr float StrikeMargin = 14;
        const Node strike = ColorBox(Palette::Lavender).Name("Strike").Fill(-4, StrikeMargin, -4, StrikeMargin);
        // Starts inactive; SetupPremiumCost switches it on for a discount and Setup switches it
        // off again.
        const Node crossed = Caption().Name("CrossedOutPrice").Child(strike).As(display.CrossedOutPrice).Inactive();
        ButtonNode button = Button(name, Style::Primary);
        button.Icon("icons/advert"_picture).Label();
        if (small) {
            button.Small();
        }
        // ResourceCostButton's initializer copies display.BuyButton, so that reference has to be
        // bound by the time it runs.
        button.Restylable()
            .As("Label", display.LocalizedCostText)
            .As("Icon", display.AdIcon)
            .As(display.BuyButton)
            .With<ResourceCostButton>([&display](ResourceCostButton& cost) {
                const Settings::ColorSettings& colors = GameSettingsHolder::Instance().ColorSettings;
                cost.BuyButton = display.BuyButton;
                cost.NormalTextColor = colors.GetCostColors(true);
                cost.CantAffordTextColor = colors.GetCostColors(false);
            })
            .As(display.CostButton)
            .OnClick(onClick);
        Node column = Column(crossed, button).Gap(2);
        return small ? column.Align(Align::Center) : column.Justify(Align::Center);
    });
}

} // namespace Qel::UI
