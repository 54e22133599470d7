// What the hospital, the training yard and the workshop share: slots in which something takes time.
#pragma once

#include "game/base/buildings/base_building.h"
#include "game/base/buildings/timed_action_information.h"

#include <vector>

namespace Qel::Base {

/// T is a hero or an item. Prices are only quoted here: whoever finishes an entry early pays first.
template <class T>
class TimeActionBuilding : public BaseBuilding {
public:
    using Entry = std::shared_ptr<TimedActionInformation<T>>;

    virtual int InitialSlots() const = 0;
    /// Starts the work anew, or stops it when there is none.
    virtual void StartAction() = 0;
    virtual int GetActiveSlotCount() const { return GetEntryCount(); }
    /// Claims an entry, if it is ready.
    virtual void CompleteSingle(Entry entry) = 0;
    virtual int GetPremiumFinishCost(const Entry& entry) const = 0;
    /// For all unfinished entries; two or three get a discount.
    virtual int GetPremiumBulkFinishCost() const;

    /// Whether its upgrade has had its time. Not for the hospital, where a hero's health decides.
    bool IsUpgradeDone(const Entry& entry) const;
    bool IsObjectInSlot(std::string_view id) const;
    int GetEntryCount() const { return static_cast<int>(Slots.size()); }
    /// Null when it has no entry.
    Entry GetActionInformation(const T& subject) const;

    void ForEachTime(const EachKeptTime& each) override;

    /// In the order in which they were added; finished ones stay until they are claimed.
    std::vector<Entry> Slots;

protected:
    void Init(Origin origin) override;
    void AddDataToJson(Json& record) const override;
    void ParseValue(std::string_view name, const Json& value) override;
    /// The entry for a saved one; null when the player no longer has its subject.
    virtual Entry CreateObject(const std::string& id, DateTime time, const std::string& speedUpType) const = 0;

    /// Null without a subject.
    static Entry MakeEntry(std::string id, std::shared_ptr<T> subject, DateTime time, std::string speedUpType = {});
    /// Runs `tick` once a second, in place of any tick before it.
    void StartTicking(const Callback<>& tick);
    void StopWorking();
    static int ApplyBulkDiscount(int sum, int count);
    void SendSpeedUpEvent(const std::string& eventName, std::string_view speedupType, bool bulkSpeedUp) const;

    /// Works until every upgrade is done, and raises that bubble for each.
    void WatchUpgrades(NotificationType whenDone);
    /// The last one first.
    std::vector<Entry> GetFinishedUpgrades() const;
    /// Levels the subject up and removes the entry. False when it is not here or not done.
    bool CompleteUpgrade(const Entry& entry);
    void DropBubbleUnlessFinished();
    int GetUpgradeFinishCost(const Entry& entry, float pricePerSecond) const;
    /// Whether the row's level cap leaves room above that level, which counts from 0.
    bool IsBelowLevelCap(int level) const;
    /// For the yard and the workshop, whose rows hold the highest level, as levels are shown, that they raise to.
    static int LevelCapOf(const GameData::BuildingData& row);
    void TakeOverEntries(const BaseBuilding* old);

    Subscription TickListener;

private:
    void ParseInfo(const Json& info);
    void OnLoadingComplete();

    Subscription OnLoadingFinishedListener;
};

extern template class TimeActionBuilding<Hero::BaseHero>;
extern template class TimeActionBuilding<Item::BaseItem>;

class HeroActionBuilding : public TimeActionBuilding<Hero::BaseHero> {
public:
    using TimeActionBuilding::CompleteSingle;
    /// Nothing happens when the hero has no entry.
    void CompleteSingle(const Hero::BaseHero& hero);

private:
    Entry CreateObject(const std::string& id, DateTime time, const std::string& speedUpType) const override;
};

} // namespace Qel::Base
