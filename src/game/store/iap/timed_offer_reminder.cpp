/*
 * Decides when the current timed offer is put before the player and opens its popup. Login and
 * hospital reminders pass through ShowReminderChecked, while the tutorial goes straight to
 * ShowCurrentOffer. The offer itself lives in IAPManager and is read afresh at each step; the only
 * thing written here is the time of the last hospital reminder, in the save data.
 */
#include "game/store/iap/timed_offer_reminder.h"

#include "foundation/bus.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/store_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"

#include <chrono>

namespace Qel::IAP {

namespace {

// With 4 completed missions the reminder is refused; with 5 it may show.
constexpr int MissionsBeforeReminders = 5;
constexpr std::chrono::hours HospitalReminderInterval{24};
/// The offer is shown when the later of these two tutorial chapters ends.
constexpr const char* TrainHeroChapter = "TrainHero";
constexpr const char* ItemInfoChapter = "ItemInfo";

bool IsTutorialStepShown()
{
    const UI::TutorialOverlayUI* overlay = UI::TutorialOverlayUI::Find();
    return overlay && overlay->GetCurrentStep();
}

// Follows the offer's id to its record and on to its reward. Without a current offer, or with an
// id that IAPItems does not know, the answer is false.
bool CurrentOfferHoldsHero()
{
    const IAPManager& manager = IAPManager::Instance();
    const auto& current = TimedOfferReminder::CurrentOffer();
    const auto offer = current ? manager.IAPItems.GetOr(current->OfferId) : nullptr;
    return offer && !manager.GetReward(offer->RewardId)->Heroes.empty();
}

} // namespace

// The reference is to the manager's own optional, so it follows the manager's changes; copy what
// must outlast them.
const std::optional<TimedOffer>& TimedOfferReminder::CurrentOffer()
{
    return IAPManager::Instance().CurrentTimedOffer;
}

TimedOfferReminder::TimedOfferReminder()
{
    Bus::Subscribe<Events::TutorialChapterCompleted>(*this, &TimedOfferReminder::OnTutorialChapterCompleted);
}

bool TimedOfferReminder::ShowReminderChecked(bool shownOnLogin)
{
    if (IAPManager::Instance().TimedOfferAvailable() &&
        Missions::MissionManager::Instance().GetCompletedMissionsCount() >= MissionsBeforeReminders &&
        !IsTutorialStepShown()) {
        ShowCurrentOffer(shownOnLogin);
        return true;
    }
    // No popup will open, so nothing else would announce the end of the login popups.
    if (shownOnLogin) {
        Bus::Publish(Events::LoginPopupsShown{});
    }
    return false;
}

void TimedOfferReminder::ShowHospitalReminderChecked()
{
    SaveData& save = SaveData::Instance();
    const DateTime now = PlayfabManager::Instance().ServerTime;
    const auto lastShown = DateTime::TryParse(save.ReadDataAsString(LastHospitalReminderShownTimeSaveKey));
    // Counted as a full 24 hours of server time, not by calendar day: shown at 10:00, it is due
    // again at 10:00 the next day, not at 09:59. A saved time that is missing or cannot be parsed
    // counts as due.
    const bool isDue = !lastShown || now - *lastShown >= TimeSpan(HospitalReminderInterval);
    // ShowReminderChecked must stay last, because it opens the popup. The time is saved only when
    // it did, so a refused reminder does not use up the day.
    if (CurrentOfferHoldsHero() && isDue && ShowReminderChecked(false)) {
        save.WriteData(LastHospitalReminderShownTimeSaveKey, now.ToString());
    }
}

void TimedOfferReminder::ForEachTime(const EachKeptTime& each)
{
    EachSavedTime(LastHospitalReminderShownTimeSaveKey, KeptTime::HasBeen, each);
}

void TimedOfferReminder::ShowCurrentOffer(bool shownOnLogin)
{
    if (const auto& current = CurrentOffer()) {
        // The button's callback keeps its own copy of the id, so it tries to buy the offer the
        // popup was opened for even if the current one has changed since.
        UI::IAPInfoPopup::Create({.IapID = current->OfferId,
                                  .OnBuyClicked = {*this, [id = current->OfferId] { BuyShownOffer(id); }},
                                  .ShownOnLogin = shownOnLogin});
    }
}

void TimedOfferReminder::BuyShownOffer(std::string_view id)
{
    // The popup can outlast its offer's turn.
    if (IAPManager& manager = IAPManager::Instance(); manager.CanIAPBePurchased(id)) {
        manager.BuyIAP(id);
    }
}

void TimedOfferReminder::OnTutorialChapterCompleted(const Events::TutorialChapterCompleted& message)
{
    // Works in either order: if ItemInfo ends first nothing happens, and when TrainHero ends later
    // the offer opens. The mission count and the tutorial step are not checked on this path.
    const auto& tutorial = Onboarding::TutorialManager::Instance();
    if ((message.ChapterID == TrainHeroChapter && tutorial.IsChapterCompleted(ItemInfoChapter)) ||
        (message.ChapterID == ItemInfoChapter && tutorial.IsChapterCompleted(TrainHeroChapter))) {
        ShowCurrentOffer();
    }
}

} // namespace Qel::IAP
