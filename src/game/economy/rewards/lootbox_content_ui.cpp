#include "game/economy/rewards/lootbox_content_ui.h"

#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <algorithm>

namespace Qel::UI {

using GameData::RarityType;

void LootboxItemInfoUI::Setup(const GameData::IIAPRewardRollInfo& info)
{
    const auto data = GameData::Tables().ItemData.Data.GetOr(info.GetId());
    if (!data) {
        return;
    }
    TextTitle->SetColor(
        GameSettingsHolder::Instance().ColorSettings.RarityColors.GetOr(info.GetRarity(), Color::White()));
    Title->ChangeKey(data->Name);
    Value->ChangeValues(StringFormat::GetLevel(info.GetLevel()));
}

LootboxContentUI::LootInfoItem LootboxContentUI::DescribeLootbox(const GameData::LootboxData& chest)
{
    return {.Name = chest.Title,
            .Food = {chest.MinFood, chest.MaxFood},
            .Material = {chest.MinMaterials, chest.MaxMaterials},
            .Trophies = {chest.MinTrophies, chest.MaxTrophies},
            .Premium = {chest.MinPremium, chest.MaxPremium},
            .TrainingSupplies = {chest.MinTrainingSupplies, chest.MaxTrainingSupplies},
            .CommonDust = {chest.MinCommonDust, chest.MaxCommonDust},
            .RareDust = {chest.MinRareDust, chest.MaxRareDust},
            .EpicDust = {chest.MinEpicDust, chest.MaxEpicDust},
            .LegendaryDust = {chest.MinLegendaryDust, chest.MaxLegendaryDust},
            .LegendaryItem = {chest.LegendaryItemsAmount, std::nullopt},
            .EpicItem = {chest.EpicItemsAmount, std::nullopt},
            .RareItem = {chest.RareItemsAmount, std::nullopt},
            .CommonItem = {chest.CommonItemsAmount, std::nullopt}};
}

LootboxContentUI::RollInfos LootboxContentUI::ListItems(const GameData::LootboxData& chest)
{
    RollInfos listed;
    const auto add = [&](const std::vector<std::string>& ids, int amount, RarityType rarity) {
        if (amount <= 0) {
            return;
        }
        const int level = IAP::LootboxManager::GetItemsLevelRange(rarity).MinLevel;
        for (const std::string& id : ids) {
            listed.push_back(std::make_shared<GameData::IAPRewardRollInfo>(id, level, rarity));
        }
    };
    add(chest.LegendaryItemIds, chest.LegendaryItemsAmount, RarityType::Legendary);
    add(chest.EpicItemIds, chest.EpicItemsAmount, RarityType::Epic);
    add(chest.RareItemIds, chest.RareItemsAmount, RarityType::Rare);
    add(chest.CommonItemIds, chest.CommonItemsAmount, RarityType::Common);
    return listed;
}

void LootboxContentUI::SetReward(SceneObject& rowObject, Text& rowText, const MinMax& value)
{
    const bool empty = value.Min < 1 && (!value.Max || *value.Max < 1);
    rowObject.SetActive(!empty);
    if (empty) {
        return;
    }
    rowText.SetText(value.Max ? std::to_string(value.Min) + " - " + std::to_string(*value.Max)
                              : std::to_string(value.Min));
}

void LootboxContentUI::Init(const LootInfoItem& item, const RollInfos* items)
{
    if (!item.Name.empty()) {
        Title->ChangeKey(item.Name);
        Title->GetObject().SetActive(true);
    }
    const std::pair<const Ref<SceneObject>*, std::pair<const Ref<Text>*, const MinMax*>> rows[] = {
        {&Food, {&FoodAmount, &item.Food}},
        {&Materials, {&MaterialsAmount, &item.Material}},
        {&Premium, {&PremiumAmount, &item.Premium}},
        {&Trophies, {&TrophiesAmount, &item.Trophies}},
        {&TrainingSupplies, {&TrainingSuppliesAmount, &item.TrainingSupplies}},
        {&CommonDust, {&CommonDustAmount, &item.CommonDust}},
        {&RareDust, {&RareDustAmount, &item.RareDust}},
        {&EpicDust, {&EpicDustAmount, &item.EpicDust}},
        {&LegendaryDust, {&LegendaryDustAmount, &item.LegendaryDust}},
        {&CommonItems, {&CommonItemsAmount, &item.CommonItem}},
        {&RareItems, {&RareItemsAmount, &item.RareItem}},
        {&EpicItems, {&EpicItemsAmount, &item.EpicItem}},
        {&LegendaryItems, {&LegendaryItemsAmount, &item.LegendaryItem}},
    };
    for (const auto& [row, text] : rows) {
        SetReward(**row, **text.first, *text.second);
    }
    if (!items) {
        return;
    }
    const Template<LootboxItemInfoUI> line = Template<LootboxItemInfoUI>::Own();
    for (const auto& entry : *items) {
        line.Instantiate(ItemSpawnRoot)->Setup(*entry);
    }
}

} // namespace Qel::UI
