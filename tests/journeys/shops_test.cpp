// The tavern and the market: hire and buy, from the slots and from the offers' own pages, refresh by time, for gems
// and by an advert, and what a full roster, a double tap or a refresh under a page must not cost.
#include "drive/inspection.h"
#include "drive/paths.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/json_convert.h"
#include "game/base/building_slot_type.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/district_manager.h"
#include "game/base/ui/building_ui.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/shop_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/store/shops/base_shop_popup_ui.h"
#include "game/store/shops/shop_building.h"
#include "game/store/shops/shop_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/popups/settings_popup.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "services/local/local_services.h"
#include "support/guided_journey.h"

#include <functional>
#include <ostream>

namespace Qel {
namespace {

using Currency::CurrencyType;

class ShopsJourney : public GuidedJourney {
protected:
    void Open(std::string_view building)
    {
        Until("BuildButton");
        Wait(2);
        Tap(building);
        Until("BaseShopPopupUI");
        Wait(1);
    }

    static int Balance(CurrencyType type) { return CurrencyManager::Instance().GetCurrency(type); }
    static int PriceOf(const Base::ShopBuilding::ShopData& offer) { return offer.Data->GetPrice(offer.Level); }

    static UI::HeroPopup& Page()
    {
        auto* page = UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::HeroPopup>();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static std::shared_ptr<Base::HeroShopBuilding> Tavern() { return BuildingManager::GetHeroShopBuilding(); }
    static std::shared_ptr<Base::ItemShopBuilding> Market() { return BuildingManager::GetItemShopBuilding(); }

    static std::vector<std::string> Offers(const Base::ShopBuilding& shop)
    {
        std::vector<std::string> ids;
        for (const auto& offer : shop.SelectedItems) {
            ids.push_back(offer.Id + "@" + std::to_string(offer.Level));
        }
        return ids;
    }

    /// The parameter of the last analytics event of that name.
    static std::string LastChange(std::string_view name)
    {
        const auto events = Services::LocalServices::Instance().Events.Find(std::string(name));
        return events.empty() ? "" : events.back()["change_type"].AsString();
    }

    void WatchAdvert(std::string_view button)
    {
        Tap(button);
        Wait(Services::LocalServices::Instance().Adverts.GetSecondsLeft() + 1);
    }
};

TEST_F(ShopsJourney, HireInTheTavernAndRefreshItByTimeGemsAndAnAdvert)
{
    StartFrom("established");
    Open("meadow_2_0/HeroShop");
    // Gems: a new roll, of heroes nobody owns.
    const int gems = Balance(CurrencyType::Premium);
    Tap("PremiumRefresh");
    Wait(2);
    EXPECT_EQ(Balance(CurrencyType::Premium), gems - Tavern()->ShopRefreshCost);
    EXPECT_EQ(LastChange("heroes_for_sale_change"), "premium");
    Shot("tavern");

    // Each card names its hero.
    for (std::size_t slot = 0; slot < Tavern()->SelectedItems.size(); ++slot) {
        const auto& hero = static_cast<const GameData::HeroData&>(*Tavern()->SelectedItems[slot].Data);
        EXPECT_EQ(TextOf(Format("Slot{0}/Name", slot + 1)),
                  Localization::LocalizationManager::Instance().GetText(hero.Name));
    }
    const auto offer = Tavern()->SelectedItems[0];
    // An offered hero stands at the first of the ranks that its kind can reach, a star each.
    const int ranks = static_cast<const GameData::HeroData&>(*offer.Data).MaxRank + 1;
    EXPECT_TRUE(IsShown(Format("Slot1/Star#{0}", ranks)));
    EXPECT_FALSE(IsShown(Format("Slot1/Star#{0}", ranks + 1)));
    const CurrencyType currency = offer.Data->GetCurrency();
    const int before = Balance(currency);
    const int price = offer.Data->GetPrice(offer.Level);
    // However fast the taps, one hire is paid once.
    Tap("Slot1/Buy");
    TapAt(Find("Slot1/Buy").GetPosition());
    Wait(1);
    EXPECT_TRUE(Hero::HeroManager::Instance().HasHero(offer.Id));
    EXPECT_EQ(Balance(currency), before - price);
    EXPECT_EQ(TextOf("Slot1/Buy"), "Hired");

    // An advert: every slot for sale again.
    WatchAdvert("AdRefresh");
    Wait(2);
    EXPECT_EQ(LastChange("heroes_for_sale_change"), "ad");
    EXPECT_NE(TextOf("Slot1/Buy"), "Hired");

    // And time, also while the game is closed; the next refresh keeps to the grid of the last.
    const DateTime rolled = Tavern()->LastRefreshTime;
    Restart({.after = 5h});
    UntilBase();
    Wait(2);
    EXPECT_EQ(LastChange("heroes_for_sale_change"), "free");
    EXPECT_NEAR((Tavern()->LastRefreshTime - rolled).TotalSeconds(), Tavern()->ShopRefreshTime, 1);
}

TEST_F(ShopsJourney, HomeClosesTheShopAndWhatItOpenedInOneTapAndBackOnlyTheTop)
{
    StartFrom("established");
    UI::PopupRoot& popups = UI::PopupRoot::Instance();
    Open("meadow_2_3/ItemShop");
    Tap("Slot1/Preview");
    Until("ItemPopup");
    ExpectTheNavigationButtonsCoverNothing();
    Tap("NavigationBackButton");
    UntilGone("ItemPopup");
    EXPECT_TRUE(IsShown("BaseShopPopupUI")) << "back closes the top screen only";
    EXPECT_TRUE(IsShown("HomeButton"));
    ExpectTheNavigationButtonsCoverNothing();

    Tap("Slot1/Preview");
    Until("ItemPopup");
    Tap("HomeButton");
    Wait(1);
    EXPECT_FALSE(popups.IsAnyShowing()) << "home closes them all";
    EXPECT_FALSE(IsShown("HomeButton"));
    EXPECT_FALSE(IsShown("NavigationBackButton"));
    EXPECT_TRUE(CanTap("BuildButton"));
}

TEST_F(ShopsJourney, AFullRosterRefusesTheHireAndTakesNothing)
{
    StartFrom("established");
    Until("BuildButton");
    Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    heroes.ChangeStorageCap(heroes.CurrentHeroCount() - heroes.GetHeroStorageCap());
    Open("meadow_2_0/HeroShop");
    Tap("PremiumRefresh");
    Wait(2);
    const auto offer = Tavern()->SelectedItems[0];
    const int before = Balance(offer.Data->GetCurrency());
    Tap("Slot1/Buy");
    Wait(1);
    EXPECT_FALSE(heroes.HasHero(offer.Id));
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), before);
    EXPECT_FALSE(Tavern()->BoughtItems[0]);
    Shot("tavern_roster_full");

