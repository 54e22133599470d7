// The rewards of one attempt at a mission: which of them a result earns, and how they reach the player.
#pragma once

#include "game/missions/rewards/mission_reward.h"

#include <vector>

namespace Qel::GameData {
struct MissionRewardsSet;
}

namespace Qel::Missions {

class IMissionRewardSet {
public:
    using Rows = std::shared_ptr<GameData::MissionRewardsSet>;

    virtual ~IMissionRewardSet() = default;

    virtual const Rows& GetRewardDataOrdinary() const = 0;
    /// May be null.
    virtual const Rows& GetRewardDataFirstTime() const = 0;
    /// The ordinary ones, then the first-time ones.
    virtual const std::vector<RewardPtr>& GetRewards() const = 0;
    /// What that result earns. Each currency comes last, as one line with the stars already counted in.
    virtual std::vector<RewardPtr> GetFilteredRewards(int star, bool firstTime, bool isExtra) const = 0;
    /// The same as the win screen lays it out: a currency that the first win adds to shows that share apart, as a
    /// first-time reward, as the briefing shows it, and the ordinary rest beside it. The amounts add up to the line.
    /// Every other kind stands so too: its first-time rewards, then its ordinary ones, where the first of it stood.
    virtual std::vector<RewardPtr> GetRewardsToShow(int star, bool firstTime) const = 0;
    /// Grants those, without asking about storage. `earned` may be null.
    virtual void Apply(bool extra, int starCount, bool firstCompletion, Earned* earned) const = 0;
    /// In place of Apply when storage is short. Experience takes no room, and is granted at once.
    virtual void SendToMail(bool includeExtra, bool firstTime, int starCount) const = 0;
};

class MissionRewardSet final : public IMissionRewardSet {
public:
    static constexpr float OneStarRewardAmount = 0.6f;
    static constexpr float TwoStarRewardAmount = 0.8f;

    MissionRewardSet(Rows ordinary, Rows firstTime);

    static float GetRewardModifier(int star);
    static int ScaleByStars(int amount, int star);

    const Rows& GetRewardDataOrdinary() const override { return RewardDataOrdinary; }
    const Rows& GetRewardDataFirstTime() const override { return RewardDataFirstTime; }
    const std::vector<RewardPtr>& GetRewards() const override { return Rewards; }
    std::vector<RewardPtr> GetFilteredRewards(int star, bool firstTime, bool isExtra) const override;
    std::vector<RewardPtr> GetRewardsToShow(int star, bool firstTime) const override;
    void Apply(bool extra, int starCount, bool firstCompletion, Earned* earned) const override;
    void SendToMail(bool includeExtra, bool firstTime, int starCount) const override;

private:
    /// What a currency's first-time rows and its ordinary ones give of it.
    struct Shares {
        int FirstTime = 0;
        int Ordinary = 0;
    };
    /// The earned rewards other than currency, in order, and each earned currency's shares.
    struct Earnings {
        std::vector<RewardPtr> Others;
        OrderedMap<std::string, Shares> Currencies;
    };

    Earnings Tally(int star, bool firstTime, bool isExtra) const;
    void PrepareRewards();
    void AddRewards(const Rows& rows, bool ordinary);

    Rows RewardDataOrdinary;
    Rows RewardDataFirstTime;
    std::vector<RewardPtr> Rewards;
};

} // namespace Qel::Missions
