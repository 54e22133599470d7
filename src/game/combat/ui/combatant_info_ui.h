// What a long press on a fighter shows: its level, name, rarity, pose, health, damage and armour, its perk, its
// abilities and, in a fight, its statuses. While it is open the fight is hidden and held.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_hold_handler.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace Qel
namespace Qel::Combat {
class BaseStatusEffect;
class CombatCharacter;
class ICombatant;
} // namespace Qel::Combat

namespace Qel::GameData {
struct AbilityData;
}

namespace Qel::UI {

class PerkTooltipHandler;
class RarityParticle;

/// One ability of the panel. Holding it explains the statuses that the ability speaks of.
class CombatantAbilityUI : public TooltipHoldHandler {
public:
    Ref<Image> AbilityIcon;
    Ref<Localization::LocalizedText> AbilityTitle;
    Ref<Localization::LocalizedText> AbilityDescription;
    /// The ability's picture, and what stands in for it when it has none.
    Ref<SceneObject> Icon;
    Ref<SceneObject> NoIcon;
    std::shared_ptr<GameData::AbilityData> Skill;

    /// What the ability does at `rank`.
    void Setup(std::shared_ptr<GameData::AbilityData> skill, int rank, Ref<ITooltipRoot> tooltip);

protected:
    TooltipSources GetTooltipSources() const override;
};

/// One stat of the panel: its number, or for health what is left of the most, with a bar of that share.
class CombatantStatUI : public Component {
public:
    Ref<Text> Value;
    /// Absent on a stat that is a number alone.
    Ref<Image> Bar;

    void Setup(float value);
    void Setup(float minValue, float maxValue);

    /// "37/120" and a bar of that share, stopping at full.
    static float HealthShare(float current, float maximum);
    static std::string HealthText(float current, int maximum);
};

/// One active status of a fighter, with what it does and for how many turns.
class CombatantStatusEffectUI : public Component {
public:
    Ref<Image> Icon;
    Ref<Localization::LocalizedText> Name;
    Ref<Localization::LocalizedText> Desription;

    void Setup(const Combat::BaseStatusEffect& statusEffect);
};

class CombatantInfoUI : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Combat/CombatantInfoUI";

    Ref<Image> RaritBadge;
    Ref<Localization::LocalizedText> CombatantName;
    Ref<Text> Level;
    Ref<CombatantStatUI> HealthStat;
    Ref<CombatantStatUI> DamageStat;
    Ref<CombatantStatUI> ArmourStat;
    Ref<RarityParticle> RarityParticles;
    Ref<SceneObject> PerkSection;
    /// Holding the perk tells of the statuses that it names.
    Ref<PerkTooltipHandler> Perk;
    Ref<Localization::LocalizedText> PerkTitle;
    Ref<Localization::LocalizedText> PerkDescription;
    Ref<SceneObject> AbilitiesRoot;
    Ref<SceneObject> NoStatusEffects;
    Ref<SceneObject> StatusSpawnRoot;
    /// The pose stands on its feet at its own size, smaller where the room is too small for it.
    Ref<Image> CombatantGraphic;
    Ref<RectTransform> CombatantGraphicRect;
    /// A pose no taller than the threshold stands this high instead, so that a small fighter is not lost at the
    /// bottom of the room.
    float SmallCharacterPosY = 0;
    float SmallCharacterSizeThreshold = 0;
    /// The panel's sheet.
    Ref<Image> Background;

    using BasePopupUI::Init;
    /// Of a combatant alone, as a briefing shows it.
    void Init(std::shared_ptr<Combat::ICombatant> combatant, bool generateMoves);
    /// Of a fighter in the fight, with its own moves and statuses.
    void Init(std::shared_ptr<Combat::ICombatant> combatant, Combat::CombatCharacter& fighter);

    void Show() override;
    bool Hide(bool forceClose) override;

    void SetBackgroundColor(Color color);
    /// Keeps the colour.
    void SetBackgroundAlpha(float alpha);

private:
    void ShowPose(const Sprite& pose);
    void AddAbility(const std::shared_ptr<GameData::AbilityData>& skill, int rank);
    void AddStatus(const Combat::BaseStatusEffect& status);
};

Node BuildTemplate(CombatantAbilityUI& row);
Node BuildTemplate(CombatantStatusEffectUI& row);
Node BuildTemplate(CombatantInfoUI& info);

} // namespace Qel::UI
