/*
 * Follows one item through its popup: being looked at, scrapped or kept, held for its tooltip, and
 * offered for sale. The refund is first checked on the item manager alone, against the upgrade
 * costs the item itself reports. The scrap tests then go through the buttons and compare the
 * popups, the save data, the hero and the currency before and after. Balances, damage and the
 * refund are read before the scrapping, since the item is gone from the save afterwards.
 */
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/deconstruct_item_popup.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/heroes/screens/item_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/tooltips.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using namespace Kit;
using Currency::CurrencyManager;
using Currency::CurrencyType;
using GameData::RarityType;

/// What the item's popup opens over.
struct Under : BasePopupUI {
    static constexpr std::string_view Address = "Test/Under";
};

Node BuildTemplate(Under& popup)
{
    // A title and a spacer are enough, as the tests ask just whether this popup is still shown.
    return Screen(popup, "scrap.title", Spacer());
}

class ItemPopups : public Testing::ScreenTest {
protected:
    ItemPopups()
    {
        Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 9, "mission", false);
        Garrick = Hero::HeroManager::Instance().GetHeroInstance("garrick");
    }

    static std::shared_ptr<Item::BaseItem> Add(const std::string& id, int level, RarityType rarity)
    {
        return Item::ItemManager::Instance().TryCreateAndAddItem(id, level, rarity, "mission", true);
    }

    std::shared_ptr<Hero::BaseHero> Garrick;
};

TEST_F(ItemPopups, TheScrapRefundCountsTheStartingPriceAndEveryUpgrade)
{
    const auto oar = Add("ferry_oar", 2, RarityType::Rare);
    // The item was created at level 2, so those levels were never paid for: materials come back
    // for its starting price, but no dust.
    const auto atStart = Item::ItemManager::GetScrapRefund(*oar);
    EXPECT_GT(atStart.Materials, 0);
    EXPECT_EQ(atStart.Dust, 0) << "nothing was spent on upgrades";
    EXPECT_EQ(atStart.DustType, CurrencyType::RareDust);

    // What the three upgrades from level 2 to 5 charged, each at the level it started from.
    int material = 0;
    int dust = 0;
    // The cost depends on the current level, so the level is set before the costs are read. The
    // loop adds up what the steps from 2, 3 and 4 charge and leaves the item at 4.
    for (int level = 2; level < 5; ++level) {
        oar->SetLevel(level);
        material += oar->GetUpgradeCostMaterial();
        dust += oar->GetUpgradeCostDust();
    }
    oar->SetLevel(5);
    const auto upgraded = Item::ItemManager::GetScrapRefund(*oar);
    // A quarter of the materials comes back. The two refunds may be rounded separately, hence the
    // tolerance of 1: rounding down, 30 gives 7 and 60 gives 15, a difference of 8 where 30 / 4 is
    // 7.
    EXPECT_NEAR(upgraded.Materials - atStart.Materials, material / 4, 1);
    // Half the dust comes back. The refund started from 0, so there is just one rounding and the
    // match is exact.
    EXPECT_EQ(upgraded.Dust, dust / 2);
    EXPECT_LT(upgraded.Dust, dust) << "scrapping must not give back more than was paid";
}

TEST_F(ItemPopups, ScrappingAWornItemClosesBothPopupsAndLeavesNothingBehind)
{
    const auto oar = Add("ferry_oar", 4, RarityType::Rare);
    // Kept aside because the checks after the scrapping look the item up by its id.
    const int id = oar->GetInstanceId();
    Garrick->EquipItem(Hero::ItemSlotType::Weapon, id);
    // Measured with the oar in hand, to show later that its damage has left the hero along with
    // it.
    const int damageWorn = Garrick->GetDamage();
    Open<Under>();
    ItemPopup::OpenFor(oar);
    Step();
    EXPECT_FALSE(oar->IsNew) << "looking at the item is enough";
    Shot("item_popup");

    // Declared before the listener that writes to it, so it is destroyed after it.
    std::vector<int> removed;
    const auto listener = Bus::Subscribe<Events::ItemRemoved>(
        *Popups, [&](const Events::ItemRemoved& message) { removed.push_back(message.ItemId); });
    const int materials = CurrencyManager::Instance().GetCurrency(CurrencyType::Materials);
    // Worked out while the item still exists, in the same way as the test above checks it.
    const int refund = Item::ItemManager::GetScrapRefund(*oar).Materials;
    Tap("Scrap");
    Shot("item_scrap");
    Tap("ConfirmScrap");
    Wait(1);

    // Exactly one message, carrying this item's id: a second announcement would fail the
    // comparison too.
    EXPECT_EQ(removed, std::vector<int>{id});
    EXPECT_FALSE(Popups->IsShown<ItemPopup>() || Popups->TryGetPopupOfType<DeconstructItemPopup>());
    EXPECT_TRUE(Popups->IsShown<Under>()) << "only the two popups close";
    EXPECT_EQ(SaveData::Instance().ReadDataItem(id), nullptr);
    EXPECT_FALSE(Garrick->IsItemEquipped(id));
    EXPECT_LT(Garrick->GetDamage(), damageWorn);
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(CurrencyType::Materials), materials + refund);
}

