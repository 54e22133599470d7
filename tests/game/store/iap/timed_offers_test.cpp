/*
 * Follows timed offers and the free chest as server time passes, across reloads, purchases and
 * catalogue changes. SellTimed builds a catalogue whose ids also give the prices, so a saved
 * rotation such as "4;5;2" can be read as a list of prices. Pass moves the server's clock and then
 * waits for the manager's timer, while Load initialises the manager again from the tables, as a
 * restart would. Where a test changes ServerTime directly, the manager's timer has not run yet
 * when the next call comes.
 */
#include "game/events/store_events.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/iap/timed_offer_hud_display.h"
#include "game/ui/kit/kit.h"
#include "offers_test.h"

namespace Qel::IAP {
namespace {

using namespace std::chrono_literals;

class TimedOffers : public OffersTest {
protected:
    /// Free offers of an hour, each named by its worth, and "S" for the starter pack. Each can be bought once.
    static void SellTimed(std::string_view ids)
    {
        Json offers = Json::Object();
        for (const char id : ids) {
            // A digit is its own price, and "S" costs 1.5, which places the starter pack between
            // "1" and "2". Ids must be single characters, since each character of the text becomes
            // one offer.
            offers.Set(std::string(1, id), Json::Object({{"Type", id == 'S' ? "StarterPack" : "TimedOffer"},
                                                         {"VirtualPrice", id == 'S' ? 1.5 : id - '0'},
                                                         {"CurrencyType", "None"},
                                                         {"RewardId", "hero"},
                                                         {"Duration", 3600},
                                                         {"MaxPurchaseCount", 1}}));
        }
        Sell(offers.Write(), R"({"hero": {"Heroes": "garrick:1"}})");
    }

