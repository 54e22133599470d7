/*
 * Opens the item gallery in its two uses, as the player's inventory and as the workshop's choice
 * of an item to improve, and checks the cards, their order, their prices and what a tap leads to.
 * The fixture supplies a hero of level 9, whose level also limits the items he wears in the
 * workshop's choice. Tests add items and buildings first and open the gallery afterwards, then
 * wait before reading it. Card order is read from the tabs controller, while the contents of a
 * card are found in the scene by the item's instance id.
 */
#include "engine/ui/image.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/progress.h"
#include "game/heroes/screens/item_filters.h"
#include "game/heroes/screens/item_gallery_popup.h"
#include "game/heroes/screens/item_popup.h"
#include "game/heroes/screens/item_tabs_controller.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using Currency::CurrencyManager;
using Currency::CurrencyType;
using GameData::RarityType;

class ItemGallery : public Testing::ScreenTest {
protected:
    ItemGallery()
    {
        // Levels are counted from 0, so this hero is shown to the player as level 10.
        Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 9, "mission", false);
        Garrick = Hero::HeroManager::Instance().GetHeroInstance("garrick");
    }

    static std::shared_ptr<Item::BaseItem> Add(const std::string& id, int level, RarityType rarity)
    {
        return Item::ItemManager::Instance().TryCreateAndAddItem(id, level, rarity, "mission", true);
    }

    // The scene name of an item's card. It uses the instance id, so two items of the same kind can
    // be told apart.
    static std::string Name(const std::shared_ptr<Item::BaseItem>& item)
    {
        return "Item" + std::to_string(item->GetInstanceId());
    }

    // Joins the item ids in sorted order with single spaces, as in "ferry_oar straw_hat", so that
    // one comparison covers both which items are listed and how they are ordered. An empty gallery
    // gives an empty string.
    std::string Shown() const
    {
        std::string names;
        for (const Ref<ItemGalleryUIItem>& card : Tabs()->SortedItems()) {
            names += (names.empty() ? "" : " ") + card->Item->ItemId;
        }
        return names;
    }

    // The gallery must be among the open popups, as the result is dereferenced unchecked.
    Ref<ItemTabsController> Tabs() const { return Popups->TryGetPopupOfType<ItemGalleryPopup>()->tabsController; }

    std::shared_ptr<Hero::BaseHero> Garrick;
};

TEST_F(ItemGallery, ListsTheUnwornItemsHighestRarityFirstAndDropsAScrappedOne)
{
    Add("reed_bow", 3, RarityType::Common);
    const auto oar = Add("ferry_oar", 1, RarityType::Epic);
    Add("straw_hat", 6, RarityType::Rare);
    // The rarest item of the four is the one worn, so if worn items were listed it would stand
    // first.
    const auto worn = Add("barley_bun", 0, RarityType::Legendary);
    Garrick->EquipItem(Hero::ItemSlotType::Medicine, worn->GetInstanceId());
    ItemGalleryPopup::OpenAsGallery();
    Wait(1);
    Shot("item_gallery");
    EXPECT_EQ(Shown(), "ferry_oar straw_hat reed_bow");
    // Looks at the first character alone, the count in storage: three, although the player owns
    // four items with the worn one.
    EXPECT_EQ(TextOf("StoragePill/Storage").substr(0, 1), "3");

    // By level the order becomes 6, 3, 1, the reverse of neither the rarity order nor the order of
    // creation, so it can come only from the tab.
    Tap("Level");
    EXPECT_EQ(Shown(), "straw_hat reed_bow ferry_oar");
    Tap("Level");
    EXPECT_EQ(Shown(), "ferry_oar reed_bow straw_hat") << "the same tab again turns the order round";

    // The filter takes out the hat and must leave the sorting as it was: lowest level first, oar 1
    // before bow 3.
    Tabs()->ApplyFilters({std::make_shared<ItemSlotFilter>(GameData::SlotType::Weapon)});
    EXPECT_EQ(Shown(), "ferry_oar reed_bow");

    // Scraps the oar through its own popup. The gallery stays open beneath and has to drop the
    // card while its filter still hides the hat.
    Tap(Name(oar));
    Tap("Scrap");
    Tap("ConfirmScrap");
    Wait(1);
    EXPECT_TRUE(Popups->IsShown<ItemGalleryPopup>());
    EXPECT_EQ(Shown(), "reed_bow");
}

