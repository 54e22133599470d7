#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/lootbox_content_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float IconSize = 48;
constexpr float PanelWidth = 560;
/// A chest may list dozens of items: past this they scroll, so that the panel stays on the screen.
constexpr float ItemListMaxHeight = 330;

Node ContentRow(std::string name, std::string_view icon, std::string_view label, Ref<SceneObject>& row,
                Ref<Text>& amount)
{
    return Qel::Row(Icon(icon, IconSize), Label(label, Type::SmallName).Align(Align::Left).Grow(),
                    Number({}, Type::SmallCounter).Name("Amount").As(amount))
        .Name(std::move(name))
        .Gap(Space::Tight)
        .As(row)
        .Inactive();
}

} // namespace

Node BuildTemplate(LootboxItemInfoUI& line)
{
    return Qel::Row(
               Label({}, Type::SmallName).Name("Title").As(line.Title).As(line.TextTitle).Align(Align::Left).Grow(),
               Label("lootbox.content.level", Type::SmallCounter).Name("Level").As(line.Value))
        .Name("ItemLine")
        .Gap(Space::Tight);
}

Node BuildTemplate(LootboxContentUI& panel)
{
    const Node rows = Column(
        ContentRow("Food", "icons/currency_food", "lootbox.content.food", panel.Food, panel.FoodAmount),
        ContentRow("Materials", "icons/currency_materials", "lootbox.content.materials", panel.Materials,
                   panel.MaterialsAmount),
        ContentRow("Premium", "icons/currency_premium", "lootbox.content.premium", panel.Premium, panel.PremiumAmount),
        ContentRow("Trophies", "icons/currency_trophies", "lootbox.content.trophies", panel.Trophies,
                   panel.TrophiesAmount),
        ContentRow("TrainingSupplies", "icons/currency_training_supplies", "lootbox.content.training_supplies",
                   panel.TrainingSupplies, panel.TrainingSuppliesAmount),
        ContentRow("CommonDust", "icons/currency_common_dust", "lootbox.content.common_dust", panel.CommonDust,
                   panel.CommonDustAmount),
        ContentRow("RareDust", "icons/currency_rare_dust", "lootbox.content.rare_dust", panel.RareDust,
                   panel.RareDustAmount),
        ContentRow("EpicDust", "icons/currency_epic_dust", "lootbox.content.epic_dust", panel.EpicDust,
                   panel.EpicDustAmount),
        ContentRow("LegendaryDust", "icons/currency_legendary_dust", "lootbox.content.legendary_dust",
                   panel.LegendaryDust, panel.LegendaryDustAmount),
        ContentRow("CommonItems", "icons/rarity_common", "lootbox.content.common_items", panel.CommonItems,
                   panel.CommonItemsAmount),
        ContentRow("RareItems", "icons/rarity_rare", "lootbox.content.rare_items", panel.RareItems,
                   panel.RareItemsAmount),
        ContentRow("EpicItems", "icons/rarity_epic", "lootbox.content.epic_items", panel.EpicItems,
                   panel.EpicItemsAmount),
        ContentRow("LegendaryItems", "icons/rarity_legendary", "lootbox.content.legendary_items", panel.LegendaryItems,
                   panel.LegendaryItemsAmount));
    return Panel(Column(Heading().Name("Title").As(panel.Title).Inactive(), rows, Divider(),
                        Scroll(Column().Name("Items").Gap(Space::Tight / 2).As(panel.ItemSpawnRoot))
                            .Name("ItemList")
                            .MaxHeight(ItemListMaxHeight))
                     .Gap(Space::Normal)
                     .Width(PanelWidth))
        .Name("LootboxContent");
}

} // namespace Qel::UI
