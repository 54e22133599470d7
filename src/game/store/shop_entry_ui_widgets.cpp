#include "game/store/shop_entry_ui_widgets.h"

#include "engine/ui/image.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

namespace {

std::string Countdown(TimeSpan left)
{
    return StringFormat::TimeSpanFormatted{.Time = left, .HideSeconds = true}.ToString();
}

} // namespace

void ShopTimedBadgeUI::Setup(DateTime end)
{
    Time = end;
    GetObject().SetActive(true);
    TimeTicker = Timer::Every(*this, TickTime, &ShopTimedBadgeUI::Tick, TimeMode::Unscaled);
    Tick();
}

void ShopTimedBadgeUI::Tick()
{
    const TimeSpan left = Time - PlayfabManager::Instance().ServerTime;
    if (left >= TimeSpan::Zero()) {
        Timer->ChangeValues(Countdown(left));
        return;
    }
    TimeTicker.Dispose();
    // Hidden rather than destroyed: a card that is set up again uses it once more.
    GetObject().SetActive(false);
    OnTimerEnd();
}

void ShopEntryEventTimer::OnEventEnded()
{
    TimedEventTimer::OnEventEnded();
    OnEventEnd();
}

void ShopEntryBadgeUI::SetLocalizationKey(std::string_view key)
{
    BadgeText->ChangeKey(key);
}

void OfferContentUI::Setup(const GameData::IAPData& offer)
{
    if (offer.Icon.empty()) {
        Icon->SetEnabled(false);
        return;
    }
    // The template gives the picture its size, so that every card of a row is alike.
    LoadInto(*Icon, offer.Icon);
}

} // namespace Qel::UI
