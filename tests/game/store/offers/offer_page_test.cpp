// An offer's page: its tiles in their order and grid, owned heroes and council levels, a chest's contents, the
// purchased view, its timer, and the end of the login chain.
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/base/building_type.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/lootbox_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/store/iap/offers_test.h"
#include "game/store/iap_resource_reward_tooltip_data.h"
#include "game/store/iap_reward_tooltip_data.h"
#include "game/store/offers/iap_info_content.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/store/offers/iap_info_rewards.h"

namespace Qel::UI {
namespace {

using Currency::CurrencyType;
using namespace std::chrono_literals;

// Sells a single offer, opens its page and reads the tiles that the page has built. The page is
// looked up by its type, so a test that opens several closes each one first.
class OfferPage : public IAP::OffersTest {
protected:
    /// One offer "pack" of that kind, whose page is the block at `content`, for 10 gems.
    static void SellPack(std::string_view type, std::string_view content, std::string_view reward,
                         std::string_view extra = "")
    {
        // Doubled braces stand for single ones in the formatted text. The extra fields are put
        // straight after the last one, so they must begin with a comma.
        Sell(fmt::format(R"({{"pack": {{"Type": "{}", "RewardId": "pack", "Title": "offer.gems_1.name",
                                       "CurrencyType": "Premium", "PremiumPrice": 10, "Duration": 3600,
                                       "InfoPopupContentPrefab": "{}" {}}}}})",
                         type, content, extra),
             fmt::format(R"({{"pack": {}}})", reward));
    }

    // The request only starts the page, so this waits until the popup exists and then gives it
    // three more frames before the tiles are read.
    Ref<IAPInfoPopup> OpenPage(IAPInfoPopup::Request request)
    {
        IAPInfoPopup::Create(request);
        WaitUntil([] { return PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>() != nullptr; }, "the page");
        Step(3);
        return PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>();
    }

    static IAPInfoContentBase& Block(IAPInfoPopup& page)
    {
        // The cast is to a reference, so a page whose content is of another kind throws here
        // instead of handing a null to the caller.
        return dynamic_cast<IAPInfoContentBase&>(*page.GetContent());
    }

    static std::vector<Ref<IAPInfoRewardUI>> Tiles(IAPInfoPopup& page)
    {
        return Block(page).RewardsDisplay->GetSpawnedRewards();
    }

    static std::string AmountOf(const IAPInfoRewardUI& tile) { return std::string(tile.Amount->GetText()); }
};

TEST_F(OfferPage, CurrenciesComeInTheirOrderAndMoreThanEightTilesScrollInFourColumns)
{
    struct Case {
        std::string_view Reward;
        int Columns;
        bool Scrolls;
    };
    // Nine tiles take four columns and scroll, and exactly eight still fit without scrolling. The
    // last reward names three currencies but gets only two tiles, which stand in a single column.
    const Case cases[] = {
        {R"({"Premium": 5, "TrainingSupplies": 6, "Trophies": 7, "Food": 8, "Materials": 9,
             "LegendaryDust": 4, "EpicDust": 3, "RareDust": 2, "CommonDust": 1})",
         4, true},
        {R"({"Premium": 5, "TrainingSupplies": 6, "Trophies": 7, "Food": 8, "Materials": 9,
             "LegendaryDust": 4, "EpicDust": 3, "RareDust": 2})",
         4, false},
        {R"({"Food": 8, "Materials": 9, "FriendCoins": 30})", 1, false},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.Reward);
        SellPack("FoodBundle", "UI/OfferInfo/Bundle", given.Reward);
        const Ref<IAPInfoPopup> page = OpenPage({.IapID = "pack"});
        std::vector<CurrencyType> shown;
        std::vector<std::string> amounts;
        for (const Ref<IAPInfoRewardUI>& tile : Tiles(*page)) {
            // The currency is read from the tile's tooltip data. A tile that stands for anything
            // but a currency makes the cast throw.
            shown.push_back(dynamic_cast<const IAPResourceRewardTooltipData&>(*tile->GetTooltipData()).Type);
            amounts.push_back(AmountOf(*tile));
        }
        const std::vector<CurrencyType> order = {
            CurrencyType::Premium,  CurrencyType::TrainingSupplies, CurrencyType::Trophies,
            CurrencyType::Food,     CurrencyType::Materials,        CurrencyType::LegendaryDust,
            CurrencyType::EpicDust, CurrencyType::RareDust,         CurrencyType::CommonDust};
        std::vector<CurrencyType> expected;
        // The full order is narrowed down to the currencies shown, so one list serves all the
        // cases. A tile outside that order, such as one for friend coins, would make the two lists
        // differ.
        std::ranges::copy_if(order, std::back_inserter(expected),
                             [&](CurrencyType currency) { return std::ranges::find(shown, currency) != shown.end(); });
        EXPECT_EQ(shown, expected) << "friend coins have no tile, and the rest keep their order";
        EXPECT_EQ(amounts.front(), shown.front() == CurrencyType::Premium ? "5" : "8");
        IAPInfoContentRewards& rewards = *Block(*page).RewardsDisplay;
        EXPECT_EQ(rewards.GetObject().GetComponentInChildren<GridLayout>()->GetColumnCount(), given.Columns);
        EXPECT_EQ(rewards.GetObject().GetComponent<ScrollView>()->Scrolls(Axis::Vertical), given.Scrolls);
        // The page must be gone before the next round, or OpenPage would find the old one and
        // return it.
        page->Close();
        Step(2);
    }
}

