// What the offers of the store hold.
#pragma once

#include "game/gamedata/data_parser.h"
#include "game/gamedata/iap_reward_roll_info.h"

namespace Qel::GameData {

struct IAPRewardData {
    int Premium = 0;
    int Materials = 0;
    int Food = 0;
    int TrainingSupplies = 0;
    int Trophies = 0;
    int CommonDust = 0;
    int RareDust = 0;
    int EpicDust = 0;
    int LegendaryDust = 0;
    int FriendCoins = 0;
    /// The levels that the offer lifts the council and the player to; 0 for none.
    int CouncilLevel = 0;
    int PlayerLevel = 0;
    /// Entries of the form "id:level", or "id" for a hero whose level follows the player's.
    std::string HeroesString;
    /// Entries of the form "id", "id:level" or "id:level:rarity".
    std::string ItemsString;
    std::string LootboxesString;
    QEL_JSON(Premium, Materials, Food, TrainingSupplies, Trophies, CommonDust, RareDust, EpicDust, LegendaryDust,
             FriendCoins, CouncilLevel, PlayerLevel, JsonAs("Heroes", HeroesString), JsonAs("Items", ItemsString),
             JsonAs("Lootboxes", LootboxesString))

    std::vector<std::string> LootboxIds;
    DataList<IIAPRewardRollInfo> Items;
    DataList<IIAPRewardRollInfo> Heroes;

    void Initialize();
    /// Needs the hero table.
    void InitializeHeroRewards();

    /// With the refund for each hero that the player owns already.
    int GetCalcluatedPremiumReward() const;
    /// What the player still lacks for PlayerLevel.
    int GetXPAmountRewarded() const;

private:
    /// Each entry is "id:level:rarity"; the level and the rarity may be left out.
    static DataList<IIAPRewardRollInfo> ParseItemIAPReward(std::string_view text);
};

class IAPRewardDataParser : public DictionaryDataParser<IAPRewardData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
    void InitializeHeroRewards();
};

} // namespace Qel::GameData
