// The rewards that come by the amount: currency and experience.
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/missions/rewards/mission_reward_set.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/player_settings.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Qel::Missions {

// Settles the whole count in one call, unlike the unit-by-unit MissionReward::Apply. A first-time
// reward pays nothing on a replay.
void AmountMissionReward::Award(const RewardOccasion& occasion)
{
    if (!Ordinary && !occasion.FirstCompletion) {
        return;
    }
    // Stars lessen only an ordinary reward outside the extra grant: a count of 50 with two stars
    // grants 50 * 0.8 = 40, while a first-time or extra one grants 50.
    const bool isWhole = !Ordinary || occasion.Extra;
    Grant(isWhole ? Data->Count : MissionRewardSet::ScaleByStars(Data->Count, occasion.StarCount), occasion.GainType);
    RecordEarned(occasion, GetEarnedName(), Data->Count);
}

namespace {

Currency::CurrencyType CurrencyNamed(const std::string& id)
{
    const auto currency = ParseEnum<Currency::CurrencyType>(id);
    // Refusing None here means that no ResourceMissionReward can exist without a real currency.
    // MissionRewardsExtensions::IsKnown relies on this exception to recognise an unknown id.
    if (currency == Currency::CurrencyType::None) {
        throw std::invalid_argument(fmt::format("\"{}\" names no currency", id));
    }
    return currency;
}

} // namespace

// The base is built first, so Data is ready when CurrencyType reads it. By then `rewardsData` has
// been moved from and must not be used.
ResourceMissionReward::ResourceMissionReward(RewardRowPtr rewardsData, bool ordinary)
    : AmountMissionReward(std::move(rewardsData), ordinary), CurrencyType(CurrencyNamed(Data->RewardId))
{
}

std::string ResourceMissionReward::GetIcon() const
{
    return GameSettingsHolder::Instance().GameSettings.CurrencyIconAddress[CurrencyType];
}

std::string ResourceMissionReward::GetTitle() const
{
    return GameSettingsHolder::Instance().GameSettings.CurrencyLocalizationTitleKeys[CurrencyType];
}

std::string ResourceMissionReward::GetDescription() const
{
    return GameSettingsHolder::Instance().GameSettings.CurrencyLocalizationDescriptionKeys[CurrencyType];
}

SfxType ResourceMissionReward::GetClaimSound() const
{
    // A currency without a sound of its own falls back on the common claim sound.
    const SfxType* sound = CurrencyManager::Instance().CurrencyClaimSfx.Find(CurrencyType);
    return sound ? *sound : MissionReward::GetClaimSound();
}

// Award has already counted the stars into `amount`, so it is added as it stands.
void ResourceMissionReward::Grant(int amount, Currency::GainType gainType) const
{
    CurrencyManager::Instance().AddCurrency(CurrencyType, amount, gainType);
}

std::string ExperienceMissionReward::GetIcon() const
{
    return GameSettingsHolder::Instance().PlayerSettings.ExperienceIconAddress;
}

std::string ExperienceMissionReward::GetTitle() const
{
    return GameSettingsHolder::Instance().PlayerSettings.ExperienceTitleLocalizationKey;
}

std::string ExperienceMissionReward::GetDescription() const
{
    return GameSettingsHolder::Instance().PlayerSettings.ExperienceDescriptionLocalizationKey;
}

// The gain type goes unused, because AddExperience is given the amount alone.
void ExperienceMissionReward::Grant(int amount, Currency::GainType) const
{
    Player::PlayerLevelManager::Instance().AddExperience(amount);
}

} // namespace Qel::Missions
