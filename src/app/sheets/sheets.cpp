/*
 * Carries the player's choices from a sheet to its service, and the service's state back to the
 * sheet. No method here destroys a view: that follows when the service closes the sheet. The
 * advert is redrawn each frame and the wall once a second, and both read the service afresh
 * instead of counting for themselves.
 */
#include "app/sheets/sheets.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/format.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/core/format/string_format.h"
#include "services/local/local_services.h"

namespace Qel::Sheets {

using Services::LocalServices;

void PurchaseSheet::Buy()
{
    LocalServices::Instance().Store.Buy();
}

void PurchaseSheet::Dismiss()
{
    LocalServices::Instance().Store.Cancel();
}

void AdvertSheet::Click()
{
    LocalServices::Instance().Adverts.Click();
}

void AdvertSheet::Dismiss()
{
    LocalServices::Instance().Adverts.Abandon();
}

void AdvertSheet::Update()
{
    const Services::LocalAdverts& adverts = LocalServices::Instance().Adverts;
    // The ends are given in reverse, so the bar fills as the time runs out: with 30 seconds in all
    // and 12 left, (12 - 30) / (0 - 30) = 0.6.
    Progress->SetFillAmount(InverseLerp(adverts.Settings.Seconds, 0.0f, adverts.GetSecondsLeft()));
    // Rounded up, so 0.2 seconds left still shows as 1.
    SecondsLeft->SetText(std::to_string(CeilToInt(adverts.GetSecondsLeft())));
}

void WallSheet::Start()
{
    // Fills the rows at once, as the timer only takes over a second later.
    Refresh();
    Timer::Every(*this, 1, &WallSheet::Refresh, TimeMode::Unscaled);
}

void WallSheet::Complete(const Services::WallOffer& offer)
{
    LocalServices::Instance().OfferWall.CompleteOffer(offer.Id);
    Refresh();
}

void WallSheet::Dismiss()
{
    LocalServices::Instance().OfferWall.Close();
}

void WallSheet::Refresh()
{
    const Services::LocalOfferWall& wall = LocalServices::Instance().OfferWall;
    for (const OfferRow& row : Rows) {
        const TimeSpan wait = wall.GetWait(*row.Offer);
        // Either the button or the wait shows, never both. A wait of exactly zero already brings
        // the button back.
        const bool isWaiting = wait > TimeSpan();
        row.Button->SetActive(!isWaiting);
        row.Waiting->SetActive(isWaiting);
        row.WaitText->SetText(StringFormat::GetTime(wait, true));
    }
    Earned->SetText(FormatNumber(wall.GetUnreportedCoins(), "0"));
}

void FaqSheet::Dismiss()
{
    LocalServices::Instance().Support.Close();
}

} // namespace Qel::Sheets
