// A building of the base as the save holds it: its level, its construction, and the flags that its view follows.
#pragma once

#include "foundation/date_time.h"
#include "foundation/observable.h"
#include "foundation/ordered_map.h"
#include "game/base/building_type.h"
#include "game/base/buildings/building_notification_type.h"
#include "game/core/backend/kept_times.h"
#include "game/events/base_events.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Qel {
class Json;
class JsonKeptEntries;
} // namespace Qel
namespace Qel::Audio {
enum class AmbientType : int;
}

namespace Qel::Base {

using GameData::BuildingData;
using BuildingMap = OrderedMap<std::string, std::shared_ptr<BaseBuilding>>;

/// One object stands for one level: an upgrade replaces it. Its timers and subscriptions end with Destroy or with its
/// last reference. Buildings come from Create or DeserializeMany; a constructor only sets fields, and Init does the
/// rest.
class BaseBuilding : public Owner, public std::enable_shared_from_this<BaseBuilding> {
public:
    using NotificationType = BuildingNotificationType;
    using SkipType = Events::OnConstructionSkipped::SkipType;

    /// A building of the class that suits the row, under construction since `startTime`.
    static std::shared_ptr<BaseBuilding> Create(DateTime startTime, std::shared_ptr<BuildingData> data);

    /// The "Buildings" record, by slot save id.
    static std::string ToJson(const BuildingMap& buildings);
    /// Counts the buildings anew and adds their storage to the caps. The heroes and items must have been read. A slot
    /// whose building is of an unknown type holds null. Throws JsonError for a record that makes no sense.
    /// A building that cannot be read throws, or, given `kept`, is kept there and the rest are read.
    static BuildingMap DeserializeMany(std::string_view text, JsonKeptEntries* kept = nullptr);

    BaseBuilding() = default;
    BaseBuilding(const BaseBuilding&) = delete;
    BaseBuilding& operator=(const BaseBuilding&) = delete;
    virtual ~BaseBuilding() = default;

    virtual BuildingType GetBuildingType() const = 0;
    /// What sounds while the building is selected.
    virtual Audio::AmbientType GetAmbientType() const = 0;
    /// Collects what the bubble announces.
    virtual void ClaimAction() {}
    /// The building leaves the base; `forUpgrade` when another level of it takes its place.
    virtual void Destroy(bool forUpgrade);
    /// Takes over the state of the level that this one replaces, if there is one.
    virtual void DataTransfer(const BaseBuilding* /*old*/) {}
    /// For the buildings that a new game starts with.
    virtual void SetAsDefaultBuilding() {}
    /// A paused construction ends only by a premium skip.
    virtual bool ShouldPauseConstruction() const { return false; }
    /// Every time that this building keeps on the server clock, with what it says (BuildingManager::ForEachTime).
    virtual void ForEachTime(const EachKeptTime& each) { each(buildTime, KeptTime::HasBeen); }

    /// When the construction started, on the server clock.
    DateTime BuildTime() const;
    bool IsContructionTimeDone() const;
    /// In seconds, never negative and never more than the construction's length, wherever the clock has moved. Every
    /// screen that shows the construction takes its time and its bar from these two.
    float GetBuildTimeRemaining() const;
    /// How much of the construction is done, from 0 to 1.
    float GetBuildProgress() const;
    /// Speeds the construction up. The caller has paid, or shown the advert.
    void AddSecondsToBuildTime(float seconds, SkipType type);
    bool WasConstructionSpedUp() const { return ConstructionPremiumSkipped || ConstructionAdSpeedup; }

    void RemoveNewNotification() { IsNew.Set(false); }

    std::shared_ptr<BuildingData> Data;
    int Durability = 0;

    /// The construction is over and has been collected.
    Observable<bool> Constructed;
    Observable<NotificationType> NotificationStatus;
    /// The next level can be started and paid for right now.
    Observable<bool> CanUpgrade;
    Observable<bool> IsNew;
    /// The storage has no room for what waits here.
    Observable<bool> ClaimActionLocked;
    /// Someone is being healed or trained, or something crafted.
    Observable<bool> BuildingActive;

    /// Neither is saved.
    bool ConstructionPremiumSkipped = false;
    bool ConstructionAdSpeedup = false;

protected:
    enum class Origin { Placed, Loaded };

    /// Runs once Data is set and the record, if any, has been read. A placed building is never Constructed yet, and a
    /// loaded one finds the heroes not set up before LoadingActionsComplete.
    virtual void Init(Origin /*origin*/) {}
    /// Adds the class's own members to its object in the record.
    virtual void AddDataToJson(Json& /*record*/) const {}
    /// Reads one of those members.
    virtual void ParseValue(std::string_view /*name*/, const Json& /*value*/) {}
    static void LogUnknownProperty(std::string_view name);

    template <class Self>
    std::shared_ptr<Self> SharedAs()
    {
        return std::static_pointer_cast<Self>(shared_from_this());
    }

private:
    static std::shared_ptr<BaseBuilding> ParseSingleItem(const Json& record);
    void ParseMember(std::string_view name, const Json& value);
    Json ToRecord() const;

    void Start(Origin origin);
    void CheckUpgradeNotification();

    DateTime buildTime;
};

} // namespace Qel::Base
