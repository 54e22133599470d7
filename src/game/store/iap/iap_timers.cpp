// The IAPManager's timers: the current timed offer, its rotation, and the cooldowns.
#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/string_utility.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/store_events.h"
#include "game/gamedata/iap_data.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/store/iap/offer_rotation.h"

#include <algorithm>

namespace Qel::IAP {

using GameData::IAPData;
using GameData::IAPType;

namespace {

constexpr std::string_view TimedOfferKey = "TimedOffer";
constexpr std::string_view TimedIAPsKey = "TimedIAPs";
constexpr std::string_view RotationKey = "TimedOfferRotation";
constexpr std::string_view StarterPackShownKey = "StarterPackShown";

// Only the start and the offer's id are kept. The length is looked up in the catalogue at each
// check, so a changed Duration also applies to timers that are already running.
TimedOffer StartTimer(const IAPData& offer)
{
    return {.StartTime = PlayfabManager::Instance().ServerTime, .OfferId = offer.ID};
}

bool IsFreeChest(const IAPData& offer)
{
    return offer.Type == IAPType::Lootbox && offer.CurrencyPrice <= 0;
}

} // namespace

// The rotation is loaded before the current offer because TryGetNewTimedOffer picks from it. A
// saved offer that has run out meanwhile is still restored as it is; the next TickTime sees that
// it has expired and moves on.
void IAPManager::CheckIAPSaves()
{
    // What an earlier save left here must not outlive a reset.
    CurrentTimedOffer.reset();
    TimedIAPs.clear();

    const SaveData& save = SaveData::Instance();
    LoadTimedOfferRotation();
    if (const std::string cooldowns = save.ReadDataAsString(TimedIAPsKey); !cooldowns.empty()) {
        TimedIAPs = ParseJson<OrderedMap<std::string, TimedOffer>>(cooldowns);
    }
    if (const std::string current = save.ReadDataAsString(TimedOfferKey); !current.empty()) {
        CurrentTimedOffer = ParseJson<TimedOffer>(current);
    } else {
        TryGetNewTimedOffer();
    }
}

void IAPManager::LoadTimedOfferRotation()
{
    const SaveData& save = SaveData::Instance();
    const std::string ids = save.ReadDataAsString(RotationKey);
    // With no rotation saved yet, one is built and stored at once, so that later loads keep the
    // same offers in the same order.
    if (ids.empty()) {
        TimedOfferRotation = CreateNewTimedOfferRotation(IAPItems, save.ReadDataAsBool(StarterPackShownKey));
        SaveTimedOfferRotation();
        return;
    }
    TimedOfferRotation.clear();
    for (const auto& id : Split(ids, ';')) {
        // Ids that the catalogue no longer holds are dropped; the rest keep their saved order.
        if (const auto offer = IAPItems.GetOr(id)) {
            TimedOfferRotation.push_back(offer);
        }
    }
}

void IAPManager::SaveTimedOfferRotation() const
{
    std::vector<std::string> ids;
    for (const auto& offer : TimedOfferRotation) {
        ids.push_back(offer->ID);
    }
    SaveData::Instance().WriteData(RotationKey, Join(ids, ";"));
}

void IAPManager::TickTime()
{
    if (!CurrentTimedOffer) {
        TryGetNewTimedOffer();
    } else if (CurrentTimedOffer->IsOfferExpired()) {
        RotateTimedOffer(false);
    }
    for (const std::string& id : TimedIAPs.Keys()) {
        const TimedOffer* cooldown = TimedIAPs.Find(id);
        // The old flag must be read before IsOfferExpired, which overwrites it. The other way
        // round, the condition could never hold. Together they pick out the change from running to
        // expired, so a cooldown that stays in the table does not publish on every tick.
        if (cooldown && !cooldown->WasOfferExpiredPreviousTick() && cooldown->IsOfferExpired()) {
            Bus::Publish(Events::TimedIAPUpdated{});
        }
    }
}

// After a purchase the rotation is rebuilt around the bought offer, so there must be a current
// one: value() throws without it. When the offer merely ran out, the rotation stays and the next
// in line starts.
void IAPManager::RotateTimedOffer(bool purchased)
{
    if (purchased) {
        TimedOfferRotation = CreateNewRotationOnPurchased(IAPItems, CurrentTimedOffer.value().OfferId);
        SaveTimedOfferRotation();
        // Cleared so that the search below finds no current offer and starts with the first of the
        // new rotation.
        CurrentTimedOffer.reset();
    }
    if (!TryGetNewTimedOffer()) {
        CurrentTimedOffer.reset();
        SaveData::Instance().WriteData(TimedOfferKey, "");
        Bus::Publish(Events::TimedOfferUpdated{});
    }
}

bool IAPManager::TryGetNewTimedOffer()
{
    if (TimedOfferRotation.empty()) {
        return false;
    }
    auto next =
        std::ranges::find_if(TimedOfferRotation, [this](const auto& offer) { return IsCurrentTimedOffer(offer->ID); });
    // Wraps round: in a rotation of A, B, C, the offer after C is A. With no current offer, or one
    // that is not in the rotation, the search itself ends at end(), which the first test catches
    // before the increment. A rotation of one starts the same offer afresh.
    if (next == TimedOfferRotation.end() || ++next == TimedOfferRotation.end()) {
        next = TimedOfferRotation.begin();
    }
    if ((*next)->IsStarterPack()) {
        // From here on, a newly created rotation sorts the starter pack by price and no longer
        // puts it first.
        SaveData::Instance().WriteData(StarterPackShownKey, true);
    }
    StartTimedOffer(**next);
    return true;
}

void IAPManager::StartTimedOffer(const IAPData& offer)
{
    CurrentTimedOffer = StartTimer(offer);
    SaveData::Instance().WriteData(TimedOfferKey, WriteJson(*CurrentTimedOffer));
    // Published last, because listeners read CurrentTimedOffer and must find the new one.
    Bus::Publish(Events::TimedOfferUpdated{});
}

void IAPManager::StartCooldown(const IAPData& offer)
{
    // Replaces the record of an earlier purchase, so the cooldown counts from now.
    TimedIAPs.Set(offer.ID, StartTimer(offer));
    if (offer.Type == IAPType::Lootbox) {
        GoalsManager::Instance().IterateGoalProgress(GameData::GoalConditionType::DailyChestOpen, 1, "");
    }
    SaveData::Instance().WriteData(TimedIAPsKey, WriteJson(TimedIAPs));
}

void IAPManager::ForEachTime(const EachKeptTime& each)
{
    if (CurrentTimedOffer) {
        each(CurrentTimedOffer->StartTime, KeptTime::HasBeen);
    }
    for (const std::string& id : TimedIAPs.Keys()) {
        each(TimedIAPs.at(id).StartTime, KeptTime::HasBeen);
    }
}

// Writes the shifted starts back to the save; otherwise the next load would bring back the old
// ones.
void IAPManager::OnTimesMoved()
{
    SaveData& save = SaveData::Instance();
    if (CurrentTimedOffer) {
        save.WriteData(TimedOfferKey, WriteJson(*CurrentTimedOffer));
    }
    if (!TimedIAPs.empty()) {
        save.WriteData(TimedIAPsKey, WriteJson(TimedIAPs));
    }
}

bool IAPManager::IsCurrentTimedOffer(std::string_view id) const
{
    return CurrentTimedOffer && CurrentTimedOffer->OfferId == id;
}

bool IAPManager::CanIAPBePurchased(std::string_view id) const
{
    const auto offer = IAPItems.GetOr(id);
    if (!offer) {
        return false;
    }
    // Offers that take turns depend on the current timer alone. For the others, no Duration or no
    // record means no wait: with a Duration of 86400, one bought an hour ago has 82800 seconds
    // left and is refused.
    if (TakesTurns(*offer)) {
        return IsCurrentTimedOffer(id) && !CurrentTimedOffer->IsOfferExpired();
    }
    const TimedOffer* cooldown = TimedIAPs.Find(id);
    return offer->Duration <= 0 || !cooldown || cooldown->IsOfferExpired();
}

bool IAPManager::CanIAPOfTypeBePurchased(IAPType type) const
{
    return std::ranges::any_of(IAPItems.Values(),
                               [&](const auto& offer) { return offer->Type == type && CanIAPBePurchased(offer->ID); });
}

bool IAPManager::IsDailyFreeAvailable() const
{
    return std::ranges::any_of(IAPItems.Values(),
                               [&](const auto& offer) { return IsFreeChest(*offer) && CanIAPBePurchased(offer->ID); });
}

float IAPManager::GetDailyLootboxTimeUntillReset() const
{
    if (IsDailyFreeAvailable()) {
        return 0;
    }
    // The first free chest in table order gives the answer, even if another would be ready sooner.
    for (const auto& [id, offer] : IAPItems) {
        if (IsFreeChest(*offer)) {
            return TimedIAPs.at(id).GetTimeRemaining();
        }
    }
    return 0;
}

} // namespace Qel::IAP
