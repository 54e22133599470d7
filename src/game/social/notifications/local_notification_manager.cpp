/*
 * Builds the notification plan afresh from the game's running timers when the app is paused, hands
 * it to the device, and clears the device's notifications on resuming. The steps share the member
 * list and one reading of the clock: collecting fills the list, sorting fixes the order, spacing
 * moves times later in that order, and reminders follow the latest time. Timers enter as seconds
 * from now, so that those measured on the server clock can be placed on the device's. One live
 * component survives scene loads, and it reacts to pausing only after Init.
 */
#include "game/social/notifications/local_notification_manager.h"

#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/scene/scenes.h"
#include "foundation/clock.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/hospital_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/map/building_construction.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "services/services.h"

#include <algorithm>

namespace Qel::LocalNotifications {
namespace {

using GameData::NotificationType;

LocalNotificationManager* LiveManager = nullptr;

std::string GetLocalizedText(std::string_view key)
{
    return LocalizationManager::Instance().GetText(key);
}

TimeSpan Minutes(int minutes)
{
    return TimeSpan::FromMinutes(minutes);
}

/// Seconds from now until an event of the live tables ends, on the server clock.
float SecondsUntil(DateTime endTime)
{
    // Only the difference leaves the server clock: Add counts it from the device's own time, so
    // the two clocks need not agree.
    return static_cast<float>((endTime - PlayfabManager::Instance().ServerTime).TotalSeconds());
}

} // namespace

std::string LocalNotificationManager::LocalNotification::GetTitle() const
{
    return std::string(Application::ProductName);
}

std::string LocalNotificationManager::LocalNotification::GetDescription() const
{
    const std::string format = GetLocalizedText(Data->Description);
    std::vector<FormatArg> values;
    for (const std::string& value : CustomStringParams) {
        values.emplace_back(GetLocalizedText(value));
    }
    try {
        return FormatList(format, values);
    } catch (const FormatError& error) {
        // One bad text does not stop the plan: the notification still goes out, with the unfilled
        // format as its text.
        Log::Error("The notification text {} does not fit its values: {}", Data->Description, error.what());
        return format;
    }
}

DateTime LocalNotificationManager::LocalNotification::GetPrioritizedTime() const
{
    // The priority counts in hours and a larger one sorts later: a notification due at 10:00 with
    // priority 2 ranks as 12:00, behind one due at 11:00 with priority 0. Time itself stays as it
    // was.
    return Time + TimeSpan::FromHours(Data->Priority);
}

LocalNotificationManager* LocalNotificationManager::Instance()
{
    return LiveManager;
}

void LocalNotificationManager::OnCreated()
{
    // A second component withdraws before it makes a proxy or becomes the live one, so the first
    // keeps serving Instance().
    if (LiveManager) {
        SetEnabled(false);
        DestroyObject();
        return;
    }
    LiveManager = this;
    Scenes::Instance().KeepAcrossLoads(GetObject());
    Proxy = std::make_unique<LocalNotificationsAndroid>(Services::Get().Notifications);
}

void LocalNotificationManager::OnDestroyed()
{
    // The surplus component that OnCreated destroys comes through here too and must not clear the
    // pointer to the live one.
    if (LiveManager == this) {
        LiveManager = nullptr;
    }
}

void LocalNotificationManager::Update()
{
    // Before start-up has finished the tables and managers that a plan reads are not there yet.
    if (isInitialized && Input::Instance().WasKeyPressed(Key::P)) {
        RefreshNotifications();
    }
}

void LocalNotificationManager::OnApplicationPause(bool paused)
{
    if (!isInitialized) {
        return;
    }
    if (paused) {
        RefreshNotifications();
    } else {
        CancelAllNotifications();
    }
}

DateTime LocalNotificationManager::GetNow()
{
    return Clock::LocalNow();
}

void LocalNotificationManager::RefreshNotifications()
{
    const GameData::ConfigurationData& config = GameData::Configuration();
    // Has to come first: besides filling the list it sets Now, from which the later steps count.
    ConstructNotifications();
    PrioritizeNotifications(Notifications);
    DelayNotifications(Notifications, Now, config);
    AddDefaultNotifications(Notifications, Now, config);
    ScheduleNotifications();
}

void LocalNotificationManager::CancelAllNotifications()
{
    Proxy->CancelAll();
}

LocalNotificationManager::LocalNotification
LocalNotificationManager::ConstructNotificationFromType(NotificationType type, DateTime time,
                                                        std::vector<std::string> customStringParams)
{
    const GameData::DataList<GameData::LocalNotificationData>* variants =
        GameData::Tables().LocalNotificationData.Data.Find(type);
    // Each planned type, Default included, needs at least one text. Nothing here catches the
    // exception, and it leaves RefreshNotifications before scheduling, so one missing type stops
    // the whole plan.
    if (!variants || variants->empty()) {
        throw std::out_of_range("No notification text for " + EnumName(type));
    }
    // The variant picked at random brings its own Priority and IgnoreDelay as well as its text, so
    // the choice can alter the order and spacing of the plan.
    const auto& variant =
        (*variants)[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(variants->size())))];
    return {variant, time, std::move(customStringParams)};
}