TEST_F(OfferPage, ATileExplainsItselfWhileItIsHeld)
{
    SellPack("FoodBundle", "UI/OfferInfo/Bundle", R"({"Food": 5})");
    OpenPage({.IapID = "pack"});
    // The press is kept down, since the tooltip lasts only as long as the tile is held.
    PressAt(Find("IAPInfoPopup/Reward").GetPosition());
    Step(3);
    EXPECT_THAT(TextOf("IAPInfoPopup/UITooltip"), testing::HasSubstr("Food"));
    Shot("offer_page_tooltip");
    Release();
    Wait(1);
    EXPECT_FALSE(IsShown("IAPInfoPopup/UITooltip"));
}

TEST_F(OfferPage, OwnedHeroesAreDimmedAndRefundedUntilTheBundleIsBoughtOnTheSamePage)
{
    Configure(R"({"HeroIAPPremiumRefund": 50})");
    // The hero has to be owned before the page opens, because the tiles are checked for ownership
    // before anything is bought.
    Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 1, "test", /*isNew*/ false, /*ignoreStorageCap*/ true);
    SellPack("OfferBundle", "UI/OfferInfo/Hero", R"({"Premium": 100, "Heroes": "garrick:2, nyx:3"})");
    CurrencyManager::Instance().SetCurrency(CurrencyType::Premium, 100);
    const Ref<IAPInfoPopup> page =
        OpenPage({.IapID = "pack", .OnBuyClicked = {*this, [] { IAP::IAPManager::Instance().BuyIAP("pack"); }}});
    const std::vector<Ref<IAPInfoRewardUI>> before = Tiles(*page);
    ASSERT_EQ(before.size(), 3u);
    EXPECT_TRUE(before[0]->IsOwned());
    EXPECT_FLOAT_EQ(before[0]->ContentCanvasGroup->GetAlpha(), 0.3f);
    EXPECT_FALSE(before[1]->IsOwned());
    // The heroes come first and the gems last. The amount already includes the refund for the
    // owned hero: 100 + 50 = 150.
    EXPECT_EQ(AmountOf(*before[2]), "150");

    // The hero's page before the purchase buys the bundle from there.
    Tap("IAPInfoPopup/HeroInfo");
    Until("HeroPopup/ShopButtons/Buy");
    Tap("HeroPopup/ShopButtons/Buy");
    Step(2);
    Step(2);
    EXPECT_EQ(PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>(), page.Get()) << "the same page";
    EXPECT_TRUE(page->GetIsPurchased());
    EXPECT_FALSE(IsShown("IAPInfoPopup/Buy"));
    EXPECT_TRUE(IsShown("IAPInfoPopup/Bought"));
    const std::vector<Ref<IAPInfoRewardUI>> after = Tiles(*page);
    // The tiles are the same objects as before the purchase. The page changes its state in place,
    // so references to its tiles stay valid.
    EXPECT_EQ(after, before) << "not rebuilt";
    // The glow is checked on the second tile, the hero that was not owned before the purchase.
    EXPECT_TRUE(after[1]->GlowParticle->GetObject().IsActive());
}

