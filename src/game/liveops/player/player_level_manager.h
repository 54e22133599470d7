// The player's experience, the level that it amounts to, and the rewards of each level passed.
#pragma once

#include "foundation/owner.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Missions {
class Chapter;
class IMissionReward;
} // namespace Qel::Missions

namespace Qel::Player {

/// Levels count from 0, like the gates that compare with them; the player sees one more.
class PlayerLevelManager : public Owner {
public:
    static constexpr std::string_view PlayerExperienceSaveKey = "player_level";
    static constexpr std::string_view MaxedLevelProgressText = "player_level.maxed";

    static PlayerLevelManager& Instance();

    /// Takes up the saved experience and the level that it amounts to.
    void Init();
    void CleanUp();

    /// Grants the rewards of every level passed and opens one popup for them all. Always saves, and publishes
    /// PlayerLevelUpdated.
    void AddExperience(int amount);
    /// Gives a save from before there were levels the experience that its progress would have earned, once.
    void AddExperienceForOldSaves();
    /// The base's screens have come: levels reached while there were none to show them (a fight's result applied as
    /// the game starts) are celebrated now, in one popup, once.
    void CelebrateLevelsReachedUnseen();
    static int GetExpEarnedInChapter(const Missions::Chapter& chapter);

    int GetLevel() const { return Level; }
    int DisplayedPlayerLevel() const { return Level + 1; }
    bool IsLevelMaxed() const;
    /// All that was ever earned.
    int GetExperience() const { return Experience; }
    /// These two mean nothing at the last level.
    int GetCurrentLevelExperienceCap() const { return CurrentLevelExperienceCap; }
    int CurrentLevelExperience() const { return CurrentLevelExperienceCap - ExperienceToNextLevel; }
    /// From 0 to 1.
    float LevelProgressPercent() const;
    /// 0 for a level already reached. One beyond the table means the last.
    int GetExperienceRequiredToReachLevel(int targetLevel) const;
    /// Fills the label with the experience earned in this level and needed for it, or says that it is the last.
    void SetPlayerProgressText(Localization::LocalizedText& localizedText) const;

private:
    void CheckLevel();
    void UpdateLevel(int value);
    void RewardLevelsSince(int oldLevel);
    void SaveState() const;
    void LoadState();

    int Level = 0;
    int Experience = 0;
    int ExperienceToNextLevel = 0;
    int CurrentLevelExperienceCap = 0;
    /// The rewards of levels reached with no screen to celebrate them on; paid already.
    std::vector<std::shared_ptr<Missions::IMissionReward>> UnseenLevelRewards;
    bool LevelReachedUnseen = false;
};

} // namespace Qel::Player

namespace Qel {
using Player::PlayerLevelManager;
}
