// The rewards of one attempt at a mission: which of them a result earns, and how they reach the player.
#pragma once

#include "game/missions/rewards/mission_reward.h"

#include <string>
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
    /// The same as the win screen shows it, in the order of the briefing (InShownOrder): each row that the result earns
    /// on a tile of its own, so that a currency that the first win adds to shows that share apart, as a first-time
    /// reward, as the briefing shows it. The amounts of a currency add up to its line above.
    virtual std::vector<RewardPtr> GetRewardsToShow(int star, bool firstTime) const = 0;
    /// Grants those, without asking about storage. `earned` may be null.
    virtual void Apply(bool extra, int starCount, bool firstCompletion, Earned* earned) const = 0;
    /// In place of Apply when storage is short. Experience takes no room, and is granted at once.
    virtual void SendToMail(bool includeExtra, bool firstTime, int starCount) const = 0;
};

/// What a player who holds a mission's reward tile is told of when it is paid, under the tooltip's description: a text
/// key and its values, or an empty key for nothing.
struct RewardNote {
    std::string Key;
    std::vector<FormatArg> Values;
};

/// On a briefing: a first win's reward is paid by the first win alone (a hero until they have joined); where the
/// mission's wins earn stars, every win's reward in full only with three, a currency in part with fewer. Where the
/// briefing offers `severalSets` of every win's rewards, a win pays one of them, which the note of every win's says.
RewardNote NoteBeforeTheFight(const IMissionReward& reward, bool earnsStars, bool severalSets);
/// On the win screen for `stars`: a first win's reward, as on the briefing; below three stars, the share of every win's
/// currency that they pay.
RewardNote NoteOfTheWin(const IMissionReward& reward, int stars);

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
    void PrepareRewards();
    void AddRewards(const Rows& rows, bool ordinary);

    Rows RewardDataOrdinary;
    Rows RewardDataFirstTime;
    std::vector<RewardPtr> Rewards;
};

} // namespace Qel::Missions
