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
};

} // namespace Qel::UI
