/*
 * Words what a locked chapter waits for as pairs of a text key and a value. Each kind of
 * requirement picks its key from the mission settings, and those that name something add a value.
 * DescribeLock takes the chapter's list, has MergeRequirements join entries with the same key, and
 * falls back to a general line when nothing is left to name.
 */
#include "game/missions/rules/chapter_requirements.h"

#include "game/core/localization/localization_manager.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/mission_data.h"
#include "game/missions/rules/chapter.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/mission_defaults.h"

namespace Qel::UI {

std::string ChapterRequirementDescriptionImpl::GetKey() const
{
    return Chapter->IsHardMode ? MissionDefaults.hardChapterRequirementFormat
                               : MissionDefaults.chapterRequirementFormat;
}

std::string ChapterRequirementDescriptionImpl::GetValue() const
{
    return LocalizationManager::Instance().GetTitleInSentence(Chapter->Data->Title);
}

std::string MissionChapterRequirementDescription::GetKey() const
{
    return MissionDefaults.missionRequirementFormat;
}

std::string MissionChapterRequirementDescription::GetValue() const
{
    return LocalizationManager::Instance().GetTitleInSentence(Mission->Data->GetTitle());
}

std::string LevelRequirementDescription::GetKey() const
{
    return MissionDefaults.levelRequirementFormat;
}

// GetValue is not overridden here, so the value is empty and the key's text has to stand alone.
std::string DungeonRequirementDescription::GetKey() const
{
    return MissionDefaults.dungeonRequirementFormat;
}

std::string ArenaRequirementDescription::GetKey() const
{
    return MissionDefaults.arenaRequirementFormat;
}

std::vector<MultiKeyLocalizedText::LocalizationPair>
MergeRequirements(const std::vector<std::shared_ptr<ChapterRequirementDescription>>& requirements)
{
    using Line = MultiKeyLocalizedText::LocalizationPair;
    const std::string separator = LocalizationManager::Instance().GetText(
        GameSettingsHolder::Instance().MissionDefaults.multipleRequirementSeparator);

    std::vector<Line> lines;
    for (const auto& requirement : requirements) {
        // With a separator of ", ", the pairs k1 A, k2 B and k1 C become k1 "A, C" and k2 "B". The
        // search runs in list order, so a later value never moves its line.
        if (const auto line = std::ranges::find(lines, requirement->GetKey(), &Line::Key); line != lines.end()) {
            line->Value += separator + requirement->GetValue();
        } else {
            lines.push_back({requirement->GetKey(), requirement->GetValue()});
        }
    }
    return lines;
}

std::vector<MultiKeyLocalizedText::LocalizationPair> DescribeLock(const Missions::Chapter& chapter)
{
    auto lines = MergeRequirements(chapter.GetIncompleteRequirements());
    // Happens, for one, when a normal chapter is held only by the lock of its own starting
    // mission.
    if (lines.empty()) {
        lines.push_back({"chapters.locked", {}});
    }
    return lines;
}

} // namespace Qel::UI
