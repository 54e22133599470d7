/*
 * Plays an offer wall against a ledger file that holds an account for each user. Start sets the
 * user, without whom requests and Show fail. Show opens the sheet, CompleteOffer adds coins to the
 * account and starts the offer's wait, and Close reports the end. The coins stay in the ledger
 * until a currency request takes them out. Callbacks run on the next frame, not inside the call
 * that causes them.
 */
#include "services/local/local_offer_wall.h"

#include "foundation/log.h"
#include "foundation/timer.h"
#include "services/local/json_file.h"
#include "services/service_clock.h"

#include <algorithm>

namespace Qel::Services {
namespace {

constexpr const char* NotStarted = "The offer wall has not been started";

// What the ledger holds for one user. Transactions counts the offers completed and is not reset
// when the coins are reported.
struct Account {
    double UnreportedCoins = 0;
    int Transactions = 0;
    /// By offer id, on the wall's own clock: a wall counts its waits on its servers, which no hand on the device's
    /// clock moves.
    OrderedMap<std::string, DateTime> AvailableAgain;
    ServiceClock WallClock;

    QEL_JSON(UnreportedCoins, Transactions, AvailableAgain, WallClock)
};

/// By user id.
using Ledger = OrderedMap<std::string, Account>;

} // namespace

void WallOffer::CheckRanges() const
{
    RequireAtLeast("Coins", Coins, 0.0);
    RequireAtLeast("CooldownHours", CooldownHours, 0.0f);
}

LocalOfferWall::LocalOfferWall(std::filesystem::path ledgerFile, std::vector<WallOffer> offers)
    : LedgerFile(std::move(ledgerFile)), Offers(std::move(offers))
{
}

void LocalOfferWall::Start(const std::string&, const std::string& userId, const std::string&)
{
    UserId = userId;
}

void LocalOfferWall::RequestWall(const OfferWallRequest& request)
{
    // The checks run in the next frame, so a Start that follows this call within the same frame
    // still counts.
    Timer::NextFrame(*this, [this, request] {
        if (UserId.empty()) {
            request.OnRequestError(NotStarted);
        } else if (Offers.empty()) {
            request.OnAdNotAvailable(AdFormat::OfferWall);
        } else {
            request.OnAdAvailable({});
        }
    });
}

void LocalOfferWall::Show(const OfferWallAd& ad, Callback<> onStarted, Callback<const OfferWallAdResult&> onFinished)
{
    // A refused call leaves OnFinished alone, so a wall that is already open still reports to the
    // handler it was opened with.
    if (UserId.empty() || WallSheet.IsOpen()) {
        const OfferWallAdResult failure{ad.Format, false,
                                        UserId.empty() ? NotStarted : "The offer wall is open already"};
        Timer::NextFrame(*this, [onFinished, failure] { onFinished(failure); });
        return;
    }
    OnFinished = std::move(onFinished);
    Timer::NextFrame(*this, onStarted);
    WallSheet.SetOpen(true);
    // The wall's clock takes the device's date only at the first opening after the device started anew, not at each
    // look at a wait while it is open.
    Guarded([&] {
        auto ledger = ReadJsonFile<Ledger>(LedgerFile);
        ledger[UserId].WallClock.MoveOnTo(DeviceMoment::Now());
        Files::WriteAtomically(LedgerFile, WriteJson(ledger));
    });
}

void LocalOfferWall::Close()
{
    if (WallSheet.IsOpen()) {
        // The task holds its own copy of the handler, since a new Show could replace OnFinished
        // before the next frame.
        Timer::NextFrame(*this, [onFinished = OnFinished] { onFinished({}); });
        WallSheet.SetOpen(false);
    }
}

TimeSpan LocalOfferWall::GetWait(const WallOffer& offer) const
{
    const Account account = ReadJsonFile<Ledger>(LedgerFile).GetOr(UserId);
    // The difference falls below zero once the wait is over. An offer free again at 16:00 gives
    // 2.5 hours at 13:30 on the wall's clock, and at 17:00 the -1 hour becomes zero.
    return std::max(TimeSpan::Zero(),
                    account.AvailableAgain.GetOr(offer.Id) - account.WallClock.At(DeviceMoment::Now()));
}

double LocalOfferWall::GetUnreportedCoins() const
{
    return ReadJsonFile<Ledger>(LedgerFile).GetOr(UserId).UnreportedCoins;
}

bool LocalOfferWall::CompleteOffer(std::string_view offerId)
{
    const auto offer = std::ranges::find(Offers, offerId, &WallOffer::Id);
    // The order counts: GetWait may be given the offer only after the search is known to have
    // found one.
    if (!WallSheet.IsOpen() || offer == Offers.end() || GetWait(*offer) > TimeSpan::Zero()) {
        return false;
    }
    auto ledger = ReadJsonFile<Ledger>(LedgerFile);
    Account& account = ledger[UserId];
    account.UnreportedCoins += offer->Coins;
    ++account.Transactions;
    // One reading of the device's time serves both the wait and the clock's move, so the two start
    // from the same moment.
    const DeviceMoment now = DeviceMoment::Now();
    account.AvailableAgain.Set(offer->Id, account.WallClock.At(now).AddHours(offer->CooldownHours));
    account.WallClock.MoveOnTo(now);
    Files::WriteAtomically(LedgerFile, WriteJson(ledger));
    return true;
}

void LocalOfferWall::RequestCurrency(const VirtualCurrencyRequest& request)
{
    Timer::NextFrame(*this, [this, request] { AnswerCurrencyRequest(request); });
}

void LocalOfferWall::AnswerCurrencyRequest(const VirtualCurrencyRequest& request)
{
    if (UserId.empty()) {
        request.OnRequestError(NotStarted);
        return;
    }
    // Coins that nobody is left to hear of stay in the ledger.
    if (!request.OnSuccess) {
        return;
    }
    VirtualCurrencyResponse response{.CurrencyId = "coins", .CurrencyName = "Coins"};
    const bool settled = Guarded([&] {
        auto ledger = ReadJsonFile<Ledger>(LedgerFile);
        Account& account = ledger[UserId];
        // Takes the coins out and leaves zero. With 150 coins after 3 offers, the first request
        // gets 150 and transaction "3", and a second one gets 0 and again "3", with no write to
        // the file.
        response.DeltaOfCoins = std::exchange(account.UnreportedCoins, 0);
        response.LatestTransactionId = std::to_string(account.Transactions);
        if (response.DeltaOfCoins != 0) {
            Files::WriteAtomically(LedgerFile, WriteJson(ledger));
        }
    });
    // The ledger is saved before the game hears of the coins, so coins already handed over are not
    // left in the file to be reported again.
    if (settled) {
        request.OnSuccess(response);
    } else {
        request.OnError({"Server", "ledger", "The offer wall's ledger cannot be used"});
    }
}

} // namespace Qel::Services
