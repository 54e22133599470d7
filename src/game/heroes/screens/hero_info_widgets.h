// Small pieces of the hero screens: every combat stat of a hero, a skill and a stat at two levels.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "foundation/color.h"
#include "game/gamedata/enums/hero_stat_type.h"
#include "game/heroes/screens/stat_info_row.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_hold_handler.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::GameData {
struct AbilityData;
struct PerkData;
} // namespace Qel::GameData
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class AbilityCooldownWidget;
class ITooltipRoot;
class LockableUIItem;
class UITooltipMultiple;

/// All ten combat stats of one hero; those that its items raise stand out.
class HeroInfoPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroInfoPopup";

    Ref<Localization::LocalizedText> description;
    Ref<Text> healthValue;
    Ref<Text> damageValue;
    Ref<Text> armourValue;
    Ref<Text> statusEffectResistanceValue;
    Ref<Text> speedValue;
    Ref<Text> critChanceValue;
    Ref<Text> critDamageValue;
    Ref<Text> dodgeChanceValue;
    Ref<Text> blockChanceValue;
    Ref<Text> blockAmountValue;
    /// Font material names.
    std::string NormalValueFont;
    std::string ModifiedValueFont;
    Color NormalValueColor;
    Color ModifiedValueColor;

    void Init(const std::shared_ptr<Hero::BaseHero>& hero);
    using BasePopupUI::Init;
};

Node BuildTemplate(HeroInfoPopup& popup);

/// One ability: press and hold for the statuses that it uses.
class SkillWidget : public TooltipHoldHandler {
public:
    Ref<Localization::LocalizedText> title;
    Ref<Localization::LocalizedText> description;
    /// Takes the level.
    Ref<Localization::LocalizedText> level;
    Ref<Image> icon;
    Ref<LockableUIItem> lockImageController;
    Ref<AbilityCooldownWidget> cooldownWidget;

    std::shared_ptr<GameData::AbilityData> Skill;

    /// Every caller passes true for an ability that can be used.
    void Initialize(std::shared_ptr<GameData::AbilityData> skill, bool isLocked, int rank, Ref<ITooltipRoot> tooltip);

protected:
    TooltipSources GetTooltipSources() const override;
};

Node BuildTemplate(SkillWidget& widget);

/// One stat now, and at the other level unless the hero can rise no further.
class HeroStatInfo : public StatInfoRow {
public:
    static constexpr std::string_view Address = "UI/HeroStatInfo";

    GameData::HeroStatType HeroStatType{};

    /// `leveledUp` compares the level before with the hero's; otherwise the hero's with the next.
    void Setup(const Hero::BaseHero& hero, GameData::HeroStatType type, bool isLvlMaxed, bool leveledUp);
};

Node BuildTemplate(HeroStatInfo& row);

} // namespace Qel::UI
