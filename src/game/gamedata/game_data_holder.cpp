/*
 * Builds the one holder of the game's tables: a parser per table, stored under its key in one of
 * two maps and also bound to a named, typed reference. Code that walks a map by key and code that
 * uses a reference reach the same parser object. The tables of a reply are parsed between
 * BeginReply and FinishReply, which pass the call on to each parser in DataParsers and leave
 * EventParsers alone. Tables that depend on each other meet through this holder, as the goals do
 * with their rewards.
 */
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

// Makes a parser, gives it to the map and returns it as its own type, so that one call both
// registers a table and initialises its reference. Map and parser get the same key, so the two
// cannot disagree.
template <class Parser>
Parser& Add(GameDataHolder::Parsers& parsers, std::string_view key)
{
    // The map only knows the base type. The downcast holds while the key is new to that map, since
    // the object behind it is then the Parser just made. Give every table of a map its own key.
    return static_cast<Parser&>(*parsers.Add(key, std::make_unique<Parser>(key)));
}

} // namespace

GameDataHolder& GameDataHolder::Instance()
{
    return Singleton<GameDataHolder>();
}

// Every initialiser adds an entry to a map, so the order of the reference members in the class,
// which this list follows, becomes the order of the entries. The last three go to EventParsers,
// the others to DataParsers.
GameDataHolder::GameDataHolder()
    : DistrictData(Add<DistrictDataParser>(DataParsers, "districts")),
      ConfigurationData(Add<ConfigurationDataParser>(DataParsers, "configuration")),
      BuildingData(Add<BuildingDataParser>(DataParsers, "buildings")),
      DefaultBuildingsData(Add<DefaultBuildingsDataParser>(DataParsers, "defaultBuildings")),
      CouncilLimitsData(Add<CouncilLimitsDataParser>(DataParsers, "councilLimits")),
      LocalizationData(Add<LocalizationDataParser>(DataParsers, "localization")),
      GoalData(Add<GoalDataParser>(DataParsers, "goals")),
      GoalRewardsData(Add<MissionRewardsDataParser>(DataParsers, "goal_rewards")),
      IAPData(Add<IAPDataParser>(DataParsers, "iap")),
      IAPRewardData(Add<IAPRewardDataParser>(DataParsers, "iap_rewards")),
      LootboxData(Add<LootboxDataParser>(DataParsers, "lootboxes")),
      HeroData(Add<HeroDataParser>(DataParsers, "heroMain")),
      HeroEvolveData(Add<HeroEvolveDataParser>(DataParsers, "heroEvolve")),
      ChapterData(Add<ChapterDataParser>(DataParsers, "chapters")),
      MissionData(Add<MissionDataParser>(DataParsers, "missions")),
      MissionRewardsData(Add<MissionRewardsDataParser>(DataParsers, "mission_rewards")),
      MissionEnemiesData(Add<MissionEnemiesDataParser>(DataParsers, "mission_enemies")),
      TavernData(Add<TavernDataParser>(DataParsers, "tavern")),
      ItemData(Add<ItemDataParser>(DataParsers, "items")),
      ItemScalingData(Add<ItemScalingDataParser>(DataParsers, "item_scaling")),
      ItemRewardScaling(Add<ItemRewardScalingDataParser>(DataParsers, "item_level_scaling")),
      AdSettingsData(Add<AdSettingsDataParser>(DataParsers, "ad_settings")),
      EnemyData(Add<EnemyDataParser>(DataParsers, "enemies")),
      AbilityData(Add<AbilityDataParser>(DataParsers, "abilities")),
      StatusEffectData(Add<StatusEffectDataParser>(DataParsers, "statusEffects")),
      PerkData(Add<PerkDataParser>(DataParsers, "perks")),
      PlayerLevelData(Add<PlayerLevelDataParser>(DataParsers, "player_level")),
      PlayerLevelRewardsData(Add<MissionRewardsDataParser>(DataParsers, "player_level_rewards")),
      MissionTauntData(Add<MissionTauntsDataParser>(DataParsers, "mission_taunts")),
      CombatReactionsData(Add<CombatReactionsDataParser>(DataParsers, "combat_reactions")),
      LocalNotificationData(Add<LocalNotificationDataParser>(DataParsers, "local_notif")),
      GameVersionData(Add<GameVersionDataParser>(DataParsers, "_game_version")),
      DialogueData(Add<DialoguesDataParser>(DataParsers, "dialogues")),
      DailyRewardsData(Add<DailyRewardsParser>(DataParsers, "daily_rewards")),
      FirstWeekDailyRewardsData(Add<FirstWeekDailyRewardsParser>(DataParsers, "first_week_daily_rewards")),
      PvPRewardsData(Add<MissionRewardsDataParser>(DataParsers, "pvp_rewards")),
      PvPBotsData(Add<PvPBotDataParser>(DataParsers, "pvp_bots")),
      PlayerProfileUnlockablesData(Add<PlayerProfileUnlockablesDataParser>(DataParsers, "player_profile_unlockables")),
      MissionEndConditionsData(Add<MissionEndConditionDataParser>(DataParsers, "mission_conditions")),
      GiftRewardsData(Add<GiftRewardsParser>(DataParsers, "gift_rewards")),
      DungeonRunData(Add<EventDataParser>(EventParsers, "dungeon_run")),
      PvPData(Add<EventDataParser>(EventParsers, "pvp")),
      TimedEventData(Add<TimedEventDataParser>(EventParsers, "timed_event"))
{
}

// Defaulted here and not in the header, because destroying the maps deletes the parsers, and that
// needs the complete type of TableParser.
GameDataHolder::~GameDataHolder() = default;

// Has to run before the first table of the reply is parsed; run later, it would make parsers
// forget what this reply had just brought.
void GameDataHolder::BeginReply()
{
    for (const auto& [key, parser] : DataParsers) {
        parser->BeginReply();
    }
}

void GameDataHolder::FinishReply()
{
    // Follows the order of the map and stops at the first parser that throws, so the parsers after
    // it are not finished for this reply.
    for (const auto& [key, parser] : DataParsers) {
        try {
            parser->FinishReply();
        } catch (const std::exception& error) {
            // Adds the key of the table, so that a failure in the goals, for example, is reported
            // under "goals".
            throw ParseError(key, error);
        }
    }
}

} // namespace Qel::GameData
