// What a chest can hold: a row for each currency and each rarity of item with the amount or its range, and a line for
// each listed item, named in its rarity's colour, with its level.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::GameData {
class IIAPRewardRollInfo;
struct LootboxData;
} // namespace Qel::GameData
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Text;
}

namespace Qel::UI {

class LootboxItemInfoUI : public Component {
public:
    /// The text whose colour follows the rarity.
    Ref<Text> TextTitle;
    Ref<Localization::LocalizedText> Title;
    /// Takes the level, counted from 1.
    Ref<Localization::LocalizedText> Value;

    /// An id that the item table lacks leaves the line as it is.
    void Setup(const GameData::IIAPRewardRollInfo& itemRollInfo);
};

Node BuildTemplate(LootboxItemInfoUI& line);

class LootboxContentUI : public Component {
public:
    struct MinMax {
        int Min = 0;
        std::optional<int> Max;
    };

    struct LootInfoItem {
        /// The title's key; empty leaves the title hidden.
        std::string Name;
        MinMax Food, Material, Trophies, Premium, TrainingSupplies, CommonDust, RareDust, EpicDust, LegendaryDust,
            LegendaryItem, EpicItem, RareItem, CommonItem;
    };

    using RollInfos = std::vector<std::shared_ptr<const GameData::IIAPRewardRollInfo>>;

    /// A row of the panel: what it is called and shows, where it is held, and which range of a chest it gives.
    struct RowInfo {
        std::string_view Name;
        std::string_view Icon;
        std::string_view Label;
        Ref<SceneObject> LootboxContentUI::* Row;
        Ref<Text> LootboxContentUI::* Amount;
        MinMax LootInfoItem::* Value;
    };

    Ref<Localization::LocalizedText> Title;
    /// A row and its amount, for each currency and each rarity of item.
    Ref<SceneObject> Food, Materials, Premium, Trophies, TrainingSupplies, CommonDust, RareDust, EpicDust,
        LegendaryDust, CommonItems, RareItems, EpicItems, LegendaryItems;
    Ref<Text> FoodAmount, MaterialsAmount, PremiumAmount, TrophiesAmount, TrainingSuppliesAmount, CommonDustAmount,
        RareDustAmount, EpicDustAmount, LegendaryDustAmount, CommonItemsAmount, RareItemsAmount, EpicItemsAmount,
        LegendaryItemsAmount;
    /// A line for each item, under `ItemSpawnRoot`.
    Template<LootboxItemInfoUI> LootboxInfoTemplate;
    Ref<SceneObject> ItemSpawnRoot;

    /// The ranges of a chest, and each item that it may give at the lowest level it would give it now.
    static LootInfoItem DescribeLootbox(const GameData::LootboxData& lootbox);
    static RollInfos ListItems(const GameData::LootboxData& lootbox);
    /// The rows in the order in which they stand and are filled.
    static std::span<const RowInfo> Rows();

    void Init(const LootInfoItem& item, const RollInfos* items);
    /// "5 - 10", or "5" without a maximum. Hidden with nothing to give.
    static void SetReward(SceneObject& rowObject, Text& rowText, const MinMax& value);
};

Node BuildTemplate(LootboxContentUI& panel);

} // namespace Qel::UI
