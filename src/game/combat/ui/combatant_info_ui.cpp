/*
 * Fills the panel that describes one combatant, either from its data alone or from a live fighter
 * with its current moves and statuses. Both ways share the first Init, which writes the texts and
 * stats and asks for the pose; ability and status rows are then instantiated from templates under
 * their roots. The pose is sized in ShowPose once its sprite has loaded. Show and Hide tell the
 * rest of the fight over the bus when to go out of sight and when to come back.
 */
#include "game/combat/ui/combatant_info_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/numbers.h"
#include "game/combat/rules/base_status_effect.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/rules/combat_move.h"
#include "game/combat/rules/combatant.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/combat_events.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/status_effect_data.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/perk_tooltip_handler.h"
#include "game/ui/widgets/rarity_particle.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI {

// Health above the maximum fills the bar and no more: 150 of 120 gives 1, 30 of 120 gives 0.25. A
// maximum of zero gives an empty bar instead of a division by zero.
float CombatantStatUI::HealthShare(float current, float maximum)
{
    return maximum > 0 ? std::min(current / maximum, 1.f) : 0;
}

// Rounds up, so a fighter with a sliver of health left does not read as having none: 0.3 of 120
// shows "1/120". The cap keeps the number from passing the maximum.
std::string CombatantStatUI::HealthText(float current, int maximum)
{
    const int shown = std::min(static_cast<int>(std::ceil(current)), maximum);
    return fmt::format("{}/{}", shown, maximum);
}

void CombatantStatUI::Setup(float value)
{
    Value->SetText(std::to_string(RoundHalfAway(value)));
    if (Bar) {
        Bar->SetFillAmount(1);
    }
}

void CombatantStatUI::Setup(float minValue, float maxValue)
{
    Value->SetText(HealthText(minValue, RoundHalfAway(maxValue)));
    if (Bar) {
        Bar->SetFillAmount(HealthShare(minValue, maxValue));
    }
}

void CombatantStatusEffectUI::Setup(const Combat::BaseStatusEffect& statusEffect)
{
    const GameData::StatusEffectData& data = *statusEffect.Data;
    LoadInto(*Icon, data.Sprite);
    Name->ChangeKey(data.Name);
    const int turns = statusEffect.GetMaxDuration();
    // The order matters, for the description takes these values by position: the percentage comes
    // first and the turns second. When Data.Value is zero the turns move into first place, and
    // with neither the plain key is used.
    Localization::TextValues values;
    if (data.Value != 0) {
        values.emplace_back(StringFormat::GetPercentNoSign(data.Value));
    }
    if (turns >= 1) {
        values.emplace_back(turns);
    }
    if (values.empty()) {
        Desription->ChangeKey(data.Description);
    } else {
        Desription->ChangeKeyAndValues(data.Description, values);
    }
}

// Fills everything but the statuses. Ability rows are added and never cleared here, so a second
// call on the same panel would list them twice. The pose and the badge are loaded by address, and
// the pose is bound to this panel as its owner.
void CombatantInfoUI::Init(std::shared_ptr<Combat::ICombatant> combatant, bool generateMoves)
{
    Level->SetText(StringFormat::GetLevel(combatant->GetLevel()));
    CombatantName->ChangeKey(combatant->GetName());
    LoadInto(*RaritBadge, GameSettingsHolder::Instance().HeroDefaults.RarityAddresses[combatant->GetRarity()]);
    AddressableLoader::Load<Sprite>(combatant->GetStateImageAddress(Combat::CharacterState::Idle),
                                    {*this, [this](const Sprite& pose) { ShowPose(pose); }});
    CombatantGraphic->Mirrored = combatant->RequiresFlippingGraphic();
    RarityParticles->SetRarity(combatant->GetRarity(), true);
    HealthStat->Setup(combatant->GetCurrentHealth(), static_cast<float>(combatant->GetMaxHealth()));
    DamageStat->Setup(static_cast<float>(combatant->GetDamage()));
    ArmourStat->Setup(static_cast<float>(combatant->GetArmour()));
    // The section is switched both ways, so a combatant without a perk leaves no empty box.
    if (const auto perk = combatant->GetPerk()) {
        Perk->Setup(perk, Ref<ITooltipRoot>(*this));
        PerkSection->SetActive(true);
        PerkTitle->ChangeKey(perk->Title);
        Localization::TextValues values;
        for (const std::string& value : perk->GetDescriptionsValues()) {
            values.emplace_back(value);
        }
        PerkDescription->ChangeKeyAndValues(perk->Description, values);
    } else {
        PerkSection->SetActive(false);
    }
    if (generateMoves) {
        for (const auto& [slot, move] : combatant->GenerateMoves()) {
            AddAbility(move->Data, combatant->GetRank());
        }
    }
}

