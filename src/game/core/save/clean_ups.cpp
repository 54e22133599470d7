/*
 * Empties the managers in three stages, which the caller runs in order: the first for a reload and
 * a reset, the second for a reset alone, the missions last. ResetSaveData empties the save store
 * between the first two, so that what the first stage wrote there goes as well.
 */
#include "game/core/save/clean_ups.h"
#include "game/ui/notifications/ui_notification_manager.h"

#include "game/base/buildings/building_manager.h"
#include "game/base/map/district_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/economy/ads/ad_manager.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/mail/mail_manager.h"
#include "game/store/iap/iap_manager.h"
#include "game/tutorial/dialogue_manager.h"
#include "game/tutorial/tutorial_manager.h"

namespace Qel::UserData {

void CleanUpManagers()
{
    MailSystem::MailManager::Instance().CleanUp();
    Base::DistrictManager::Instance().CleanUp();
    BuildingManager::Instance().CleanUp();
    PlayfabManager::Instance().CleanUp();
    TimedEventsManager::Instance().CleanUp();
    Ads::AdManager::Instance().CleanUp();
    Onboarding::TutorialManager::Instance().CleanUp();
    Dialogue::DialogueManager::Intance().CleanUp();
    // Writes its emptied list to the save store, which is why ReloadGame stops the uploads before
    // this stage: an upload after it would replace the player's unlocked features with none.
    FeatureLockManager::Instance().CleanUp();
    GoalsManager::Instance().CleanUp();
    PlayerLevelManager::Instance().CleanUp();
    IAP::IAPManager::Instance().CleanUp();
    DailyRewardsManager::Instance().CleanUp();
    UI::UINotificationManager::Instance().CleanUp();
}

void CleanUpAfterReset()
{
    Hero::HeroManager::Instance().CleanUp();
    Item::ItemManager::Instance().CleanUp();
    LeaderboardsManager::Instance().ResetLeaderboards();
}

void CleanUpMissions()
{
    Missions::MissionManager::CleanUp();
}

} // namespace Qel::UserData