// A negative number gives a time before Now; DelayNotifications then lifts it to at least the
// first delay after Now, unless the chosen text ignores the delay.
void LocalNotificationManager::Add(NotificationType type, double secondsFromNow,
                                   std::vector<std::string> customStringParams)
{
    Notifications.push_back(ConstructNotificationFromType(type, Now + TimeSpan::FromSeconds(secondsFromNow),
                                                          std::move(customStringParams)));
}

void LocalNotificationManager::ConstructNotifications()
{
    using Base::BuildingManager;
    Notifications.clear();
    Now = GetNow();
    const GameData::ConfigurationData& config = GameData::Configuration();

    const IAP::IAPManager& iap = IAP::IAPManager::Instance();
    if (!iap.IsDailyFreeAvailable()) {
        Add(NotificationType::FreeDailyLootboxAvailable, iap.GetDailyLootboxTimeUntillReset());
    }
    if (const auto hospital = BuildingManager::GetHospitalBuilding()) {
        for (const auto& entry : hospital->Slots) {
            if (entry->Reference) {
                Add(NotificationType::HeroHealingDone, hospital->GetHealingTimeRemaining(*entry->Reference),
                    {entry->Reference->GetTitle()});
            }
        }
    }
    if (const auto training = BuildingManager::GetTrainingBuilding()) {
        for (const auto& entry : training->Slots) {
            if (entry->Reference) {
                Add(NotificationType::HeroTrainingDone,
                    entry->Reference->GetUpgradeTimeRemaining(entry->StartTime, *training),
                    {entry->Reference->GetTitle()});
            }
        }
    }
    for (const Ref<Base::BuildingConstruction>& construction : BuildingManager::Instance().GetCurrentConstructions()) {
        if (construction && construction->Building) {
            const auto& data = *construction->Building->Data;
            Add(NotificationType::BuildingConstructionDone, construction->GetTimeRemainig(),
                {data.Title, std::to_string(data.Level + 1)});
        }
    }
    if (const auto market = BuildingManager::GetItemShopBuilding()) {
        Add(NotificationType::NewMarketItemsAvailable, market->GetOfferRemainaingTime());
    }
    if (const auto tavern = BuildingManager::GetHeroShopBuilding()) {
        Add(NotificationType::NewMarketHeroesAvailable, tavern->GetOfferRemainaingTime());
    }
    if (FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::Goals)) {
        // The setting is in minutes and says how long before the end to remind. With 10800 seconds
        // left and a setting of 60 the reminder comes after 7200; with 1800 left the result is
        // negative and none is planned.
        const float left = static_cast<float>(Goals::GoalsManager::Instance().GetDailiesTimeLeft()) -
                           static_cast<float>(config.LocalNotificationDailyGoalExpirationTime * 60);
        if (left > 0) {
            Add(NotificationType::DailyGoalsExpirationReminder, left);
        }
    }
    const Settings::LocalizationKeys& keys = Settings::GameSettingsHolder::Instance().LocalizationKeys;
    for (const auto& production : SaveData::Instance().GetAllProductionBuildings()) {
        // A building that makes nothing is never full.
        if (const float rate = production->GetGeneratedPerSecond(); rate > 0) {
            const bool isFood = production->GetBuildingType() == Base::BuildingType::FoodProduction;
            // Time until full is the free room over the rate: a capacity of 100 holding 40 at 0.5
            // a second gives 120 seconds. A full building gives 0, and spacing then decides when
            // it is told.
            Add(NotificationType::ResourceGeneratorFull,
                (production->GetCapacity() - static_cast<float>(production->GeneratedValue.Get())) / rate,
                {isFood ? keys.FoodProductionNotifKey : keys.ScrapProductionNotifKey});
        }
    }
    if (const auto crafting = BuildingManager::GetItemCraftingBuilding()) {
        for (const auto& entry : crafting->Slots) {
            if (entry->Reference) {
                Add(NotificationType::ItemCraftingFinished,
                    entry->Reference->GetUpgradeTimeRemaining(entry->StartTime, *crafting),
                    {entry->Reference->Data->Name});
            }
        }
    }
    const DailyRewards::DailyRewardsManager& daily = DailyRewards::DailyRewardsManager::Instance();
    if (daily.ShouldShowLocalNotification()) {
        Add(NotificationType::DailyRewardAvailable, daily.DailyRewardsTimeLeft() + 1);
    }
    if (BuildingManager::GetDungeonBuilding()) {
        const float left = SecondsUntil(GameData::Tables().DungeonRunData.Data.EndTime);
        const float warning = static_cast<float>(config.LocalNotificationDungeonExpirationTime * 60);
        // With 7200 seconds left and a warning of 3600, the warning comes at 3601 and the reset at
        // 7201. With 1800 left it is too late for a warning and only the reset is planned, at
        // 1801.
        if (warning < left) {
            Add(NotificationType::DungeonAboutToReset, left + 1 - warning);
        }
        if (left > 0) {
            Add(NotificationType::DungeonReset, left + 1);
        }
    }
    if (const auto arena = BuildingManager::GetArenaBuilding()) {
        if (const double refresh = arena->GetRefreshRemainingTime(); refresh > 0) {
            Add(NotificationType::ArenaBattlesReset, refresh + 1);
        }
        Add(NotificationType::ArenaSeasonEnd, SecondsUntil(GameData::Tables().PvPData.Data.EndTime) + 1);
    }
}