void CombatantInfoUI::Init(std::shared_ptr<Combat::ICombatant> combatant, Combat::CombatCharacter& fighter)
{
    // Passes false because the abilities must come from the fighter's own Moves; generating them
    // as well would list abilities twice.
    Init(combatant, false);
    for (const auto& [slot, move] : fighter.Moves) {
        AddAbility(move->Data, combatant->GetRank());
    }
    NoStatusEffects->SetActive(fighter.ActiveStatuses.empty());
    for (const auto& [type, status] : fighter.ActiveStatuses) {
        // A status without data has no icon, name or description to show, and Setup would
        // dereference the null pointer.
        if (status.Data) {
            AddStatus(status);
        }
    }
}

void CombatantInfoUI::ShowPose(const Sprite& pose)
{
    CombatantGraphic->SetEnabled(true);
    CombatantGraphicRect->SetPivot(pose.GetPivot());
    CombatantGraphic->SetSprite(pose);
    const Vec2 size = pose.GetSize();
    const RectTransform& parent = *CombatantGraphicRect->GetParentRect();
    const Vec2 room{parent.GetFixedSize(Horizontal).value_or(parent.GetSize().x),
                    parent.GetFixedSize(Vertical).value_or(parent.GetSize().y)};
    // One factor for both axes keeps the proportions, and the 1 keeps a small pose from being
    // enlarged. In a room of 420 by 440, a pose of 600 by 500 gets min(1, 0.7, 0.88) = 0.7 and
    // stands 420 by 350.
    const float scale = std::min({1.f, room.x / size.x, room.y / size.y});
    CombatantGraphicRect->SetSizeDelta(size * scale);
    // Tests the height after scaling. With a threshold of 300, a pose of 840 by 500 shrinks to 420
    // by 250 in that same room and so is raised, though its sprite is taller than the threshold.
    // The x position is kept.
    if (size.y * scale <= SmallCharacterSizeThreshold) {
        CombatantGraphicRect->SetAnchoredPosition({CombatantGraphicRect->GetAnchoredPosition().x, SmallCharacterPosY});
    }
}

void CombatantInfoUI::AddAbility(const std::shared_ptr<GameData::AbilityData>& skill, int rank)
{
    Template<CombatantAbilityUI>::Own().Instantiate(*AbilitiesRoot)->Setup(skill, rank, Ref<ITooltipRoot>(*this));
}

void CombatantAbilityUI::Setup(std::shared_ptr<GameData::AbilityData> skill, int rank, Ref<ITooltipRoot> tooltip)
{
    Tooltip = std::move(tooltip);
    // From here on only the member may be read, for the parameter is empty after the move.
    Skill = std::move(skill);
    AbilityTitle->ChangeKey(Skill->Title);
    // The description is already built for this rank, so it is set as text and not as a key.
    AbilityDescription->SetText(Skill->GetDescription(rank));
    const bool hasIcon = !Skill->Sprite.empty();
    NoIcon->SetActive(!hasIcon);
    Icon->SetActive(hasIcon);
    if (hasIcon) {
        LoadInto(*AbilityIcon, Skill->Sprite);
    }
}

TooltipSources CombatantAbilityUI::GetTooltipSources() const
{
    // Before Setup has run there is no ability to explain, so a hold finds no sources.
    if (!Skill) {
        return {};
    }
    const auto sources = Skill->GetTooltipData();
    return {sources.begin(), sources.end()};
}

void CombatantInfoUI::AddStatus(const Combat::BaseStatusEffect& status)
{
    Template<CombatantStatusEffectUI>::Own().Instantiate(*StatusSpawnRoot)->Setup(status);
}

void CombatantInfoUI::Show()
{
    // CombatVisibilityController answers this by hiding the fighters and pausing the fight's time;
    // the message in Hide undoes it, so the two must stay paired.
    Bus::Publish(Events::CombatUIShow{false});
    BasePopupUI::Show();
}

void CombatantInfoUI::SetBackgroundColor(Color color)
{
    Background->SetColor(color);
}

void CombatantInfoUI::SetBackgroundAlpha(float alpha)
{
    Background->SetColor(Background->GetColor().WithAlpha(alpha));
}

bool CombatantInfoUI::Hide(bool)
{
    Bus::Publish(Events::CombatUIShow{true});
    return BasePopupUI::Hide(false);
}

} // namespace Qel::UI
