// The things that a locked chapter still waits for, as its card words them.
#pragma once

#include "game/core/localization/multi_key_localized_text.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions
namespace Qel::Settings {
struct MissionDefaults;
}

namespace Qel::UI {

class ChapterRequirementDescription {
public:
    explicit ChapterRequirementDescription(const Settings::MissionDefaults& missionDefaults)
        : MissionDefaults(missionDefaults)
    {
    }
    virtual ~ChapterRequirementDescription() = default;

    /// A text key, whose text takes the value.
    virtual std::string GetKey() const = 0;
    virtual std::string GetValue() const { return {}; }

protected:
    const Settings::MissionDefaults& MissionDefaults;
};

/// Another chapter must be completed.
class ChapterRequirementDescriptionImpl final : public ChapterRequirementDescription {
public:
    ChapterRequirementDescriptionImpl(std::shared_ptr<Missions::Chapter> chapter,
                                      const Settings::MissionDefaults& missionDefaults)
        : ChapterRequirementDescription(missionDefaults), Chapter(std::move(chapter))
    {
    }

    std::string GetKey() const override;
    std::string GetValue() const override;

private:
    std::shared_ptr<Missions::Chapter> Chapter;
};

class MissionChapterRequirementDescription final : public ChapterRequirementDescription {
public:
    MissionChapterRequirementDescription(std::shared_ptr<Missions::Mission> mission,
                                         const Settings::MissionDefaults& missionDefaults)
        : ChapterRequirementDescription(missionDefaults), Mission(std::move(mission))
    {
    }

    std::string GetKey() const override;
    std::string GetValue() const override;

private:
    std::shared_ptr<Missions::Mission> Mission;
};

class LevelRequirementDescription final : public ChapterRequirementDescription {
public:
    LevelRequirementDescription(int requiredLevel, const Settings::MissionDefaults& missionDefaults)
        : ChapterRequirementDescription(missionDefaults), RequiredLevel(requiredLevel)
    {
    }

    std::string GetKey() const override;
    std::string GetValue() const override { return std::to_string(RequiredLevel); }

private:
    int RequiredLevel;
};

/// The dungeon must be built.
class DungeonRequirementDescription final : public ChapterRequirementDescription {
public:
    using ChapterRequirementDescription::ChapterRequirementDescription;

    std::string GetKey() const override;
};

/// The arena must be built.
class ArenaRequirementDescription final : public ChapterRequirementDescription {
public:
    using ChapterRequirementDescription::ChapterRequirementDescription;

    std::string GetKey() const override;
};

/// One line for each key, in the order of first appearance, with the values that share it joined.
std::vector<MultiKeyLocalizedText::LocalizationPair>
MergeRequirements(const std::vector<std::shared_ptr<ChapterRequirementDescription>>& requirements);
/// The lines of what a locked chapter waits for; one that names nothing says only that it is locked.
std::vector<MultiKeyLocalizedText::LocalizationPair> DescribeLock(const Missions::Chapter& chapter);

} // namespace Qel::UI