    // Nor from the hero's page, which closes.
    Back();
    Tap("Slot1/Preview");
    Tap("HeroPopup/Hire");
    UntilGone("HeroPopup");
    EXPECT_FALSE(heroes.HasHero(offer.Id));
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), before);
}

TEST_F(ShopsJourney, BuyInTheMarketAndSeeItRefreshedWhileCovered)
{
    StartFrom("established");
    Open("meadow_2_3/ItemShop");
    Shot("market");
    const auto offer = Market()->SelectedItems[0];
    EXPECT_EQ(TextOf("Slot1/Name"), Localization::LocalizationManager::Instance().GetText(
                                        static_cast<const Item::ItemShopData&>(*offer.Data).itemData->Name));
    const std::size_t items = SaveData::Instance().DataItem.size();
    const int before = Balance(offer.Data->GetCurrency());
    Tap("Slot1/Buy");
    // The purchase glows in the colour of the offer's rarity, and in no other.
    const auto& slot = Find("BaseShopPopupUI/Slot1").RequireComponent<UI::ShopSlotUI>();
    ASSERT_EQ(slot.BuyParticles.Count(), std::size(GameData::Rarities));
    for (const auto& [rarity, glow] : slot.BuyParticles) {
        EXPECT_EQ(glow->IsActive(), rarity == offer.Data->GetRarity()) << static_cast<int>(rarity);
    }
    Shot("market_purchase_glow");
    Wait(1);
    for (const auto& [rarity, glow] : slot.BuyParticles) {
        EXPECT_FALSE(glow->IsActive()) << "the glow ends with the purchase";
    }
    EXPECT_EQ(SaveData::Instance().DataItem.size(), items + 1);
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), before - offer.Data->GetPrice(offer.Level));
    EXPECT_EQ(TextOf("Slot1/Buy"), "Bought");

    // Another screen covers the market while its offers change: back on top, it shows the new ones, for sale.
    UI::PopupRoot::Instance().Open<UI::SettingsPopup>({}, true);
    Until("SettingsPopup");
    Skip(3h);
    Wait(2);
    EXPECT_FALSE(Market()->BoughtItems[0]);
    Back();
    Until("BaseShopPopupUI/Slot1/Buy");
    Wait(1);
    EXPECT_NE(TextOf("Slot1/Buy"), "Bought");
    const auto fresh = Market()->SelectedItems[0];
    const int now = Balance(fresh.Data->GetCurrency());
    Tap("Slot1/Buy");
    Wait(1);
    EXPECT_EQ(Balance(fresh.Data->GetCurrency()), now - fresh.Data->GetPrice(fresh.Level));
    EXPECT_EQ(SaveData::Instance().DataItem.size(), items + 2);
}

