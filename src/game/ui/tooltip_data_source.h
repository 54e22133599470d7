// Something that a tooltip can explain. Pictures are asset addresses and texts are localisation keys.
#pragma once

#include "foundation/format.h"
#include "game/gamedata/enums/rarity_type.h"

#include <string>
#include <vector>

namespace Qel::UI {

class ITooltipDataSource {
public:
    virtual ~ITooltipDataSource() = default;

    /// Picks the frame, unless there is a custom one.
    virtual GameData::RarityType GetRarity() const = 0;
    virtual std::string GetCustomFrame() const { return {}; }
    virtual std::string GetIcon() const = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDescription() const = 0;
    virtual std::vector<FormatArg> GetDescriptionValues() const { return {}; }
    /// Empty hides the subtitle.
    virtual std::string GetSubtitle() const { return {}; }
    virtual std::vector<FormatArg> GetSubtitleValues() const { return {}; }
    virtual bool ShouldShowFrame() const = 0;
    /// A line under the description of what the screen makes of it, such as when a reward is paid; empty hides it.
    virtual std::string GetNote() const { return {}; }
    virtual std::vector<FormatArg> GetNoteValues() const { return {}; }
};

/// Another source as it is, with a note of the screen's own. It lives no longer than the source.
class NotedTooltipSource final : public ITooltipDataSource {
public:
    NotedTooltipSource(const ITooltipDataSource& source, std::string note, std::vector<FormatArg> values)
        : Source(source), Note(std::move(note)), NoteValues(std::move(values))
    {
    }

    GameData::RarityType GetRarity() const override { return Source.GetRarity(); }
    std::string GetCustomFrame() const override { return Source.GetCustomFrame(); }
    std::string GetIcon() const override { return Source.GetIcon(); }
    std::string GetTitle() const override { return Source.GetTitle(); }
    std::string GetDescription() const override { return Source.GetDescription(); }
    std::vector<FormatArg> GetDescriptionValues() const override { return Source.GetDescriptionValues(); }
    std::string GetSubtitle() const override { return Source.GetSubtitle(); }
    std::vector<FormatArg> GetSubtitleValues() const override { return Source.GetSubtitleValues(); }
    bool ShouldShowFrame() const override { return Source.ShouldShowFrame(); }
    std::string GetNote() const override { return Note; }
    std::vector<FormatArg> GetNoteValues() const override { return NoteValues; }

private:
    const ITooltipDataSource& Source;
    std::string Note;
    std::vector<FormatArg> NoteValues;
};

} // namespace Qel::UI