TEST_F(OfferPage, ABundleBoughtFromItsCardOpensItsPageWithTheGemsGrantedOnce)
{
    Configure(R"({"HeroIAPPremiumRefund": 50})");
    Hero::HeroManager::Instance().TryCreateAndAddHero("garrick", 1, "test", /*isNew*/ false, /*ignoreStorageCap*/ true);
    SellPack("OfferBundle", "UI/OfferInfo/Hero", R"({"Premium": 100, "Heroes": "garrick:2, nyx:3"})",
             R"(, "ContextualOfferDescription": "offer.heroesBundle.description")");
    CurrencyManager::Instance().SetCurrency(CurrencyType::Premium, 100);
    // No page is open at this point. The purchase itself brings it up, already in its purchased
    // state.
    IAP::IAPManager::Instance().BuyIAP("pack");
    WaitUntil([] { return PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>() != nullptr; }, "the page");
    Step(3);
    const Ref<IAPInfoPopup> page = PopupRoot::Instance().TryGetPopupOfType<IAPInfoPopup>();
    ASSERT_TRUE(page->GetIsPurchased());
    // The price of 10 is taken, then the bundle's 100 gems and the refund of 50 are added. A
    // refund paid a second time when the page opens would show up here as 290.
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(CurrencyType::Premium), 100 - 10 + 150);
    EXPECT_THAT(TextOf("IAPInfoPopup/Description"), testing::HasSubstr("150 gems"));
    // The page must still show 150 for this purchase, although both heroes are owned by now.
    // Counting the refund anew would give 100 + 50 + 50 = 200.
    EXPECT_EQ(AmountOf(*Tiles(*page).back()), "150");
}

TEST_F(OfferPage, ACouncilLevelThatIsReachedAlreadyShowsAsOwned)
{
    SellPack("OfferBundle", "UI/OfferInfo/Bundle", R"({"CouncilLevel": 3})");
    // The offer grants level 3. A council at 2 can still gain from it, while at exactly 3 or above
    // the tile counts as owned.
    for (const auto& [level, owned] : {std::pair(2, false), {3, true}, {5, true}}) {
        auto council = std::make_shared<Base::CouncilBuilding>();
        council->Data = GameData::Tables().BuildingData.GetBuildingDataOfLevel(level, Base::BuildingType::Council);
        // This stops the test if the table has no council of that level, since the ownership check
        // would then compare against the wrong one.
        ASSERT_EQ(council->Data->Level, level);
        Base::BuildingManager::Instance().SetCouncilBuilding(council);
        const Ref<IAPInfoPopup> page = OpenPage({.IapID = "pack"});
        ASSERT_EQ(Tiles(*page).size(), 1u);
        EXPECT_EQ(Tiles(*page).front()->IsOwned(), owned) << "the council at " << level;
        page->Close();
        Step(2);
    }
}

