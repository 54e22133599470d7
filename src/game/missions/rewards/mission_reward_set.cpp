/*
 * Decides which rewards a mission result earns, and grants or mails them. The constructor turns
 * the rows into Rewards, and the later calls only read that list. ForEachEarned applies the
 * earning rules both for GetFilteredRewards, which merges each currency into one line for
 * granting, and for GetRewardsToShow, which keeps a tile per row. Apply grants the filtered list,
 * while SendToMail walks Rewards itself. The two note functions choose the text that says when a
 * reward is paid.
 */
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
        // Each helping is rounded before it is multiplied: 11 with one star is 6.6, so 7, and two
        // helpings make 14, where scaling 22 at once would make 13.
        return SaturatingMultiply(MissionRewardSet::ScaleByStars(count, star), helpings);
    }
    // A first-time amount ignores both the stars and the helpings.
    return firstTime ? std::optional(count) : std::nullopt;
}

/// For all but currency. A rescued hero who has since been sold can be rescued again.
bool IsEarned(const IMissionReward& reward, int star, bool firstTime)
{
    if (reward.IsOrdinary()) {
        return star == RewardOccasion::FullStars;
    }
    // A first-time hero goes by IsApplicable alone, whatever `firstTime` says, so a replay can
    // still earn one.
    return IsHeroReward(reward) ? reward.IsApplicable() : firstTime;
}

RewardPtr MakeCurrencyLine(const std::string& currency, int amount, bool ordinary = true)
{
    // A fresh row is built because the source row may belong to a table and must stay unchanged.
    // Fields other than these three keep their defaults. The id comes from an existing currency
    // reward, so the constructor accepts it.
    auto row = std::make_shared<MissionRewardsData>();
    row->Type = RewardType::Resources;
    row->RewardId = currency;
    row->Count = amount;
    return std::make_shared<ResourceMissionReward>(std::move(row), ordinary);
}

/// Hands each reward that the result earns on: a currency with its amount, anything else as it is. An advert's extra
/// grant earns currencies alone.
template <class OnOther, class OnCurrency>
void ForEachEarned(const std::vector<RewardPtr>& rewards, int star, bool firstTime, bool isExtra, OnOther onOther,
                   OnCurrency onCurrency)
{
    for (const RewardPtr& reward : rewards) {
        if (reward->GetData().Type != RewardType::Resources) {
            // `isExtra` closes this branch only; a currency in the branch below is handed on in
            // either case.
            if (!isExtra && IsEarned(*reward, star, firstTime)) {
                onOther(reward);
            }
        } else if (const std::optional<int> amount = GetEarnedAmount(*reward, star, firstTime)) {
            onCurrency(*reward, *amount);
        }
    }
}

// The texts must fit the values passed with them: EveryWinNote and OneSetNote get two percentages,
// ShareNote gets one, and the others get none.
constexpr std::string_view FirstWinNote = "reward.note.first_win";
constexpr std::string_view HeroNote = "reward.note.hero";
constexpr std::string_view EveryWinNote = "reward.note.every_win";
constexpr std::string_view OneSetNote = "reward.note.one_set";
constexpr std::string_view ThreeStarWinsNote = "reward.note.three_star_wins";
constexpr std::string_view OneSetWithThreeStarsNote = "reward.note.one_set_three_stars";
constexpr std::string_view ShareNote = "reward.note.share";

int PercentOf(int stars)
{
    // Turns the modifiers 0.8 and 0.6 into 80 and 60; rounding absorbs any small error of the
    // float product.
    return RoundHalfEven(MissionRewardSet::GetRewardModifier(stars) * 100);
}

/// A first win's reward on either screen; none for every win's.
std::optional<RewardNote> NoteOfTheFirstWin(const IMissionReward& reward)
{
    if (reward.IsOrdinary()) {
        return std::nullopt;
    }
    const RewardType type = reward.GetData().Type;
    const bool isHero = type == RewardType::Hero || type == RewardType::EventHero;
    return RewardNote{std::string(isHero ? HeroNote : FirstWinNote), {}};
}

} // namespace

RewardNote NoteBeforeTheFight(const IMissionReward& reward, bool earnsStars, bool severalSets)
{
    // Asked before the stars are considered, so a first win's note appears even where wins earn no
    // stars.
    if (auto note = NoteOfTheFirstWin(reward)) {
        return *std::move(note);
    }
    if (!earnsStars) {
        return {};
    }
    if (reward.GetData().Type == RewardType::Resources) {
        // The text receives the two-star share first, then the one-star share: 80, 60.
        return {std::string(severalSets ? OneSetNote : EveryWinNote), {PercentOf(2), PercentOf(1)}};
    }
    return {std::string(severalSets ? OneSetWithThreeStarsNote : ThreeStarWinsNote), {}};
}

