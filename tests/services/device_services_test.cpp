/*
 * Drives the device-side services, such as the device id, sign-in, store, adverts, offer wall and
 * reports, through their public calls, and checks what comes back. Callbacks write short labels
 * into one shared list, and a test steps frames and then takes that list, so most checks compare
 * the labels and their order. Time is a stopped clock that tests move themselves. Restarting the
 * services over the same folder shows what survives on disk: ids, unconfirmed purchases and
 * unreported wall coins. The two event log tests at the end need no services and work directly on
 * a log file.
 */
#include "foundation/clock.h"
#include "foundation/log.h"
#include "services/services.h"
#include "support/expected_errors.h"
#include "support/frames.h"
#include "support/hands_on_the_clock.h"
#include "support/temporary_content.h"
#include "support/test_services.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <map>

namespace Qel::Services {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class DeviceServices : public testing::Test, public Owner {
protected:
    // The members already exist when this body runs, so the services are started again at its end,
    // once the content files they are to read have been written.
    DeviceServices()
    {
        Clock::SetStopped(DateTime(2030, 1, 1));
        ContentFiles.Write(
            "tables/iap.json",
            R"({"gems": {"GooglePlayId": "g", "GooglePlayIdDiscount": "g.sale", "VirtualPrice": 4.99}})");
        // Tests count on these numbers: an advert runs for 2 seconds, and the one wall offer pays
        // 20 coins.
        ContentFiles.Write("settings/services.json",
                           R"({"Adverts": {"Seconds": 2}, "WallOffers": [{"Id": "walk", "Coins": 20}]})");
        Local.Restart();
    }

    // The clock is shared by the whole process, so a test that left it stopped would pass its date
    // on to the tests after it.
    ~DeviceServices() override { Clock::UseSystemTime(); }

    /// What was heard during the next frames.
    std::vector<std::string> Listen(int quarterSeconds = 1)
    {
        // Each frame lasts a quarter of a second, so Listen(4) lets one second pass and Listen(12)
        // three.
        Testing::StepFrames(quarterSeconds, 0.25f);
        // Taking the list empties it, so the next call returns only what came after this one. A
        // bare Listen() therefore serves to throw away labels that a test does not check.
        return std::exchange(Heard, {});
    }

    // The callback keeps the pointer and not a copy of the text, so the label has to outlive it.
    // String literals do.
    auto Hear(const char* label)
    {
        return [this, label] { Heard.emplace_back(label); };
    }

    // Callers need a Listen() afterwards, for "ready" or "no store" to arrive. The last product
    // delivered stays in Bought, which a test needs to confirm the purchase.
    void OpenStore()
    {
        const auto onPurchased = [this](const Product& product) {
            Heard.push_back("bought " + product.Id);
            Bought = product;
        };
        const auto onFailed = [this](const Product&, PurchaseFailureReason reason) {
            Heard.push_back(EnumName(reason));
        };
        // "unlisted" has no Google Play name, which makes it the product that cannot be bought.
        // The callbacks stand in the order ready, not available, purchased, failed.
        Get().Store.Initialize(
            {{"gems", {{StoreNames::GooglePlay, "g"}}}, {"sale", {{StoreNames::GooglePlay, "g.sale"}}}, {"unlisted"}},
            {{*this, Hear("ready")}, {*this, Hear("no store")}, {*this, onPurchased}, {*this, onFailed}});
    }

    double AskForCoins()
    {
        // Stays at -1 if no success is reported, which tells a missing answer from an answer of 0
        // coins.
        double coins = -1;
        Get().OfferWall.RequestCurrency(
            {.OnSuccess = {*this, [&](const VirtualCurrencyResponse& response) { coins = response.DeltaOfCoins; }}});
        // The callback writes to a local variable by reference, so the answer has to come before
        // this method returns. The labels heard during this frame are dropped.
        Listen();
        return coins;
    }

