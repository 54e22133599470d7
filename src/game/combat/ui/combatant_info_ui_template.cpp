#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/tooltip_root.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(CombatantInfoUI& info)
{
    info.AllowsCloseOnBackgroundTap = true;
    const Node pose = Picture().Name("Pose").Size(420, 440).As(info.CombatantGraphic);
    const Node badge = Icon({}, 72).As(info.RaritBadge);
    const Node health =
        Bar(BarColor::Health, 1, 40).Name("Health").As("Fill", info.HealthBar).As("Value", info.HealthValue).Width(420);
    const Node stats = Column(Row(StatRow("icons/stat_damage", "shared.stat.damage").As("Value", info.DamageValue),
                                  StatRow("icons/stat_armour", "shared.stat.armour").As("Value", info.ArmourValue))
                                  .Gap(Space::Normal))
                           .Gap(Space::Normal);
    const Node perk = Inset(Column(NameLabel().As(info.PerkTitle), Paragraph().As(info.PerkDescription).Width(620)))
                          .Name("Perk")
                          .As(info.PerkSection);
    const Node abilities = Column().Name("Abilities").Gap(Space::Normal).As(info.AbilitiesRoot);
    const Node statuses = Column(Caption("combat.info.no_statuses").As(info.NoStatusEffects))
                              .Name("Statuses")
                              .Gap(Space::Tight)
                              .As(info.StatusSpawnRoot);
    const Node left = Column(Row(badge, Pill(Number().As(info.Level))).Gap(Space::Normal), pose, health)
                          .Gap(Space::Normal)
                          .Align(Align::Center);
    const Node right =
        Column(stats, perk, Heading("combat.info.abilities"), abilities, Heading("combat.info.statuses"), statuses)
            .Gap(Space::Normal);
    return Dialog(info, {}, Row(left, ScrollList({right}).Width(760).Height(700)).Gap(Space::Wide))
        .As("Ribbon/Title", info.CombatantName)
        .Child(Tooltips(info));
}

} // namespace Qel::UI