TEST_F(ItemGallery, WithNothingToShowItPointsTheWayToTheMarket)
{
    ItemGalleryPopup::OpenAsGallery();
    Wait(1);
    EXPECT_TRUE(IsShown("Empty"));
    Shot("item_gallery_empty");
    // The shortcut must take the player away from the gallery, so afterwards it may no longer be
    // the one shown.
    Tap("Empty/Shortcut");
    Wait(1);
    EXPECT_FALSE(Popups->IsShown<ItemGalleryPopup>()) << "the build list opens over it";
}

TEST_F(ItemGallery, TheWorkshopsChoiceShowsWornItemsAndPaysForTheOneChosen)
{
    Base::BuildingManager::Instance().CreateAndWriteToSaveData("workshop_0", "workshop_0");
    ASSERT_NE(Base::BuildingManager::GetItemCraftingBuilding(), nullptr);
    const auto worn = Add("reed_bow", 2, RarityType::Common);
    Garrick->EquipItem(Hero::ItemSlotType::Weapon, worn->GetInstanceId());
    // An item that is already being crafted cannot be chosen again, so it must be missing from the
    // list below.
    const auto busy = Add("ferry_oar", 2, RarityType::Common);
    busy->IsCrafting = true;
    // Level 9 equals the wearer's own level, so this item is listed but cannot be improved.
    const auto tooHigh = Add("straw_hat", 9, RarityType::Common);
    Garrick->EquipItem(Hero::ItemSlotType::Defence, tooHigh->GetInstanceId());

    // Both openings write to this through their callbacks. It stays null until an item has been
    // chosen and paid for.
    std::shared_ptr<Item::BaseItem> chosen;
    ItemGalleryPopup::OpenForCraftingSelection([&](std::shared_ptr<Item::BaseItem> item) { chosen = std::move(item); });
    Wait(1);
    Shot("item_workshop_choice");
    EXPECT_EQ(Shown(), "straw_hat reed_bow");
    EXPECT_TRUE(IsShown(Name(tooHigh) + "/HeroLevel")) << "its wearer's level holds it back";
    EXPECT_EQ(TextOf(Name(worn) + "/Wearer/Level"), "10");
    EXPECT_EQ(TextOf(Name(worn) + "/Wearer/Rank"), std::to_string(Garrick->GetRank() + 1)) << "counted from 1";
    EXPECT_EQ(TextOf(Name(worn) + "/Prices/Materials"), std::to_string(worn->GetUpgradeCostMaterial()));
    EXPECT_EQ(TextOf(Name(worn) + "/Prices/Dust"), std::to_string(worn->GetUpgradeCostDust()));
    // Finds the price label anew at every call, since the gallery is opened twice and the cards of
    // the first opening are gone by the second.
    const auto colourOf = [&](std::string_view price) {
        return Find(Name(worn) + "/Prices/" + std::string(price)).RequireComponent<Text>().GetColor();
    };
    const auto& colours = GameSettingsHolder::Instance().ColorSettings;
    EXPECT_EQ(colourOf("Dust"), colours.CostColorCantAfford.NormalColor) << "no dust yet";

    CurrencyManager& purse = CurrencyManager::Instance();
    // Pays for the materials but not the dust, so a single missing currency must be enough to stop
    // the choice.
    purse.AddCurrency(CurrencyType::Materials, 100000, Currency::GainType::Purchase, true);
    Tap(Name(worn));
    Wait(1);
    EXPECT_TRUE(Popups->IsShown<ContextualOfferPopup>()) << "no dust yet";
    EXPECT_EQ(chosen, nullptr);
    // Clears away both the offer and the gallery, so that the second opening starts with the new
    // balance.
    Popups->Clear();

    // Adds exactly the dust the upgrade costs, so the balance must come out at 0 after paying.
    purse.AddCurrency(worn->GetDustType(), worn->GetUpgradeCostDust(), Currency::GainType::Purchase, true);
    // Read after the top-up and before the tap, so the difference is the upgrade's price and
    // nothing else.
    const int materials = purse.GetCurrency(CurrencyType::Materials);
    ItemGalleryPopup::OpenForCraftingSelection([&](std::shared_ptr<Item::BaseItem> item) { chosen = std::move(item); });
    Wait(1);
    for (const std::string_view price : {"Materials", "Dust"}) {
        EXPECT_EQ(colourOf(price), colours.CostColorNormal.NormalColor) << price;
    }
    Tap(Name(worn));
    Wait(1);
    // One tap must do three things: hand over the chosen item, take both currencies and close the
    // gallery.
    EXPECT_EQ(chosen, worn);
    EXPECT_EQ(purse.GetCurrency(CurrencyType::Materials), materials - worn->GetUpgradeCostMaterial());
    EXPECT_EQ(purse.GetCurrency(worn->GetDustType()), 0);
    EXPECT_FALSE(Popups->IsShown<ItemGalleryPopup>());
}

