/*
 * Shows the current timed offer's icon and countdown while the display is enabled.
 * TimedOfferUpdated switches both on or off, and a repeating timer refreshes the text in between.
 */
#include "game/store/iap/timed_offer_hud_display.h"

#include "engine/scene/scene_object.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/events/store_events.h"
#include "game/store/iap/iap_manager.h"

#include <algorithm>

namespace Qel::UI {

using IAP::IAPManager;

void TimedOfferHUDDisplay::OnEnabled()
{
    OfferUpdatedListener = Bus::Subscribe<Events::TimedOfferUpdated>(*this, &TimedOfferHUDDisplay::OnOfferUpdated);
    // Called once by hand, to catch up with an offer that started or ended while the display was
    // not subscribed.
    OnOfferUpdated();
}

void TimedOfferHUDDisplay::OnDisabled()
{
    OfferUpdatedListener.Dispose();
    TimerTick.Dispose();
}

void TimedOfferHUDDisplay::Show(bool show)
{
    OfferIcon->SetActive(show);
}

void TimedOfferHUDDisplay::OpenOfferPopup()
{
    IAPManager::Instance().OfferReminder.ShowCurrentOffer();
}

void TimedOfferHUDDisplay::OnOfferUpdated()
{
    const bool hasOffer = IAPManager::Instance().TimedOfferAvailable();
    Show(hasOffer);
    // The old timer goes first in either case, so it neither runs on without an offer nor doubles
    // up with the new one.
    TimerTick.Dispose();
    if (hasOffer) {
        TimerTick = Timer::Every(*this, IAPManager::TimerInterval, &TimedOfferHUDDisplay::UpdateTimerText);
        UpdateTimerText();
    }
}

void TimedOfferHUDDisplay::UpdateTimerText()
{
    if (const auto& offer = IAPManager::Instance().CurrentTimedOffer) {
        // An offer that has run out stays current until the manager next ticks, and its remaining
        // time is then negative: -0.4 is shown as 0.
        const TimeSpan left = TimeSpan::FromSeconds(std::max(offer->GetTimeRemaining(), 0.0f));
        TimerText->SetKeysAndValues({{TimerLocalizationKey, StringFormat::GetTime(left, /*hideSeconds*/ true)}});
    }
}

} // namespace Qel::UI
