// The numbers and ids by which the whole game is tuned.
#pragma once

#include "game/gamedata/data_parser.h"

#include <array>

namespace Qel::GameData {

// Numbers start at zero and ids empty, so code that reads the record before its table arrives sees
// zeros instead of an error. Keep the reference from Configuration() rather than copies of single
// values: a copy goes stale on a reload. A new tuning value needs both a member and an entry in
// the QEL_JSON list.
struct ConfigurationData {
    // Storage and the base
    int BaseFoodStorage = 0;
    int BaseMaterialsStorage = 0;
    int StartingFood = 0;
    int StartingMaterials = 0;
    int ResourceProductionTime = 0;
    int MinResourceGeneratedForBubble = 0;
    // A float, so the table may give a fraction; the skip time after it holds whole numbers only.
    float BuildingInstantFinishPrice = 0;
    int BuildingAdSkipTime = 0;

    // Tavern and market
    int HeroShopRefreshTime = 0;
    // The item shop has its own time and cost, apart from the hero shop's, so tuning one shop
    // leaves the other as it was.
    int ItemShopRefreshTime = 0;
    int HeroShopRefreshCost = 0;
    int ItemShopRefreshCost = 0;

    // Heroes
    int LastHeroSlotPrice = 0;
    int BaseHeroStorage = 0;
    int BaseItemStorage = 0;
    int HealHeroesAdSkipTime = 0;
    float HeroInstantHealCost = 0;
    float HeroTrainingInstaCost = 0;
    int HeroTrainingAdSkipTime = 0;
    // Three independent factors, each read under its own name; none is derived from the others.
    float HeroSkillMultiplierX = 0;
    float HeroSkillMultiplierY = 0;
    float HeroSkillMultiplierZ = 0;
    // A lowest and a highest level difference for each of Common, Rare and Epic. Legendary has no
    // pair, so code that goes through all of Rarities needs a case of its own for it. Nothing here
    // checks that a minimum is no greater than its maximum; the table has to keep that order.
    int HeroShopOfferLevelDeltaMinCommon = 0;
    int HeroShopOfferLevelDeltaMaxCommon = 0;
    int HeroShopOfferLevelDeltaMinRare = 0;
    int HeroShopOfferLevelDeltaMaxRare = 0;
    int HeroShopOfferLevelDeltaMinEpic = 0;
    int HeroShopOfferLevelDeltaMaxEpic = 0;

    // A new game
    std::string StartingHeroId;
    int StartingGems = 0;

    // Power, and winning without a fight
    float HeroPowerModifier = 0;
    // Read one by one, then copied by Initialize into AutoWinPowerRatioToStarsThresholds. With
    // 0.8, 1.0 and 1.2 here, the array holds 0.8 at index 0, 1.0 at index 1 and 1.2 at index 2, so
    // star n is found at index n - 1. A later change to one of these members does not reach the
    // array until Initialize runs again.
    float AutoWinStar1Threshold = 0;
    float AutoWinStar2Threshold = 0;
    float AutoWinStar3Threshold = 0;

    // Item prices
    float ItemPriceLevelMultiplier = 0;
    // One factor for each of the four entries in Rarities. RarityType::None has no factor, so an
    // item without a rarity needs separate handling.
    float ItemPriceCommonMultiplier = 0;
    float ItemPriceRareMultiplier = 0;
    float ItemPriceEpicMultiplier = 0;
    float ItemPriceLegendaryMultiplier = 0;
    float ItemRefundPremiumToScrapRatio = 0;

    // Reactions and notifications
    float ChanceToReactToKill = 0;
    int LocalNotificationDungeonExpirationTime = 0;
    int LocalNotificationDailyGoalExpirationTime = 0;
    int LocalNotificationFirstDelay = 0;
    int LocalNotificationSecondDelay = 0;
    int LocalNotificationDefaultDelay = 0;
    int LocalNotificationScheduleDefaultFor = 0;
    int MaxReactionsPerCombat = 0;

    // Combat
    float PlayerTauntHealthMinValue = 0;
    // The player has a value of his own above. The two are read separately, and neither falls back
    // to the other when it is zero.
    float TauntHealthMinValue = 0;
    float PlayerRegenerationApplyThreshold = 0;
    // Kept apart from the player's threshold in the same way as the taunt values.
    float RegenerationApplyThreshold = 0;
    float MinDamageDealtAfterArmour = 0;
    float HealthStatExp = 0;
    float DamageStatExp = 0;
    float ArmourStatExp = 0;
    float ResistanceStatExp = 0;
    float StatDivisor = 0;