TEST_F(ShopsJourney, AnOfferIsLookedAtOnItsHerosPageAndHiredFromThere)
{
    StartFrom("established");
    Open("meadow_2_0/HeroShop");
    const auto offers = Tavern()->SelectedItems;
    ASSERT_GE(offers.size(), 2u);
    const auto& offer = offers[0];
    Hero::HeroManager& heroes = Hero::HeroManager::Instance();

    Tap("Slot1/Preview");
    Until("HeroPopup/Hire");
    Shot("tavern_hero_page");
    const auto previews = Services::LocalServices::Instance().Events.Find("hero_preview");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0]["hero_name"].AsString(), offer.Id);
    EXPECT_EQ(Page().Hero->Id, offer.Id);
    EXPECT_EQ(Page().Hero->GetLevel(), offer.Level);
    EXPECT_FALSE(heroes.HasHero(offer.Id)) << "looking is not hiring";
    EXPECT_THAT(TextOf("HeroPopup/Hire"),
                testing::AllOf(testing::HasSubstr(std::to_string(PriceOf(offer))), testing::HasSubstr("Hire")));
    for (const char* absent :
         {"HeroPopup/AutoEquip", "HeroPopup/Train", "HeroPopup/EvolveBackground", "HeroPopup/Sell"}) {
        EXPECT_FALSE(IsShown(absent)) << absent;
    }
    Tap("HeroPopup/Weapon");
    EXPECT_FALSE(IsShown("ItemPicker")) << "a hero for hire wears nothing of the inventory";
    Tap("HeroPopup/Next");
    EXPECT_EQ(Page().Hero->Id, offers[1].Id) << "the arrows step through the tavern's offers";
    Tap("HeroPopup/Previous");
    EXPECT_EQ(Page().Hero->Id, offer.Id);

    // However fast the taps, one hire is paid once, and the page goes.
    const int before = Balance(offer.Data->GetCurrency());
    const auto hire = Find("HeroPopup/Hire").GetPosition();
    Tap("HeroPopup/Hire");
    TapAt(hire);
    UntilGone("HeroPopup");
    EXPECT_TRUE(heroes.HasHero(offer.Id));
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), before - PriceOf(offer));
    Until("BaseShopPopupUI/Slot1/Buy");
    EXPECT_EQ(TextOf("Slot1/Buy"), "Hired");

    // The hired offer's page is the player's own hero. Stepping to an offer for hire with the choice of items open
    // closes the choice, and stepping back gives the slots back.
    Tap("Slot1/Preview");
    Until("HeroPopup");
    EXPECT_EQ(Page().Hero, heroes.GetHeroInstance(offer.Id));
    EXPECT_FALSE(IsShown("HeroPopup/Hire"));
    EXPECT_TRUE(IsShown("HeroPopup/AutoEquip") && IsShown("HeroPopup/EvolveBackground"));
    Tap("HeroPopup/Weapon");
    Until("ItemPicker");
    Tap("HeroPopup/Next");
    EXPECT_FALSE(IsShown("ItemPicker")) << "the inventory is never offered to a hero who is not the player's";
    Tap("HeroPopup/Weapon");
    EXPECT_FALSE(IsShown("ItemPicker"));
    Tap("HeroPopup/Previous");
    Tap("HeroPopup/Weapon");
    EXPECT_TRUE(IsShown("ItemPicker")) << "the hired hero's slots take taps again";
}