RewardNote NoteOfTheWin(const IMissionReward& reward, int stars)
{
    if (auto note = NoteOfTheFirstWin(reward)) {
        return *std::move(note);
    }
    if (stars >= RewardOccasion::FullStars || reward.GetData().Type != RewardType::Resources) {
        return {};
    }
    return {std::string(ShareNote), {PercentOf(stars)}};
}

MissionRewardSet::MissionRewardSet(Rows ordinary, Rows firstTime)
    : RewardDataOrdinary(std::move(ordinary)), RewardDataFirstTime(std::move(firstTime))
{
    PrepareRewards();
}

void MissionRewardSet::PrepareRewards()
{
    // GetRewards promises this order, ordinary before first-time. InShownOrder turns it round for
    // the screens.
    AddRewards(RewardDataOrdinary, true);
    AddRewards(RewardDataFirstTime, false);
}

void MissionRewardSet::AddRewards(const Rows& rows, bool ordinary)
{
    if (!rows) {
        return;
    }
    for (const auto& [id, row] : rows->Data) {
        // A type without a kind is skipped, but a currency row whose id names no currency throws
        // std::invalid_argument, which leaves through the constructor.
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
    // Three stars, and any other value but 1 and 2, leave the amount whole.
    default:
        return 1;
    }
}

int MissionRewardSet::ScaleByStars(int amount, int star)
{
    return RoundHalfEven(GetRewardModifier(star) * static_cast<float>(amount));
}

std::vector<RewardPtr> MissionRewardSet::GetFilteredRewards(int star, bool firstTime, bool isExtra) const
{
    std::vector<RewardPtr> earned;
    OrderedMap<std::string, int> currencies;
    ForEachEarned(
        Rewards, star, firstTime, isExtra, [&earned](const RewardPtr& reward) { earned.push_back(reward); },
        [&currencies](const IMissionReward& currency, int amount) {
            const std::string& id = currency.GetData().RewardId;
            // Sums over rows and over both sets: 100 for the first win and an ordinary 50 with two
            // stars make one line of 100 + 40 = 140.
            currencies.Set(id, SaturatingAdd(currencies.GetOr(id), amount));
        });
    for (const auto& [currency, amount] : currencies) {
        // The merged line counts as ordinary, even where a first-time share went into it.
        earned.push_back(MakeCurrencyLine(currency, amount));
    }
    return earned;
}

std::vector<RewardPtr> MissionRewardSet::GetRewardsToShow(int star, bool firstTime) const
{
    std::vector<RewardPtr> shown;
    // InShownOrder takes its list by value, so Rewards itself keeps its order.
    ForEachEarned(
        InShownOrder(Rewards), star, firstTime, /*isExtra*/ false,
        [&shown](const RewardPtr& reward) { shown.push_back(reward); },
        [&shown](const IMissionReward& currency, int amount) {
            // Nothing is merged here, and each tile keeps its ordinary flag, which NoteOfTheWin
            // needs to choose a note. The sum above would show as tiles of 100 and 40.
            shown.push_back(MakeCurrencyLine(currency.GetData().RewardId, amount, currency.IsOrdinary()));
        });
    return shown;
}

void MissionRewardSet::Apply(bool extra, int starCount, bool firstCompletion, Earned* earned) const
{
    // Filled by position, so the arguments must follow the field order of RewardOccasion; GainType
    // keeps its default.
    const RewardOccasion result{extra, starCount, firstCompletion, earned};
    for (const RewardPtr& reward : GetFilteredRewards(starCount, firstCompletion, extra)) {
        // The stars are counted into a currency line already, and must not lessen it a second time.
        const bool isCurrencyLine = dynamic_cast<const ResourceMissionReward*>(reward.get()) != nullptr;
        // With `result`, a line of 40 that two stars had cut from 50 would be cut again to 32. The
        // default occasion has full stars and grants the 40.
        reward->Apply(isCurrencyLine ? RewardOccasion{.Earned = earned} : result);
    }
}

void MissionRewardSet::SendToMail(bool includeExtra, bool firstTime, int starCount) const
{
    const auto parcel = std::make_shared<GameData::MissionRewardsSet>();
    for (const RewardPtr& reward : Rewards) {
        // A copy, because the count is changed below and the reward's own row is shared.
        MissionRewardsData row = reward->GetData().Copy();
        if (row.Type == RewardType::Resources) {
            // With the extra included, an ordinary 10 at two stars is mailed as 8 * 2 = 16. Rows
            // of one currency are not merged by this loop.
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
