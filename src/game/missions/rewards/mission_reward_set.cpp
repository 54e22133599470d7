#include "game/missions/rewards/mission_reward_set.h"

#include "game/gamedata/mission_rewards_data.h"
#include "game/missions/rewards/mission_rewards_extensions.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/social/mail/mail_manager.h"

#include <optional>

namespace Qel::Missions {
namespace {

using GameData::MissionRewardsData;
using GameData::RewardType;

/// Nothing for a first-time currency on a replay. Only an ordinary one comes in several `helpings`, each scaled by the
/// stars as it would be granted on its own, so that a mailed reward is the sum of what the win screen showed.
std::optional<int> GetEarnedAmount(const IMissionReward& currency, int star, bool firstTime, int helpings = 1)
{
    const int count = currency.GetData().Count;
    if (currency.IsOrdinary()) {
        return SaturatingMultiply(MissionRewardSet::ScaleByStars(count, star), helpings);
    }
    return firstTime ? std::optional(count) : std::nullopt;
}

/// For all but currency. A rescued hero who has since been sold can be rescued again.
bool IsEarned(const IMissionReward& reward, int star, bool firstTime)
{
    if (reward.IsOrdinary()) {
        return star == RewardOccasion::FullStars;
    }
    return IsHeroReward(reward) ? reward.IsApplicable() : firstTime;
}

RewardPtr MakeCurrencyLine(const std::string& currency, int amount, bool ordinary = true)
{
    auto row = std::make_shared<MissionRewardsData>();
    row->Type = RewardType::Resources;
    row->RewardId = currency;
    row->Count = amount;
    return std::make_shared<ResourceMissionReward>(std::move(row), ordinary);
}

bool IsOfOneKind(const IMissionReward& one, const IMissionReward& other)
{
    return one.GetData().Type == other.GetData().Type && one.GetData().RewardId == other.GetData().RewardId;
}

/// Each kind where the first of it stands, its first-time rewards just before its ordinary ones, as a currency's
/// shares stand: the first win's experience beside the experience of every win.
std::vector<RewardPtr> BesideTheirKind(const std::vector<RewardPtr>& rewards)
{
    std::vector<RewardPtr> ordered;
    std::vector<bool> placed(rewards.size(), false);
    for (std::size_t first = 0; first < rewards.size(); ++first) {
        if (placed[first]) {
            continue;
        }
        for (const bool ordinary : {false, true}) {
            for (std::size_t other = first; other < rewards.size(); ++other) {
                if (!placed[other] && rewards[other]->IsOrdinary() == ordinary &&
                    IsOfOneKind(*rewards[first], *rewards[other])) {
                    ordered.push_back(rewards[other]);
                    placed[other] = true;
                }
            }
        }
    }
    return ordered;
}

} // namespace

MissionRewardSet::MissionRewardSet(Rows ordinary, Rows firstTime)
    : RewardDataOrdinary(std::move(ordinary)), RewardDataFirstTime(std::move(firstTime))
{
    PrepareRewards();
}

void MissionRewardSet::PrepareRewards()
{
    AddRewards(RewardDataOrdinary, true);
    AddRewards(RewardDataFirstTime, false);
}

void MissionRewardSet::AddRewards(const Rows& rows, bool ordinary)
{
    if (!rows) {
        return;
    }
    for (const auto& [id, row] : rows->Data) {
        if (RewardPtr reward = GameData::MissionRewardsExtensions::ToMissionReward(row, ordinary)) {
            Rewards.push_back(std::move(reward));
        }
    }
}

float MissionRewardSet::GetRewardModifier(int star)
{
    switch (star) {
    case 1:
        return OneStarRewardAmount;
    case 2:
        return TwoStarRewardAmount;
    default:
        return 1;
    }
}

int MissionRewardSet::ScaleByStars(int amount, int star)
{
    return RoundHalfEven(GetRewardModifier(star) * static_cast<float>(amount));
}

MissionRewardSet::Earnings MissionRewardSet::Tally(int star, bool firstTime, bool isExtra) const
{
    Earnings earnings;
    for (const RewardPtr& reward : Rewards) {
        const MissionRewardsData& row = reward->GetData();
        if (row.Type != RewardType::Resources) {
            if (!isExtra && IsEarned(*reward, star, firstTime)) {
                earnings.Others.push_back(reward);
            }
        } else if (const std::optional<int> amount = GetEarnedAmount(*reward, star, firstTime)) {
            Shares shares = earnings.Currencies.GetOr(row.RewardId);
            int& share = reward->IsOrdinary() ? shares.Ordinary : shares.FirstTime;
            share = SaturatingAdd(share, *amount);
            earnings.Currencies.Set(row.RewardId, shares);
        }
    }
    return earnings;
}

std::vector<RewardPtr> MissionRewardSet::GetFilteredRewards(int star, bool firstTime, bool isExtra) const
{
    Earnings earnings = Tally(star, firstTime, isExtra);
    for (const auto& [currency, shares] : earnings.Currencies) {
        earnings.Others.push_back(MakeCurrencyLine(currency, SaturatingAdd(shares.FirstTime, shares.Ordinary)));
    }
    return std::move(earnings.Others);
}

std::vector<RewardPtr> MissionRewardSet::GetRewardsToShow(int star, bool firstTime) const
{
    Earnings earnings = Tally(star, firstTime, /*isExtra*/ false);
    std::vector<RewardPtr> shown = BesideTheirKind(earnings.Others);
    for (const auto& [currency, shares] : earnings.Currencies) {
        if (shares.FirstTime > 0) {
            shown.push_back(MakeCurrencyLine(currency, shares.FirstTime, /*ordinary*/ false));
        }
        if (shares.Ordinary > 0 || shares.FirstTime <= 0) {
            shown.push_back(MakeCurrencyLine(currency, shares.Ordinary));
        }
    }
    return shown;
}

void MissionRewardSet::Apply(bool extra, int starCount, bool firstCompletion, Earned* earned) const
{
    const RewardOccasion result{extra, starCount, firstCompletion, earned};
    for (const RewardPtr& reward : GetFilteredRewards(starCount, firstCompletion, extra)) {
        // The stars are counted into a currency line already, and must not lessen it a second time.
        const bool isCurrencyLine = dynamic_cast<const ResourceMissionReward*>(reward.get()) != nullptr;
        reward->Apply(isCurrencyLine ? RewardOccasion{.Earned = earned} : result);
    }
}

void MissionRewardSet::SendToMail(bool includeExtra, bool firstTime, int starCount) const
{
    const auto parcel = std::make_shared<GameData::MissionRewardsSet>();
    for (const RewardPtr& reward : Rewards) {
        MissionRewardsData row = reward->GetData().Copy();
        if (row.Type == RewardType::Resources) {
            row.Count = GetEarnedAmount(*reward, starCount, firstTime, includeExtra ? 2 : 1).value_or(0);
            parcel->AddItem(row);
        } else if (row.Type == RewardType::Experience) {
            reward->Apply({.StarCount = starCount, .FirstCompletion = firstTime});
        } else if (IsEarned(*reward, starCount, firstTime)) {
            parcel->AddItem(row);
        }
    }
    MailSystem::MailManager::Instance().SendMail(
        {.HeaderKey = "mail.missionheader", .DescriptionKey = "mail.missionbody", .Rewards = parcel});
}

} // namespace Qel::Missions