TEST_F(ShopsJourney, APriceOutOfReachSaysSoAndItsHireAsksForTheShortfallAndCloses)
{
    StartFrom("established", R"({"Ints": {"Food": 0, "Premium": 0}})");
    Open("meadow_2_0/HeroShop");
    const auto offer = Tavern()->SelectedItems[0];
    const auto& colors = GameSettingsHolder::Instance().ColorSettings;
    const auto colorOf = [this](std::string_view label) { return Find(label).RequireComponent<Text>().GetColor(); };
    EXPECT_EQ(colorOf("Slot1/Buy/Label"), colors.GetCostColors(false).NormalColor);
    EXPECT_EQ(colorOf("PremiumRefresh/Label"), colors.GetCostColors(false).NormalColor);
    Tap("Slot1/Preview");
    Until("HeroPopup/Hire");
    EXPECT_EQ(colorOf("HeroPopup/Hire/Label"), colors.GetCostColors(false).NormalColor);
    Tap("HeroPopup/Hire");
    Until("ContextualOfferPopup");
    EXPECT_FALSE(IsShown("HeroPopup"));
    EXPECT_FALSE(Hero::HeroManager::Instance().HasHero(offer.Id));
    EXPECT_FALSE(Tavern()->BoughtItems[0]);

    // With the price in hand, the price looks as any other.
    Back();
    UntilGone("ContextualOfferPopup");
    Back();
    UntilGone("BaseShopPopupUI");
    CurrencyManager::Instance().AddCurrency(offer.Data->GetCurrency(), PriceOf(offer), Currency::GainType::Collect);
    CurrencyManager::Instance().AddCurrency(Currency::CurrencyType::Premium, Tavern()->ShopRefreshCost,
                                            Currency::GainType::Collect);
    Open("meadow_2_0/HeroShop");
    EXPECT_EQ(colorOf("Slot1/Buy/Label"), colors.GetCostColors(true).NormalColor);
    EXPECT_EQ(colorOf("PremiumRefresh/Label"), colors.GetCostColors(true).NormalColor);
}

