// The gifts between friends: those received and not yet claimed, and the day's cooldown of each one sent.
//
// The backend adds a sent gift to the friend's "Gifts" when that friend next reads the record. The manager keeps the
// record as it last read it, and a claim takes the gift out of that: the record goes up with what the gift paid, in the
// save's next upload, which never overlaps a read of the record (PersistentGameState::ReadOwnRecords). The claim is
// also kept in a record of the game's own, "GiftsClaimed", until "Gifts" has gone up without the gift: while a read
// whose answer was lost leaves "Gifts" in doubt, that record cannot be written, and what the claim paid goes up beside
// the claim alone. A gift that "GiftsClaimed" names is not claimed again.
#pragma once

#include "foundation/callback.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/core/backend/kept_times.h"
#include "game/social/gifts/friends_gift.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class JsonKeptEntries;
}

namespace Qel::GameData {
struct GiftRewardsSet;
}
namespace Qel::Services {
struct BackendError;
}

namespace Qel::Social {

using TimedGiftList = std::vector<TimedGiftPtr>;

/// Keeps one kind of cooldown, which the save uploads with everything else.
class FriendsTimedGiftHandler : public Owner {
public:
    virtual ~FriendsTimedGiftHandler() = default;

    virtual TimedGiftList& GetTimedGifts() = 0;
    virtual void SetTimedGifts(TimedGiftList list) = 0;
    virtual std::string_view GetSaveKey() const = 0;

    /// Entries whose day is over leave the list: once loading is over, after the start has caught up with what the
    /// clock did meanwhile (PlayfabManager::CatchUpWithSavedTime), which may move them.
    void OnGiftsLoaded(TimedGiftList list);
    void OnGiftRefreshed(FriendsTimedGift& gift);
    /// Has the save upload the list at once.
    void TriggerSave();

private:
    Subscription LoadingListener;
};

class FriendsFreeGiftHandler final : public FriendsTimedGiftHandler {
public:
    static constexpr std::string_view SaveKey = "FreeGifts";

    TimedGiftList& GetTimedGifts() override;
    void SetTimedGifts(TimedGiftList list) override;
    std::string_view GetSaveKey() const override { return SaveKey; }
};

class FriendsPremiumGiftHandler final : public FriendsTimedGiftHandler {
public:
    static constexpr std::string_view SaveKey = "PremiumGifts";

    TimedGiftList& GetTimedGifts() override;
    void SetTimedGifts(TimedGiftList list) override;
    std::string_view GetSaveKey() const override { return SaveKey; }
};

/// Reads "Gifts" now and then every minute, for as long as it lives.
class FriendsGiftRefresher : public Owner {
public:
    static constexpr int RefreshInterval = 60;
    static constexpr std::string_view GiftsSaveKey = "Gifts";

    void StartGiftRefresh();
    void FetchGifts();

private:
    Subscription GiftRefreshTimer;
};

class FriendsGiftingPlayfabAPI {
public:
    static constexpr std::string_view SendGiftCloudFunction = "AddGiftToFriend";

    /// The id by which the backend knows a send again, however often it comes.
    static std::string NewSendId(const std::string& targetPlayfabID);
    /// `gift` is the gift's JSON text. A send whose answer is lost on the way (`onUnanswered`) may have been delivered:
    /// it is sent again with the same id until the backend answers, and the backend delivers it once. Only a send that
    /// the backend turned down (`onSendFailed`) has failed. Each send tells the backend the ids of every send that the
    /// save still keeps (FriendsGiftingManager::WaitingSends), and the device, so that it remembers those it carried
    /// out for as long as they may come again from any device, and forgets them once they cannot.
    static void SendGiftToFriend(const std::string& targetPlayfabID, const std::string& gift, const std::string& sendId,
                                 Callback<> onSent, Callback<> onSendFailed = {}, Callback<> onUnanswered = {});
};

/// A gift on its way to a friend. It is kept in the save from the moment it leaves until the backend has answered, so
/// that a game that ends while the send waits to go again sends it, with the same id, at its next start: the save that
/// holds its price and its cooldown holds the send too.
struct WaitingGiftSend {
    std::string SendId;
    std::string FriendId;
    /// The gift as it goes, a JSON text.
    std::string Gift;
    bool IsFree = false;
    /// The gems paid for it, given back should the backend turn it down.
    int Paid = 0;
};

/// A sent gift's cooldown counts the player's own time: its start moves with the clock (KeepsTimes).
class FriendsGiftingManager : public Owner, public KeepsTimes {
public:
    /// Waited for before sends whose answers were lost first go again.
    static constexpr double ResendDelay = 5;
    static constexpr double LongestResendDelay = 300;
    static constexpr std::string_view GiftSaveKey = "Gifts";
    static constexpr std::string_view ClaimsSaveKey = "GiftsClaimed";

    static FriendsGiftingManager& Instance();

    FriendsGiftingManager();
    ~FriendsGiftingManager();

    /// Keeps what the save has handed over, sends again what an earlier game kept on its way, and starts the poll.
    void Init();
    void OnFriendsFreeGiftsLoaded(TimedGiftList list);
    void OnFriendsPremiumGiftsLoaded(TimedGiftList list);
    /// The records as the save reads them; a text that cannot be read is logged and changes nothing, and a gift of
    /// it that cannot be read is kept in `kept`.
    void LoadTimedGiftsRecord(std::string_view key, const std::string& record, JsonKeptEntries& kept);
    void LoadClaimsRecord(const std::string& record);