void LocalNotificationManager::PrioritizeNotifications(std::vector<LocalNotification>& notifications)
{
    // Stable, so notifications of equal rank keep the order in which ConstructNotifications added
    // them.
    std::ranges::stable_sort(notifications, std::less{}, &LocalNotification::GetPrioritizedTime);
}

void LocalNotificationManager::DelayNotifications(std::vector<LocalNotification>& notifications, DateTime now,
                                                  const GameData::ConfigurationData& config)
{
    DateTime last = now;
    TimeSpan gap = Minutes(config.LocalNotificationFirstDelay);
    for (std::size_t i = 0; i < notifications.size(); ++i) {
        LocalNotification& notification = notifications[i];
        if (notification.IgnoresDelay()) {
            // It keeps its own time and leaves the gap as it is, but the next spaced notification
            // waits for the gap after it. The maximum keeps last from moving back.
            last = std::max(last, notification.Time);
            continue;
        }
        notification.Time = std::max(notification.Time, last + gap);
        last = notification.Time;
        // The gap adds up rather than being replaced. With delays of 5, 10 and 30 and three
        // notifications due at once, the gaps are 5, 15 and 45 minutes, which puts them 5, 20 and
        // 65 minutes from now. The second delay is added only when the very first entry is itself
        // spaced; if that one ignores the delay, the default is added instead.
        gap += Minutes(i == 0 ? config.LocalNotificationSecondDelay : config.LocalNotificationDefaultDelay);
    }
}

void LocalNotificationManager::AddDefaultNotifications(std::vector<LocalNotification>& notifications, DateTime now,
                                                       const GameData::ConfigurationData& config)
{
    const TimeSpan step = Minutes(config.LocalNotificationDefaultDelay);
    // With a step of zero or less the loop below would never bring last up to end.
    if (step <= TimeSpan::Zero()) {
        Log::Error("LocalNotificationDefaultDelay must be positive; no reminders are planned");
        return;
    }
    const DateTime end = now + Minutes(config.LocalNotificationScheduleDefaultFor);
    // With nothing else planned the reminders count from now.
    DateTime last = notifications.empty() ? now : notifications.front().Time;
    for (const LocalNotification& notification : notifications) {
        // The last entry need not be the latest, since those that ignore the delay keep their own
        // times.
        last = std::max(last, notification.Time);
    }
    // The check comes before the step, so the final reminder can fall on or past the end: with a
    // step of 60 minutes, an end at 150 and nothing else planned, they come at 60, 120 and 180.
    while (last < end) {
        last = last + step;
        notifications.push_back(ConstructNotificationFromType(NotificationType::Default, last, {}));
    }
}

void LocalNotificationManager::ScheduleNotifications()
{
    for (const LocalNotification& notification : Notifications) {
        Proxy->ScheduleNotification(notification.GetTitle(), notification.GetDescription(), notification.Time);
    }
}

} // namespace Qel::LocalNotifications