TEST_F(ItemPopups, HoldingTheItemsPictureTellsWhatItsStatusDoes)
{
    const auto whip = Add("thorn_whip", 2, RarityType::Rare);
    // Opened through Init instead of OpenFor, which gives the test a reference to the popup and so
    // to its tooltip handler.
    const Ref<ItemPopup> popup = Open<ItemPopup>(
        {[](ItemPopup& shown, std::shared_ptr<Item::BaseItem> item) { shown.Init(std::move(item)); }, whip});
    Wait(1);
    // Calls the handler directly, so this covers what a hold does and not whether the pointer
    // reaches the picture.
    popup->TooltipHandler->OnPointerDown({});
    Step();
    // Stops the test if no tooltip was made, since front() on an empty list is undefined.
    ASSERT_FALSE(popup->MultipleTooltip->SpawnedTooltips.empty());
    EXPECT_TRUE(popup->MultipleTooltip->SpawnedTooltips.front()->IsActive());
    Shot("item_tooltip");
    popup->TooltipHandler->OnPointerUp({});
    Wait(1);
    // The tooltip is put away but stays in the list, so it can still be asked whether it is
    // active.
    EXPECT_FALSE(popup->MultipleTooltip->SpawnedTooltips.front()->IsActive());
}

TEST_F(ItemPopups, AMarketOfferShowsItsPriceInTheLookOfWhetherItCanBePaidAndNoButtonOnceBought)
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    for (const bool affordable : {true, false}) {
        SCOPED_TRACE(affordable ? "affordable" : "out of reach");
        const auto offer = Item::ItemManager::Instance().CreateItemShopData("ferry_oar", 0, RarityType::Rare);
        const int price = offer->GetPrice(0);
        auto& ledger = CurrencyManager::Instance();
        // Tests the very edge: exactly the price can be paid, and one less cannot.
        ledger.SetCurrency(offer->GetCurrency(), affordable ? price : price - 1);
        ItemPopup::OpenForOffer({"ferry_oar", offer, 0}, false);
        Step();
        // The button carries the price and ends in the word, so a price of 120 would read as
        // something ending in "120 Buy".
        EXPECT_THAT(TextOf("ItemPopup/Buy"),
                    testing::AllOf(testing::HasSubstr(std::to_string(price)), testing::EndsWith(" Buy")));
        const Text& label = Find("ItemPopup/Buy/Label").RequireComponent<Text>();
        // Colour and font must both follow from whether the offer can be paid; the same settings
        // the game uses supply the expected look.
        EXPECT_EQ(label.GetColor(), settings.ColorSettings.GetCostColors(affordable).NormalColor);
        EXPECT_EQ(label.GetFontMaterial(), settings.FontSettings.GetCostFontMaterial(affordable));
        EXPECT_FALSE(IsShown("ItemPopup/Scrap") || IsShown("ItemPopup/Workshop")) << "an offer is not the player's";
        if (!affordable) {
            Shot("item_offer_out_of_reach");
        }
        Popups->PopCurrent();
        Wait(1);
    }

    // The balance is still one short of the price here. The pass above found the button in that
    // state, so its absence now comes from the offer being bought.
    ItemPopup::OpenForOffer(
        {"ferry_oar", Item::ItemManager::Instance().CreateItemShopData("ferry_oar", 0, RarityType::Rare), 0}, true);
    Step();
    // Makes sure the popup did open, as a missing button would otherwise prove nothing.
    EXPECT_TRUE(IsShown("ItemPopup"));
    EXPECT_FALSE(IsShown("ItemPopup/Buy")) << "it is bought";
}

TEST_F(ItemPopups, KeepingTheItemChangesNothing)
{
    const auto oar = Add("ferry_oar", 0, RarityType::Common);
    ItemPopup::OpenFor(oar);
    Step();
    Tap("Scrap");
    // Declining must close no more than the question: the item's popup stays and its save entry is
    // still there.
    Tap("Keep");
    Wait(1);
    EXPECT_TRUE(Popups->IsShown<ItemPopup>());
    EXPECT_NE(SaveData::Instance().ReadDataItem(oar->GetInstanceId()), nullptr);
}

} // namespace
} // namespace Qel::UI
