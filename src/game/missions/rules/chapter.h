// A chapter's missions in one mode, and the player's progress through them.
//
// Nothing is stored but the inspected flag: the rest is worked out from the missions and the buildings when asked.
#pragma once

#include "game/gamedata/enums/chapter_type.h"
#include "game/missions/rules/mission.h"

namespace Qel::GameData {
struct ChapterData;
}
namespace Qel::UI {
class ChapterRequirementDescription;
}

namespace Qel::Missions {

class Chapter : public Owner, public std::enable_shared_from_this<Chapter> {
public:
    using Requirements = std::vector<std::shared_ptr<UI::ChapterRequirementDescription>>;

    /// Throws when `missions` lacks one that the record names.
    Chapter(std::shared_ptr<GameData::ChapterData> chapterData, const MissionMap& missions, bool hardMode);

    /// Tells the missions their chapter. Publishes ChapterUpdated for each of them now, and whenever one changes.
    void AdoptMissions();

    GameData::ChapterType GetType() const;
    /// The twin of the other mode; null outside the story.
    std::shared_ptr<Chapter> GetAlternativeChapter() const { return AlternativeChapter.lock(); }

    bool IsUnlocked() const { return CheckIsUnlocked(); }
    bool IsStartingMissionUnlocked() const;
    /// False only for the chapter of a timed event that is not running.
    bool IsAvailable() const;
    bool IsCompleted() const { return !GetFirstIncompleteMission(); }
    bool IsNew() const;
    int CompletedMissionCount() const;
    int GetStarCount() const;

    /// A preference of the device, which both modes share.
    bool WasInspected() const;
    /// An event's chapter also asks for its opening dialogue, every time.
    void SetWasInspected(bool value);

    /// Null when all are completed.
    std::shared_ptr<Mission> GetFirstIncompleteMission() const;
    /// Throws for a chapter without missions.
    std::shared_ptr<Mission> GetLastMission() const;
    /// What a locked chapter still waits for. The lock of its own starting mission is not among it, but in hard mode,
    /// where the chapter's own prerequisites are won by the time it matters: there its first mission waits for the
    /// hard mode of the chapter before.
    Requirements GetIncompleteRequirements() const;
    /// Of a story chapter: it is won, and its hard twin can be played.
    bool IsHardModeOpen() const;

    /// Reports the chapter's stars to the goals.
    void CheckAllStarsGoal() const;

    const std::shared_ptr<GameData::ChapterData> Data;
    const bool IsHardMode;
    /// In the record's order.
    std::vector<std::shared_ptr<Mission>> Missions;
    std::weak_ptr<Chapter> AlternativeChapter;
    /// The difficulty last chosen on the chapter screens.
    bool IsHardModeSelectedInUI = true;

private:
    void InitializePrerequisites(const MissionMap& missions);
    void InitializeMissionsList(const MissionMap& missions);
    bool CheckIsUnlocked() const;

    MissionPrerequisitesChecker prerequisiteMissionsChecker;
    std::shared_ptr<Mission> startingMission;
};

} // namespace Qel::Missions