// What a purchase pays for and what it costs reach the backend at once: a game killed a moment later has both.
TEST_F(ShopsJourney, AHeroHiredAndAnItemBoughtOutliveAKillAMomentLater)
{
    using Shop::ShopManager;
    StartFrom("established");
    for (const bool tavern : {true, false}) {
        SCOPED_TRACE(tavern ? "tavern" : "market");
        Open(tavern ? "meadow_2_0/HeroShop" : "meadow_2_3/ItemShop");
        const auto offer = tavern ? Tavern()->SelectedItems[0] : Market()->SelectedItems[0];
        const CurrencyType currency = offer.Data->GetCurrency();
        CurrencyManager::Instance().AddCurrency(currency, PriceOf(offer), Currency::GainType::Collect);
        PersistentGameState::Instance().TriggerSync();
        Wait(2);
        const int balance = Balance(currency);
        const std::size_t items = SaveData::Instance().DataItem.size();
        ASSERT_TRUE(ShopManager::Instance()
                        .Get(tavern ? ShopManager::ShopTypes::Tavern : ShopManager::ShopTypes::Market)
                        .Purchase(offer));
        Wait(2);
        Kill();
        Start();
        Until("BuildButton");
        EXPECT_EQ(Balance(currency), balance - PriceOf(offer));
        if (tavern) {
            EXPECT_TRUE(Hero::HeroManager::Instance().HasHero(offer.Id));
        } else {
            EXPECT_EQ(SaveData::Instance().DataItem.size(), items + 1);
        }
    }
}

TEST_F(ShopsJourney, AHeroWhoJoinedElsewhereIsShownHiredAndCannotBeHiredAgain)
{
    StartFrom("established");
    Open("meadow_2_0/HeroShop");
    const auto offer = Tavern()->SelectedItems[0];
    Hero::HeroManager::Instance().TryCreateAndAddHero(offer.Id, 0, "mission");
    const int before = Balance(offer.Data->GetCurrency());
    Tap("Slot1/Preview");
    Until("HeroPopup");
    EXPECT_EQ(Page().Hero, Hero::HeroManager::Instance().GetHeroInstance(offer.Id));
    EXPECT_FALSE(IsShown("HeroPopup/Hire"));
    Back();
    Until("BaseShopPopupUI/Slot1/Buy");
    EXPECT_EQ(TextOf("Slot1/Buy"), "Hired");
    EXPECT_FALSE(Shop::ShopManager::Instance().Get(Shop::ShopManager::ShopTypes::Tavern).Purchase(offer));
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), before);
}

TEST_F(ShopsJourney, AMarketOfferWhoseShopRefreshedUnderItsPageIsNotSold)
{
    StartFrom("established");
    Open("meadow_2_3/ItemShop");
    const auto offer = Market()->SelectedItems[0];
    const std::size_t items = SaveData::Instance().DataItem.size();
    const int before = Balance(offer.Data->GetCurrency());
    Tap("Slot1/Preview");
    Until("ItemPopup/Buy");
    const auto previews = Services::LocalServices::Instance().Events.Find("item_preview");
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0]["item_name"].AsString(), offer.Id);
    Skip(3h);
    Wait(2);
    ASSERT_NE(Offers(*Market())[0], offer.Id + "@" + std::to_string(offer.Level)) << "the market has refreshed";

    // The page still shows the old offer, which the market no longer holds.
    Tap("ItemPopup/Buy");
    UntilGone("ItemPopup");
    EXPECT_EQ(SaveData::Instance().DataItem.size(), items);
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), before);

    // Back on top, the market shows its new offers, each to be bought once.
    Until("BaseShopPopupUI/Slot1/Buy");
    const auto fresh = Market()->SelectedItems[0];
    const int now = Balance(fresh.Data->GetCurrency());
    Tap("Slot1/Buy");
    Wait(1);
    EXPECT_EQ(TextOf("Slot1/Buy"), "Bought");
    EXPECT_EQ(Balance(fresh.Data->GetCurrency()), now - PriceOf(fresh));
    EXPECT_EQ(SaveData::Instance().DataItem.size(), items + 1);
}

/// A player who has won the third mission and has no tavern, and for whom the guide's chapters of the tavern are
/// yet to come.
class TavernGuideJourney : public ShopsJourney {
protected:
    void StartWithout(std::initializer_list<std::string_view> guidedChapters)
    {
        GuidedJourney::StartWithout("established", R"({"Buildings": {"meadow_2_0": null}})", guidedChapters);
    }

