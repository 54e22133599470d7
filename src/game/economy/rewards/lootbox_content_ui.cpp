/*
 * Turns a chest's data into the amounts and item lines of the contents panel. DescribeLootbox
 * gathers the ranges and ListItems the possible items; Init then writes both into a panel that its
 * template has already built. The table in Rows links each row to its panel members and to its
 * range, and the template builder walks the same table, so building and filling stay in step.
 * ListItems reads the player's current hero level through LootboxManager, so its result holds for
 * the moment of the call.
 */
#include "game/economy/rewards/lootbox_content_ui.h"

#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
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
    // TextTitle and Title are bound to the same node, so this colours the name set below. White is
    // the fallback for a rarity without a colour of its own.
    TextTitle->SetColor(
        GameSettingsHolder::Instance().ColorSettings.RarityColors.Item(info.GetRarity(), Color::White()));
    Title->ChangeKey(data->Name);
    Value->ChangeValues(StringFormat::GetLevel(info.GetLevel()));
}

// Currencies carry both ends of their range. Items have one fixed number, so their maximum is left
// unset and SetReward writes a single figure.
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

std::span<const LootboxContentUI::RowInfo> LootboxContentUI::Rows()
{
    using Panel = LootboxContentUI;
    using Chest = LootInfoItem;
    // Each entry ties a row to three members: the row object, its amount text and the range in
    // LootInfoItem. A new row needs all three, and DescribeLootbox must fill the range: one left
    // at its default of 0 without a maximum counts as empty and keeps the row hidden.
    static constexpr RowInfo rows[] = {
        {"Food", "icons/currency_food"_picture, "lootbox.content.food", &Panel::Food, &Panel::FoodAmount, &Chest::Food},
        {"Materials", "icons/currency_materials"_picture, "lootbox.content.materials", &Panel::Materials,
         &Panel::MaterialsAmount, &Chest::Material},
        {"Premium", "icons/currency_premium"_picture, "lootbox.content.premium", &Panel::Premium, &Panel::PremiumAmount,
         &Chest::Premium},
        {"Trophies", "icons/currency_trophies"_picture, "lootbox.content.trophies", &Panel::Trophies,
         &Panel::TrophiesAmount, &Chest::Trophies},
        {"TrainingSupplies", "icons/currency_training_supplies"_picture, "lootbox.content.training_supplies",
         &Panel::TrainingSupplies, &Panel::TrainingSuppliesAmount, &Chest::TrainingSupplies},
        {"CommonDust", "icons/currency_common_dust"_picture, "lootbox.content.common_dust", &Panel::CommonDust,
         &Panel::CommonDustAmount, &Chest::CommonDust},
        {"RareDust", "icons/currency_rare_dust"_picture, "lootbox.content.rare_dust", &Panel::RareDust,
         &Panel::RareDustAmount, &Chest::RareDust},
        {"EpicDust", "icons/currency_epic_dust"_picture, "lootbox.content.epic_dust", &Panel::EpicDust,
         &Panel::EpicDustAmount, &Chest::EpicDust},
        {"LegendaryDust", "icons/currency_legendary_dust"_picture, "lootbox.content.legendary_dust",
         &Panel::LegendaryDust, &Panel::LegendaryDustAmount, &Chest::LegendaryDust},
        {"CommonItems", "icons/rarity_common"_picture, "lootbox.content.common_items", &Panel::CommonItems,
         &Panel::CommonItemsAmount, &Chest::CommonItem},
        {"RareItems", "icons/rarity_rare"_picture, "lootbox.content.rare_items", &Panel::RareItems,
         &Panel::RareItemsAmount, &Chest::RareItem},
        {"EpicItems", "icons/rarity_epic"_picture, "lootbox.content.epic_items", &Panel::EpicItems,
         &Panel::EpicItemsAmount, &Chest::EpicItem},
        {"LegendaryItems", "icons/rarity_legendary"_picture, "lootbox.content.legendary_items", &Panel::LegendaryItems,
         &Panel::LegendaryItemsAmount, &Chest::LegendaryItem},
    };
    // The span points into a static array, so callers may keep it after the call.
    return rows;
}

LootboxContentUI::RollInfos LootboxContentUI::ListItems(const GameData::LootboxData& chest)
{
    RollInfos listed;
    // The amount only decides whether a rarity is listed at all; the lines are its possible ids. A
    // chest that gives 2 rare items out of 5 ids lists all 5.
    const auto add = [&](const std::vector<std::string>& ids, int amount, RarityType rarity) {
        if (amount <= 0) {
            return;
        }
        // Read once, as all ids of a rarity share one range. It follows the player's best hero, so
        // the same chest can list other levels later.
        const int level = IAP::LootboxManager::GetItemsLevelRange(rarity).MinLevel;
        for (const std::string& id : ids) {
            listed.push_back(std::make_shared<GameData::IAPRewardRollInfo>(id, level, rarity));
        }
    };
    // Rarest first. Init creates the lines in this order, so it is also the order on screen.
    add(chest.LegendaryItemIds, chest.LegendaryItemsAmount, RarityType::Legendary);
    add(chest.EpicItemIds, chest.EpicItemsAmount, RarityType::Epic);
    add(chest.RareItemIds, chest.RareItemsAmount, RarityType::Rare);
    add(chest.CommonItemIds, chest.CommonItemsAmount, RarityType::Common);
    return listed;
}

void LootboxContentUI::SetReward(SceneObject& rowObject, Text& rowText, const MinMax& value)
{
    // Empty only when neither end reaches 1. A range of 0 to 5 still shows, as "0 - 5", while 0
    // without a maximum is hidden.
    const bool empty = value.Min < 1 && (!value.Max || *value.Max < 1);
    // Done before the early return, so that a row shown by an earlier call is hidden again when
    // its new range is empty.
    rowObject.SetActive(!empty);
    if (empty) {
        return;
    }
    // Equal ends collapse into one figure: 5 to 5 reads "5".
    rowText.SetText(value.Max && *value.Max != value.Min
                        ? std::to_string(value.Min) + " - " + std::to_string(*value.Max)
                        : std::to_string(value.Min));
}

void LootboxContentUI::Init(const LootInfoItem& item, const RollInfos* items)
{
    // The template builds the title inactive, so it has to be switched on along with its key.
    if (!item.Name.empty()) {
        Title->ChangeKey(item.Name);
        Title->GetObject().SetActive(true);
    }
    for (const RowInfo& row : Rows()) {
        // The row and amount Refs are dereferenced directly, so the panel must have been built
        // from its template before Init runs.
        SetReward(*(this->*row.Row), *(this->*row.Amount), item.*row.Value);
    }
    // A null list asks for the amounts alone; the rows above are filled either way.
    if (!items) {
        return;
    }
    // Lines are added to those already under ItemSpawnRoot; nothing here removes earlier ones.
    for (const auto& entry : *items) {
        LootboxInfoTemplate.Instantiate(ItemSpawnRoot)->Setup(*entry);
    }
}

} // namespace Qel::UI