TEST_F(ItemGallery, EachUseOfTheGalleryLaysItsCardsOutOnItsOwnGrid)
{
    Base::BuildingManager::Instance().CreateAndWriteToSaveData("workshop_0", "workshop_0");
    Add("reed_bow", 2, RarityType::Common);
    Add("straw_hat", 2, RarityType::Common);
    // The same two items are laid out in both uses, so a difference in position can come only from
    // the grid.
    for (const bool workshop : {false, true}) {
        SCOPED_TRACE(workshop ? "the workshop's choice" : "the inventory");
        if (workshop) {
            ItemGalleryPopup::OpenForCraftingSelection([](std::shared_ptr<Item::BaseItem>) {});
        } else {
            ItemGalleryPopup::OpenAsGallery();
        }
        Wait(1);
        const auto cards = Tabs()->SortedItems();
        // Stops the test here if a card is missing, as the next line indexes both.
        ASSERT_EQ(cards.size(), 2u);
        ExpectInGalleryCells(*Tabs(), workshop, cards[0]->GetObject(), cards[1]->GetObject());
        // The first gallery has to be gone before the second opens, or Tabs() could still find the
        // old one.
        Popups->Clear();
        Wait(1);
    }
}

TEST_F(ItemGallery, AWorkshopCardNamesWhatHoldsItsItemBack)
{
    // The first workshop takes items below level 11, counted from 0; the top level is 39.
    Base::BuildingManager::Instance().CreateAndWriteToSaveData("workshop_0", "workshop_0");
    // One bow and the mark its card should carry. An empty Mark stands for a card that can be
    // picked, and then Text is not looked at.
    struct Case {
        const char* Name;
        int Level;
        bool Worn;
        const char* Mark;
        const char* Text;
    };
    // Each bow meets its own limit. Level 3 is free of them all; level 9 is held back just because
    // its wearer is level 9 too; level 11 is not below 11. Level 39 is above the workshop's cap as
    // well, yet must show the top-level mark and not the workshop's.
    const Case cases[] = {
        {"pickable", 3, false, "", ""},
        {"at the top level", 39, false, "MaxLevel", "Highest level"},
        {"at its wearer's level", 9, true, "HeroLevel", "Its wearer must rise first"},
        {"above the workshop's cap", 11, false, "UpgradeWorkshop", "Needs workshop level 2"},
    };
    std::vector<std::shared_ptr<Item::BaseItem>> items;
    for (const Case& test : cases) {
        items.push_back(Add("reed_bow", test.Level, RarityType::Common));
        // Just one of the bows is worn, so the hero's level must not hold back the unworn ones at
        // 11 and 39.
        if (test.Worn) {
            Garrick->EquipItem(Hero::ItemSlotType::Weapon, items.back()->GetInstanceId());
        }
    }
    ItemGalleryPopup::OpenForCraftingSelection([](std::shared_ptr<Item::BaseItem>) {});
    Wait(1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& test = cases[i];
        const std::string card = Name(items[i]);
        // The first character tells whether a mark is expected. The blocker and the next-level
        // shield exclude each other: a card shows one or the other.
        EXPECT_EQ(IsShown(card + "/Blocker"), *test.Mark != 0) << test.Name;
        EXPECT_EQ(IsShown(card + "/NextLevelShield"), *test.Mark == 0) << test.Name;
        // Goes through all three marks, so a card with the right mark and a second one beside it
        // still fails.
        for (const char* mark : {"MaxLevel", "HeroLevel", "UpgradeWorkshop"}) {
            EXPECT_EQ(IsShown(card + "/" + mark), std::string_view(mark) == test.Mark) << test.Name << " " << mark;
        }
        if (*test.Mark != 0) {
            EXPECT_EQ(TextOf(card + "/" + test.Mark + "/Text"), test.Text) << test.Name;
        }
    }
    // The bow is at 3 counted from 0, which the player sees as 4, so the next level reads 5.
    EXPECT_EQ(TextOf(Name(items[0]) + "/NextLevel"), "5");
    EXPECT_EQ(Find(Name(items[0]) + "/Stats").GetChildren().size(), 1u) << "a bow has one stat";
}

