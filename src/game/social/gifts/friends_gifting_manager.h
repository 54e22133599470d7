// The gifts between friends: those received and not yet claimed, and the day's cooldown of each one sent.
//
// The backend adds a sent gift to the friend's "Gifts" when that friend next reads the record. The manager keeps the
// record as it last read it, and a claim takes the gift out of that: the record goes up with what the gift paid, in the
// save's next upload, which never overlaps a read of the record (PersistentGameState::ReadOwnRecords).
#pragma once

#include "foundation/callback.h"
#include "foundation/json.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/social/gifts/friends_gift.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    /// Entries whose day is over leave the list.
    void OnGiftsLoaded(TimedGiftList list);
    void OnGiftRefreshed(FriendsTimedGift& gift);
    /// Has the save upload the list at once.
    void TriggerSave();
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

    /// Waited for before a send whose answer was lost goes again.
    static constexpr double ResendDelay = 5;

    /// A send whose answer is lost on the way may have been delivered: it goes again, with the same id, until the
    /// backend answers, and the backend delivers it once. Only a send that the backend turned down has failed.
    static void SendGiftToFriend(const std::string& targetPlayfabID, const FriendsGift& gift, Callback<> onSent,
                                 Callback<> onSendFailed = {});

private:
    static void Send(const Json& parameter, Callback<> onSent, Callback<> onSendFailed);
};

class FriendsGiftingManager : public Owner {
public:
    static constexpr std::string_view GiftSaveKey = "Gifts";

    static FriendsGiftingManager& Instance();

    FriendsGiftingManager();
    ~FriendsGiftingManager();

    /// Keeps what the save has handed over, and starts the poll.
    void Init();
    void OnFriendsFreeGiftsLoaded(TimedGiftList list);
    void OnFriendsPremiumGiftsLoaded(TimedGiftList list);
    /// The records as the save reads them; a text that cannot be read is logged and changes nothing.
    void LoadTimedGiftsRecord(std::string_view key, const std::string& record);

    std::shared_ptr<GameData::GiftRewardsSet> FreeReward() const;
    std::shared_ptr<GameData::GiftRewardsSet> PaidReward() const;

    /// Hears, for each gift handed to the backend, the friend's id and whether the backend took it.
    using SendResult = Callback<const std::string&, bool>;

    /// False when it was refused: not a friend, or already sent today.
    bool SendGift(const std::string& friendId, const FriendsGift& gift, bool isFree, SendResult onDone = {});
    /// To every friend who has not had one of that kind today. Gives how many were sent.
    int SendGiftAll(const FriendsGift& gift, bool isFree, SendResult onDone = {});
    /// Drops the cooldown of a send that did not go through.
    void CancelCooldown(const std::string& friendId, bool isFree);

    /// Pays the gems for a premium gift to one friend, and sends it. A refused send gives the gems back at once; one
    /// that the backend fails gives them back and lifts the cooldown, so that the player may try again. `onSent`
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
    /// The cooldowns, and "Gifts" while claims from it have not been saved, for the save's upload.
    void WriteRecords(OrderedMap<std::string, std::string>& records) const;

    std::vector<GiftPtr> FriendGifts;
    TimedGiftList FreeGifts;
    TimedGiftList PremiumTimedGifts;
    std::unique_ptr<FriendsGiftRefresher> GiftRefresh;
    std::unique_ptr<FriendsFreeGiftHandler> FreeGiftHandler;
    std::unique_ptr<FriendsPremiumGiftHandler> PremiumGiftHandler;

private:
    bool SendOne(const std::string& friendId, const FriendsGift& gift, bool isFree, const SendResult& onDone);
    /// What a failed premium send gives back.
    void RefundPremiumGift(const std::string& friendId);
    SendResult RefundOnFailure(Callback<> onSent);
    void OnClaimSaved(const Json& claimed);
    /// Walks the stored entries that no unsaved claim has taken, each with its gift or null when it cannot be read.
    void ForEachUnclaimed(const std::function<void(const Json&, GiftPtr)>& visit) const;

    /// "Gifts" as the backend holds it, as far as this game knows.
    Json StoredGifts = Json::Array();
    /// Claimed here, and still in the stored record.
    std::vector<Json> UnsavedClaims;
};

} // namespace Qel::Social
