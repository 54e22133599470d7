/*
 * Lays out the chest contents panel: a title, a row for each entry of LootboxContentUI::Rows, a
 * divider and a scrolling list for item lines. Rows are bound through the table's member pointers,
 * the same ones that Init later fills through. The title and rows start inactive, and Init shows
 * those that have something to say.
 */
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

Node ContentRow(LootboxContentUI& panel, const LootboxContentUI::RowInfo& row)
{
    return Qel::Row(Icon(row.Icon, IconSize), Label(row.Label, Type::SmallName).Align(Align::Left).Grow(),
                    Number({}, Type::SmallCounter).Name("Amount").As(panel.*row.Amount))
        .Name(std::string(row.Name))
        .Gap(Space::Tight)
        .As(panel.*row.Row)
        .Inactive();
}

} // namespace

Node BuildTemplate(LootboxItemInfoUI& line)
{
    // The name label is bound twice: as Title, to change its key, and as TextTitle, to change its
    // colour.
    return Qel::Row(
               Label({}, Type::SmallName).Name("Title").As(line.Title).As(line.TextTitle).Align(Align::Left).Grow(),
               Label("lootbox.content.level", Type::SmallCounter).Name("Level").As(line.Value))
        .Name("ItemLine")
        .Gap(Space::Tight);
}

Node BuildTemplate(LootboxContentUI& panel)
{
    // Init instantiates its item lines from this template, so it must be set before items are
    // passed in.
    panel.LootboxInfoTemplate = Template<LootboxItemInfoUI>::Own();
    Node rows = Column();
    for (const LootboxContentUI::RowInfo& row : LootboxContentUI::Rows()) {
        rows.Child(ContentRow(panel, row));
    }
    // Only the item list scrolls; the currency and rarity rows above the divider stay in place.
    return Panel(Column(Heading().Name("Title").As(panel.Title).Inactive(), rows, Divider(),
                        Scroll(Column().Name("Items").Gap(Space::Tight / 2).As(panel.ItemSpawnRoot))
                            .Name("ItemList")
                            .MaxHeight(ItemListMaxHeight))
                     .Gap(Space::Normal)
                     .Width(PanelWidth))
        .Name("LootboxContent");
}

} // namespace Qel::UI
