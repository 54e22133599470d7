#include "game/core/loading/loading_done_action.h"
#include "game/ui/notifications/ui_notification_manager.h"

#include "foundation/bus.h"
#include "foundation/log.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/player_load_actions.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/ads/ad_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/events/core_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail_manager.h"
#include "game/social/notifications/local_notification_manager.h"
#include "game/store/iap/iap_manager.h"

#include <algorithm>

namespace Qel::Loading {
namespace {

void SetUpHeroes()
{
    SaveData& save = SaveData::Instance();
    for (const auto& [id, hero] : save.DataHero) {
        hero->Setup(id, save);
    }
    // The saved health counts the perks of the watchtower's party: they come back before anything heals the heroes.
    if (const auto tower = BuildingManager::Instance().GetTeamSelectionBuilding()) {
        tower->ApplyPerkBonuses();
    } else {
        for (const auto& [id, hero] : save.DataHero) {
            hero->InitPerkBonuses(std::vector<std::shared_ptr<Hero::BaseHero>>{});
        }
    }
    Hero::HeroManager::Instance().HealAfterCombat();
}

void GiveStartingEstate()
{
    CurrencyManager::Instance().SetCurrency(Currency::CurrencyType::Premium, GameData::Configuration().StartingGems);
    for (const auto& [slotId, buildingId] : GameData::Tables().DefaultBuildingsData.Data) {
        BuildingManager::Instance().CreateAndWriteToSaveData(slotId, buildingId);
    }
}

/// The order matters: each manager may lean on those before it.
void InitializeManagers(bool isNewGame)
{
    // Whoever asked about missions while the save was still being read has had them built from half of it.
    Missions::MissionManager::CleanUp();
    MailSystem::MailManager::Instance().Init();
    Social::FriendsManager::Instance().Init();
    Social::FriendsGiftingManager::Instance().Init();
    FeatureLockManager::Instance().Init();
    PlayerLevelManager::Instance().Init();
    Item::ItemManager::Instance().Init();
    SetUpHeroes();
    IAP::IAPManager::Instance().Init(GameData::Tables().IAPData.Data, GameData::Tables().IAPRewardData.Data);
    IAP::LootboxManager::Instance().Init(GameData::Tables().LootboxData.Data);
    if (isNewGame) {
        GiveStartingEstate();
    }
    GoalsManager::Instance().Init();
    DailyRewardsManager::Instance().Init(isNewGame);
    if (isNewGame) {
        Hero::HeroManager::Instance().TryCreateAndAddHero(GameData::Configuration().StartingHeroId, 0, "starting_hero",
                                                          false, false);
    }
    if (const auto dungeon = BuildingManager::GetDungeonBuilding()) {
        dungeon->CheckRunExpired();
    }
    if (const auto arena = BuildingManager::GetArenaBuilding()) {
        arena->CheckPvPExpiredAfterScoreUpdate();
    }
    TimedEventsManager::Instance().Init();
    Missions::MissionManager::Instance().ApplyKeptResult();
    UI::UINotificationManager::Instance().Initialize();
    if (auto* notifications = LocalNotifications::LocalNotificationManager::Instance()) {
        notifications->Init();
    }
    PlayfabManager::Instance().UpdateSocialName();
    LeaderboardsManager::Instance().Init();
    PlayfabManager::Instance().SendPendingMatchResults();
}

} // namespace

void LoadingDoneAction::StartAction()
{
    AreBlockingActionDoneCheck({*this, &LoadingDoneAction::Complete});
}

void LoadingDoneAction::Complete()
{
    const bool isNewGame = SaveData::Instance().IsSaveDataFesh;
    try {
        InitializeManagers(isNewGame);
    } catch (const std::exception& error) {
        Log::Error("The save cannot be used: {}", error.what());
        MailSystem::MailManager::Instance().CleanUp();
        RetrieveUserDataLoadAction::ShowError();
        return;
    }
    // Only now, so that a save which is half set up never replaces the stored one.
    PersistentGameState::Instance().StartAutoSyncProcess();
    // These two keep the player's own times in the save and are made on first use: they must be on the list of
    // holders (KeptTimes) when the start catches up with the times, as the managers set up above are.
    BuildingManager::Instance();
    Ads::AdManager::Instance();
    PlayfabManager::Instance().CatchUpWithSavedTime();
    Bus::Publish(Events::LoadingActionsComplete{});
    if (isNewGame) {
        AppsFlyerManager::RecordFirstBaseLoad();
    }
    SetDone();
}

} // namespace Qel::Loading
