/*
 * Builds the offer button's node tree and binds its parts to the TimedOfferHUDDisplay it is given.
 */
#include "game/core/localization/multi_key_localized_text.h"
#include "game/core/named_content.h"
#include "game/store/iap/timed_offer_hud_display.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

// The `As` calls fill the display's OfferIcon and TimerText. OfferIcon is bound to the whole
// tappable node, so switching it off takes the picture, the countdown and the tap area together.
Node BuildTemplate(TimedOfferHUDDisplay& display)
{
    constexpr float IconSize = 136;
    constexpr float TimerHeight = 44;

    display.TimerLocalizationKey = "offer.time_left";
    return Stack(
        Tappable(
            Column(
                Icon("offers/starter"_picture, IconSize).AlignSelf(Align::Center),
                Pill(Icon("icons/time"_picture, 32),
                     Number({}, Type::SmallCounter).With<MultiKeyLocalizedText>().Name("Timer").As(display.TimerText))
                    .Height(TimerHeight))
                .Gap(0))
            .Name("TimedOfferButton")
            .OnClick(display, &TimedOfferHUDDisplay::OpenOfferPopup)
            .As(display.OfferIcon));
}

} // namespace Qel::UI