    // Hero prices and training
    float HeroPriceCommonMultiplier = 0;
    // Heroes have their own four rarity factors; a change to the item factors does not touch them.
    float HeroPriceRareMultiplier = 0;
    float HeroPriceEpicMultiplier = 0;
    float HeroPriceLegendaryMultiplier = 0;
    float HeroUpgradeDurationBase = 0;
    float HeroUpgradeDurationMult = 0;
    float HeroUpgradeDurationLevelDiv = 0;
    int MaxHeroLevel = 0;
    float TwoHeroesActionDiscount = 0;
    float ThreeHeroesActionDiscount = 0;
    // Food and special costs each have a Base, Exp and Div of their own, as do the materials and
    // dust of item upgrades. They are floats, so a cost worked out from them can have a fraction
    // until it is turned into a whole number.
    float HeroUpgradeFoodCostBase = 0;
    float HeroUpgradeFoodCostExp = 0;
    float HeroUpgradeFoodCostDiv = 0;
    float HeroUpgradeSpecialCostBase = 0;
    float HeroUpgradeSpecialCostExp = 0;
    float HeroUpgradeSpecialCostDiv = 0;

    // Crafting
    int ItemCraftingAdSkipTime = 0;
    float ItemCraftingInstaCost = 0;
    float ItemUpgradeDurationBase = 0;
    float ItemUpgradeDurationMult = 0;
    float ItemUpgradeDurationLevelDiv = 0;
    float ItemUpgradeMatCostBase = 0;
    float ItemUpgradeMatCostExp = 0;
    float ItemUpgradeMatCostDiv = 0;
    float ItemUpgradeDustCostBase = 0;
    float ItemUpgradeDustCostExp = 0;
    float ItemUpgradeDustCostDiv = 0;
    float ItemRefundDustPerLevel = 0;

    // The dungeon
    int DungeonEnemyLevelIncreasePerWin = 0;
    float DungeonRewardMultPerWin = 0;
    float DungeonRunHealAmount = 0;
    int DungeonRunHealCost = 0;
    int DungeonRestartCost = 0;

    // The arena
    int PvPCombatDuration = 0;
    int PvPBattleCount = 0;
    int ArenaRefreshTime = 0;
    int DelayBetweenPvPBattles = 0;
    int PvPDelaySkipCost = 0;
    int PvPWinBasePoints = 0;
    // These four stand in the order bronze, gold, platinum, silver, unlike the reward ids below,
    // which put silver second. Pick them by name and never by position.
    int PvPBronzeRankUp = 0;
    int PvPGoldRankUp = 0;
    int PvPPlatinumRankUp = 0;
    int PvPSilverRankUp = 0;
    // Each of the four ranks has two reward ids, one with Rank in its name and one with End. A new
    // rank needs both, as well as its RankUp value.
    std::string PvPBronzeRankRewardId;
    std::string PvPSilverRankRewardId;
    std::string PvPGoldRankRewardId;
    std::string PvPPlatinumRankRewardId;
    std::string PvPBronzeEndRewardId;
    std::string PvPSilverEndRewardId;
    std::string PvPGoldEndRewardId;
    std::string PvPPlatinumEndRewardId;
    int MaxPvPMatchmakingRankDifference = 0;
    // Has only an End id; there is no RankUp or Rank reward id to go with it.
    std::string PvPTop50EndRewardId;

    // Offers, mail and friends
    int HeroRefundPremiumToFoodRatio = 0;
    int HeroIAPPremiumRefund = 0;
    int IAPHeroBundleMinLevel = 0;
    int MailExpirationDays = 0;
    int FriendGiftPrice = 0;
    // The free and the paid gift have separate ids, so each can point to a different reward.
    std::string FriendGiftFreeId;
    std::string FriendGiftPaidId;

    /// The three auto-win thresholds, the first star's first.
    std::array<float, 3> AutoWinPowerRatioToStarsThresholds{};