    // Members are destroyed in reverse order, so the services go before the content files that
    // they were started with.
    Testing::TemporaryContent ContentFiles;
    Testing::TestServices Local;
    std::vector<std::string> Heard;
    Product Bought;
};

TEST_F(DeviceServices, EachProfileKeepsItsOwnDeviceId)
{
    const std::string id = Get().Device.UniqueIdentifier;
    Local.Restart();
    EXPECT_EQ(Get().Device.UniqueIdentifier, id);
    // The other profile lies in the same data folder, so the folder alone does not settle the id.
    EXPECT_NE(LocalServices({Local.GetDataFolder(), {}, "other"}).Device.UniqueIdentifier, id);
}

// A whole data folder copied elsewhere holds its own backend, so its profiles stay the devices that they were there.
TEST_F(DeviceServices, AWholeDataFolderCopiedKeepsItsDeviceIds)
{
    const std::string id = Get().Device.UniqueIdentifier;
    const Files::TemporaryFolder elsewhere;
    std::filesystem::copy(Local.GetDataFolder(), elsewhere.GetPath() / "data",
                          std::filesystem::copy_options::recursive);
    EXPECT_EQ(LocalServices({elsewhere.GetPath() / "data", {}, DefaultProfile}).Device.UniqueIdentifier, id);
    EXPECT_EQ(Get().Device.UniqueIdentifier, id);
}

// The profiles of one data folder share its backend, where two under one device id would be one player. However a
// profile was moved and copied before it played again, and in whichever order the profiles then start, no two beside
// each other share an id: the id stays with one of them, the original where it can be told, else the first by name,
// the others draw their own, and each keeps what it has at its next start.
TEST_F(DeviceServices, ProfilesBesideEachOtherNeverShareADeviceId)
{
    namespace fs = std::filesystem;
    const auto copy = [](const fs::path& from, const fs::path& to) { fs::copy(from, to, fs::copy_options::recursive); };
    // Change gets the folder of profiles after profile "a" has started once and drawn its id.
    // Profiles lists those to start afterwards, and Keeps names the one that must still have the
    // id of "a".
    struct Case {
        const char* Name;
        std::function<void(const fs::path& profiles)> Change;
        std::vector<std::string> Profiles;
        std::string Keeps;
    };
    const Case cases[] = {{"moved", [](const fs::path& p) { fs::rename(p / "a", p / "b"); }, {"b"}, "b"},
                          {"copied", [&](const fs::path& p) { copy(p / "a", p / "c"); }, {"a", "c"}, "a"},
                          {"moved, then copied",
                           [&](const fs::path& p) {
                               fs::rename(p / "a", p / "b");
                               copy(p / "b", p / "c");
                           },
                           {"b", "c"},
                           "b"},
                          {"copied, then renamed",
                           [&](const fs::path& p) {
                               copy(p / "a", p / "c");
                               fs::rename(p / "a", p / "b");
                           },
                           {"b", "c"},
                           "b"},
                          {"copied as an older game left it",
                           [&](const fs::path& p) {
                               const std::string id = Files::Read(p / "a" / "device_id");
                               // Cuts the file down to its first line, the id alone, so nothing
                               // else in it can tell the original from the copy. Then the name
                               // decides, and "a" comes before "c".
                               Files::WriteAtomically(p / "a" / "device_id", id.substr(0, id.find('\n')));
                               copy(p / "a", p / "c");
                           },
                           {"c", "a"},
                           "a"}};
    for (const Case& each : cases) {
        for (const bool reversed : {false, true}) {
            SCOPED_TRACE(fmt::format("{}{}", each.Name, reversed ? ", started the other way round" : ""));
            const Files::TemporaryFolder folder;
            const fs::path data = folder.GetPath() / "data";
            // The services are a temporary that ends with this statement, so profile "a" is no
            // longer running when its folder is moved or copied.
            const std::string id = LocalServices({data, {}, "a"}).Device.UniqueIdentifier;
            each.Change(data / "profiles");
            std::vector<std::string> order = each.Profiles;
            if (reversed) {
                std::ranges::reverse(order);
            }
            std::map<std::string, std::string> ids;
            for (const std::string& profile : order) {
                ids[profile] = LocalServices({data, {}, profile}).Device.UniqueIdentifier;
            }
            // The second start must give the same ids as the first. No case has more than two
            // profiles, so if exactly the one in Keeps has the old id, the two differ.
            for (const std::string& profile : order) {
                EXPECT_EQ(LocalServices({data, {}, profile}).Device.UniqueIdentifier, ids[profile]) << profile;
                EXPECT_EQ(ids[profile] == id, profile == each.Keeps) << profile;
            }
        }
    }
}

TEST_F(DeviceServices, AProfileNameCannotLeadOutOfTheDataFolder)
{
    const Files::TemporaryFolder folder;
    for (const char* name : {"../x", "/tmp/x", "..", "", "it's"}) {
        EXPECT_THROW(LocalServices::Start({folder.GetPath() / "data", {}, name}), std::invalid_argument) << name;
    }
    // Even the "data" folder must be missing: a name is refused before anything is written.
    EXPECT_TRUE(std::filesystem::is_empty(folder.GetPath()));
}

TEST_F(DeviceServices, TheGamesServiceIsSignedOutUntilASettingSaysOtherwise)
{
    const auto signIn = [&] {
        Get().Games.Authenticate(
            {*this, [&](bool success) { Heard.push_back(success ? Get().Games.GetLocalUser().Id : "out"); }});
        return Listen();
    };
    EXPECT_THAT(signIn(), ElementsAre("out"));
    // The setting belongs to the profile and takes effect at the restart below.
    Files::WriteAtomically(Local->ProfileFolder / "services.json",
                           R"({"Games": {"SignedIn": true, "PlayerId": "ada"}})");
    Local.Restart();
    EXPECT_THAT(signIn(), ElementsAre("ada"));
    Local->Games.NeverAnswers = true;
    // An empty list means no callback at all, which is different from the "out" of a refused
    // sign-in.
    EXPECT_THAT(signIn(), IsEmpty());
}

TEST_F(DeviceServices, PricesAreDecimalAndRoundToEven)
{
    OpenStore();
    Listen();
    // A price counts millionths, so 4.99 is 4'990'000.
    EXPECT_EQ(Get().Store.FindProduct("gems")->Metadata.LocalizedPrice, Price{4'990'000});
    EXPECT_EQ(Get().Store.FindProduct("sale")->Metadata.LocalizedPriceString, "$2.49");
    // Halves of a cent go to the even cent: 4.985 lies between 498 and 499 cents and becomes 4.98,
    // while 4.995 lies between 499 and 500 and becomes 5.00.
    EXPECT_EQ(Price{4'985'000}.Rounded(), Price{4'980'000});
    EXPECT_EQ(Price{4'995'000}.Rounded(), Price{5'000'000});
}

TEST_F(DeviceServices, APurchaseComesBackUntilItIsConfirmed)
{
    OpenStore();
    Listen();
    Get().Store.InitiatePurchase("gems");
    EXPECT_EQ(Local->Store.GetOfferedProduct().Id, "gems");
    Local->Store.Buy();
    // A second tap on the button must not buy twice: one "bought gems" is expected below.
    Local->Store.Buy();
    EXPECT_THAT(Listen(), ElementsAre("bought gems"));

    Local.Restart();
    OpenStore();
    EXPECT_THAT(Listen(), ElementsAre("ready", "bought gems"));
    // The unconfirmed purchase blocks a new one of the same product, and restoring delivers it
    // once more before "restored" is heard.
    Get().Store.InitiatePurchase("gems");
    Get().Store.RestoreTransactions({*this, Hear("restored")});
    EXPECT_THAT(Listen(), ElementsAre("ExistingPurchasePending", "bought gems", "restored"));

    // Confirming is what ends the redelivery: after the next restart the store says "ready" and
    // nothing else.
    Get().Store.ConfirmPendingPurchase(Bought);
    Local.Restart();
    OpenStore();
    EXPECT_THAT(Listen(), ElementsAre("ready"));
}

TEST_F(DeviceServices, APurchaseThatDoesNotGoThroughSaysWhyAndLeavesNothingPending)
{
    OpenStore();
    Listen();
    Get().Store.InitiatePurchase("unlisted");
    Get().Store.InitiatePurchase("gems");
    // The sheet for "gems" is still open here, so this request fails with ExistingPurchasePending
    // and leaves the sheet for Cancel() below.
    Get().Store.InitiatePurchase("sale");
    Local->Store.Cancel();
    Get().Store.InitiatePurchase("gems");
    Local->Store.Fail();
    // Restoring would deliver a pending purchase again, so the absence of "bought" in the list
    // below shows that the cancelled and the declined one left nothing behind.
    Get().Store.RestoreTransactions({});
    EXPECT_THAT(Listen(),
                ElementsAre("ProductUnavailable", "ExistingPurchasePending", "UserCancelled", "PaymentDeclined"));
    EXPECT_FALSE(Local->Store.PurchaseSheet.IsOpen());
}

TEST_F(DeviceServices, TheStoreStaysShutOverADamagedLedger)
{
    // The text breaks off in the middle of a key, as a half-written file would.
    Files::WriteAtomically(Local->ProfileFolder / "purchases.json", "{\"Pend");
    const Testing::ExpectedErrors expected("purchases.json");
    OpenStore();
    EXPECT_THAT(Listen(), ElementsAre("no store"));
    // A store that did not open knows no products, so a lookup gives null.
    EXPECT_EQ(Get().Store.FindProduct("gems"), nullptr);
}

TEST_F(DeviceServices, EveryAdvertEndsInOneResultWithTheNextOneReady)
{
    IAdverts& adverts = Get().Adverts;
    const auto onCompletion = [&](const std::string& placement, bool rewarded) {
        Heard.emplace_back(rewarded ? "rewarded" : "abandoned");
        // Checked inside the callback: the next advert must be ready by the time the result is
        // reported, without another Request().
        EXPECT_TRUE(adverts.IsAvailable(placement));
    };
    adverts.SetRewardedListener({.OnShow = {*this, Hear("shown")},
                                 .OnShowFailure = {*this, Hear("failed")},
                                 .OnCompletion = {*this, onCompletion}});
    adverts.Request("video");
    Listen();

    adverts.Show("video");
    // Four frames are one second of the two, which leaves the one second checked below. The six
    // frames after that run past the end.
    EXPECT_THAT(Listen(4), ElementsAre("shown"));
    EXPECT_EQ(Local->Adverts.GetSecondsLeft(), 1);
    EXPECT_THAT(Listen(6), ElementsAre("rewarded"));

    adverts.Show("video");
    Local->Adverts.Abandon();
    // Three seconds are longer than the whole countdown, so a reward that still came after the
    // abandoning would show up here.
    EXPECT_THAT(Listen(12), ElementsAre("shown", "abandoned"));

    Local->Adverts.Settings.Available = false;
    adverts.Show("video");
    EXPECT_THAT(Listen(12), ElementsAre("failed"));

    // The network's test screen is, here, a line that says how the countdown stands.
    std::vector<std::string> said;
    {
        const Log::ScopedSink sink([&](Log::Level, std::string_view text) { said.emplace_back(text); });
        adverts.ShowTestSuite();
    }
    // "switched off" follows from Available being set to false above, and the 2 s from the
    // settings file that the fixture wrote.
    EXPECT_THAT(said, ElementsAre("Adverts: a local countdown of 2 s, switched off; placements asked for: video"));
}

TEST_F(DeviceServices, WallCoinsAreReportedOnceEvenAcrossARestart)
{
    const auto openWall = [&] {
        Get().OfferWall.Start("app", "ada", "token");
        Get().OfferWall.Show({}, {}, {*this, Hear("closed")});
    };
    openWall();
    EXPECT_TRUE(Local->OfferWall.CompleteOffer("walk"));
    EXPECT_FALSE(Local->OfferWall.CompleteOffer("walk"));
    Local->OfferWall.Close();
    // A request without a listener must not use up the coins: the 20 are still there to be
    // reported after the restart.
    Get().OfferWall.RequestCurrency({});
    EXPECT_THAT(Listen(), ElementsAre("closed"));

    Local.Restart();
    openWall();
    EXPECT_EQ(AskForCoins(), 20);
    EXPECT_EQ(AskForCoins(), 0);
    Clock::Advance(24h);
    EXPECT_TRUE(Local->OfferWall.CompleteOffer("walk"));
}

// The wall counts an offer's wait on a clock of its own, which no hand on the device's clock moves: the wait neither
// ends early nor stretches beyond its length, whether the clock is moved or put right, while time that passes ends it.
// A device started anew counts its running time afresh: then the wall takes the device's date where it is later, once.
TEST_F(DeviceServices, AWallOffersWaitGoesByTheTimeThatPassesAlone)
{
    Get().OfferWall.Start("app", "ada", "token");
    Get().OfferWall.Show({}, {}, {*this, Hear("closed")});
    const WallOffer& walk = Local->OfferWall.GetOffers().at(0);
    // Taken from the offer itself, so the test holds for other waits too, as long as they are
    // longer than the two hours that pass in the loop below.
    const TimeSpan length = TimeSpan::FromHours(walk.CooldownHours);
    for (const Testing::HandOnTheClock& hand : Testing::HandsOnTheClock) {
        SCOPED_TRACE(hand.Name);
        ASSERT_TRUE(Local->OfferWall.CompleteOffer("walk"));
        // The clock is moved and then put right again, so the two moves cancel out while two real
        // hours pass, one after each move.
        for (const TimeSpan by : {hand.By, -hand.By}) {
            Clock::MoveByHand(by);
            Clock::Advance(1h);
            EXPECT_FALSE(Local->OfferWall.CompleteOffer("walk")) << "paid again";
            EXPECT_LE(Local->OfferWall.GetWait(walk), length) << "stretched";
        }
        // Ends the wait whatever the hand did, and leaves the offer open for the next round, which
        // begins by completing it.
        Clock::Advance(length);
        EXPECT_EQ(Local->OfferWall.GetWait(walk), TimeSpan::Zero());
    }

    const auto startAnewAndOpen = [&](TimeSpan byHand) {
        Local->OfferWall.Close();
        Clock::MoveByHand(byHand);
        Clock::Reboot();
        Get().OfferWall.Show({}, {}, {*this, Hear("closed")});
    };
    ASSERT_TRUE(Local->OfferWall.CompleteOffer("walk"));
    startAnewAndOpen(-length);
    EXPECT_LE(Local->OfferWall.GetWait(walk), length) << "stretched by the earlier date of a device started anew";
    // The date was set back by one length before, so it now stands two lengths after the
    // completion. That is later than the wall's own time, and the wait is over.
    startAnewAndOpen(length * 3);
    EXPECT_TRUE(Local->OfferWall.CompleteOffer("walk")) << "the later date of a device started anew";
}

TEST_F(DeviceServices, ReportsKeepTheirOrderAndHoldNoSecret)
{
    Get().Analytics.Start("SECRET-id", "SECRET-key");
    Get().Attribution.Initialize("SECRET-developer", {});
    // The keys are out of alphabetical order to show that they are written as given, and the line
    // break must come out escaped, since the log holds one event to a line.
    Get().Analytics.CustomEvent("chest_opened", {{"z", 1}, {"a", "two\nlines"}, {"m", 0.5}});
    Get().CrashReports.SetCustomKey("test_id", "prices");

    EXPECT_EQ(Local->Events.Find("chest_opened").at(0).Write(), R"({"z":1,"a":"two\nlines","m":0.5})");
    EXPECT_EQ(Local->Events.Read().back().Parameters.Write(), R"({"test_id":"prices"})");
    // Searches the raw file and not the parsed events, so a secret in any field would be found.
    EXPECT_THAT(Files::Read(Local->ProfileFolder / "events.jsonl"), testing::Not(HasSubstr("SECRET")));
}

TEST(EventLog, DropsTheOldestEventsToStayUnderItsCap)
{
    const Files::TemporaryFolder folder;
    const std::filesystem::path file = folder.GetPath() / "events";
    EventLog log(file, 2000);
    for (int count = 1; count <= 100; ++count) {
        log.Write("analytics", "tick", Json::Object({{"n", count}}));
    }
    // The cap holds for the current file and the older ".old" one together.
    EXPECT_LE(std::filesystem::file_size(file) + std::filesystem::file_size(file.string() + ".old"), 2000u);
    const std::vector<Json> kept = log.Find("tick");
    EXPECT_EQ(kept.back()["n"].AsInt(), 100);
    // What is kept must be the latest events without a gap: if 30 are left, they run from 71 to
    // 100, and 101 - 30 = 71.
    EXPECT_EQ(kept.front()["n"].AsInt(), 101 - std::ssize(kept));
}

TEST(EventLog, ALineCutShortByACrashLosesNoLaterEvent)
{
    const Files::TemporaryFolder folder;
    const std::filesystem::path file = folder.GetPath() / "events";
    EventLog(file).Write("analytics", "before", Json::Object());
    // The piece has no line break at its end, so an event written straight after it would run into
    // the same line and be lost with it.
    Files::Append(file, R"({"Time": "2030-01-01T00:00:00Z", "Serv)");
    for (int run = 0; run < 2; ++run) {
        EventLog log(file);
        log.Write("analytics", "after", Json::Object({{"run", run}}));
        log.Write("analytics", "after", Json::Object({{"run", run}}));
    }
    EXPECT_EQ(EventLog(file).Find("before").size(), 1u);
    // Two runs write two events each. The first event of the first run is the one that the cut
    // line puts at risk.
    EXPECT_EQ(EventLog(file).Find("after").size(), 4u);
}

} // namespace
} // namespace Qel::Services
