// A gift between friends as it is sent and kept, and the cooldown that follows each one sent.
#pragma once

#include "foundation/callback.h"
#include "foundation/date_time.h"
#include "foundation/json.h"
#include "foundation/owner.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"

#include <memory>
#include <string>

namespace Qel::GameData {
struct GiftRewardsSet;
}

namespace Qel::Social {

class FriendsGift;

/// A gift's rows as a reward that can be shown and granted.
class AggregatedGiftsReward : public Missions::AggregatedMissionRewardsData {
public:
    explicit AggregatedGiftsReward(const GameData::GiftRewardsSet& rewards);

    std::shared_ptr<GameData::MissionRewardsSet> RewardsDataSet;
};

class FriendsGift {
public:
    FriendsGift() = default;
    /// From the signed-in player.
    explicit FriendsGift(std::shared_ptr<GameData::GiftRewardsSet> rewards);

    void Setup();
    /// Grants the rewards whether or not the storage has room, and tells the manager.
    void Claim();

    /// Who sent it.
    std::string FriendId;
    /// The backend's number for it, which tells apart two gifts of the same rows from the same friend: a claim takes
    /// the one it was made of. Empty in a gift that the backend has not delivered, or that came before it numbered
    /// them.
    std::string Number;
    /// As it was sent; null for a gift without contents.
    std::shared_ptr<GameData::GiftRewardsSet> Rewards;
    /// What it shows and grants: the configured set that Rewards equals, or null when it equals none, and such a gift
    /// is set aside as one that cannot be read.
    std::shared_ptr<AggregatedGiftsReward> AggregatedReward;
};

using GiftPtr = std::shared_ptr<FriendsGift>;

void ReadJsonValue(const Json& json, FriendsGift& gift);
Json WriteJsonValue(const FriendsGift& gift);

/// A gift sent to a friend within the last day.
class FriendsTimedGift : public Owner {
public:
    /// The longest that a cooldown outlives its day while the game runs.
    static constexpr double RecheckSeconds = 60;

    FriendsTimedGift() = default;
    FriendsTimedGift(DateTime startTime, std::string friendId);

    /// Calls back once the day is over: at once if it is.
    void Setup(Callback<FriendsTimedGift&> onFreeGiftRefreshed);
    bool ShouldRefresh() const;

    std::string FriendId;
    /// On the server clock, counting the player's own time: it moves with a hand on the clock
    /// (FriendsGiftingManager::ForEachTime).
    DateTime StartTime;

private:
    void WaitForRefresh();

    Callback<FriendsTimedGift&> OnFreeGiftRefreshed;
    Subscription CooldownTimer;
};

using TimedGiftPtr = std::shared_ptr<FriendsTimedGift>;

void ReadJsonValue(const Json& json, FriendsTimedGift& gift);
Json WriteJsonValue(const FriendsTimedGift& gift);

} // namespace Qel::Social
