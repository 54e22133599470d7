/*
 * Drives the hero's stat popup, a single stat row and the tiles that show tooltips while held,
 * comparing what they display with the hero and the game data. The fixture owns one hero, made
 * through the hero manager, and the stat tests read their expected values from it. The tooltip
 * test needs no hero: it finds an ability, a perk and an item that have something to tell, then
 * takes four kinds of tile through the same hold before set-up, after it, and once the tooltip
 * host is gone.
 */
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/format.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/core/format/string_format.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/perk_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/heroes/screens/item_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/perk_tooltip_handler.h"
#include "game/ui/widgets/tooltips.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;

class HeroInfo : public Testing::ScreenTest {
protected:
    HeroInfo()
    {
        // The hero has to be in the manager before the next line can look him up by id.
        Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 4, "mission", false);
        Garrick = Hero::HeroManager::Instance().GetHeroInstance("garrick");
    }

    std::shared_ptr<Hero::BaseHero> Garrick;
};

TEST_F(HeroInfo, ShowsEveryStatAndSetsOffWhatItemsRaise)
{
    // EquipItem takes an instance id, so the hat must exist in the item manager before it can be
    // worn.
    const auto hat = Item::ItemManager::Instance().TryCreateAndAddItem("straw_hat", 0, GameData::RarityType::Common,
                                                                       "mission", true);
    Garrick->EquipItem(Hero::ItemSlotType::Defence, hat->GetInstanceId());
    const Ref<HeroInfoPopup> popup = Open<HeroInfoPopup>(
        {[](HeroInfoPopup& info, std::shared_ptr<Hero::BaseHero> hero) { info.Init(hero); }, Garrick});
    Shot("hero_info");
    EXPECT_EQ(TextOf("Armour/Value"), std::to_string(Garrick->GetArmour()));
    EXPECT_EQ(TextOf("CritChance/Value"), StringFormat::GetPercent(Garrick->GetCritChance()));
    // The hat raises armour and leaves health alone, so one value must take the modified colour
    // while the other keeps the normal one. Checking both catches a popup that colours everything
    // alike.
    EXPECT_EQ(popup->armourValue->GetColor(), popup->ModifiedValueColor);
    EXPECT_EQ(popup->healthValue->GetColor(), popup->NormalValueColor);
}

TEST_F(HeroInfo, AStatRowShowsTheNextLevelUnlessTheHeroIsAtTheTop)
{
    auto& row = Show(Embed<HeroStatInfo>()).RequireComponent<HeroStatInfo>();
    row.Setup(*Garrick, GameData::HeroStatType::Health, false, false);
    EXPECT_EQ(row.CurrentStat->GetText(), FormatNumber(Garrick->GetStatByType(GameData::HeroStatType::Health, 0), "0"));
    EXPECT_EQ(row.NextStat->GetFontMaterial(), row.NextBetterFont) << "health grows with the level";
    // The same row is set up again for a stat that does not grow at this level, so the font must
    // go back from the better look to the plain one.
    row.Setup(*Garrick, GameData::HeroStatType::CritChance, false, false);
    EXPECT_EQ(row.NextStat->GetFontMaterial(), row.NextSameFont);
    // The first flag is what takes the next-level column away; the hero himself is still at level
    // 4 here.
    row.Setup(*Garrick, GameData::HeroStatType::Health, true, false);
    EXPECT_FALSE(IsShown("StatRow/Next"));
}

// Being both a component and a tooltip root, it can be handed to a tile as its host and then
// destroyed along with its scene object.
struct TooltipHost : Component, StandardTooltipRoot {};

Node BuildTemplate(TooltipHost& host)
{
    // The host fills the screen and is shown after the tile, so it must let the pointer through
    // for the press to reach the tile.
    return Box().Fill().IgnoresPointer().Child(Tooltips(host));
}

/// The first row of a table that names a status, so that holding it has something to tell.
template <class Rows>
auto FirstThatTells(const Rows& rows)
{
    for (const auto& [id, row] : rows) {
        if (!row->GetTooltipData().empty()) {
            return row;
        }
    }
    // This records a failure without leaving the function, so a null pointer is still returned and
    // the caller has to check it before use.
    ADD_FAILURE() << "no row names a status";
    return decltype(rows.begin()->second){};
}

