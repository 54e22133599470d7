// The hero page: its arrows through the tavern's offers, a hired hero who is gone, and the choice of items for a slot.
#include "engine/ui/push_button.h"
#include "game/base/buildings/base_building.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/store/shops/shop_building.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using Base::ShopBuilding;

/// A tavern of three offers, the second of them bought by a player who no longer has that hero.
class TavernPages : public Testing::ScreenTest {
protected:
    // The body uses the cast's result at once, so the row "tavern_0" must build a hero shop.
    TavernPages()
        : Tavern(std::dynamic_pointer_cast<Base::HeroShopBuilding>(
              Base::BaseBuilding::Create({}, GameData::Tables().BuildingData.Data.at("tavern_0"))))
    {
        // A new tavern rolls its own.
        Tavern->SelectedItems.clear();
        for (const char* id : {"nyx", "kitt", "aldous"}) {
            Tavern->SelectedItems.push_back({.Id = id, .Data = GameData::Tables().HeroData.Data.at(id), .Level = 3});
        }
        // Runs parallel to SelectedItems by index, so the one true marks "kitt". The two lists
        // must keep the same length and order.
        Tavern->BoughtItems = {false, true, false};
    }

    // Dereferences the active popup, so a hero page has to be open whenever this is called.
    HeroPopup& Page() const { return *Popups->TryGetActivePopupOfType<HeroPopup>(); }

    std::shared_ptr<Base::HeroShopBuilding> Tavern;
};

TEST_F(TavernPages, TheArrowsStepRoundTheTavernsOffersFromWhereverThePageStands)
{
    // An offer that is not among the tavern's three, for a page whose hero is no longer on sale.
    const ShopBuilding::ShopData gone{.Id = "sefa", .Data = GameData::Tables().HeroData.Data.at("sefa"), .Level = 3};
    struct Case {
        ShopBuilding::ShopData Shown;
        bool ShowNext;
        std::string_view Expected;
    };
    // The offers stand as nyx 0, kitt 1, aldous 2. Back from 0 wraps to 2, forward from 2 wraps to
    // 0, and forward from 0 gives 1. The offer that is not in the list steps to kitt as well, just
    // as if the page stood at nyx.
    for (const Case& step :
         {Case{Tavern->SelectedItems[0], false, "aldous"}, Case{Tavern->SelectedItems[2], true, "nyx"},
          Case{Tavern->SelectedItems[0], true, "kitt"}, Case{gone, true, "kitt"}}) {
        HeroPopup::OpenForOffer(Tavern, step.Shown, false);
        Step();
        Page().SwitchHero(step.ShowNext);
        EXPECT_EQ(Page().Hero->Id, step.Expected) << step.Shown.Id << (step.ShowNext ? " next" : " previous");
        // The page is closed and a step taken before the next case, so that Page() finds the newly
        // opened one.
        Page().Close();
        Step();
    }
}

TEST_F(TavernPages, AHiredHeroWhoHasLeftIsOnlyLookedAt)
{
    // The last argument opens the offer as already bought. The player has no such hero, so the id
    // and level 3 checked below can come only from the offer.
    HeroPopup::OpenForOffer(Tavern, Tavern->SelectedItems[1], true);
    Step();
    EXPECT_EQ(Page().Hero->Id, "kitt");
    EXPECT_EQ(Page().Hero->GetLevel(), 3);
    EXPECT_FALSE(IsShown("HeroPopup/Hire")) << "it was hired";
    EXPECT_FALSE(IsShown("HeroPopup/AutoEquip") || IsShown("HeroPopup/EvolveBackground"));
    // The slots are still there to look at, but none may open the choice of items.
    for (const Ref<ItemWidget>& slot : Page().Slots) {
        EXPECT_FALSE(slot->ItemButton->IsInteractable()) << "the inventory is not for a hero the player lacks";
    }
}

class ItemChoices : public Testing::ScreenTest {
protected:
    /// The instance ids of the choices shown, top first.
    std::vector<int> Listed() const
    {
        // Children that are hidden are passed over, so the result is what the player sees. Each
        // visible child must carry an ItemSelectionUI with an item, or the lookup fails.
        std::vector<int> ids;
        const HeroPopup& page = *Popups->TryGetActivePopupOfType<HeroPopup>();
        for (const auto& child : page.ItemSpawnRoot->GetChildren()) {
            if (child->IsActiveInHierarchy()) {
                ids.push_back(child->RequireComponent<ItemSelectionUI>().Item->GetInstanceId());
            }
        }
        return ids;
    }
};

TEST_F(ItemChoices, ListTheItemsInTheOrderOfTheSaveAtEveryOpening)
{
    Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 9, "mission", false);
    std::vector<int> saved;
    // Four weapons at the same level and rarity, so neither can decide the order; the ids are kept
    // in the order of creation.
    for (const char* id : {"reed_bow", "ferry_oar", "tide_sabre", "thorn_whip"}) {
        saved.push_back(Item::ItemManager::Instance()
                            .TryCreateAndAddItem(id, 0, GameData::RarityType::Common, "mission", true)
                            ->GetInstanceId());
    }
    HeroPopup::OpenFor(Hero::HeroManager::Instance().GetHeroInstance("garrick"), false, nullptr, {});
    // Opens and closes the list three times, because entries left over from one opening, or put
    // back in another order, would show only in the next.
    for (int opening = 1; opening <= 3; ++opening) {
        Tap("HeroPopup/Weapon");
        EXPECT_EQ(Listed(), saved) << "opening " << opening;
        Tap("HeroPopup/Weapon");
        // Waits for the old choices to go before the next tap, or they could be counted with the
        // new ones.
        UntilGone("ItemChoices/ItemChoice");
    }
}

} // namespace
} // namespace Qel::UI
