/*
 * Builds the nodes of the combatant panel and of its ability and status rows, and binds them to
 * the fields that the Init and Setup methods fill. The panel has the badge, level, pose and health
 * on the left and a scrolling list of stats, perk, abilities and statuses on the right. The
 * ability and status columns serve as roots for rows that are added when the panel is filled.
 * Whatever moves on the panel itself runs on unscaled time, because the fight's clock is paused
 * while it is open.
 */
#include "engine/motion/figure_graphic.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/combat/ui/combatant_info_ui.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/perk_tooltip_handler.h"
#include "game/ui/widgets/rarity_particle.h"
#include "game/ui/widgets/tooltip_root.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// The room for a pose. ShowPose reads this size from the figure's parent and shrinks whatever does
// not fit into it.
constexpr float PoseWidth = 420;
constexpr float PoseHeight = 440;

/// Motes rising behind the pose in the colours of a rarity above the common; the panel holds the fight's time, not
/// theirs.
Node RaritySparkle(CombatantInfoUI& info)
{
    // The area comes to 336 by 252, so the motes start within the 420 by 440 room and not at its
    // edges.
    Node motes = UiParticles({.Picture = "effects/glow"_picture,
                              .Blend = BlendMode::Additive,
                              .Duration = 2,
                              .Loop = true,
                              .Prewarm = true,
                              .Clock = TimeMode::Unscaled,
                              .Rate = 14,
                              .Area = {PoseWidth * 0.8f, PoseWidth * 0.6f},
                              .Life = {1.2f, 2.2f},
                              .Speed = {20, 60},
                              .Direction = {70, 110},
                              .Size = {22, 54}})
                     .Name("RarityParticles")
                     .Anchor(Align::Center)
                     .IgnoresPointer();
    // The component must be added before Get can return it. It drives the particle system of this
    // same node.
    RarityParticle& sparkle = motes.With<RarityParticle>().Get<RarityParticle>();
    RarityParticle::RarityParticleSystem system{.Particle = motes.Get<ParticleSystem>()};
    for (const GameData::RarityType rarity :
         {GameData::RarityType::Rare, GameData::RarityType::Epic, GameData::RarityType::Legendary}) {
        // Pairs the rarity's own colour with white. A rarity that is not in the list gets no
        // entry.
        system.RarityColors.Set(rarity, Gradient(Palette::OfRarity(rarity), Color::White()));
    }
    sparkle.ParticleSystems.push_back(std::move(system));
    info.RarityParticles = sparkle;
    return motes;
}

/// A stat row whose number, and bar where it has one, the panel fills.
Node Stat(Node row, Ref<CombatantStatUI>& field, bool hasBar)
{
    // The row becomes the stat: the component is added to it and bound to the panel's field, then
    // finds its parts by name. The row must therefore hold a "Value", and a "Fill" when hasBar is
    // true. Without a bar the field stays empty, which CombatantStatUI::Setup checks for.
    row.With<CombatantStatUI>().As(field);
    auto& stat = row.Get<CombatantStatUI>();
    row.As("Value", stat.Value);
    if (hasBar) {
        row.As("Fill", stat.Bar);
    }
    return row;
}

} // namespace

Node BuildTemplate(CombatantAbilityUI& row)
{
    const Node icon = Stack(Icon({}, 96).Name("Icon").As(row.AbilityIcon).As(row.Icon),
                            Icon("icons/warning"_picture, 96).Name("NoIcon").As(row.NoIcon).Inactive());
    const Node text = Column(NameLabel().Name("Title").As(row.AbilityTitle),
                             Paragraph().Name("Description").As(row.AbilityDescription).Width(560))
                          .Gap(Space::Tight);
    return Row(icon, text).Name("Ability").Gap(Space::Normal).Align(Align::Left);
}

Node BuildTemplate(CombatantStatusEffectUI& row)
{
    return Row(Icon({}, 64).As(row.Icon), Column(NameLabel().Name("Title").As(row.Name),
                                                 Paragraph().Name("Description").As(row.Desription).Width(560)))
        .Name("Status")
        .Gap(Space::Normal)
        .Align(Align::Left);
}

Node BuildTemplate(CombatantInfoUI& info)
{
    info.AllowsCloseOnBackgroundTap = true;
    // Poses stand on the floor of their room; the smallest stand higher, near its middle.
    info.SmallCharacterSizeThreshold = 300;
    // Applies to a pose at most 300 high: one of 250 is raised to 60, one of 350 stays on the
    // floor.
    info.SmallCharacterPosY = 60;
    // Also bound twice, as image and as rectangle. The size given here lasts only until ShowPose
    // sets that of the loaded pose.
    const Node figure = Picture()
                            .Name("Pose")
                            .Anchor(Align::Bottom)
                            .Size(PoseWidth, PoseHeight)
                            .As(info.CombatantGraphic)
                            .As(info.CombatantGraphicRect);
    // The box around the figure gives it a parent of fixed size, which ShowPose needs to work out
    // the scale.
    const Node pose = Stack(RaritySparkle(info), Box("PoseRoom").Size(PoseWidth, PoseHeight).Child(figure));
    const Node badge = Icon({}, 72).As(info.RaritBadge);
    const Node health = Stat(Bar(BarColor::Health, 1, 40).Name("Health").Width(420), info.HealthStat, true);
    const Node stats =
        Column(Row(Stat(StatRow("icons/stat_damage"_picture, "shared.stat.damage"), info.DamageStat, false),
                   Stat(StatRow("icons/stat_armour"_picture, "shared.stat.armour"), info.ArmourStat, false))
                   .Gap(Space::Normal))
            .Gap(Space::Normal);
    // The section and its tooltip handler sit on one node, so hiding the section for a combatant
    // without a perk takes the handler with it.
    const Node perk = Inset(Column(NameLabel().As(info.PerkTitle), Paragraph().As(info.PerkDescription).Width(620)))
                          .Name("Perk")
                          .As(info.PerkSection)
                          .With<PerkTooltipHandler>()
                          .As(info.Perk);
    const Node abilities = Column().Name("Abilities").Gap(Space::Normal).As(info.AbilitiesRoot);
    // The caption lives in the same column as the status rows. It shows by default, as in a
    // briefing, and the Init for a fighter hides it when there are statuses.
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
    // The title is left empty because Init writes the combatant's name into it. The two paths must
    // match the names of the nodes that Dialog builds.
    return Dialog(info, {}, Row(left, ScrollList({right}).Width(760).Height(700)).Gap(Space::Wide))
        .As("Ribbon/Title", info.CombatantName)
        .As("Sheet", info.Background)
        .Child(Tooltips(info, TimeMode::Unscaled));
}

} // namespace Qel::UI
