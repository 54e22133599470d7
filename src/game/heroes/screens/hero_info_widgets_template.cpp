#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/ui/ability_cooldown_widget.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(HeroInfoPopup& popup)
{
    // On parchment, without a stroke.
    popup.NormalValueFont = Finish::Plain;
    popup.ModifiedValueFont = Finish::Plain;
    popup.NormalValueColor = Palette::Sepia;
    popup.ModifiedValueColor = Palette::Green.Shade;
    popup.AllowsCloseOnBackgroundTap = true;
    const auto stat = [](std::string name, std::string_view icon, std::string_view label, Ref<Text>& value) {
        return StatRow(icon, label).Name(std::move(name)).As("Value", value);
    };
    const Node stats =
        Grid(stat("Health", "icons/stat_health"_picture, "shared.stat.health", popup.healthValue),
             stat("Damage", "icons/stat_damage"_picture, "shared.stat.damage", popup.damageValue),
             stat("Armour", "icons/stat_armour"_picture, "shared.stat.armour", popup.armourValue),
             stat("Resistance", "icons/stat_resistance"_picture, "shared.stat.resistance",
                  popup.statusEffectResistanceValue),
             stat("Speed", "icons/stat_speed"_picture, "shared.stat.speed", popup.speedValue),
             stat("CritChance", "icons/stat_crit_chance"_picture, "shared.stat.crit_chance", popup.critChanceValue),
             stat("CritDamage", "icons/stat_crit_damage"_picture, "shared.stat.crit_damage", popup.critDamageValue),
             stat("Dodge", "icons/stat_dodge"_picture, "shared.stat.dodge_chance", popup.dodgeChanceValue),
             stat("BlockChance", "icons/stat_block_chance"_picture, "shared.stat.block_chance", popup.blockChanceValue),
             stat("BlockAmount", "icons/stat_block_amount"_picture, "shared.stat.block_amount", popup.blockAmountValue))
            .Columns(2)
            .Width(1200);
    return Dialog(popup, "heroinfo.title",
                  Column(stats, Paragraph().Name("Flavour").As(popup.description).MaxWidth(1200)).Gap(Space::Wide));
}

Node BuildTemplate(SkillWidget& widget)
{
    Node face = Icon({}, 120).Name("Icon").As(widget.icon);
    // The hero page passes true for an ability that can be used, so the locked look is the bright one.
    face.With<ChangeMaterialOnLockUIItem>([&](ChangeMaterialOnLockUIItem& look) {
        look.Target = face.Get<Image>();
        look.LockedMaterial = SpriteEffect::None;
        look.UnlockedMaterial = SpriteEffect::Grey;
    });
    Node(face).As(widget.lockImageController);
    return Inset(Row(face,
                     Column(NameLabel().Name("Title").As(widget.title),
                            Label({}, Type::Caption).Name("Description").Wrap().As(widget.description))
                         .Grow(),
                     Column(Label("heroinfo.skill_level").Name("Level").As(widget.level),
                            Embed<AbilityCooldownWidget>().As(widget.cooldownWidget)))
                     .Gap(Space::Normal))
        .Name("Skill");
}

Node BuildTemplate(HeroStatInfo& row)
{
    return StatInfoRowLook(row, "StatRow", Type::Body);
}

} // namespace Qel::UI