TEST_F(OfferPage, AChestShowsWhatItMayHoldAndItsItemsOpenTheirList)
{
    // Contents that cannot occur get no tile: the rare items with amount 0 and the food from 0 to
    // 0. Materials may still reach 50 and show as "0 - 50", and a fixed amount is written as a
    // range too, "5 - 5".
    Table("lootboxes", R"({"box": {"Title": "offer.gems_2.name", "Icon": "Wood", "CommonItemsAmount": 2,
                                   "CommonItems": "whetstone, hawk_feather", "RareItemsAmount": 0,
                                   "MinFood": 0, "MaxFood": 0, "MinMaterials": 0, "MaxMaterials": 50,
                                   "MinPremium": 5, "MaxPremium": 5}})");
    // The manager is initialised again because the table has just been replaced, and the page
    // needs the new chest.
    IAP::LootboxManager::Instance().Init(GameData::Tables().LootboxData.Data);
    // The id "gone" is not in the table. It is passed over, and the page shows the chest that
    // follows it.
    SellPack("Lootbox", "UI/OfferInfo/Lootbox", R"({"Lootboxes": "gone, box"})", R"(, "Icon": "Wood")");
    const Ref<IAPInfoPopup> page = OpenPage({.IapID = "pack"});
    std::vector<std::string> amounts;
    for (const Ref<IAPInfoRewardUI>& tile : Tiles(*page)) {
        amounts.push_back(AmountOf(*tile));
    }
    EXPECT_EQ(amounts, (std::vector<std::string>{"2", "0 - 50", "5 - 5"}));
    // The chest and the offer have different titles, offer.gems_2.name and offer.gems_1.name, so
    // this tells which of them the ribbon uses.
    EXPECT_EQ(TextOf("IAPInfoPopup/Ribbon/Title"), "Pouch of Gems") << "the chest's own name";

    Tap("IAPInfoPopup/ChestReward");
    Until("IAPInfoLootboxPossibleItemsUI");
    const auto* list = PopupRoot::Instance().TryGetPopupOfType<IAPInfoLootboxPossibleItemsUI>();
    // The chest may hold two kinds of common items, and the list has an entry for both.
    ASSERT_EQ(list->GetSpawnedRewards().size(), 2u);
    // The list is a sheet as large as the page, whose ribbon it would cover in part: it takes the page's place.
    EXPECT_FALSE(IsShown("IAPInfoPopup")) << "the page lies under the list";
    Hold("IAPInfoLootboxPossibleItemsUI/Reward", 0.3f);
    Tap("IAPInfoLootboxPossibleItemsUI/CloseButton");
    UntilGone("IAPInfoLootboxPossibleItemsUI");
    EXPECT_TRUE(IsShown("IAPInfoPopup")) << "the page is back once the list has closed";
}

TEST_F(OfferPage, AChestsPageClosesBeforeItsPurchaseBegins)
{
    SellPack("Lootbox", "UI/OfferInfo/Lootbox", R"({})");
    // The optional tells a handler that never ran, which leaves it empty, from one that ran with
    // the page closed.
    std::optional<bool> openWhenBought;
    const Ref<IAPInfoPopup> page =
        OpenPage({.IapID = "pack",
                  .OnBuyClicked = {*this, [&] { openWhenBought = PopupRoot::Instance().IsShown<IAPInfoPopup>(); }}});
    // The page has to be off the screen by the time the handler runs, not just some frames later,
    // so the handler itself records whether it is still shown.
    page->BuyClicked();
    EXPECT_EQ(openWhenBought, false);
    Step(2);
    EXPECT_FALSE(IsShown("IAPInfoPopup"));
}

TEST_F(OfferPage, OnlyTheOfferShownAtLoginEndsTheChainWhenClosed)
{
    SellPack("FoodBundle", "UI/OfferInfo/Bundle", R"({"Food": 5})");
    const auto& ends = Record<Events::LoginPopupsShown>();
    // The recording spans both rounds: the ordinary page must leave it at 0, and the one shown at
    // login brings it to 1.
    for (const bool atLogin : {false, true}) {
        const Ref<IAPInfoPopup> page = OpenPage({.IapID = "pack", .ShownOnLogin = atLogin});
        page->Close();
        Step(3);
        EXPECT_EQ(ends.size(), atLogin ? 1u : 0u);
    }
}

TEST_F(OfferPage, ATimedOffersPageClosesWithItsTimeButABoughtOneHasNoTimer)
{
    SellPack("TimedOffer", "UI/OfferInfo/Bundle", R"({"Food": 5})", R"(, "VirtualPrice": 1, "MaxPurchaseCount": 1)");
    // The page's timer follows the current timed offer, so the test makes sure that there is one.
    ASSERT_TRUE(Offers().CurrentTimedOffer);
    // The request alone marks the page as purchased, with no purchase made, which is enough to
    // leave the timer out.
    Ref<IAPInfoPopup> page = OpenPage({.IapID = "pack", .IsPurchased = true});
    EXPECT_FALSE(IsShown("IAPInfoPopup/OfferTimer"));
    page->Close();
    Step(2);

    page = OpenPage({.IapID = "pack"});
    EXPECT_EQ(TextOf("IAPInfoPopup/OfferTimer"), "1h");
    // The clock moves without Pass, one second beyond the offer's hour. The wait after it gives
    // the open page time to notice and close.
    PlayfabManager::Instance().ServerTime += 1h + 1s;
    Wait(1);
    EXPECT_FALSE(IsShown("IAPInfoPopup"));
}

