// The moves of heroes and enemies.
#pragma once

#include "engine/assets/text_key.h"
#include "game/combat/target_selection_mode.h"
#include "game/gamedata/ability_component.h"
#include "game/gamedata/data_parser.h"

namespace Qel::UI {
class ITooltipDataSource;
}

namespace Qel::GameData {

struct AbilityData {
    /// In turns. With a CooldownMax of 1 or more it is rolled between the two, both included.
    int Cooldown = 0;
    int CooldownMax = 0;
    Combat::TargetSelectionMode Target{};
    bool ReadyOnStart = false;
    TextKey Title;
    TextKey DescriptionFormat;
    std::string Sprite;
    /// The rule by which the computer uses the move, such as "Taunt" or "LastWave".
    std::string AIUseLogic;
    std::vector<AbilityComponent> Components;
    QEL_JSON(Cooldown, CooldownMax, Target, ReadyOnStart, Title, JsonAs("Description", DescriptionFormat), Sprite,
             AIUseLogic, Components)

    /// The finished text in the player's language. Throws for a faulty tag.
    std::string GetDescription(int rank) const;
    /// The statuses that the ability's tooltip explains.
    DataList<UI::ITooltipDataSource> GetTooltipData() const;

private:
    mutable int LastRankRequested = -1;
    mutable std::string LastLanguageRequested;
    mutable std::string CachedDescription;
};

class AbilityDataParser : public DataParser<DataMap<AbilityData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
