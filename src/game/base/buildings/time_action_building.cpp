/*
 * Runs timed work on heroes or items: entries sit in Slots with a start time, and whether one is
 * done is worked out from that time, not counted down. Subclasses decide in StartAction what to
 * watch; WatchUpgrades then ticks, raises the bubble and stops by itself. CompleteUpgrade claims a
 * finished entry, and the price methods quote what finishing early costs. Only the entries are
 * saved, and their subjects are looked up again on loading.
 */
#include "game/base/buildings/time_action_building.h"

#include "foundation/bus.h"
#include "foundation/json.h"
#include "foundation/math_utility.h"
#include "foundation/numbers.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_analytics.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"

#include <algorithm>

namespace Qel::Base {
namespace {

// Only sets how soon a finished entry is noticed; the length of the work does not depend on it.
constexpr double TickSeconds = 1;

} // namespace

template <class T>
void TimeActionBuilding<T>::Init(Origin origin)
{
    // A newly placed building starts at once. One of any other origin waits for
    // LoadingActionsComplete before it looks at its entries.
    if (origin == Origin::Placed) {
        StartAction();
    } else {
        OnLoadingFinishedListener =
            Bus::Subscribe<Events::LoadingActionsComplete>(*this, &TimeActionBuilding::OnLoadingComplete);
    }
}

template <class T>
void TimeActionBuilding<T>::OnLoadingComplete()
{
    // Dropped first, so that a later loading event cannot start the work again.
    OnLoadingFinishedListener.Dispose();
    StartAction();
}

template <class T>
auto TimeActionBuilding<T>::MakeEntry(std::string id, std::shared_ptr<T> subject, DateTime time,
                                      std::string speedUpType) -> Entry
{
    if (!subject) {
        return nullptr;
    }
    // The values are given by position and must follow the order of the struct's members.
    return std::make_shared<TimedActionInformation<T>>(
        TimedActionInformation<T>{time, std::move(id), std::move(subject), std::move(speedUpType)});
}

template <class T>
bool TimeActionBuilding<T>::IsObjectInSlot(std::string_view id) const
{
    return std::ranges::any_of(Slots, [&](const Entry& entry) { return entry->Id == id; });
}

template <class T>
auto TimeActionBuilding<T>::GetActionInformation(const T& subject) const -> Entry
{
    // Compares the object itself, not its id as IsObjectInSlot does: another object with the same
    // id is not found.
    const auto found =
        std::ranges::find_if(Slots, [&](const Entry& entry) { return entry->Reference.get() == &subject; });
    return found == Slots.end() ? nullptr : *found;
}

template <class T>
void TimeActionBuilding<T>::TakeOverEntries(const BaseBuilding* old)
{
    if (const auto* previous = dynamic_cast<const TimeActionBuilding*>(old)) {
        // Copies pointers, so both buildings share the same entries until the old one is gone.
        // StartAction must follow, because the old building's tick does not come along.
        Slots = previous->Slots;
        StartAction();
    }
}

template <class T>
void TimeActionBuilding<T>::StartTicking(const Callback<>& tick)
{
    // Without this, a restart could leave the previous tick in place until the new one is
    // assigned.
    TickListener.Dispose();
    // Unscaled time keeps the tick at real seconds when the game's time is slowed or sped up.
    TickListener = Timer::Start(tick, TickSeconds, Timer::Repeat::Yes, TimeMode::Unscaled);
}

template <class T>
void TimeActionBuilding<T>::StopWorking()
{
    TickListener.Dispose();
    BuildingActive.Set(false);
}

template <class T>
void TimeActionBuilding<T>::WatchUpgrades(NotificationType whenDone)
{
    if (Slots.empty()) {
        StopWorking();
        return;
    }
    const auto tick = [this, whenDone] {
        const std::size_t finished = GetFinishedUpgrades().size();
        if (finished > 0) {
            NotificationStatus.Set(whenDone);
        }
        // With three entries and one done, the bubble shows and ticking goes on; at three of three
        // it stops. Slots emptied in the meantime also stop it, as 0 equals 0. An entry added
        // after that needs another StartAction.
        if (finished == Slots.size()) {
            StopWorking();
        }
    };
    StartTicking({*this, tick});
    BuildingActive.Set(true);
}

template <class T>
bool TimeActionBuilding<T>::IsUpgradeDone(const Entry& entry) const
{
    return entry->Reference->IsUpgradeDone(entry->StartTime, *this);
}

template <class T>
auto TimeActionBuilding<T>::GetFinishedUpgrades() const -> std::vector<Entry>
{
    // A separate list, so that a caller can claim entries while walking through it without
    // disturbing the walk.
    std::vector<Entry> finished(Slots.rbegin(), Slots.rend());
    std::erase_if(finished, [this](const Entry& entry) { return !IsUpgradeDone(entry); });
    return finished;
}

template <class T>
bool TimeActionBuilding<T>::CompleteUpgrade(const Entry& entry)
{
    // Screens may still hold an entry that has left its slot. Checking for it here keeps a second
    // claim from levelling the subject up twice.
    if (std::ranges::find(Slots, entry) == Slots.end() || !IsUpgradeDone(entry)) {
        return false;
    }
    entry->Reference->CompleteUpgrading();
    std::erase(Slots, entry);
    return true;
}

template <class T>
void TimeActionBuilding<T>::DropBubbleUnlessFinished()
{
    // Other finished entries may still wait after one is claimed, and the bubble stays for them.
    if (GetFinishedUpgrades().empty()) {
        NotificationStatus.Set(NotificationType::None);
    }
}

template <class T>
bool TimeActionBuilding<T>::IsBelowLevelCap(int level) const
{
    // The row holds levels as shown, from 1, while the argument counts from 0. With a cap of 5,
    // level 3 passes since 4 > 3, and level 4, shown as 5, does not.
    return Data->Value0 - 1 > static_cast<float>(level);
}

template <class T>
int TimeActionBuilding<T>::LevelCapOf(const GameData::BuildingData& row)
{
    return TruncateToInt(row.Value0);
}

template <class T>
int TimeActionBuilding<T>::GetUpgradeFinishCost(const Entry& entry, float pricePerSecond) const
{
    // Worked out from the start time at each call, so the price falls as the work goes on.
    const int remaining = entry->Reference->GetUpgradeTimeRemaining(entry->StartTime, *this);
    return MathUtility::GetPremiumCostTimed(static_cast<float>(remaining), pricePerSecond);
}

template <class T>
int TimeActionBuilding<T>::GetPremiumBulkFinishCost() const
{
    int sum = 0;
    int count = 0;
    for (const Entry& entry : Slots) {
        if (!IsUpgradeDone(entry)) {
            // Each price comes from the subclass. The sum stops at the largest int instead of
            // wrapping round to a negative price.
            sum = SaturatingAdd(sum, GetPremiumFinishCost(entry));
            ++count;
        }
    }
    // Finished entries count neither towards the sum nor towards the discount: three entries with
    // one done get the discount for two.
    return ApplyBulkDiscount(sum, count);
}

template <class T>
int TimeActionBuilding<T>::ApplyBulkDiscount(int sum, int count)
{
    float discount = 0;
    // Only exactly two or three entries get a discount; any other count pays the full sum. With a
    // discount of 0.25 for two, a sum of 200 becomes 150 before clamping.
    if (count == 2) {
        discount = GameData::Configuration().TwoHeroesActionDiscount;
    } else if (count == 3) {
        discount = GameData::Configuration().ThreeHeroesActionDiscount;
    }
    const int cost = MathUtility::ClampPremiumCost((1 - discount) * static_cast<float>(sum));
    // Finishing all of them at once never costs more than finishing each alone: the gem that a price rounds up to
    // would otherwise be asked for trainings that the guide gives for nothing.
    return count > 0 ? std::min(cost, sum) : cost;
}

template <class T>
void TimeActionBuilding<T>::SendSpeedUpEvent(const std::string& eventName, std::string_view speedupType,
                                             bool bulkSpeedUp) const
{
    // With three entries and two initial slots, a bulk speed-up sends 3_2 and a single one 1_2. A
    // bulk event must be sent before the entries are removed, or the first number comes out too
    // low.
    const std::string occupied = fmt::format("{}_{}", bulkSpeedUp ? GetEntryCount() : 1, InitialSlots());
    DevToDevManager::SendCustomEvent(
        eventName, {{"speed_up_type", speedupType}, {"number_occupied_slots", occupied}, MissionsFinished()});
}

template <class T>
void TimeActionBuilding<T>::ForEachTime(const EachKeptTime& each)
{
    BaseBuilding::ForEachTime(each);
    // The base building's times come first, then the start of each entry, which is in the past and
    // so marked HasBeen.
    for (const Entry& entry : Slots) {
        each(entry->StartTime, KeptTime::HasBeen);
    }
}

template <class T>
void TimeActionBuilding<T>::AddDataToJson(Json& record) const
{
    Json& info = record.Set("Info", Json::Array());
    // Written in slot order, which ParseInfo restores by appending.
    for (const Entry& entry : Slots) {
        // Items go under "HeroId" too.
        info.Append(Json::Object(
            {{"HeroId", entry->Id}, {"Time", entry->StartTime.ToString()}, {"SpeedUpType", entry->SpeedUpType}}));
    }
}

template <class T>
void TimeActionBuilding<T>::ParseValue(std::string_view name, const Json& value)
{
    if (name == "Info") {
        ParseInfo(value);
    } else {
        LogUnknownProperty(name);
    }
}

template <class T>
void TimeActionBuilding<T>::ParseInfo(const Json& info)
{
    // A saved entry that lacks a member has that of the entry before it.
    std::string id;
    // Declared outside the loop on purpose, as are the two strings, so that their values carry
    // over.
    DateTime time;
    std::string speedUpType;
    for (const Json& saved : info.Items()) {
        for (const auto& [name, value] : saved.Members()) {
            if (name == "HeroId") {
                id = value.AsString();
            } else if (name == "Time") {
                time = DateTime::Parse(value.AsString());
            } else if (name == "SpeedUpType") {
                speedUpType = value.AsString();
            } else {
                LogUnknownProperty(name);
            }
        }
        // Passed on without moving, since the next entry may need the same values. A null entry is
        // skipped, so Slots never receives one here and the loops over it need no check.
        if (Entry entry = CreateObject(id, time, speedUpType)) {
            Slots.push_back(std::move(entry));
        }
    }
}

// The header declares these two as extern, and the template's bodies are visible only here. Use
// with another type needs a line in both places.
template class TimeActionBuilding<Hero::BaseHero>;
template class TimeActionBuilding<Item::BaseItem>;

void HeroActionBuilding::CompleteSingle(const Hero::BaseHero& hero)
{
    if (Entry entry = GetActionInformation(hero)) {
        // Goes to the virtual overload that takes an entry, so the subclass still decides whether
        // it is ready.
        CompleteSingle(std::move(entry));
    }
}

HeroEntry HeroActionBuilding::CreateObject(const std::string& id, DateTime time, const std::string& speedUpType) const
{
    // The hero is looked up by the saved id; if the lookup gives null, MakeEntry returns null and
    // the entry is dropped.
    return MakeEntry(id, SaveData::Instance().ReadDataHero(id), time, speedUpType);
}

} // namespace Qel::Base