    /// Up to the guide's free finish of the tavern's construction. Answers the tavern's site.
    std::string PlaceTheTavern()
    {
        UntilStep("BuildTavern_01");
        Tap("BuildButton");
        UntilStep("BuildTavern_02");
        TapAt(Highlight());
        UntilStep("BuildTavern_03");
        const auto slot =
            Base::DistrictManager::Instance().GetEmptyBuildingSlotForTutorial(Base::BuildingSlotType::Small);
        EXPECT_TRUE(slot);
        const std::string site = slot ? std::string(slot->SaveId) : "";
        Tap(site);
        UntilStep("BuildTavern_04");
        return site;
    }
};

TEST_F(TavernGuideJourney, TheGuideBuildsTheTavernForFreeAndPaysForTheFirstRecruit)
{
    StartWithout({"BuildTavern", "Recruit", "Tavern"});
    const std::string site = PlaceTheTavern();
    Shot("tutorial_tavern_free_finish");
    const int gems = Balance(CurrencyType::Premium);
    Tap("SkipPremiumButton");
    WaitUntil([] { return Completed("BuildTavern") && Tavern() && Tavern()->Constructed.Get(); }, "the tavern");
    EXPECT_EQ(Balance(CurrencyType::Premium), gems) << "the guide's finish";

    UntilStep("Recruit_01");
    Wait(1);
    Tap(site + "/HeroShop");
    UntilStep("Recruit_02");
    Shot("tutorial_recruit");
    EXPECT_EQ(TextOf("Slot1/Buy"), "Free");
    const auto offer = Tavern()->SelectedItems[0];
    const int balance = Balance(offer.Data->GetCurrency());
    TapAt(Highlight());
    UntilStep("Recruit_03");
    EXPECT_TRUE(Hero::HeroManager::Instance().HasHero(offer.Id));
    EXPECT_EQ(Balance(offer.Data->GetCurrency()), balance) << "the guide's round";
    TapAt(Highlight());
    WaitUntil([] { return Completed("Recruit"); }, "the recruit");
    // The guide's own tavern stands: nobody is led to build another.
    Wait(1);
    EXPECT_TRUE(Completed("Tavern"));
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingStep("Tavern_01"));
}

TEST_F(TavernGuideJourney, AGameEndedBeforeTheFreeFinishFindsTheTavernStandingAndTheRecruitNext)
{
    StartWithout({"BuildTavern", "Recruit"});
    PlaceTheTavern();
    Restart();
    UntilBase();
    UntilStep("Recruit_01");
    EXPECT_TRUE(Completed("BuildTavern"));
    ASSERT_TRUE(Tavern());
    EXPECT_TRUE(Tavern()->Constructed.Get()) << "the guide's finish is not lost";
}

// A tavern that the player raised by hand stood as a site when the game closed: the recruit's lesson waits for it to
// stand finished, rather than light a building that is not there yet and say nothing over the site.
TEST_F(TavernGuideJourney, TheRecruitWaitsForATavernLeftAsASiteToStandFinished)
{
    StartWithout({"Recruit"});
    Tap("BuildButton");
    Until("BuildingCard");
    const auto tavern = GameData::Tables().BuildingData.Data.GetOr("tavern_0");
    ASSERT_TRUE(tavern);
    for (UI::BuildingSelectionItemUI* card : Find("BuildList").GetComponentsInChildren<UI::BuildingSelectionItemUI>()) {
        if (card->BuildingDataMatches(*tavern)) {
            card->BuildClicked();
            break;
        }
    }
    Until("PlaceBuildingUI");
    Tap("meadow_2_0");
    Until("meadow_2_0/Construction");
    Restart();
    UntilBase();
    Wait(3);
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep()) << "the tavern is a site still";
    Tap("meadow_2_0/Construction");
    Tap("SkipPremiumButton");
    UntilStep("Recruit_01");
    Wait(1);
    Tap("meadow_2_0/HeroShop");
    UntilStep("Recruit_02");
}

