// Puts the current timed offer before the player: after login, from the hospital, and once in the tutorial.
#pragma once

#include "foundation/date_time.h"
#include "foundation/owner.h"
#include "game/core/backend/kept_times.h"

#include <optional>
#include <string_view>

namespace Qel::Events {
struct TutorialChapterCompleted;
}

namespace Qel::IAP {

struct TimedOffer;

class TimedOfferReminder : public Owner, public KeepsTimes {
public:
    static constexpr std::string_view LastHospitalReminderShownTimeSaveKey = "HospitalReminder";

    TimedOfferReminder();

    /// The offer that this puts before the player: the timed offer of the moment, if any.
    static const std::optional<TimedOffer>& CurrentOffer();

    /// Shows the offer, unless the player is new or a tutorial step is up, and tells whether it did. At login,
    /// LoginPopupsShown follows either way: at once, or when the popup closes.
    bool ShowReminderChecked(bool shownOnLogin);
    /// The same at most once a day, and only for an offer that holds a hero.
    void ShowHospitalReminderChecked();
    /// The day between hospital reminders is the player's own, as the offer's turn is: when the hospital last showed
    /// the offer.
    void ForEachTime(const EachKeptTime& each) override;
    /// Opens the offer's popup, if there is an offer.
    void ShowCurrentOffer(bool shownOnLogin = false);
    /// What that popup's button does: it buys the offer shown, and only while that is the current one.
    static void BuyShownOffer(std::string_view id);

private:
    void OnTutorialChapterCompleted(const Events::TutorialChapterCompleted& message);
};

} // namespace Qel::IAP