// A tile held for its tooltips before its screen has set it up, or after the screen that hosts them has gone, shows
// nothing and breaks nothing; set up, it shows them.
TEST_F(HeroInfo, ATileHeldBeforeItIsSetUpOrAfterItsHostHasGoneShowsNothing)
{
    const auto ability = FirstThatTells(GameData::Tables().AbilityData.Data);
    const auto perk = FirstThatTells(GameData::Tables().PerkData.Data);
    std::shared_ptr<Item::BaseItem> item;
    // Tries the item table row by row until an item has a tooltip. If none has, the loop ends with
    // the last one tried, which may be null, so the assertion below asks again.
    for (const auto& [id, row] : GameData::Tables().ItemData.Data) {
        item = Item::ItemManager::Instance().TryCreateAndAddItem(id, 0, GameData::RarityType::Common, "mission", true);
        if (item && !item->GetTooltipData().empty()) {
            break;
        }
    }
    ASSERT_TRUE(ability && perk && item && !item->GetTooltipData().empty());
    using SetUp = std::function<void(TooltipHoldHandler&, const Ref<ITooltipRoot>&)>;
    // Pairs each tile with the step that sets it up, since every kind takes its data differently.
    // The casts are to references, so a tile of the wrong kind throws instead of passing
    // unnoticed.
    const std::pair<Node, SetUp> cases[] = {
        {Icon("icons/star", 96).Name("Perk").With<PerkTooltipHandler>(),
         [&perk](TooltipHoldHandler& tile, const Ref<ITooltipRoot>& host) {
             dynamic_cast<PerkTooltipHandler&>(tile).Setup(perk, host);
         }},
        {Embed<SkillWidget>().Name("Skill"),
         [&ability](TooltipHoldHandler& tile, const Ref<ITooltipRoot>& host) {
             dynamic_cast<SkillWidget&>(tile).Initialize(ability, true, 0, host);
         }},
        {Icon("icons/star", 96).Name("Item").With<ItemTooltipHandler>(),
         [&item](TooltipHoldHandler& tile, const Ref<ITooltipRoot>& host) {
             dynamic_cast<ItemTooltipHandler&>(tile).Setup(item, host);
         }},
        {Icon("icons/star", 96).Name("Ability").With<CombatantAbilityUI>(),
         [&ability](TooltipHoldHandler& tile, const Ref<ITooltipRoot>& host) {
             dynamic_cast<CombatantAbilityUI&>(tile).Skill = ability;
             tile.Tooltip = host;
         }},
    };
    for (const auto& [node, setUp] : cases) {
        SceneObject& shown = Show(node);
        SCOPED_TRACE(shown.GetName());
        TooltipHoldHandler& tile = *shown.GetComponentInChildren<TooltipHoldHandler>();
        // Presses the middle of the tile for one step and returns whether the tooltip was up. The
        // answer is read before the release, because the release clears the flag.
        const auto hold = [this, &tile] {
            PressAt(RectTransform::Of(tile.GetObject())->GetScreenRect().Center());
            Step(1);
            const bool held = tile.IsTooltipShown;
            Release();
            Step(1);
            EXPECT_FALSE(tile.IsTooltipShown) << "a release puts it away";
            return held;
        };
        EXPECT_FALSE(hold()) << "held before it is set up";

        // The host is made anew for each tile, as the previous round destroyed its own.
        SceneObject& host = Show(Embed<TooltipHost>());
        setUp(tile, Ref<ITooltipRoot>(host.RequireComponent<TooltipHost>()));
        EXPECT_TRUE(hold()) << "held once it is set up";

        // The tile outlives its host and still holds the reference it was given, so the next hold
        // shows that a dead host is noticed.
        host.Destroy();
        Step(1);
        EXPECT_FALSE(hold()) << "held after its host has gone";
        // Clears the tile away so that the next one is pressed with nothing left over on the
        // screen.
        shown.Destroy();
        Step(1);
    }
}

} // namespace
} // namespace Qel::UI
