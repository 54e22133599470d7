// The passive effects of heroes, enemies and items.
#pragma once

#include "engine/assets/text_key.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/perk_component.h"

#include <optional>

namespace Qel::UI {
class ITooltipDataSource;
}

namespace Qel::GameData {

struct PerkData {
    TextKey Title;
    TextKey Description;
    std::vector<PerkComponent> Components;
    QEL_JSON(Title, Description, Components)

    /// The texts for the description's placeholders. Each component adds, where it has them: Value, Chance,
    /// TargetHealthBellow, Status, StatusCondition, SelfStatusCondition, TriggerStatus and its class.
    const std::vector<std::string>& GetDescriptionsValues() const;
    /// The statuses that the perk's tooltip explains.
    DataList<UI::ITooltipDataSource> GetTooltipData() const;
    bool HasComponent(PerkComponent::ComponentType type) const;
    /// None when no effect is bound to a class.
    ClassType GetAffectedClass() const;

private:
    mutable std::vector<std::string> CachedDescriptionValues;
    mutable std::optional<std::string> CachedLanguage;
};

class PerkDataParser : public DataParser<DataMap<PerkData>> {
public:
    using DataParser::DataParser;

private:
    void Load(const Json& json) override;
};

} // namespace Qel::GameData
