/*
 * Turns total experience into a level by looking it up in the level table, and pays the rewards of
 * the levels passed. Only the experience is saved; Init derives the rest from it. AddExperience
 * adjusts the running remainder and recounts the level once that is used up, then rewards, saves
 * and publishes. Level-ups with no screen to show them wait in memory for
 * CelebrateLevelsReachedUnseen.
 */
#include "game/liveops/player/player_level_manager.h"

#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/economy/gain_type.h"
#include "game/events/liveops_events.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/player_level_data.h"
#include "game/liveops/player/player_level_up_popup.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>
#include <utility>

namespace Qel::Player {
namespace {

// Levels are row indices, so ten rows make 9 the last level; an empty table gives 0.
int GetLastLevel()
{
    return std::max(static_cast<int>(GameData::Tables().PlayerLevelData.Data.size()) - 1, 0);
}

// The requirement is a running total from the start, not the cost of one level. The level must be
// a row of the table.
int GetRequirement(int level)
{
    return GameData::Tables().PlayerLevelData.Data.at(level)->ExperienceRequirement;
}

} // namespace

PlayerLevelManager& PlayerLevelManager::Instance()
{
    return Singleton<PlayerLevelManager>();
}

void PlayerLevelManager::Init()
{
    CleanUp();
    LoadState();
    CheckLevel();
}

void PlayerLevelManager::CleanUp()
{
    Level = 0;
    Experience = 0;
    ExperienceToNextLevel = 0;
    CurrentLevelExperienceCap = 0;
    // Drops only the pending celebration, as these rewards were paid when the levels were reached.
    UnseenLevelRewards.clear();
    LevelReachedUnseen = false;
}

void PlayerLevelManager::AddExperience(int amount)
{
    const int oldLevel = Level;
    Experience = SaturatingAdd(Experience, amount);
    ExperienceToNextLevel = SaturatingSubtract(ExperienceToNextLevel, amount);
    // With requirements 0, 100, 250, 500 and 90 experience, adding 200 takes the remainder from 10
    // to -190. CheckLevel then finds level 2 for 290, with 210 left of a span of 250.
    if (ExperienceToNextLevel < 1) {
        CheckLevel();
        if (Level > oldLevel) {
            RewardLevelsSince(oldLevel);
        }
    }
    SaveState();
    Bus::Publish(Events::PlayerLevelUpdated{});
}

void PlayerLevelManager::RewardLevelsSince(int oldLevel)
{
    // A reward may be experience, and the levels that it passes are rewarded by its own call.
    const int newLevel = Level;
    std::vector<std::shared_ptr<Missions::IMissionReward>> rewards;
    // Row n holds the reward for passing from level n to n + 1, so going from 0 to 2 pays rows 0
    // and 1.
    for (int level = oldLevel; level < newLevel; ++level) {
        for (const auto& line : GameData::Tables().PlayerLevelData.Data.at(level)->Reward->Rewards) {
            rewards.push_back(line->Reward);
            line->Reward->ApplyInFull(Currency::GainType::LevelUp);
        }
    }
    AppsFlyerManager::RecordLevelAchieved(newLevel);
    if (!UI::PopupRoot::Find() || SceneTracker::Instance().ActiveScene == SceneTracker::Scene::LoadingScene) {
        // Paid now, and shown once the base is there to show it on: the loading's screens go with the loading.
        LevelReachedUnseen = true;
        UnseenLevelRewards.insert(UnseenLevelRewards.end(), rewards.begin(), rewards.end());
        return;
    }
    UI::PlayerLevelUpPopup::Open(std::move(rewards));
}

void PlayerLevelManager::CelebrateLevelsReachedUnseen()
{
    // The flag is separate from the list because a level may bring no rewards and still deserve
    // its popup.
    if (!std::exchange(LevelReachedUnseen, false)) {
        return;
    }
    UI::PlayerLevelUpPopup::Open(std::exchange(UnseenLevelRewards, {}));
}

// Takes the first level whose successor is still out of reach, which relies on requirements that
// rise along the table.
void PlayerLevelManager::CheckLevel()
{
    for (int level = 0; level < GetLastLevel(); ++level) {
        if (Experience < GetRequirement(level + 1)) {
            UpdateLevel(level);
            return;
        }
    }
    // The remainder and the span are not updated here, so readers must ask IsLevelMaxed first.
    Level = GetLastLevel();
}

void PlayerLevelManager::UpdateLevel(int value)
{
    Level = value;
    ExperienceToNextLevel = GetRequirement(value + 1) - Experience;
    CurrentLevelExperienceCap = GetRequirement(value + 1) - GetRequirement(value);
}

bool PlayerLevelManager::IsLevelMaxed() const
{
    return Level >= GetLastLevel();
}

float PlayerLevelManager::LevelProgressPercent() const
{
    if (IsLevelMaxed()) {
        return 1;
    }
    // The span is 0 until a level has been worked out, and the lower bound of 1 avoids dividing by
    // it.
    return static_cast<float>(CurrentLevelExperience()) / static_cast<float>(std::max(CurrentLevelExperienceCap, 1));
}

int PlayerLevelManager::GetExperienceRequiredToReachLevel(int targetLevel) const
{
    if (targetLevel <= 0) {
        return 0;
    }
    // With 290 experience and requirements 0, 100, 250, 500, level 3 needs 210 more, while level 1
    // gives -190, which is clamped to 0.
    const int missing = GetRequirement(std::min(targetLevel, GetLastLevel())) - Experience;
    return std::clamp(missing, 0, GetRequirement(GetLastLevel()));
}

void PlayerLevelManager::SetPlayerProgressText(Localization::LocalizedText& localizedText) const
{
    if (IsLevelMaxed()) {
        localizedText.ChangeKey(MaxedLevelProgressText);
    } else {
        localizedText.ChangeValues(CurrentLevelExperience(), CurrentLevelExperienceCap);
    }
}

// The key speaks of a level, but the value stored under it is the total experience.
void PlayerLevelManager::SaveState() const
{
    SaveData::Instance().WriteData(PlayerExperienceSaveKey, Experience);
}

void PlayerLevelManager::LoadState()
{
    Experience = SaveData::Instance().ReadDataAsInt(PlayerExperienceSaveKey);
}

} // namespace Qel::Player
