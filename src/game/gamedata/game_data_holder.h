// The way to every table of the game: `Tables().HeroData.Data.at(id)`.
// Parsers are only named here; each is declared in the header of its records.
#pragma once

#include "foundation/ordered_map.h"

#include <memory>
#include <string>
#include <string_view>

namespace Qel::GameData {

// A reference member needs no complete type, so these names are enough for this header. Code that
// touches the members of a table, such as its Data, must include the header of that table too.
class AbilityDataParser;
class AdSettingsDataParser;
class BuildingDataParser;
class ChapterDataParser;
class CombatReactionsDataParser;
class ConfigurationDataParser;
class CouncilLimitsDataParser;
class DailyRewardsParser;
class DefaultBuildingsDataParser;
class DialoguesDataParser;
class DistrictDataParser;
class EnemyDataParser;
class EventDataParser;
class FirstWeekDailyRewardsParser;
class GameVersionDataParser;
class GiftRewardsParser;
class GoalDataParser;
class HeroDataParser;
class HeroEvolveDataParser;
class IAPDataParser;
class IAPRewardDataParser;
class ItemDataParser;
class ItemRewardScalingDataParser;
class ItemScalingDataParser;
class LocalNotificationDataParser;
class LocalizationDataParser;
class LootboxDataParser;
class MissionDataParser;
class MissionEndConditionDataParser;
class MissionEnemiesDataParser;
class MissionRewardsDataParser;
class MissionTauntsDataParser;
class PerkDataParser;
class PlayerLevelDataParser;
class PlayerProfileUnlockablesDataParser;
class PvPBotDataParser;
class StatusEffectDataParser;
// The base through which both maps own their parsers. It is incomplete here, which is why the
// constructor and destructor are defined in the source file.
class TableParser;
class TavernDataParser;
class TimedEventDataParser;

class GameDataHolder {
public:
    using Parsers = OrderedMap<std::string, std::unique_ptr<TableParser>>;

private:
    // Must stay above the references: members are initialised in the order of their declaration,
    // and each reference is initialised by adding a parser to one of these maps. Below them, the
    // map would be used before it was constructed.
    Parsers DataParsers;
    // Kept apart from DataParsers, so BeginReply and FinishReply do not reach these.
    Parsers EventParsers;

public:
    static GameDataHolder& Instance();

    GameDataHolder();
    ~GameDataHolder();

    /// By key, in the order in which they are requested.
    const Parsers& GetDataParsers() const { return DataParsers; }
    // The const covers the map and its pointers, not the parsers behind them: a caller can run a
    // parser, but cannot add, replace or remove one.
    const Parsers& GetEventParsers() const { return EventParsers; }

    /// These two go around the parsing of a reply's tables, which may come in any order. The first forgets every
    /// table that others link to. The second builds what needs several tables, and throws ParseError.
    void BeginReply();
    void FinishReply();

    // The references point at objects owned through unique_ptr, so they stay valid even if a map
    // moves its entries. Removing an entry would leave its reference dangling.
    DistrictDataParser& DistrictData;
    ConfigurationDataParser& ConfigurationData;
    BuildingDataParser& BuildingData;
    DefaultBuildingsDataParser& DefaultBuildingsData;
    CouncilLimitsDataParser& CouncilLimitsData;
    LocalizationDataParser& LocalizationData;
    GoalDataParser& GoalData;
    // Four references have this type: the rewards of goals, missions, player levels and PvP. They
    // are separate parsers told apart only by key and name, so the compiler does not catch a
    // mix-up.
    MissionRewardsDataParser& GoalRewardsData;
    IAPDataParser& IAPData;
    IAPRewardDataParser& IAPRewardData;
    LootboxDataParser& LootboxData;
    HeroDataParser& HeroData;
    HeroEvolveDataParser& HeroEvolveData;
    ChapterDataParser& ChapterData;
    MissionDataParser& MissionData;
    MissionRewardsDataParser& MissionRewardsData;
    MissionEnemiesDataParser& MissionEnemiesData;
    TavernDataParser& TavernData;
    ItemDataParser& ItemData;
    ItemScalingDataParser& ItemScalingData;
    ItemRewardScalingDataParser& ItemRewardScaling;
    AdSettingsDataParser& AdSettingsData;
    EnemyDataParser& EnemyData;
    AbilityDataParser& AbilityData;
    StatusEffectDataParser& StatusEffectData;
    PerkDataParser& PerkData;
    PlayerLevelDataParser& PlayerLevelData;
    MissionRewardsDataParser& PlayerLevelRewardsData;
    MissionTauntsDataParser& MissionTauntData;
    CombatReactionsDataParser& CombatReactionsData;
    LocalNotificationDataParser& LocalNotificationData;
    GameVersionDataParser& GameVersionData;
    DialoguesDataParser& DialogueData;
    DailyRewardsParser& DailyRewardsData;
    FirstWeekDailyRewardsParser& FirstWeekDailyRewardsData;
    MissionRewardsDataParser& PvPRewardsData;
    PvPBotDataParser& PvPBotsData;
    PlayerProfileUnlockablesDataParser& PlayerProfileUnlockablesData;
    MissionEndConditionDataParser& MissionEndConditionsData;
    GiftRewardsParser& GiftRewardsData;
    // This and the two below are bound to entries of EventParsers.
    EventDataParser& DungeonRunData;
    EventDataParser& PvPData;
    TimedEventDataParser& TimedEventData;
};

inline GameDataHolder& Tables()
{
    return GameDataHolder::Instance();
}

} // namespace Qel::GameData
