#include "game/gamedata/game_data_holder.h"

#include "foundation/singleton.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/ad_settings_data.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/combat_reactions_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/daily_rewards_data.h"
#include "game/gamedata/dialogue_data.h"
#include "game/gamedata/district_data.h"
#include "game/gamedata/enemy_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_version_data.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/gamedata/goal_data.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/item_scaling_data.h"
#include "game/gamedata/local_notification_data.h"
#include "game/gamedata/localization_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_end_condition_data.h"
#include "game/gamedata/mission_enemies_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/gamedata/mission_taunts_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/player_level_data.h"
#include "game/gamedata/player_profile_unlockables_data.h"
#include "game/gamedata/pvp_bot_data.h"
#include "game/gamedata/status_effect_data.h"

namespace Qel::GameData {
namespace {

template <class Parser>
Parser& Add(GameDataHolder::Parsers& parsers, std::string_view key)
{
    return static_cast<Parser&>(*parsers.Add(key, std::make_unique<Parser>(key)));
}

} // namespace

GameDataHolder& GameDataHolder::Instance()
{
    return Singleton<GameDataHolder>();
}

GameDataHolder::GameDataHolder()
    : DistrictData(Add<DistrictDataParser>(TableParsers, "districts")),
      ConfigurationData(Add<ConfigurationDataParser>(TableParsers, "configuration")),
      BuildingData(Add<BuildingDataParser>(TableParsers, "buildings")),
      DefaultBuildingsData(Add<DefaultBuildingsDataParser>(TableParsers, "defaultBuildings")),
      CouncilLimitsData(Add<CouncilLimitsDataParser>(TableParsers, "councilLimits")),
      LocalizationData(Add<LocalizationDataParser>(TableParsers, "localization")),
      GoalData(Add<GoalDataParser>(TableParsers, "goals")),
      GoalRewardsData(Add<MissionRewardsDataParser>(TableParsers, "goal_rewards")),
      IAPData(Add<IAPDataParser>(TableParsers, "iap")),
      IAPRewardData(Add<IAPRewardDataParser>(TableParsers, "iap_rewards")),
      LootboxData(Add<LootboxDataParser>(TableParsers, "lootboxes")),
      HeroData(Add<HeroDataParser>(TableParsers, "heroMain")),
      HeroEvolveData(Add<HeroEvolveDataParser>(TableParsers, "heroEvolve")),
      ChapterData(Add<ChapterDataParser>(TableParsers, "chapters")),
      MissionData(Add<MissionDataParser>(TableParsers, "missions")),
      MissionRewardsData(Add<MissionRewardsDataParser>(TableParsers, "mission_rewards")),
      MissionEnemiesData(Add<MissionEnemiesDataParser>(TableParsers, "mission_enemies")),
      TavernData(Add<TavernDataParser>(TableParsers, "tavern")),
      ItemData(Add<ItemDataParser>(TableParsers, "items")),
      ItemScalingData(Add<ItemScalingDataParser>(TableParsers, "item_scaling")),
      ItemRewardScaling(Add<ItemRewardScalingDataParser>(TableParsers, "item_level_scaling")),
      AdSettingsData(Add<AdSettingsDataParser>(TableParsers, "ad_settings")),
      EnemyData(Add<EnemyDataParser>(TableParsers, "enemies")),
      AbilityData(Add<AbilityDataParser>(TableParsers, "abilities")),
      StatusEffectData(Add<StatusEffectDataParser>(TableParsers, "statusEffects")),
      PerkData(Add<PerkDataParser>(TableParsers, "perks")),
      PlayerLevelData(Add<PlayerLevelDataParser>(TableParsers, "player_level")),
      PlayerLevelRewardsData(Add<MissionRewardsDataParser>(TableParsers, "player_level_rewards")),
      MissionTauntData(Add<MissionTauntsDataParser>(TableParsers, "mission_taunts")),
      CombatReactionsData(Add<CombatReactionsDataParser>(TableParsers, "combat_reactions")),
      LocalNotificationData(Add<LocalNotificationDataParser>(TableParsers, "local_notif")),
      GameVersionData(Add<GameVersionDataParser>(TableParsers, "_game_version")),
      DialogueData(Add<DialoguesDataParser>(TableParsers, "dialogues")),
      DailyRewardsData(Add<DailyRewardsParser>(TableParsers, "daily_rewards")),
      FirstWeekDailyRewardsData(Add<FirstWeekDailyRewardsParser>(TableParsers, "first_week_daily_rewards")),
      PvPRewardsData(Add<MissionRewardsDataParser>(TableParsers, "pvp_rewards")),
      PvPBotsData(Add<PvPBotDataParser>(TableParsers, "pvp_bots")),
      PlayerProfileUnlockablesData(Add<PlayerProfileUnlockablesDataParser>(TableParsers, "player_profile_unlockables")),
      MissionEndConditionsData(Add<MissionEndConditionDataParser>(TableParsers, "mission_conditions")),
      GiftRewardsData(Add<GiftRewardsParser>(TableParsers, "gift_rewards")),
      DungeonRunData(Add<EventDataParser>(EventParsers, "dungeon_run")),
      PvPData(Add<EventDataParser>(EventParsers, "pvp")),
      TimedEventData(Add<TimedEventDataParser>(EventParsers, "timed_event"))
{
}

GameDataHolder::~GameDataHolder() = default;

void GameDataHolder::BeginReply()
{
    for (const auto& [key, parser] : TableParsers) {
        parser->BeginReply();
    }
}

void GameDataHolder::FinishReply()
{
    for (const auto& [key, parser] : TableParsers) {
        try {
            parser->FinishReply();
        } catch (const std::exception& error) {
            throw ParseError(key, error);
        }
    }
}

} // namespace Qel::GameData