// The tavern left while she stood aside over it: her step waits for the tavern to open again, rather than look for
// its cards over whatever the player went to, and she lights the tavern again at once.
TEST_F(TavernGuideJourney, TheRecruitLeadsBackToTheTavernOnceItIsLeft)
{
    GuidedJourney::StartWithout("established", "{}", {"Recruit"});
    UntilStep("Recruit_01");
    Wait(1);
    Tap("meadow_2_0/HeroShop");
    UntilStep("Recruit_02");
    UI::PopupRoot::Instance().GoBack();
    UntilGone("BaseShopPopupUI");
    // She goes back a step, over the base that the player is on: the tavern is the way to its cards.
    UntilStep("Recruit_01");
    TapAt(Highlight());
    UntilStep("Recruit_02");
    TapAt(Highlight());
    UntilStep("Recruit_03");
}

/// A tavern may be gone after the guide's chapter (an old save, a cleared site): the guide leads to the new one.
TEST_F(TavernGuideJourney, APlayerWithoutATavernIsLedBackToItsCard)
{
    StartWithout({"Tavern"});
    UntilStep("Tavern_01");
    Tap("BuildButton");
    UntilStep("Tavern_02");
    Shot("tutorial_tavern_card");
    // She asks for the tavern, and lights the card's button that builds it: a tap there does it.
    EXPECT_EQ(UI::TutorialOverlayUI::Find()->GetLitTarget()->GetName(), "Build");
    TapAt(Highlight());
    WaitUntil([] { return Completed("Tavern"); }, "the tavern's chapter");
    EXPECT_FALSE(UI::TutorialOverlayUI::IsShowingAnyStep());
}

class TavernGuideAfterADetour;

/// What a player may have done before the guide's free hire that leaves the tavern's first card no hire to make.
struct BeforeTheFreeHire {
    std::string_view Name;
    std::function<void(TavernGuideAfterADetour&)> Do;

    friend void PrintTo(const BeforeTheFreeHire& detour, std::ostream* out) { *out << detour.Name; }
};

class TavernGuideAfterADetour : public TavernGuideJourney, public testing::WithParamInterface<BeforeTheFreeHire> {
public:
    static void HireTheFirstCard(TavernGuideAfterADetour& journey)
    {
        journey.Open("meadow_2_0/HeroShop");
        const auto offer = Tavern()->SelectedItems[0];
        const int before = Balance(offer.Data->GetCurrency());
        journey.Tap("Slot1/Buy");
        journey.Wait(1);
        ASSERT_EQ(Balance(offer.Data->GetCurrency()), before - PriceOf(offer)) << "paid for";
        journey.Back();
        journey.UntilGone("BaseShopPopupUI");
    }

    static void HeroJoinsElsewhere(TavernGuideAfterADetour&)
    {
        Hero::HeroManager::Instance().TryCreateAndAddHero(Tavern()->SelectedItems[0].Id, 0, "mission");
    }

    static void FillTheRoster(TavernGuideAfterADetour&)
    {
        Hero::HeroManager& heroes = Hero::HeroManager::Instance();
        for (const auto& [id, hero] : GameData::Tables().HeroData.Data) {
            const bool offered = std::ranges::find(Tavern()->SelectedItems, id, &Base::ShopBuilding::ShopData::Id) !=
                                 Tavern()->SelectedItems.end();
            if (heroes.CurrentHeroCount() < heroes.GetHeroStorageCap() && !offered) {
                heroes.TryCreateAndAddHero(id, 0, "mission");
            }
        }
        ASSERT_EQ(heroes.CurrentHeroCount(), heroes.GetHeroStorageCap());
    }
};

