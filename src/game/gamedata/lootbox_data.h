// The chests: the range of each currency that one yields, and its items by rarity.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/enums/rarity_type.h"

namespace Qel::GameData {

// One chest as the table gives it, with the item ids of each rarity kept beside the strings they
// come from.
struct LootboxData {
    TextKey Title;
    TextKey Description;
    /// The skin of the animated chest.
    std::string Icon;
    std::string IconSmall;
    std::string SkinClosed;
    std::string SkinOpen;
    RarityType Rarity{};

    // Both ends are included.
    int MinFood = 0;
    // A maximum equal to its minimum fixes the amount: 50 and 50 leave only 50. With both at the
    // default 0, the range holds nothing but 0.
    int MaxFood = 0;
    int MinMaterials = 0;
    int MaxMaterials = 0;
    int MinPremium = 0;
    int MaxPremium = 0;
    int MinTrophies = 0;
    int MaxTrophies = 0;
    int MinTrainingSupplies = 0;
    int MaxTrainingSupplies = 0;
    int MinCommonDust = 0;
    int MaxCommonDust = 0;
    int MinRareDust = 0;
    int MaxRareDust = 0;
    int MinEpicDust = 0;
    int MaxEpicDust = 0;
    int MinLegendaryDust = 0;
    int MaxLegendaryDust = 0;

    std::string CommonItemsString;
    // A number of its own in the table, not the count of ids in the string.
    int CommonItemsAmount = 0;
    std::string RareItemsString;
    int RareItemsAmount = 0;
    std::string EpicItemsString;
    int EpicItemsAmount = 0;
    std::string LegendaryItemsString;
    int LegendaryItemsAmount = 0;
    // A field is read under its own name unless JsonAs gives another, so renaming one of the
    // others also changes the key it reads. The four id lists are left out because Initialize
    // derives them.
    QEL_JSON(Title, Description, Icon, IconSmall, SkinClosed, SkinOpen, Rarity, MinFood, MaxFood, MinMaterials,
             MaxMaterials, MinPremium, MaxPremium, MinTrophies, MaxTrophies, MinTrainingSupplies, MaxTrainingSupplies,
             MinCommonDust, MaxCommonDust, MinRareDust, MaxRareDust, MinEpicDust, MaxEpicDust, MinLegendaryDust,
             MaxLegendaryDust, JsonAs("CommonItems", CommonItemsString), CommonItemsAmount,
             JsonAs("RareItems", RareItemsString), RareItemsAmount, JsonAs("EpicItems", EpicItemsString),
             EpicItemsAmount, JsonAs("LegendaryItems", LegendaryItemsString), LegendaryItemsAmount)

    std::vector<std::string> CommonItemIds;
    std::vector<std::string> RareItemIds;
    std::vector<std::string> EpicItemIds;
    std::vector<std::string> LegendaryItemIds;

    // Fills the four id lists from their strings. They are empty before the first call and do not
    // follow a string that is changed later.
    void Initialize();
};

class LootboxDataParser : public DictionaryDataParser<LootboxData> {
public:
    using DictionaryDataParser::DictionaryDataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