    // With no current offer this gives the id of a default TimedOffer, which the tests compare
    // with an empty text.
    static std::string Current() { return Offers().CurrentTimedOffer.value_or(TimedOffer()).OfferId; }
};

TEST_F(TimedOffers, TakeTurnsOnServerTimeAcrossRestarts)
{
    // A rotation holds three offers. The starter pack leads the first one, followed by the two
    // cheapest, so "3" and "5" are left out.
    SellTimed("513S2");
    EXPECT_EQ(Saved("TimedOfferRotation"), "S;1;2");
    Pass(59min);
    Load();
    EXPECT_EQ(Current(), "S");
    // The reload did not restart the hour: 59 minutes are gone and about 60 seconds remain. The
    // tolerance covers the time that Pass spends waiting.
    EXPECT_NEAR(Offers().CurrentTimedOffer->GetTimeRemaining(), 60, 2);

    const auto& updates = Record<Events::TimedOfferUpdated>();
    // Each step outlasts the hour by a minute, so the rotation moves on by one and returns to "S"
    // after "2". Three updates in all show that the reloads announce nothing themselves.
    for (const char* next : {"1", "2", "S"}) {
        Pass(61min);
        Load();
        EXPECT_EQ(Current(), next);
    }
    EXPECT_EQ(updates.size(), 3u);

    SaveData::Instance().WriteData("TimedOfferRotation", "");
    Load();
    // Here the three stand in order of price, 1, 1.5 and 2, and the starter pack has no
    // precedence.
    EXPECT_EQ(Saved("TimedOfferRotation"), "1;S;2");
}

TEST_F(TimedOffers, AClockSetBackAndBroughtForwardNeitherStretchesAnOfferNorFreesTheChestTwice)
{
    SellTimed("123");
    for (const TimeSpan back : {TimeSpan(1h), TimeSpan(24h), TimeSpan(std::chrono::days(365))}) {
        SCOPED_TRACE(back.TotalHours());
        Pass(10min);
        const std::string shown = Current();
        const auto& updates = Record<Events::TimedOfferUpdated>();
        // The timer runs once at the earlier time and once after the return, so the manager sees
        // both jumps. Neither may change the offer, send an update or leave more than the full
        // hour.
        Pass(-back);
        EXPECT_EQ(Current(), shown);
        EXPECT_LE(Offers().CurrentTimedOffer->GetTimeRemaining(), 3600);
        Pass(back);
        EXPECT_EQ(Current(), shown) << "the way back and forth turned the offers";
        EXPECT_TRUE(updates.empty());
        // This uses up the rest of the hour, so that the next round starts with another offer.
        Pass(1h);
    }

    Sell(R"({"daily": {"Type": "Lootbox", "CurrencyType": "None", "Duration": 3600}})");
    for (const TimeSpan back : {TimeSpan(1h), TimeSpan(24h), TimeSpan(std::chrono::days(365))}) {
        SCOPED_TRACE(back.TotalHours());
        ASSERT_TRUE(Offers().IsDailyFreeAvailable());
        Offers().BuyIAP("daily");
        Pass(-back);
        EXPECT_FALSE(Offers().IsDailyFreeAvailable());
        EXPECT_LE(Offers().GetDailyLootboxTimeUntillReset(), 3600);
        Pass(back);
        EXPECT_FALSE(Offers().IsDailyFreeAvailable()) << "the way back and forth freed the chest again";
        // The cooldown has to be over before the next round, which begins by requiring a free
        // chest.
        Pass(1h + 1s);
    }
}

TEST_F(TimedOffers, APurchaseCentresTheRotationOnItsPrice)
{
    // After "3" come the dearer 4 and 5, then the nearest cheaper one, 2. Nothing is cheaper than
    // "1", so three dearer ones follow it, and after "5" the cheaper ones come in falling order.
    // The bought offer has reached its limit and drops out.
    for (const auto& [bought, rotation] : {std::pair("3", "4;5;2"), {"1", "2;3;4"}, {"5", "4;3;2"}}) {
        SaveData::Instance().ClearData();
        // The rotation is saved before the catalogue loads, so that the offer about to be bought
        // is the current one.
        SaveData::Instance().WriteData("TimedOfferRotation", bought);
        SellTimed("12345");
        Offers().BuyIAP(bought);
        EXPECT_EQ(Saved("TimedOfferRotation"), rotation);
        EXPECT_EQ(Current(), std::string(1, rotation[0]));
    }
}

TEST_F(TimedOffers, TheLastOneBoughtDoesNotComeBack)
{
    SellTimed("1");
    Offers().BuyIAP("1");
    Load();
    EXPECT_FALSE(Offers().TimedOfferAvailable());
}

TEST_F(TimedOffers, OffersThatLeftTheCatalogueAreDropped)
{
    SellTimed("123");
    SellTimed("23");
    // No server time passes here, but the wait lets the timer run and drop offers that are gone
    // from the catalogue.
    Pass(0s);
    EXPECT_EQ(Current(), "2");
    SellTimed("45");
    Pass(0s);
    EXPECT_EQ(Current(), "");
}

TEST_F(TimedOffers, APopupThatOutlastsItsOfferBuysNothing)
{
    SellTimed("12");
    // After 61 minutes "2" is current, so a popup still showing "1" must not buy anything.
    Pass(61min);
    TimedOfferReminder::BuyShownOffer("1");
    EXPECT_TRUE(SaveData::Instance().DataHero.empty());
    TimedOfferReminder::BuyShownOffer("2");
    EXPECT_EQ(Offers().IAPItems.at("2")->PurchaseCount(), 1);
}

TEST_F(TimedOffers, RemindersSpareNewPlayersAndTheHospitalWaitsADay)
{
    SellTimed("1");
    const auto& chainEnds = Record<Events::LoginPopupsShown>();
    const auto& missions = Missions::MissionManager::Instance().Chapters.at("Chapter1")->Missions;
    for (std::size_t i = 0; i < 4; ++i) {
        missions.at(i)->MarkAsCompleted();
    }
    // Four completed missions are too few for a reminder. The login chain must still be told to go
    // on, or it would wait for a popup that never opens.
    EXPECT_FALSE(Offers().OfferReminder.ShowReminderChecked(true));
    EXPECT_EQ(chainEnds.size(), 1u);
    Offers().OfferReminder.ShowHospitalReminderChecked();
    EXPECT_EQ(Saved("HospitalReminder"), "");

    missions.at(4)->MarkAsCompleted();
    // The saved time changes only when the reminder is shown. At 1439 minutes it is one minute
    // short of a day and stays as it was; the next minute completes the 24 hours.
    for (const auto& [wait, shownAt] :
         {std::pair(0min, "01/07/2030 09:00:00"), {1439min, "01/07/2030 09:00:00"}, {1min, "01/08/2030 09:00:00"}}) {
        PlayfabManager::Instance().ServerTime += wait;
        Offers().OfferReminder.ShowHospitalReminderChecked();
        EXPECT_EQ(Saved("HospitalReminder"), shownAt);
    }
}

TEST_F(TimedOffers, TheButtonCountsDownAndGoesWithTheLastOffer)
{
    SellTimed("1");
    Show(Box().Fill().Child(Embed<UI::TimedOfferHUDDisplay>().Anchor(Align::Center)));
    // 1170 seconds are 19 and a half minutes, which leaves a little under 40 and a half; the timer
    // shows whole minutes, rounded down.
    Pass(1170s);
    EXPECT_EQ(TextOf("TimedOfferButton/Timer"), "40m");
    Shot("timed_offer_button");
    Offers().BuyIAP("1");
    EXPECT_FALSE(IsShown("TimedOfferButton"));
}

TEST_F(TimedOffers, TheFreeChestCoolsDownAcrossRestartsButNotAcrossAReset)
{
    Sell(R"({"daily": {"Type": "Lootbox", "CurrencyType": "None", "Duration": 3600}})");
    const auto& readies = Record<Events::TimedIAPUpdated>();
    Offers().BuyIAP("daily");
    // At exactly one hour the chest is still closed, and it opens only once more than the cooldown
    // has passed. The two further seconds bring a single update, so readiness is announced once.
    PlayfabManager::Instance().ServerTime += 1h;
    Load();
    EXPECT_FALSE(Offers().IsDailyFreeAvailable());
    Pass(1s);
    Pass(1s);
    EXPECT_EQ(readies.size(), 1u);
    EXPECT_TRUE(Offers().IsDailyFreeAvailable());

    Offers().BuyIAP("daily");
    EXPECT_EQ(Offers().GetDailyLootboxTimeUntillReset(), 3600);
    // Clearing the save also forgets when the chest was last opened, so it is free again after the
    // reload.
    SaveData::Instance().ClearData();
    Load();
    EXPECT_TRUE(Offers().IsDailyFreeAvailable());
}

} // namespace
} // namespace Qel::IAP