TEST_F(ItemGallery, AnItemsPopupLeadsToTheWorkshopAndLeavesNothingUnderIt)
{
    const auto oar = Add("ferry_oar", 1, RarityType::Common);
    ItemGalleryPopup::OpenAsGallery();
    Wait(1);
    Tap(Name(oar));
    EXPECT_FALSE(IsShown("ItemPopup/Workshop")) << "no workshop stands";
    Popups->Clear();
    ItemGalleryPopup::OpenAsGallery();
    Wait(1);

    Base::BuildingManager::Instance().CreateAndWriteToSaveData("workshop_0", "workshop_0");
    // The button needs more than the building's record: the workshop is set as constructed and the
    // levelling feature is unlocked before the popup is opened again.
    Base::BuildingManager::GetItemCraftingBuilding()->Constructed.Set(true);
    FeatureLockManager::Instance().UnlockFeature(LockedFeature::HeroLevelUp);
    // Looks the button up at each call, because the popup is closed and opened again between the
    // checks.
    const auto workshopLook = [this] { return Find("ItemPopup/Workshop").RequireComponent<Image>().Effect; };
    const auto top = Add("reed_bow", Progress::GetTopLevel(), RarityType::Common);
    Popups->Clear();
    ItemPopup::OpenFor(top);
    Wait(1);
    // The button is still there for an item at the top level, but greyed; the oar at level 1 must
    // show it in its normal look.
    EXPECT_EQ(workshopLook(), SpriteEffect::Grey) << "an item at the top level has nothing to improve";
    Popups->Clear();
    ItemGalleryPopup::OpenAsGallery();
    Wait(1);
    Tap(Name(oar));
    EXPECT_EQ(workshopLook(), SpriteEffect::None);
    Tap("ItemPopup/Workshop");
    Wait(1);
    EXPECT_TRUE(Popups->IsShown<ItemCraftingUI>());
    // Neither popup may remain anywhere among the open ones, not merely be covered by the
    // workshop.
    EXPECT_FALSE(Popups->TryGetPopupOfType<ItemGalleryPopup>() || Popups->TryGetPopupOfType<ItemPopup>());
}

} // namespace
} // namespace Qel::UI
