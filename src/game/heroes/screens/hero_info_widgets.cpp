#include "game/heroes/screens/hero_info_widgets.h"

#include "engine/ui/text.h"
#include "foundation/format.h"
#include "game/combat/ui/ability_cooldown_widget.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/perk_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/tooltip_root.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

void HeroInfoPopup::Init(const std::shared_ptr<Hero::BaseHero>& hero)
{
    const auto whole = [](int value) { return std::to_string(value); };
    const std::pair<Ref<Text>, std::pair<std::string, bool>> values[] = {
        {healthValue, {whole(hero->GetMaxHealth()), hero->IsHealthModified()}},
        {damageValue, {whole(hero->GetDamage()), hero->IsDamageModified()}},
        {armourValue, {whole(hero->GetArmour()), hero->IsArmourModified()}},
        {statusEffectResistanceValue, {StringFormat::GetPercent(hero->GetResistance()), hero->IsResistenceModified()}},
        {speedValue, {whole(hero->GetSpeed()), hero->IsSpeedModified()}},
        {critChanceValue, {StringFormat::GetPercent(hero->GetCritChance()), hero->IsCritChanceModified()}},
        {critDamageValue, {StringFormat::GetPercent(hero->GetCritDamage()), hero->IsCritDamageModified()}},
        {dodgeChanceValue, {StringFormat::GetPercent(hero->GetDodgeChance()), hero->IsDodgeChanceModified()}},
        {blockChanceValue, {StringFormat::GetPercent(hero->GetBlockChance()), hero->IsBlockChanceModified()}},
        {blockAmountValue, {StringFormat::GetPercent(hero->GetBlockAmount()), hero->IsBlockAmountModified()}},
    };
    for (const auto& [text, shown] : values) {
        const auto& [value, isModified] = shown;
        text->SetText(value);
        text->SetFontMaterial(isModified ? ModifiedValueFont : NormalValueFont);
        text->SetColor(isModified ? ModifiedValueColor : NormalValueColor);
    }
    description->ChangeKey(hero->Data->Flavour);
}

void SkillWidget::Initialize(std::shared_ptr<GameData::AbilityData> skill, bool isLocked, int rank,
                             Ref<ITooltipRoot> tooltip)
{
    Skill = std::move(skill);
    Tooltip = tooltip;
    lockImageController->SetLocked(isLocked);
    title->ChangeKey(Skill->Title);
    description->ChangeKey(Skill->GetDescription(rank));
    level->ChangeValues(std::to_string(rank + 1));
    LoadInto(*icon, Skill->Sprite);
    cooldownWidget->SetCooldown(Skill->Cooldown);
}

TooltipSources SkillWidget::GetTooltipSources() const
{
    if (!Skill) {
        return {};
    }
    const auto sources = Skill->GetTooltipData();
    return {sources.begin(), sources.end()};
}

void HeroStatInfo::Setup(const Hero::BaseHero& hero, GameData::HeroStatType type, bool isLvlMaxed, bool leveledUp)
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const std::string& pattern = defaults.HeroStatStringFormat[type];
    const auto shown = [&](int addLevel) { return FormatNumber(hero.GetStatByType(type, addLevel), pattern); };
    std::optional<std::string> next;
    if (!isLvlMaxed) {
        next = shown(leveledUp ? 0 : 1);
    }
    Show(defaults.HeroStatLabels[type], shown(leveledUp ? -1 : 0), next);
}

} // namespace Qel::UI
