// One line of reward, which can be shown and granted: an amount of currency or experience, an item, a hero or a chest.
#pragma once

#include "foundation/ordered_map.h"
#include "game/economy/gain_type.h"
#include "game/ui/tooltip_data_source.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::Audio {
enum class SfxType : int;
}
namespace Qel::GameData {
struct MissionRewardsData;
}

namespace Qel::Missions {

/// What a completion gave, by the name under which analytics knows it.
using Earned = OrderedMap<std::string, int>;
using RewardRowPtr = std::shared_ptr<const GameData::MissionRewardsData>;

/// The result for which a reward is given. The defaults earn every reward in full.
struct RewardOccasion {
    static constexpr int FullStars = 3;

    /// The second helping that an advert pays for.
    bool Extra = false;
    int StarCount = FullStars;
    bool FirstCompletion = true;
    /// Collects what is granted; may be null.
    Missions::Earned* Earned = nullptr;
    Currency::GainType GainType = Currency::GainType::MissionFinished;

    bool HasFullStars() const { return StarCount == FullStars; }
};

class IMissionReward : public UI::ITooltipDataSource {
public:
    virtual const GameData::MissionRewardsData& GetData() const = 0;
    virtual std::string DisplayedCount() const = 0;
    /// False for a hero whom the player owns.
    virtual bool IsApplicable() const = 0;
    /// Repeatable, as opposed to given for a first completion.
    virtual bool IsOrdinary() const = 0;
    /// What does not fit the storage is lost: ask a space checker first.
    virtual void Apply(const RewardOccasion& occasion) = 0;
    /// The tile shows a small icon with the count, in place of a large one.
    virtual bool ShowSmallRewardIcon() const = 0;
    /// Counts from 1.
    virtual int GetLevel() const = 0;
    /// Rolls what is still open, which is an item's level.
    virtual void Randomize() = 0;
    virtual bool ShowLevelInBriefing() const = 0;
    virtual Audio::SfxType GetClaimSound() const = 0;

    void ApplyInFull(Currency::GainType gainType) { Apply({.GainType = gainType}); }
};

using RewardPtr = std::shared_ptr<IMissionReward>;

/// The order in which a mission's rewards are shown, on its briefing and on its win screen alike, so that the player
/// finds on the one what the other promised, where it promised it: what only the first win gives, then what every win
/// gives, each in the order of the rows that give it.
std::vector<RewardPtr> InShownOrder(std::vector<RewardPtr> rewards);

/// What the kinds of reward share. The row may belong to a table, and is never changed.
class MissionReward : public IMissionReward {
public:
    MissionReward(RewardRowPtr rewardsData, bool ordinary) : Data(std::move(rewardsData)), Ordinary(ordinary) {}

    /// Whether the row names something that exists.
    virtual bool HasReward() const = 0;

    const GameData::MissionRewardsData& GetData() const final { return *Data; }
    std::string DisplayedCount() const final;
    bool IsOrdinary() const final { return Ordinary; }
    bool ShouldShowFrame() const final { return true; }
    bool IsApplicable() const override { return true; }
    /// Awards as many units as the row counts.
    void Apply(const RewardOccasion& occasion) override;
    GameData::RarityType GetRarity() const override;
    bool ShowSmallRewardIcon() const override { return false; }
    int GetLevel() const override;
    void Randomize() override {}
    bool ShowLevelInBriefing() const override { return true; }
    Audio::SfxType GetClaimSound() const override;

protected:
    /// Grants one unit, if the occasion earns it.
    virtual void Award(const RewardOccasion& occasion) = 0;

    /// Where analytics is told that an item or a hero came from.
    static std::string GetSource(Currency::GainType gainType);
    static void RecordEarned(const RewardOccasion& occasion, std::string_view name, int count = 1);

    const RewardRowPtr Data;
    const bool Ordinary;
};

} // namespace Qel::Missions
