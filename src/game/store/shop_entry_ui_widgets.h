// The small pieces of an offer's card that its page uses too: a badge that counts down to a date, and the time left of
// the timed event that an offer belongs to.
#pragma once

#include "engine/scene/node.h"
#include "foundation/callback.h"
#include "foundation/date_time.h"
#include "foundation/owner.h"
#include "game/liveops/timed_events/timed_event_timer.h"

namespace Qel {
class Image;
}
namespace Qel::GameData {
struct IAPData;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

/// Its text takes one value, the time left. When the date has passed it runs OnTimerEnd and hides itself.
class ShopTimedBadgeUI : public Component {
public:
    /// In seconds.
    static constexpr float TickTime = 0.5f;

    Ref<Localization::LocalizedText> Timer;
    Callback<> OnTimerEnd;

    /// Replaces any countdown that runs, and shows the time left at once.
    void Setup(DateTime end);

private:
    void Tick();

    DateTime Time;
    Subscription TimeTicker;
};

Node BuildTemplate(ShopTimedBadgeUI& badge);

/// The event's countdown on a card or a page, which also runs OnEventEnd when the event is over.
class ShopEntryEventTimer : public TimedEvents::TimedEventTimer {
public:
    Callback<> OnEventEnd;

    void OnEventEnded() override;
};

Node BuildTemplate(ShopEntryEventTimer& timer);

/// The plain badge of a card, such as "Once only".
class ShopEntryBadgeUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Shop/Badge";

    Ref<Localization::LocalizedText> BadgeText;

    void SetLocalizationKey(std::string_view key);
};

Node BuildTemplate(ShopEntryBadgeUI& badge);

/// The picture of what an offer pack holds.
class OfferContentUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Shop/OfferContent";

    Ref<Image> Icon;

    void Setup(const GameData::IAPData& offer);
};

Node BuildTemplate(OfferContentUI& content);

} // namespace Qel::UI
