/*
 * Turns gifts between friends into JSON and back, grants what a received gift pays, and times the
 * day that must pass before the same friend can get another. A gift read from JSON holds just the
 * sender's data; Setup then has to match it with a configured set before it can pay anything. A
 * cooldown likewise does nothing until its own Setup gives it a callback and starts the wait.
 */
#include "game/social/gifts/friends_gift.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/social_events.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/gifts/friends_gifting_manager.h"

#include <algorithm>

namespace Qel::Social {

namespace {

/// The configured set that the rows equal, or null.
std::shared_ptr<GameData::GiftRewardsSet> FindConfiguredSet(const GameData::GiftRewardsSet& rewards)
{
    const FriendsGiftingManager& manager = FriendsGiftingManager::Instance();
    for (std::shared_ptr<GameData::GiftRewardsSet> set : {manager.FreeReward(), manager.PaidReward()}) {
        if (set && ToJson(set->Data) == ToJson(rewards.Data)) {
            return set;
        }
    }
    return nullptr;
}

} // namespace

AggregatedGiftsReward::AggregatedGiftsReward(const GameData::GiftRewardsSet& rewards)
    : RewardsDataSet(std::make_shared<GameData::MissionRewardsSet>())
{
    for (const auto& [id, row] : rewards.Data) {
        GameData::MissionRewardsData reward = row->ToRewardRow();
        reward.IsLevelFixed = false;
        RewardsDataSet->AddItem(reward);
    }
    // Comes after the loop, so that the base class is given a filled set.
    Initialize({RewardsDataSet}, nullptr, false);
}

FriendsGift::FriendsGift(std::shared_ptr<GameData::GiftRewardsSet> rewards)
    : FriendId(PlayfabManager::Instance().PlayerProfile->PlayfabId), Rewards(std::move(rewards))
{
    Setup();
}

void FriendsGift::Setup()
{
    // Cleared first, so that a second Setup cannot keep a reward from earlier rows.
    AggregatedReward = nullptr;
    if (!Rewards) {
        return;
    }
    // The record came from another player's game: what it pays is the configured set that it equals, and nothing else.
    if (const auto set = FindConfiguredSet(*Rewards)) {
        AggregatedReward = std::make_shared<AggregatedGiftsReward>(*set);
    }
}

void FriendsGift::Claim()
{
    if (AggregatedReward) {
        AggregatedReward->ApplyInFull(Currency::GainType::Gift);
    }
    // Published even when there was nothing to grant.
    Bus::Publish(Events::OnGiftClaimed{FriendId});
}

// Leaves AggregatedReward alone: a caller that wants to show or grant the gift must call Setup
// afterwards.
void ReadJsonValue(const Json& json, FriendsGift& gift)
{
    gift.FriendId = json["Id"].IsNull() ? "" : json["Id"].AsString();
    gift.Number = json["N"].IsString() ? json["N"].AsString() : "";
    gift.Rewards = nullptr;
    if (const Json& rewards = json["R"]; !rewards.IsNull()) {
        gift.Rewards = std::make_shared<GameData::GiftRewardsSet>();
        for (const auto& [id, row] : rewards["Data"].Members()) {
            gift.Rewards->AddItem(FromJson<GameData::GiftRewardsData>(row));
        }
    }
}

Json WriteJsonValue(const FriendsGift& gift)
{
    Json json = Json::Object(
        {{"Id", gift.FriendId}, {"R", gift.Rewards ? Json::Object({{"Data", ToJson(gift.Rewards->Data)}}) : Json()}});
    // Left out when empty, so that an unnumbered gift is written the same way each time. The
    // manager compares this JSON to match claims with stored gifts.
    if (!gift.Number.empty()) {
        json.Set("N", gift.Number);
    }
    return json;
}

FriendsTimedGift::FriendsTimedGift(DateTime startTime, std::string friendId)
    : FriendId(std::move(friendId)), StartTime(startTime)
{
}

bool FriendsTimedGift::ShouldRefresh() const
{
    // The comparison is strict: a gift sent at noon is still on cooldown at exactly noon the next
    // day, and free just after.
    return PlayfabManager::Instance().ServerTime > StartTime + TimeSpan::FromDays(1);
}

void FriendsTimedGift::Setup(Callback<FriendsTimedGift&> onFreeGiftRefreshed)
{
    // Stored before the wait begins, since a day that is already over calls it at once.
    OnFreeGiftRefreshed = std::move(onFreeGiftRefreshed);
    WaitForRefresh();
}

void FriendsTimedGift::WaitForRefresh()
{
    if (ShouldRefresh()) {
        // The callback may remove this object from the manager's list and with it the last
        // reference, so nothing here may touch a member afterwards.
        OnFreeGiftRefreshed(*this);
        return;
    }
    const TimeSpan left = TimeLeft(StartTime, TimeSpan::FromDays(1), PlayfabManager::Instance().ServerTime);
    // A moment past the day, so that the test above holds when it fires. The server clock jumps on when the game comes
    // back from a pause, and a timer does not, so it looks again at least every so often.
    const double wait = std::min(left.TotalSeconds() + 0.001, RecheckSeconds);
    // With 40 seconds left the timer runs 40.001 seconds; with six hours left it runs 60 and then
    // the test is made again.
    CooldownTimer = Timer::After(*this, wait, &FriendsTimedGift::WaitForRefresh, TimeMode::Unscaled);
}

// Restores the friend and the start time; the callback and the timer are not stored, so Setup has
// to follow.
void ReadJsonValue(const Json& json, FriendsTimedGift& gift)
{
    gift.FriendId = json["Id"].AsString();
    gift.StartTime = FromJson<DateTime>(json["T"]);
}

Json WriteJsonValue(const FriendsTimedGift& gift)
{
    return Json::Object({{"Id", gift.FriendId}, {"T", ToJson(gift.StartTime)}});
}

} // namespace Qel::Social
