/*
 * Sends, receives and claims gifts between friends, and keeps cooldowns, unanswered sends and
 * unsaved claims consistent with the save across restarts. A send first gets a cooldown and an
 * entry in the save, then goes to the backend; the answer removes the entry, and a refusal also
 * returns the price and the cooldown. No answer leaves the entry in place, and the send is
 * repeated under the same id. Received gifts are polled on a timer, and a claim is remembered
 * until an upload has stored the gift list without it. Init has to run before anything is sent,
 * because it makes sure that both cooldown handlers exist.
 */
#include "game/social/gifts/friends_gifting_manager.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/purchase_type.h"
#include "game/events/core_events.h"
#include "game/events/social_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/social/friends/friends_manager.h"
#include "services/backend.h"
#include "services/services.h"

#include <algorithm>
#include <optional>

namespace Qel::Social {
namespace {

// The entries are pointers and are dereferenced unchecked, so the lists must hold no nulls;
// LoadTimedGiftsRecord strips them.
Json ToJsonList(const auto& list)
{
    Json array = Json::Array();
    for (const auto& entry : list) {
        array.Append(WriteJsonValue(*entry));
    }
    return array;
}

bool IsCurrentFriend(std::string_view friendId)
{
    return FriendsManager::Instance().CurrentFriends.HasFriend(friendId);
}

// Being in the list is the cooldown: no time is compared here. An entry leaves through
// OnGiftRefreshed when its day is over or through CancelCooldown when its send is refused.
bool HasCooldown(const TimedGiftList& list, std::string_view friendId)
{
    return std::ranges::any_of(list, [&](const TimedGiftPtr& gift) { return gift->FriendId == friendId; });
}

// Null when the id is not in the table; callers treat that as a gift without contents.
std::shared_ptr<GameData::GiftRewardsSet> FindSet(const std::string& id)
{
    const auto* set = GameData::Tables().GiftRewardsData.Data.Find(id);
    return set ? *set : nullptr;
}

// The keys and types here must match those that ReadWaitingSend demands, or sends already kept
// would be dropped at the next read. Gift is JSON already written out as text, so it is stored as
// a string.
Json ToJson(const WaitingGiftSend& send)
{
    return Json::Object({{"SendId", send.SendId},
                         {"FriendId", send.FriendId},
                         {"Gift", send.Gift},
                         {"IsFree", send.IsFree},
                         {"Paid", send.Paid}});
}

std::optional<WaitingGiftSend> ReadWaitingSend(const Json& entry)
{
    // All five fields must be there with the right type; one bad field rejects the entry, so that
    // no half-read send goes out.
    if (!entry.IsObject() || !entry["SendId"].IsString() || !entry["FriendId"].IsString() ||
        !entry["Gift"].IsString() || !entry["IsFree"].IsBool() || !entry["Paid"].IsNumber()) {
        return std::nullopt;
    }
    const int paid = entry["Paid"].AsInt();
    // Zero is valid and means that there is nothing to give back; a negative price could not have
    // been paid.
    if (paid < 0) {
        return std::nullopt;
    }
    return WaitingGiftSend{entry["SendId"].AsString(), entry["FriendId"].AsString(), entry["Gift"].AsString(),
                           entry["IsFree"].AsBool(), paid};
}

// Replaces the whole list, so a caller reads the current one, changes it and writes it back.
void WriteWaitingSends(const std::vector<WaitingGiftSend>& sends)
{
    std::vector<Json> entries;
    for (const WaitingGiftSend& send : sends) {
        entries.push_back(ToJson(send));
    }
    SaveData::Instance().WriteList(FriendsGiftingManager::WaitingSendsSaveKey, entries);
}

} // namespace

// The cooldown savers

void FriendsTimedGiftHandler::OnGiftsLoaded(TimedGiftList list)
{
    // The cooldowns count at once, so no second gift can go out while loading is still under way.
    // Their timers start later.
    SetTimedGifts(list);
    LoadingListener = Bus::Subscribe<Events::LoadingActionsComplete>(*this, [this, list = std::move(list)] {
        LoadingListener.Dispose();
        // Walks the listener's own list, not the manager's: a cooldown whose day is already over
        // calls OnGiftRefreshed from inside Setup, which erases it from the manager's list.
        for (const TimedGiftPtr& gift : list) {
            gift->Setup({*this, &FriendsTimedGiftHandler::OnGiftRefreshed});
        }
    });
}

// Matches by address, not by friend, so exactly the cooldown that ran out is removed. The gift may
// be destroyed by the erase and must not be used after it.
void FriendsTimedGiftHandler::OnGiftRefreshed(FriendsTimedGift& gift)
{
    std::erase_if(GetTimedGifts(), [&](const TimedGiftPtr& entry) { return entry.get() == &gift; });
    TriggerSave();
}

// To be called after a cooldown list has changed: it asks for an upload and lets the open gift
// controls refresh.
void FriendsTimedGiftHandler::TriggerSave()
{
    PersistentGameState::Instance().TriggerSync();
    Bus::Publish(Events::OnTimedGiftRefreshed{});
}

// These four accessors are what sets the free and the premium handler apart; the shared code in
// the base class reaches the manager's lists through them.
TimedGiftList& FriendsFreeGiftHandler::GetTimedGifts()
{
    return FriendsGiftingManager::Instance().FreeGifts;
}

void FriendsFreeGiftHandler::SetTimedGifts(TimedGiftList list)
{
    FriendsGiftingManager::Instance().FreeGifts = std::move(list);
}

TimedGiftList& FriendsPremiumGiftHandler::GetTimedGifts()
{
    return FriendsGiftingManager::Instance().PremiumTimedGifts;
}

void FriendsPremiumGiftHandler::SetTimedGifts(TimedGiftList list)
{
    FriendsGiftingManager::Instance().PremiumTimedGifts = std::move(list);
}

// The poll

void FriendsGiftRefresher::StartGiftRefresh()
{
    // The first fetch does not wait for the interval, so gifts can show soon after the start.
    FetchGifts();
    GiftRefreshTimer = Timer::Every(
        *this, RefreshInterval,
        [this] {
            // Each would be refused, until the word's Retry starts the game again.
            if (!PersistentGameState::Instance().IsPlayedElsewhere()) {
                FetchGifts();
            }
        },
        TimeMode::Unscaled);
}

void FriendsGiftRefresher::FetchGifts()
{
    PersistentGameState::Instance().ReadOwnRecords(
        {std::string(GiftsSaveKey)},
        {*this,
         [](const Services::UserData& result) {
             // Without a record nothing happens, and the gifts already held stay as they are. The
             // same goes for an error, which is logged and left to the next poll.
             if (const std::string* record = result.Find(GiftsSaveKey)) {
                 FriendsGiftingManager::Instance().OnGiftsFetched(*record);
             }
         }},
        {*this, [](const Services::BackendError& error) { Log::Warning("{}", error.GenerateErrorReport()); }});
}

// Sending

std::string FriendsGiftingPlayfabAPI::NewSendId(const std::string& targetPlayfabID)
{
    // The server's time and the random part tell apart two sends to one friend.
    PlayfabManager& gateway = PlayfabManager::Instance();
    // The random part is padded to sixteen hex digits, so a value of 255 is written as
    // 00000000000000ff.
    return fmt::format("{}-{}-{:016x}", gateway.ServerTime.Ticks(), targetPlayfabID, gateway.NewCallIdBits());
}

// Ends in one of three ways: the gift was taken, it was turned down, or nobody knows. The caller
// may undo the price and the cooldown just in the second case.
void FriendsGiftingPlayfabAPI::SendGiftToFriend(const std::string& targetPlayfabID, const std::string& gift,
                                                const std::string& sendId, Callback<> onSent, Callback<> onSendFailed,
                                                Callback<> onUnanswered)
{
    // Holds the ids of the sends still kept in the save, including this one, because SendOne
    // writes it there before dispatching.
    Json waiting = Json::Array();
    for (const WaitingGiftSend& send : FriendsGiftingManager::WaitingSends()) {
        waiting.Append(send.SendId);
    }
    // The backend stores the send with the records that hold its price and its cooldown, in one go.
    PersistentGameState::Instance().CallWithRecords(
        std::string(SendGiftCloudFunction),
        Json::Object({{"friendId", targetPlayfabID},
                      {"gift", gift},
                      {"sendId", sendId},
                      {"waiting", waiting},
                      {"device", PlayfabManager::Instance().DeviceName()}}),
        {AppOwner(),
         [onSent, onSendFailed](const Json& result) {
             // An empty result means that the gift was taken; any other result is a refusal,
             // though the call itself succeeded.
             if (result.IsNull()) {
                 onSent();
             } else {
                 onSendFailed();
             }
         }},
        {AppOwner(), [onSendFailed, onUnanswered](const Services::BackendError& error) {
             Log::Warning("{}", error.GenerateErrorReport());
             // Without a refusal the backend may have stored the gift before the answer was lost.
             // Taking that for a failure could return the price of a gift that arrived.
             if (error.IsRefusal()) {
                 onSendFailed();
             } else {
                 onUnanswered();
             }
         }});
}

// The manager

FriendsGiftingManager& FriendsGiftingManager::Instance()
{
    return Singleton<FriendsGiftingManager>();
}

FriendsGiftingManager::FriendsGiftingManager() = default;
FriendsGiftingManager::~FriendsGiftingManager() = default;

// Handlers made by loading are kept, as they belong to the loaded cooldowns; empty ones are made
// just where no record was loaded.
void FriendsGiftingManager::Init()
{
    if (!FreeGiftHandler) {
        FreeGiftHandler = std::make_unique<FriendsFreeGiftHandler>();
    }
    if (!PremiumGiftHandler) {
        PremiumGiftHandler = std::make_unique<FriendsPremiumGiftHandler>();
    }
    // Comes after the handlers, since a refused send cancels its cooldown through them.
    ResumeWaitingSends();
    // A second Init replaces the earlier refresher, so that one poll runs and not two.
    GiftRefresh = std::make_unique<FriendsGiftRefresher>();
    GiftRefresh->StartGiftRefresh();
}

void FriendsGiftingManager::OnFriendsFreeGiftsLoaded(TimedGiftList list)
{
    FreeGiftHandler = std::make_unique<FriendsFreeGiftHandler>();
    FreeGiftHandler->OnGiftsLoaded(std::move(list));
}

void FriendsGiftingManager::OnFriendsPremiumGiftsLoaded(TimedGiftList list)
{
    PremiumGiftHandler = std::make_unique<FriendsPremiumGiftHandler>();
    PremiumGiftHandler->OnGiftsLoaded(std::move(list));
}

// A blank or unreadable record returns early and leaves the current cooldowns alone.
void FriendsGiftingManager::LoadTimedGiftsRecord(std::string_view key, const std::string& record, JsonKeptEntries& kept)
{
    if (IsBlank(record)) {
        return;
    }
    TimedGiftList list;
    try {
        ReadJsonEntries(Json::Parse(record), list, kept);
    } catch (const std::exception& error) {
        Log::Warning("The record {} cannot be read: {}", key, error.what());
        return;
    }
    // A null entry would crash the first lookup by friend, so it goes before the list is handed
    // on.
    std::erase(list, nullptr);
    // Any key other than "PremiumGifts" is taken for the free list, so callers must pass one of
    // the two.
    if (key == "PremiumGifts") {
        OnFriendsPremiumGiftsLoaded(std::move(list));
    } else {
        OnFriendsFreeGiftsLoaded(std::move(list));
    }
}

void FriendsGiftingManager::LoadClaimsRecord(const std::string& record)
{
    try {
        const Json claims = Json::Parse(record);
        if (!claims.IsArray()) {
            throw JsonError("the claims are not a list");
        }
        // Assigned after both checks have passed; a broken record leaves the claims already held
        // untouched.
        UnsavedClaims = claims.Items();
    } catch (const std::exception& error) {
        Log::Warning("The record {} cannot be read: {}", ClaimsSaveKey, error.what());
    }
}

std::shared_ptr<GameData::GiftRewardsSet> FriendsGiftingManager::FreeReward() const
{
    return FindSet(GameData::Configuration().FriendGiftFreeId);
}

std::shared_ptr<GameData::GiftRewardsSet> FriendsGiftingManager::PaidReward() const
{
    return FindSet(GameData::Configuration().FriendGiftPaidId);
}

// For gifts that cost nothing: with a price of 0 a refusal takes back the cooldown and refunds no
// currency.
bool FriendsGiftingManager::SendGift(const std::string& friendId, const FriendsGift& gift, bool isFree,
                                     SendResult onDone)
{
    return Send(friendId, gift, isFree, /*paid*/ 0, onDone);
}

// False means that nothing was begun: no cooldown, no kept send and no call to onDone.
// BuyPremiumGift relies on this when it refunds the price itself.
bool FriendsGiftingManager::Send(const std::string& friendId, const FriendsGift& gift, bool isFree, int paid,
                                 const SendResult& onDone)
{
    if (!IsCurrentFriend(friendId)) {
        Log::Warning("User is currently not a friend.");
        return false;
    }
    if (isFree && HasSentFreeFriendGift(friendId)) {
        Log::Warning("User already received free gift today.");
        return false;
    }
    if (!isFree && HasSentPremiumFriendGift(friendId)) {
        Log::Warning("User already received premium gift today.");
        return false;
    }
    return SendOne(friendId, gift, isFree, paid, onDone);
}

// Returns how many sends were begun, not how many the backend took; each outcome arrives later
// through onDone. With five friends, two of them on cooldown, it returns 3.
int FriendsGiftingManager::SendGiftAll(const FriendsGift& gift, bool isFree, SendResult onDone)
{
    int sent = 0;
    // A copy: a send may change the friends' list through its listeners.
    for (const FriendPtr& friendData : FriendDataList(FriendsManager::Instance().CurrentFriends)) {
        const bool hasCooldown =
            isFree ? HasSentFreeFriendGift(friendData->GetId()) : HasSentPremiumFriendGift(friendData->GetId());
        if (!hasCooldown && SendOne(friendData->GetId(), gift, isFree, /*paid*/ 0, onDone)) {
            ++sent;
        }
    }
    return sent;
}

// Makes no checks of its own: the callers have already made sure that the friend is current and
// has no cooldown of this kind.
bool FriendsGiftingManager::SendOne(const std::string& friendId, const FriendsGift& gift, bool isFree, int paid,
                                    const SendResult& onDone)
{
    FriendsTimedGiftHandler& handler = isFree ? static_cast<FriendsTimedGiftHandler&>(*FreeGiftHandler)
                                              : static_cast<FriendsTimedGiftHandler&>(*PremiumGiftHandler);
    const auto cooldown = std::make_shared<FriendsTimedGift>(PlayfabManager::Instance().ServerTime, friendId);
    // Listed before the answer is known, so that the same friend cannot be sent a second gift in
    // the meantime; a refusal takes it out again.
    handler.GetTimedGifts().push_back(cooldown);
    cooldown->Setup({handler, &FriendsTimedGiftHandler::OnGiftRefreshed});
    // Kept before it leaves, so that the records that it carries, and every upload after it, hold the send beside its
    // price and its cooldown.
    const WaitingGiftSend send{FriendsGiftingPlayfabAPI::NewSendId(friendId), friendId, WriteJsonValue(gift).Write(),
                               isFree, paid};
    std::vector<WaitingGiftSend> waiting = WaitingSends();
    waiting.push_back(send);
    WriteWaitingSends(waiting);
    Dispatch(send, onDone);
    // After the send, which carries the cooldown itself: an upload before it would store the cooldown, and a price
    // paid, without the gift.
    handler.TriggerSave();
    return true;
}

// For a send's first call in this process. Repeats go through Call, since the id is already listed
// as under way.
void FriendsGiftingManager::Dispatch(const WaitingGiftSend& send, const SendResult& onDone)
{
    SendsUnderWay.push_back(send.SendId);
    Call(send, onDone);
}

// The callbacks hold copies of the send and of onDone, because the answer comes long after the
// caller's objects have gone.
void FriendsGiftingManager::Call(const WaitingGiftSend& send, const SendResult& onDone)
{
    const auto onSent = [this, send, onDone] {
        ResendWait = ResendDelay;
        std::erase(SendsUnderWay, send.SendId);
        // The entry is dropped before listeners hear of the gift, so an upload that they start no
        // longer carries it as waiting.
        ForgetSend(send.SendId);
        OnGiftSent();
        onDone(send.FriendId, true);
    };
    const auto onFailed = [this, send, onDone] {
        ResendWait = ResendDelay;
        std::erase(SendsUnderWay, send.SendId);
        // Only while the save keeps the send: a save begun afresh meanwhile never paid for it.
        if (ForgetSend(send.SendId)) {
            // The refund is the price noted with the send, not today's configured one: a gift
            // bought at 50 gives back 50 even if the price has changed since.
            if (send.Paid > 0) {
                CurrencyManager::Instance().AddCurrency(Currency::CurrencyType::Premium, send.Paid,
                                                        Currency::GainType::Refund, true);
            }
            CancelCooldown(send.FriendId, send.IsFree);
        }
        // Reported as not taken even when the save no longer held the send, so that the caller
        // still gets its answer.
        onDone(send.FriendId, false);
    };
    FriendsGiftingPlayfabAPI::SendGiftToFriend(send.FriendId, send.Gift, send.SendId, {*this, onSent},
                                               {*this, onFailed},
                                               {*this, [this, send, onDone] { SendAgainLater(send, onDone); }});
}

// Sends that go unanswered while the timer is running join the same round and do not start timers
// of their own.
void FriendsGiftingManager::SendAgainLater(const WaitingGiftSend& send, const SendResult& onDone)
{
    ToSendAgain.push_back({send, onDone});
    if (!ResendTimer.IsActive()) {
        ResendTimer = Timer::After(*this, ResendWait, &FriendsGiftingManager::SendAgain);
    }
}

// Repeats the whole queue in one round. If the first delay were 5 seconds and the longest 60,
// rounds without an answer would follow after 5, 10, 20, 40, 60 and again 60 seconds.
void FriendsGiftingManager::SendAgain()
{
    // Frees the timer, so that a send that goes unanswered again in this round can start the next
    // one.
    ResendTimer.Dispose();
    // Should this round go unanswered too, the next waits longer; an answer puts the wait back.
    ResendWait = std::min(ResendWait * 2, LongestResendDelay);
    // A reload or a reset may have put another save in place since the round began. A send that it does not keep is
    // not its to make: it holds neither the price nor the cooldown. Should a save still being loaded keep it after all,
    // its start sends it, since it is no longer under way.
    const std::vector<WaitingGiftSend> kept = WaitingSends();
    // The queue is emptied before the loop, because a call may put its send back into ToSendAgain.
    for (const Unanswered& each : std::exchange(ToSendAgain, {})) {
        if (std::ranges::find(kept, each.Send.SendId, &WaitingGiftSend::SendId) == kept.end()) {
            std::erase(SendsUnderWay, each.Send.SendId);
            continue;
        }
        Call(each.Send, each.OnDone);
    }
}

// Picks up the sends that an earlier run left without an answer. Their price and cooldown are
// already in the save, so they are dispatched as they stand and nothing is paid again.
void FriendsGiftingManager::ResumeWaitingSends()
{
    const std::vector<WaitingGiftSend> waiting = WaitingSends();
    // What could not be read is gone from the save too, and warned of once.
    WriteWaitingSends(waiting);
    for (const WaitingGiftSend& send : waiting) {
        // A reload finds in the save the sends that this process still has under way.
        if (std::ranges::find(SendsUnderWay, send.SendId) == SendsUnderWay.end()) {
            // Nobody who asked for this send is left to be told, so the result callback is empty.
            Dispatch(send, {});
        }
    }
}

// Reads the save anew each time and keeps no copy in memory, so the result always belongs to the
// save now in place. One unreadable entry costs just itself; a record that is not a list yields no
// sends at all.
std::vector<WaitingGiftSend> FriendsGiftingManager::WaitingSends()
{
    const std::string kept = SaveData::Instance().ReadDataAsString(WaitingSendsSaveKey);
    if (IsBlank(kept)) {
        return {};
    }
    std::vector<WaitingGiftSend> sends;
    try {
        const Json list = Json::Parse(kept);
        if (!list.IsArray()) {
            throw JsonError("the sends are not a list");
        }
        for (const Json& entry : list.Items()) {
            if (std::optional<WaitingGiftSend> send = ReadWaitingSend(entry)) {
                sends.push_back(std::move(*send));
            } else {
                Log::Warning("A gift send kept in the save cannot be read, and is dropped: {}", entry.Write());
            }
        }
    } catch (const std::exception& error) {
        Log::Warning("The gift sends kept in the save cannot be read, and are dropped: {}", error.what());
        return {};
    }
    return sends;
}

// The result tells whether this save still held the send, which decides in Call whether a refusal
// is refunded. When nothing matched, the save is not written.
bool FriendsGiftingManager::ForgetSend(const std::string& sendId)
{
    std::vector<WaitingGiftSend> waiting = WaitingSends();
    if (std::erase_if(waiting, [&](const WaitingGiftSend& send) { return send.SendId == sendId; }) == 0) {
        return false;
    }
    WriteWaitingSends(waiting);
    return true;
}

// Whether the player can pay is for the caller to check beforehand, as the row does with
// CanAffordOrOffer.
bool FriendsGiftingManager::BuyPremiumGift(const std::string& friendId, Callback<> onSent)
{
    const int price = GameData::Configuration().FriendGiftPrice;
    CurrencyManager& currencies = CurrencyManager::Instance();
    // Paid before the send, because the send carries the player's records and these must already
    // show the price.
    currencies.PayCurrency(Currency::CurrencyType::Premium, price, Currency::PurchaseType::FriendGift, "gift");
    if (Send(friendId, FriendsGift(PaidReward()), false, price, OnceTaken(std::move(onSent)))) {
        return true;
    }
    // Covers just a send that was never begun. Once Send has returned true, a refusal is refunded
    // in Call, so the price cannot come back twice.
    currencies.AddCurrency(Currency::CurrencyType::Premium, price, Currency::GainType::Refund, true);
    return false;
}

int FriendsGiftingManager::BuyPremiumGiftAll(Callback<> onSent)
{
    const int each = GameData::Configuration().FriendGiftPrice;
    // One gift serves every friend: it names the sender and the rewards, not who receives it.
    const FriendsGift gift(PaidReward());
    const SendResult onDone = OnceTaken(std::move(onSent));
    CurrencyManager& currencies = CurrencyManager::Instance();
    int sent = 0;
    // Each send carries the records as they are when it leaves: each friend's price is paid just before that
    // friend's send, so that no send stores the price of another that may never reach the backend.
    for (const FriendPtr& friendData : FriendDataList(FriendsManager::Instance().CurrentFriends)) {
        if (HasSentPremiumFriendGift(friendData->GetId())) {
            continue;
        }
        currencies.PayCurrency(Currency::CurrencyType::Premium, each, Currency::PurchaseType::FriendGiftAll,
                               "friend_gift_all");
        // Goes past the checks in Send, as the loop runs over current friends and has just tested
        // the cooldown.
        SendOne(friendData->GetId(), gift, false, each, onDone);
        ++sent;
    }
    return sent;
}

// Drops refusals and the friend's id, but calls onSent for each gift taken; showing a single
// message is up to the callback passed in.
FriendsGiftingManager::SendResult FriendsGiftingManager::OnceTaken(Callback<> onSent)
{
    return {AppOwner(), [onSent](const std::string&, bool taken) {
                if (taken) {
                    onSent();
                }
            }};
}

void FriendsGiftingManager::CancelCooldown(const std::string& friendId, bool isFree)
{
    FriendsTimedGiftHandler& handler = isFree ? static_cast<FriendsTimedGiftHandler&>(*FreeGiftHandler)
                                              : static_cast<FriendsTimedGiftHandler&>(*PremiumGiftHandler);
    const auto entry = std::ranges::find(handler.GetTimedGifts(), friendId, &FriendsTimedGift::FriendId);
    // The day may have ended before the refusal came, and then there is nothing to cancel or to
    // save.
    if (entry != handler.GetTimedGifts().end()) {
        handler.GetTimedGifts().erase(entry);
        handler.TriggerSave();
    }
}

void FriendsGiftingManager::ClaimAllGifts()
{
    // Walks a copy, since OnGiftClaimed erases each gift from FriendGifts.
    for (const GiftPtr& gift : std::vector(FriendGifts.rbegin(), FriendGifts.rend())) {
        OnGiftClaimed(gift);
    }
}

// Unlike ClaimAllGifts, this claims nothing from someone who is no longer a friend.
void FriendsGiftingManager::ClaimGifts(const std::string& friendId)
{
    if (!IsCurrentFriend(friendId)) {
        Log::Warning("User is currently not a friend.");
        return;
    }
    for (const GiftPtr& gift : std::vector(FriendGifts.rbegin(), FriendGifts.rend())) {
        if (gift->FriendId == friendId) {
            OnGiftClaimed(gift);
        }
    }
}

// The claim has to be listed before the sync starts: WriteRecords leaves a gift out of the upload
// just when it finds its claim.
void FriendsGiftingManager::OnGiftClaimed(const GiftPtr& gift)
{
    // Publishes an event of its own while the gift is still in the list.
    gift->Claim();
    std::erase(FriendGifts, gift);
    Json claimed = WriteJsonValue(*gift);
    UnsavedClaims.push_back(claimed);
    // Published again now that the gift has gone, so a row asking HasFriendGifts gets the new
    // answer and can grey its icon.
    Bus::Publish(Events::OnGiftClaimed{});
    // The claim is dropped once the save has gone through, not now, so that a fetch in between
    // does not offer the gift again.
    PersistentGameState::Instance().SyncThen({*this, [this, claimed] { OnClaimSaved(claimed); }}, GiftSaveKey);
}

// Removes the stored gift and its claim together. With the claim alone gone, ForEachUnclaimed
// would take the stored gift for a new one.
void FriendsGiftingManager::OnClaimSaved(const Json& claimed)
{
    std::vector<Json>& stored = StoredGifts.Items();
    const auto entry = std::ranges::find_if(stored, [&](const Json& entry) {
        try {
            FriendsGift gift;
            ReadJsonValue(entry, gift);
            // The entry is read and written again before comparing, so that it has the same form
            // as the claim, which was written from a gift. An entry that cannot be read matches
            // nothing.
            return WriteJsonValue(gift) == claimed;
        } catch (const std::exception&) {
            return false;
        }
    });
    if (entry != stored.end()) {
        // Erases one entry, so that of two identical gifts the unclaimed one stays.
        stored.erase(entry);
    }
    if (const auto claim = std::ranges::find(UnsavedClaims, claimed); claim != UnsavedClaims.end()) {
        UnsavedClaims.erase(claim);
    }
}

bool FriendsGiftingManager::HasFriendGifts(std::string_view friendId) const
{
    return std::ranges::any_of(FriendGifts, [&](const GiftPtr& gift) { return gift->FriendId == friendId; });
}

bool FriendsGiftingManager::HasSentFreeFriendGift(std::string_view friendId) const
{
    return HasCooldown(FreeGifts, friendId);
}

bool FriendsGiftingManager::HasSentPremiumFriendGift(std::string_view friendId) const
{
    return HasCooldown(PremiumTimedGifts, friendId);
}

bool FriendsGiftingManager::CanSendFreeGifts() const
{
    return std::ranges::any_of(FriendsManager::Instance().CurrentFriends,
                               [this](const FriendPtr& entry) { return !HasSentFreeFriendGift(entry->GetId()); });
}

bool FriendsGiftingManager::CanSendPremiumGifts() const
{
    return GetFriendsForPremiumGiftCount() > 0;
}

// The panel multiplies the price by this count, so it must skip the same friends that
// BuyPremiumGiftAll skips.
int FriendsGiftingManager::GetFriendsForPremiumGiftCount() const
{
    return static_cast<int>(
        std::ranges::count_if(FriendsManager::Instance().CurrentFriends,
                              [this](const FriendPtr& e) { return !HasSentPremiumFriendGift(e->GetId()); }));
}

void FriendsGiftingManager::OnGiftSent()
{
    Bus::Publish(Events::OnGiftSent{});
}

// Visits the stored gifts that have no claim and returns the claims that matched no stored gift.
// An entry that cannot be read is visited with a null gift, so each visitor must allow for that.
std::vector<Json> FriendsGiftingManager::ForEachUnclaimed(const std::function<void(const Json&, GiftPtr)>& visit) const
{
    // A copy to be used up: each claim hides one gift. With two identical gifts and one claim, the
    // first is skipped, the second is visited, and no claim is left over.
    std::vector<Json> claims = UnsavedClaims;
    for (const Json& entry : StoredGifts.Items()) {
        auto gift = std::make_shared<FriendsGift>();
        try {
            ReadJsonValue(entry, *gift);
            gift->Setup();
            // Another player's game wrote it: shown, it would be a gift that pays nothing.
            if (!gift->AggregatedReward) {
                throw JsonError("it is none of the gifts that can be sent");
            }
        } catch (const std::exception& error) {
            // Kept as it stands, unshown: it is not this game's to throw away.
            Warned.Warning("A gift cannot be read, and is left in the gifts unpaid: {}: {}", entry.Write(),
                           error.what());
            visit(entry, nullptr);
            continue;
        }
        if (const auto claim = std::ranges::find(claims, WriteJsonValue(*gift)); claim != claims.end()) {
            claims.erase(claim);
            continue;
        }
        visit(entry, std::move(gift));
    }
    return claims;
}

void FriendsGiftingManager::OnGiftsFetched(const std::string& record)
{
    // A blank record counts as an empty list, which clears the gifts shown; a broken one changes
    // nothing.
    Json stored = Json::Array();
    try {
        if (!IsBlank(record)) {
            stored = Json::Parse(record);
        }
        if (!stored.IsArray()) {
            throw JsonError("the gifts are not a list");
        }
    } catch (const std::exception& error) {
        // Written over, the record would lose whatever it holds.
        Warned.Warning("The stored gifts cannot be read: {}", error.what());
        return;
    }
    // Has to be in place before ForEachUnclaimed, which reads StoredGifts and not the record.
    StoredGifts = std::move(stored);
    std::vector<GiftPtr> gifts;
    const std::vector<Json> writtenOut = ForEachUnclaimed([&](const Json&, GiftPtr gift) {
        if (gift) {
            gifts.push_back(std::move(gift));
        }
    });
    // The record no longer holds their gifts, so they have nothing left to keep from being paid again: an upload of it
    // was stored, and the game ended before the one that would have dropped them.
    for (const Json& claim : writtenOut) {
        // Erases one claim per leftover, so that an equal claim whose gift is still stored
        // survives.
        if (const auto entry = std::ranges::find(UnsavedClaims, claim); entry != UnsavedClaims.end()) {
            UnsavedClaims.erase(entry);
        }
    }
    FriendGifts = std::move(gifts);
    Bus::Publish(Events::OnGiftsRefreshed{});
}

// Passes the start times themselves, so the visitor can move them. A running timer is not
// restarted, but WaitForRefresh looks again within RecheckSeconds and then goes by the new time.
void FriendsGiftingManager::ForEachTime(const EachKeptTime& each)
{
    for (const TimedGiftList* list : {&FreeGifts, &PremiumTimedGifts}) {
        for (const TimedGiftPtr& gift : *list) {
            each(gift->StartTime, KeptTime::HasBeen);
        }
    }
}

void FriendsGiftingManager::WriteRecords(OrderedMap<std::string, std::string>& records) const
{
    records.Set(std::string(FriendsFreeGiftHandler::SaveKey), ToJsonList(FreeGifts).Write());
    records.Set(std::string(FriendsPremiumGiftHandler::SaveKey), ToJsonList(PremiumTimedGifts).Write());
    Json claims = Json::Array();
    for (const Json& claim : UnsavedClaims) {
        claims.Append(claim);
    }
    records.Set(std::string(ClaimsSaveKey), claims.Write());
    // Without claims the gift list is left out of the upload, as there is nothing to take out of
    // it.
    if (UnsavedClaims.empty()) {
        return;
    }
    Json kept = Json::Array();
    // Keeps the entry as stored, also where the gift came out null. With A, an unreadable B and C
    // stored and A claimed, B and C are written back.
    ForEachUnclaimed([&](const Json& entry, const GiftPtr&) { kept.Append(entry); });
    records.Set(std::string(GiftSaveKey), kept.Write());
}

} // namespace Qel::Social