    std::shared_ptr<GameData::GiftRewardsSet> FreeReward() const;
    std::shared_ptr<GameData::GiftRewardsSet> PaidReward() const;

    /// Hears, for each gift handed to the backend, the friend's id and whether the backend took it.
    using SendResult = Callback<const std::string&, bool>;

    /// False when it was refused: not a friend, or already sent today. A send that the backend turns down lifts its
    /// cooldown, so that it may be sent again.
    bool SendGift(const std::string& friendId, const FriendsGift& gift, bool isFree, SendResult onDone = {});
    /// To every friend who has not had one of that kind today. Gives how many were sent.
    int SendGiftAll(const FriendsGift& gift, bool isFree, SendResult onDone = {});

    /// Pays the gems for a premium gift to one friend, and sends it. A refused send gives the gems back at once; one
    /// that the backend turns down gives them back and lifts the cooldown, so that the player may try again. `onSent`
    /// follows a send that the backend took. False when it was refused.
    bool BuyPremiumGift(const std::string& friendId, Callback<> onSent = {});
    /// The same for every friend who can get one, at the price of each. Gives how many were sent.
    int BuyPremiumGiftAll(Callback<> onSent = {});

    void ClaimAllGifts();
    /// Those of one friend; a player who is no friend has none to claim.
    void ClaimGifts(const std::string& friendId);
    void OnGiftClaimed(const GiftPtr& gift);

    bool HasFriendGifts(std::string_view friendId) const;
    bool HasSentFreeFriendGift(std::string_view friendId) const;
    bool HasSentPremiumFriendGift(std::string_view friendId) const;
    bool CanSendFreeGifts() const;
    bool CanSendPremiumGifts() const;
    int GetFriendsForPremiumGiftCount() const;

    void OnGiftSent();

    /// A poll's answer: the record as the backend holds it. One that cannot be read changes nothing.
    void OnGiftsFetched(const std::string& record);
    /// The sends that the save keeps, oldest first: a list in the save's texts.
    static constexpr std::string_view WaitingSendsSaveKey = "GiftSendsWaiting";
    static std::vector<WaitingGiftSend> WaitingSends();

    /// The cooldowns, the claims, and "Gifts" while claims from it have not been saved, for the save's upload.
    void WriteRecords(OrderedMap<std::string, std::string>& records) const;
    /// When each cooldown began. The save's upload writes them from the lists.
    void ForEachTime(const EachKeptTime& each) override;

    std::vector<GiftPtr> FriendGifts;
    TimedGiftList FreeGifts;
    TimedGiftList PremiumTimedGifts;
    std::unique_ptr<FriendsGiftRefresher> GiftRefresh;
    std::unique_ptr<FriendsFreeGiftHandler> FreeGiftHandler;
    std::unique_ptr<FriendsPremiumGiftHandler> PremiumGiftHandler;

private:
    /// `paid`: the gems that the player paid for it.
    bool Send(const std::string& friendId, const FriendsGift& gift, bool isFree, int paid, const SendResult& onDone);
    bool SendOne(const std::string& friendId, const FriendsGift& gift, bool isFree, int paid, const SendResult& onDone);
    /// Hands a kept send to the backend. One that the backend turns down gives back its price and its cooldown.
    void Dispatch(const WaitingGiftSend& send, const SendResult& onDone);
    void Call(const WaitingGiftSend& send, const SendResult& onDone);
    /// Sends whose answers were lost go again together, on one timer. A round that goes unanswered too has the next
    /// wait twice as long, up to LongestResendDelay, so that a backend that stays out of reach is not called for every
    /// gift every few seconds; an answer brings the wait back to ResendDelay.
    void SendAgainLater(const WaitingGiftSend& send, const SendResult& onDone);
    void SendAgain();
    /// The sends that an earlier game kept and did not hear answered.
    void ResumeWaitingSends();
    /// Drops the cooldown of a send that did not go through.
    void CancelCooldown(const std::string& friendId, bool isFree);
    /// True when the save still kept it.
    static bool ForgetSend(const std::string& sendId);
    static SendResult OnceTaken(Callback<> onSent);
    void OnClaimSaved(const Json& claimed);
    /// Walks the stored entries that no unsaved claim has taken, each with its gift or null when it cannot be read.
    /// Gives the claims that took none.
    std::vector<Json> ForEachUnclaimed(const std::function<void(const Json&, GiftPtr)>& visit) const;

    /// Of what cannot be read in "Gifts", which each fetch meets again while it stays.
    mutable Log::Once Warned;
    /// "Gifts" as the backend holds it, as far as this game knows.
    Json StoredGifts = Json::Array();
    /// Claimed, and still in the stored record: "GiftsClaimed".
    std::vector<Json> UnsavedClaims;
    /// The ids of the sends handed to the backend by this process and not yet answered.
    std::vector<std::string> SendsUnderWay;
    struct Unanswered {
        WaitingGiftSend Send;
        SendResult OnDone;
    };
    /// Those whose answers were lost, to go again when ResendTimer ends.
    std::vector<Unanswered> ToSendAgain;
    Subscription ResendTimer;
    double ResendWait = ResendDelay;
};

} // namespace Qel::Social