// The lesson's free hire never lights a card that cannot be hired: where the player hired it before the lesson, its
// hero joined by another way or the roster is full, the lesson passes over the hire to its close, taking nothing.
TEST_P(TavernGuideAfterADetour, TheLessonPassesOverAFreeHireThatCannotBeMade)
{
    StartFrom("after_tutorial", R"({"Ints": {"Food": 5000, "Premium": 5000}})");
    UntilBase();
    if (IsShown("PlayerLevelUpPopup")) {
        Tap("PlayerLevelUpPopup/Continue");
    }
    GetParam().Do(*this);
    ForgetChapters({"Recruit"});
    const int heroes = Hero::HeroManager::Instance().CurrentHeroCount();
    const int food = Balance(CurrencyType::Food);
    const int gems = Balance(CurrencyType::Premium);
    UntilStep("Recruit_01");
    Wait(1);
    Tap("meadow_2_0/HeroShop");
    UntilStep("Recruit_03");
    EXPECT_EQ(Hero::HeroManager::Instance().CurrentHeroCount(), heroes);
    EXPECT_EQ(Balance(CurrencyType::Food), food);
    EXPECT_EQ(Balance(CurrencyType::Premium), gems);
    TapAt(Highlight());
    WaitUntil([] { return Completed("Recruit"); }, "the recruit");
}

INSTANTIATE_TEST_SUITE_P(
    Detours, TavernGuideAfterADetour,
    testing::Values(BeforeTheFreeHire{"FirstCardHired", &TavernGuideAfterADetour::HireTheFirstCard},
                    BeforeTheFreeHire{"FirstCardsHeroJoinedElsewhere", &TavernGuideAfterADetour::HeroJoinsElsewhere},
                    BeforeTheFreeHire{"RosterFull", &TavernGuideAfterADetour::FillTheRoster}),
    [](const testing::TestParamInfo<BeforeTheFreeHire>& detour) { return std::string(detour.param.Name); });

/// The same way back to the tavern's card at each kind of screen and in each language, with the guide clear of what she
/// speaks of.
class TavernGuideAtEveryShape : public TavernGuideJourney,
                                public testing::WithParamInterface<Testing::ScreenAndLanguage> {
protected:
    void SetUp() override
    {
        Launch.Size = std::get<0>(GetParam());
        Launch.ScriptedLanguage = std::get<1>(GetParam());
    }
};

TEST_P(TavernGuideAtEveryShape, TheGuideLeadingBackToTheTavernsCardStandsClearOfIt)
{
    StartWithout({"Tavern"});
    UntilStep("Tavern_01");
    ExpectTheGuideStandsClear();
    Tap("BuildButton");
    UntilStep("Tavern_02");
    ExpectTheGuideStandsClear();
}

INSTANTIATE_TEST_SUITE_P(Screens, TavernGuideAtEveryShape,
                         testing::Combine(testing::Values(Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2520, 1080}),
                                          testing::Values("en", "es")),
                         Testing::ScreenName);

// Her free finish of the tavern, left alone until its own few seconds have run out: the tavern stands finished and
// she goes on to the first recruit, rather than stand aside over the site's collect.
TEST_F(TavernGuideJourney, ATavernFinishedByItsOwnTimeUnderTheGuidesFreeFinishLeadsOnToTheRecruit)
{
    StartWithout({"BuildTavern", "Recruit", "Tavern"});
    const std::string site = PlaceTheTavern();
    Wait(static_cast<float>(GameData::Tables().BuildingData.Data.GetOr("tavern_0")->BuildDuration) + 1);
    UntilStep("Recruit_01");
    ASSERT_TRUE(Tavern());
    EXPECT_TRUE(Tavern()->Constructed.Get());
    Shot("tutorial_tavern_finished_by_itself");
    TapAt(Highlight());
    UntilStep("Recruit_02");
}

} // namespace
} // namespace Qel
