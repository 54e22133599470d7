// Works out which notification dots should show. Most dots follow a rule over the game's state, recomputed whenever
// a message says that state may have changed; a few are set by the feature that owns them.
#pragma once

#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/ui/notifications/ui_notification_type.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::UI {

/// Every kind reads as hidden until something has set it. The handlers run inside the publisher's call, so a feature
/// that changes its state and then publishes finds the dots updated when the publish returns.
class UINotificationManager : public Owner {
public:
    static constexpr std::string_view LastCouncilLevelKey = "LastCouncilLevel";

    static UINotificationManager& Instance();

    /// At the end of loading, and again after a reload or a reset of the save.
    void Initialize();
    /// Drops the subscriptions; the states stay until the next Initialize.
    void CleanUp();
    /// Recomputes and announces every kind that follows a rule. Popups close before the tables have loaded, and
    /// until Initialize nothing is known, so it waits for that.
    void Refresh();

    bool ShouldShowNotification(UINotificationType type) const;
    void SetShowNotification(UINotificationType type, bool show, bool sendEvent);

    /// The items that can be upgraded now count as seen.
    void ClearNewUpgradableItemsFlag();
    /// A card of the build list whose kind the council's newest level unlocked since the list was last opened.
    bool BuildingIsNewForCouncilLevel(const GameData::BuildingData& data) const;

    int GetLastCouncilLevel() const { return LastCouncilLevel; }
    /// Saved at once.
    void SetLastCouncilLevel(int level);

    void UpdateShopButtonNotification(bool sendEvent);
    void UpdateItemButtonNotification(bool sendEvent);
    void UpdateHeroButtonNotification(bool sendEvent);
    void UpdateBuildButtonNotification(bool sendEvent);
    void UpdateTimedOfferNotification(bool sendEvent);
    void UpdateAdLootboxNotification(bool sendEvent);
    void UpdateMissionButtonNotification(bool sendEvent);
    void UpdateDailyLootboxNotification(bool sendEvent);
    void UpdateEventsButtonNotification(bool sendEvent);
    void UpdatePlayerProfileNotification(bool sendEvent);
    void UpdateMailNotification(bool sendEvent);
    void UpdateSocialNotification(bool sendEvent);

private:
    void UpdateValues(bool sendEvent);
    void Subscribe();
    std::vector<std::shared_ptr<GameData::BuildingData>> GetNewBuildings() const;

    OrderedMap<UINotificationType, bool> NotificationDictionary;
    int LastCouncilLevel = 0;
    bool IsInitialized = false;
    std::vector<Subscription> Disposables;
};

} // namespace Qel::UI