TEST_F(OfferPage, EveryKindOfPageOfTheShippedOffersFitsItsFrame)
{
    // Nothing is sold here, so the manager loads the shipped catalogue. The chest and player level
    // managers are set up as well, for the pages that show a chest's contents or experience.
    Load();
    IAP::LootboxManager::Instance().Init(GameData::Tables().LootboxData.Data);
    PlayerLevelManager::Instance().Init();
    // A hero bundle, an item, a bundle with a council level and experience, and a chest. An event's pack closes its
    // page while no event runs; the journeys picture it during one.
    for (const char* id : {"starter_pack", "armoury_offer", "builder_offer", "gold_chest"}) {
        SCOPED_TRACE(id);
        const Ref<IAPInfoPopup> page = OpenPage({.IapID = id, .ShowFullScreen = true});
        EXPECT_FALSE(Tiles(*page).empty());
        Shot(std::string("offer_page_") + id);
        page->Close();
        Step(2);
    }
}

TEST_F(OfferPage, AnItemsTooltipTellsItsStatsAtItsRollAndAnUnknownOneNothing)
{
    const auto roll = [](std::string id, GameData::RarityType rarity) {
        return std::make_shared<GameData::IAPRewardRollInfo>(std::move(id), 2, rarity);
    };
    const IAPItemRewardTooltipData known(roll("whetstone", GameData::RarityType::Rare));
    EXPECT_EQ(known.GetRarity(), GameData::RarityType::Rare);
    EXPECT_EQ(known.GetTitle(), "item.whetstone.name");
    EXPECT_EQ(known.GetSubtitle(), "item.whetstone.effect");
    const GameData::ItemData& whetstone = *known.Item;
    EXPECT_EQ(known.GetSubtitleValues().size(), 2u);
    // The first value must match the range that the item itself gives for its first stat at the
    // same rarity and roll, so the expectation follows the item table when that changes.
    EXPECT_EQ(known.GetSubtitleValues()[0].ToString(),
              whetstone.GetMinMaxValues(whetstone.FirstStatType, GameData::RarityType::Rare, 2));

    // The roll asks for Epic, but without an item behind it the tooltip falls back to Common,
    // empty texts and no values, so it can be shown without a check beforehand.
    const IAPItemRewardTooltipData unknown(roll("nothing", GameData::RarityType::Epic));
    EXPECT_EQ(unknown.GetRarity(), GameData::RarityType::Common);
    for (const std::string& text :
         {unknown.GetIcon(), unknown.GetTitle(), unknown.GetDescription(), unknown.GetSubtitle()}) {
        EXPECT_EQ(text, "");
    }
    EXPECT_TRUE(unknown.GetSubtitleValues().empty());
}

TEST(OfferPicture, KeepsItsShapeWithinItsBounds)
{
    struct Case {
        Vec2 Native;
        Vec2 Expected;
    };
    const Vec2 least{100, 100};
    const Vec2 most{300, 300};
    // One factor scales both sides. 600x300 is halved to fit the upper bound, and 50x25 grows four
    // times until its short side reaches 100. For 50x400 the upper bound wins: the height shrinks
    // to 300, and the width ends at 37.5, below the lower bound.
    for (const auto& [native, expected] : {Case{{600, 300}, {300, 150}}, Case{{50, 25}, {200, 100}},
                                           Case{{200, 150}, {200, 150}}, Case{{50, 400}, {37.5f, 300}}}) {
        const Vec2 fitted = IAPInfoContentIcon::FitIconSize(native, least, most);
        EXPECT_FLOAT_EQ(fitted.x, expected.x) << native.x << "x" << native.y;
        EXPECT_FLOAT_EQ(fitted.y, expected.y) << native.x << "x" << native.y;
    }
}

} // namespace
} // namespace Qel::UI
