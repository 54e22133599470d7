/*
 * Checks the item filters first by themselves and then through the panel that offers them. The
 * first test asks each filter directly about one worn and one unworn item. The other two build the
 * panel beside a bare tabs controller, which it needs to be given, and tap through it to see which
 * entries are offered, where a choice is stored and which template the entries come from.
 */
#include "engine/assets/catalogue.h"
#include "engine/platform/preferences.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/item_filters.h"
#include "game/heroes/screens/item_tabs_controller.h"
#include "game/ui/kit/kit.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using GameData::SlotType;

class ItemFilters : public Testing::ScreenTest {
protected:
    // Gives the player a level 0 common item and returns it, so the items under test differ in
    // kind and in being worn, not in level or rarity.
    static std::shared_ptr<Item::BaseItem> Gain(const std::string& id)
    {
        return Item::ItemManager::Instance().TryCreateAndAddItem(id, 0, GameData::RarityType::Common, "mission", true);
    }
};

TEST_F(ItemFilters, TestSlotsWearingAndWhatTheWorkshopCouldImprove)
{
    Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 4, "mission", false);
    const auto hat = Gain("straw_hat");
    const auto vest = Gain("quilted_vest");
    Hero::HeroManager::Instance().GetHeroInstance("garrick")->EquipItem(Hero::ItemSlotType::Defence,
                                                                        hat->GetInstanceId());
    // Each row holds a filter and whether the worn hat and the unworn vest pass it.
    // ItemEquippedFilter(false) lets the worn hat through and stops the vest, and with true it is
    // the other way round.
    const std::tuple<std::shared_ptr<const ISelectionFilter<Item::BaseItem>>, bool, bool> cases[] = {
        {std::make_shared<ItemSlotFilter>(SlotType::Defence), true, true},
        {std::make_shared<ItemSlotFilter>(SlotType::Weapon), false, false},
        {std::make_shared<ItemEquippedFilter>(false), true, false},
        {std::make_shared<ItemEquippedFilter>(true), false, true},
        // There is no workshop.
        {std::make_shared<ItemUpgradableFilter>(), false, false},
    };
    for (const auto& [filter, hatPasses, vestPasses] : cases) {
        EXPECT_EQ(filter->IsApplicable(*hat), hatPasses);
        EXPECT_EQ(filter->IsApplicable(*vest), vestPasses);
    }
}

TEST_F(ItemFilters, TheGalleryOffersTheSlotsAndKeepsTheChoiceUnderTheirOwnNames)
{
    Ref<ItemTabsController> gallery;
    // The controller gets an empty box for its layout, as the panel needs just the object. The
    // reference is filled when the tree is built, so the tabs stand before the panel in the row
    // and the panel's builder reads it later.
    const Node tabs = Embed<ItemTabsController>([](ItemTabsController&) { return Box(); }).As(gallery);
    Show(Row(tabs, Embed<ItemFiltersSelectionUI>([&](ItemFiltersSelectionUI& panel) {
                 panel.FiltersSelectionSaveKey = "gallery_";
                 panel.TabsController = gallery;
                 return BuildTemplate(static_cast<FiltersSelectionUIBase&>(panel));
             })));
    Tap("Filters");
    // Both entries must be hidden: either one showing makes the condition true and fails the
    // check.
    EXPECT_FALSE(IsShown("Filter_upgradeable") || IsShown("Filter_equipped")) << "only for the workshop";
    Tap("Filter_weapon");
    Tap("ApplyFilters");
    // The key is the bare name of the slot, without the "gallery_" prefix given to the panel. The
    // default of 0 means that a 1 can come only from a stored choice.
    EXPECT_EQ(Preferences::Instance().GetInt("weapon", 0), 1);
}

TEST_F(ItemFilters, TheEntriesAreTheTemplateAtTheirAddress)
{
    // Registered before the panel is shown, so that its entries are built from this template. The
    // cast picks the base entry's layout, and the extra child "Own" is the mark by which the
    // replacement is recognised.
    Catalogue::Instance().Add(
        ItemFiltersEntryUI::Address, Template<ItemFiltersEntryUI>([](ItemFiltersEntryUI& entry) {
            return BuildTemplate(static_cast<FiltersEntryUIBase&>(entry)).Child(Box().Name("Own"));
        }));
    Ref<ItemTabsController> gallery;
    const Node tabs = Embed<ItemTabsController>([](ItemTabsController&) { return Box(); }).As(gallery);
    Show(Row(tabs, Embed<ItemFiltersSelectionUI>([&](ItemFiltersSelectionUI& panel) {
                 panel.TabsController = gallery;
                 return BuildTemplate(static_cast<FiltersSelectionUIBase&>(panel));
             })));
    Tap("Filters");
    // The mark is looked for inside the weapon entry, which shows that the entry itself came from
    // the registered template.
    EXPECT_TRUE(IsShown("Filter_weapon/Own"));
}

} // namespace
} // namespace Qel::UI
