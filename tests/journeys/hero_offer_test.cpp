// A timed offer that brings a hero: its hero looked at on the hero's page with the offer's price, the purchase, the
// page of what was granted, and the next offer, also when the game ends before the grant.
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/store/iap/iap_manager.h"
#include "game/store/offers/iap_info_popup.h"
#include "game/ui/popups/popup_root.h"
#include "services/local/local_services.h"
#include "support/journey.h"

namespace Qel {
namespace {

// Each test begins with the estate's first timed offer current and its hero not yet owned. SetUp
// checks both with fatal asserts, so an estate that no longer fits stops the test before its body
// runs.
class HeroOffer : public Journey {
protected:
    void SetUp() override
    {
        StartFrom("established");
        Until("TimedOfferButton");
        Wait(2);
        // Kept as a copy of the id, because Current() names another offer once this one is bought
        // and the tests compare the two.
        Offer = Current();
        const auto& store = IAP::IAPManager::Instance();
        Heroes = store.GetReward(store.IAPItems.at(Offer)->RewardId)->Heroes;
        ASSERT_FALSE(Heroes.empty()) << "the estate's first timed offer brings a hero";
        ASSERT_FALSE(Hero::HeroManager::Instance().HasHero(HeroId()));
    }

    // Gives an empty string when no timed offer is current. An empty id also differs from Offer,
    // so the tests check that the next id is not empty before they compare it.
    static std::string Current()
    {
        const auto& current = IAP::IAPManager::Instance().CurrentTimedOffer;
        return current ? current->OfferId : "";
    }

    static UI::IAPInfoPopup* InfoPopup() { return UI::PopupRoot::Instance().TryGetPopupOfType<UI::IAPInfoPopup>(); }

    // Relies on SetUp having found Heroes not empty, since front() needs an element.
    std::string HeroId() const { return Heroes.front()->GetId(); }

    /// The hero's page, from the button on the hero's picture.
    void OpenHerosPage()
    {
        Tap("IAPInfoPopup/HeroInfo");
        Until("HeroPopup");
        Wait(1);
    }

    // Dereferences the lookup unchecked, so call it only after Until("HeroPopup").
    static UI::HeroPopup& Page() { return *UI::PopupRoot::Instance().TryGetActivePopupOfType<UI::HeroPopup>(); }

    void ExpectNextOfferShown(const std::string& next)
    {
        Tap("TimedOfferButton");
        Until("IAPInfoPopup/Buy");
        // A fatal assert in a helper leaves the helper alone, not the test that called it. Here it
        // keeps the two lines below from reading through a null popup.
        ASSERT_NE(InfoPopup(), nullptr);
        EXPECT_EQ(InfoPopup()->GetOffer()->ID, next);
        EXPECT_FALSE(InfoPopup()->GetIsPurchased());
    }

    std::string Offer;
    GameData::DataList<GameData::IIAPRewardRollInfo> Heroes;
};

TEST_F(HeroOffer, IsBoughtFromItsHerosPageAndTheNextOfferFollowsAlsoAfterARestart)
{
    Tap("TimedOfferButton");
    Until("IAPInfoPopup/Buy");
    const std::string price = TextOf("IAPInfoPopup/Buy");
    OpenHerosPage();
    Shot("store_hero_page");
    EXPECT_EQ(TextOf("HeroPopup/Buy"), price);
    EXPECT_EQ(Page().Hero->Id, HeroId());
    EXPECT_EQ(Page().Hero->GetLevel(), Heroes.front()->GetLevel());
    for (const char* absent : {"HeroPopup/AutoEquip", "HeroPopup/LevelUp", "HeroPopup/Evolve", "HeroPopup/Sell"}) {
        EXPECT_FALSE(IsShown(absent)) << absent;
    }
    Tap("HeroPopup/Weapon");
    EXPECT_FALSE(IsShown("ItemPicker")) << "an offer's hero wears nothing of the inventory";

    // However fast the taps, the store is asked once, and the page makes way for its sheet.
    const auto buy = Find("HeroPopup/Buy").GetPosition();
    Tap("HeroPopup/Buy");
    // The second tap goes to the remembered position and not to a name, as the first tap may
    // already have taken the button away.
    TapAt(buy);
    UntilGone("HeroPopup");
    Until("PurchaseSheet");
    Tap("PurchaseSheet/Buy");
    WaitUntil([] { return InfoPopup() && InfoPopup()->GetIsPurchased(); }, "the purchased view");
    Wait(1);
    Shot("store_hero_offer_bought");
    EXPECT_TRUE(IsShown("IAPInfoPopup/Bought"));
    EXPECT_FALSE(IsShown("IAPInfoPopup/Buy"));
    EXPECT_TRUE(Hero::HeroManager::Instance().HasHero(HeroId()));
    const std::string next = Current();
    EXPECT_FALSE(next.empty());
    EXPECT_NE(next, Offer) << "a bought timed offer hands over to the next";
    // Read after the grant, so that the same balance after the restart shows that the reward was
    // not added a second time.
    const int gems = CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium);

    // The picture now shows the player's own hero.
    OpenHerosPage();
    // Compares the objects and not their ids: the page opened before the purchase had a hero of
    // the same id whom the player did not own.
    EXPECT_EQ(Page().Hero, Hero::HeroManager::Instance().GetHeroInstance(HeroId()));
    EXPECT_FALSE(IsShown("HeroPopup/Buy") || IsShown("HeroPopup/Sell"));
    Back();
    UntilGone("HeroPopup");
    Tap("IAPInfoPopup/CloseButton");
    UntilGone("IAPInfoPopup");
    ExpectNextOfferShown(next);

    Restart();
    UntilBase();
    Until("TimedOfferButton");
    // The pause gives a purchased view time to open, so that its absence further down means
    // something.
    Wait(2);
    EXPECT_EQ(Current(), next);
    EXPECT_TRUE(Hero::HeroManager::Instance().HasHero(HeroId()));
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(Currency::CurrencyType::Premium), gems) << "granted once";
    EXPECT_FALSE(InfoPopup()) << "the purchased view is not shown again";
    ExpectNextOfferShown(next);
}

TEST_F(HeroOffer, PaidForAsTheGameEndedIsGrantedWithItsPurchasedViewAfterTheRestart)
{
    Tap("TimedOfferButton");
    Tap("IAPInfoPopup/Buy");
    Until("PurchaseSheet");
    // Pays at the local store directly instead of through the sheet's button, and restarts at
    // once, which leaves the grant to the next start.
    Services::LocalServices::Instance().Store.Buy();
    Restart();
    UntilBase();
    WaitUntil([] { return InfoPopup() && InfoPopup()->GetIsPurchased(); }, "the purchased view");
    Wait(1);
    // The view that opens after the restart is still about the offer that was paid for, while
    // Current() has already moved on to the next.
    EXPECT_EQ(InfoPopup()->GetOffer()->ID, Offer);
    EXPECT_TRUE(IsShown("IAPInfoPopup/Bought"));
    EXPECT_TRUE(Hero::HeroManager::Instance().HasHero(HeroId()));
    const std::string next = Current();
    EXPECT_FALSE(next.empty());
    EXPECT_NE(next, Offer);

    Tap("IAPInfoPopup/CloseButton");
    UntilGone("IAPInfoPopup");
    ExpectNextOfferShown(next);
    // A second restart shows that the purchased view came for one start only and that the next
    // offer is kept.
    Restart();
    UntilBase();
    Wait(2);
    EXPECT_EQ(Current(), next);
    EXPECT_FALSE(InfoPopup());
}

} // namespace
} // namespace Qel