    // Each name here is both the member and its key in the table, so renaming a member also
    // changes the key that is read. AutoWinPowerRatioToStarsThresholds is left out because it is
    // derived from three members that are listed.
    QEL_JSON(BaseFoodStorage, BaseMaterialsStorage, StartingFood, StartingMaterials, ResourceProductionTime,
             MinResourceGeneratedForBubble, BuildingInstantFinishPrice, BuildingAdSkipTime, HeroShopRefreshTime,
             ItemShopRefreshTime, HeroShopRefreshCost, ItemShopRefreshCost, LastHeroSlotPrice, BaseHeroStorage,
             BaseItemStorage, HealHeroesAdSkipTime, HeroInstantHealCost, HeroTrainingInstaCost, HeroTrainingAdSkipTime,
             HeroSkillMultiplierX, HeroSkillMultiplierY, HeroSkillMultiplierZ, HeroShopOfferLevelDeltaMinCommon,
             HeroShopOfferLevelDeltaMaxCommon, HeroShopOfferLevelDeltaMinRare, HeroShopOfferLevelDeltaMaxRare,
             HeroShopOfferLevelDeltaMinEpic, HeroShopOfferLevelDeltaMaxEpic, StartingHeroId, StartingGems,
             HeroPowerModifier, AutoWinStar1Threshold, AutoWinStar2Threshold, AutoWinStar3Threshold,
             ItemPriceLevelMultiplier, ItemPriceCommonMultiplier, ItemPriceRareMultiplier, ItemPriceEpicMultiplier,
             ItemPriceLegendaryMultiplier, ItemRefundPremiumToScrapRatio, ChanceToReactToKill,
             LocalNotificationDungeonExpirationTime, LocalNotificationDailyGoalExpirationTime,
             LocalNotificationFirstDelay, LocalNotificationSecondDelay, LocalNotificationDefaultDelay,
             LocalNotificationScheduleDefaultFor, MaxReactionsPerCombat, PlayerTauntHealthMinValue, TauntHealthMinValue,
             PlayerRegenerationApplyThreshold, RegenerationApplyThreshold, MinDamageDealtAfterArmour, HealthStatExp,
             DamageStatExp, ArmourStatExp, ResistanceStatExp, StatDivisor, HeroPriceCommonMultiplier,
             HeroPriceRareMultiplier, HeroPriceEpicMultiplier, HeroPriceLegendaryMultiplier, HeroUpgradeDurationBase,
             HeroUpgradeDurationMult, HeroUpgradeDurationLevelDiv, MaxHeroLevel, TwoHeroesActionDiscount,
             ThreeHeroesActionDiscount, HeroUpgradeFoodCostBase, HeroUpgradeFoodCostExp, HeroUpgradeFoodCostDiv,
             HeroUpgradeSpecialCostBase, HeroUpgradeSpecialCostExp, HeroUpgradeSpecialCostDiv, ItemCraftingAdSkipTime,
             ItemCraftingInstaCost, ItemUpgradeDurationBase, ItemUpgradeDurationMult, ItemUpgradeDurationLevelDiv,
             ItemUpgradeMatCostBase, ItemUpgradeMatCostExp, ItemUpgradeMatCostDiv, ItemUpgradeDustCostBase,
             ItemUpgradeDustCostExp, ItemUpgradeDustCostDiv, ItemRefundDustPerLevel, DungeonEnemyLevelIncreasePerWin,
             DungeonRewardMultPerWin, DungeonRunHealAmount, DungeonRunHealCost, DungeonRestartCost, PvPCombatDuration,
             PvPBattleCount, ArenaRefreshTime, DelayBetweenPvPBattles, PvPDelaySkipCost, PvPWinBasePoints,
             PvPBronzeRankUp, PvPGoldRankUp, PvPPlatinumRankUp, PvPSilverRankUp, PvPBronzeRankRewardId,
             PvPSilverRankRewardId, PvPGoldRankRewardId, PvPPlatinumRankRewardId, PvPBronzeEndRewardId,
             PvPSilverEndRewardId, PvPGoldEndRewardId, PvPPlatinumEndRewardId, MaxPvPMatchmakingRankDifference,
             PvPTop50EndRewardId, HeroRefundPremiumToFoodRatio, HeroIAPPremiumRefund, IAPHeroBundleMinLevel,
             MailExpirationDays, FriendGiftPrice, FriendGiftFreeId, FriendGiftPaidId)

    void Initialize();
};

// Holds a single record instead of a map by id. The record lives inside the parser, so its address
// stays the same for as long as the parser exists.
class ConfigurationDataParser : public DataParser<ConfigurationData> {
public:
    using DataParser::DataParser;

private:
    // Reached through Read in the base class, which turns whatever standard exception it throws
    // into a ParseError with the table's key.
    void Load(const Json& json) override;
};

/// The current record. A reload changes its values in place.
const ConfigurationData& Configuration();

} // namespace Qel::GameData
