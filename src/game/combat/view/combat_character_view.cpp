// The template of every fighter's view: the pose still standing on its feet, its shadow, its anchors, and the way it
// plays its moves, from content/settings/fighter_views.json.
#include "engine/assets/settings.h"
#include "engine/motion/clip_player.h"
#include "engine/render/sprite.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "foundation/json_convert.h"
#include "game/combat/view/combat_character_graphic.h"
#include "game/combat/view/combat_layout.h"
#include "game/core/named_content.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"

#include <fmt/format.h>

namespace Qel::Combat {

struct FighterViewSettings {
    struct DeathSoundSettings {
        SfxType Hero{};
        SfxType Enemy{};
        QEL_JSON(Hero, Enemy)
    };

    SerializableDictionary<std::string, CombatCharacterGraphic::AttackDataDictionary> Styles;
    std::string DefaultStyle;
    /// Fighter id to style; the others fight in the default one.
    SerializableDictionary<std::string, std::string> Fighters;
    DeathSoundSettings DeathSounds;

    QEL_JSON(Styles, DefaultStyle, Fighters, DeathSounds)
};

namespace {

constexpr std::string_view SettingsName = "fighter_views";

// In art pixels, as shares of the fighter's height.
constexpr float DamageAnchorShare = 0.62f;
constexpr float StatusAnchorShare = 0.45f;
constexpr float DialogAnchorShare = 1.45f;
/// Between the top of the head and the health bar, in world units.
constexpr float HealthBarGap = 0.35f;
constexpr float UnitsPerPixel = 0.01f;

} // namespace

Settings::LaterFile FighterViewsFile()
{
    return Settings::ReadLater<FighterViewSettings>(SettingsName);
}

std::shared_ptr<const FighterViewSettings> ReadFighterViews()
{
    return std::make_shared<const FighterViewSettings>(Settings::Read<FighterViewSettings>(SettingsName));
}

Node BuildCombatCharacterView(std::string_view fighterId, const FighterViewSettings& views)
{
    const auto& attackData = views.Styles[views.Fighters.Item(std::string(fighterId), views.DefaultStyle)];
    // The idle still's anchor stands on the feet, so its height over them is the fighter's.
    const Sprite idle = Sprite::Load(fmt::format("fighters/{}[idle]", fighterId));
    const float height = (1 - idle.GetPivot().y) * idle.GetSize().y * UnitsPerPixel;

    Node root =
        Node(std::string(fighterId) + "_view").With<CombatCharacterGraphic>().With<ClipPlayer>().Scale(FighterScale);
    auto& view = root.Get<CombatCharacterGraphic>();
    view.AttackData = attackData;
    view.AnimationComponent = root.Get<ClipPlayer>();
    view.HealthBarHeight = height * FighterScale + HealthBarGap;
    const std::string atlas = fmt::format("fighters/{}", fighterId);
    const auto& heroes = GameData::Tables().HeroData.Data;
    const bool hero = std::ranges::any_of(heroes, [&](const auto& entry) { return entry.second->PoseAtlas == atlas; });
    view.DeathSFX = hero ? views.DeathSounds.Hero : views.DeathSounds.Enemy;
    const Node sprite = WorldSprite({}, SortingLayer::Default).Name("Sprite").As(view.Renderer);
    const auto anchor = [&](std::string name, float x, float share, Ref<SceneObject>& field) {
        return Node(std::move(name)).Position({x, height * share, 0}).As(field);
    };
    return root.Children(WorldSprite("effects/ground_shadow"_picture, SortingLayer::Ground, 10)
                             .Name("Shadow")
                             .Scale(0.8f)
                             .As(view.Shadow),
                         sprite, anchor("DamageAnchor", 0, DamageAnchorShare, view.DamageSpawnPosition),
                         anchor("StatusAnchor", 0, StatusAnchorShare, view.StatusSpawnPosition),
                         anchor("DialogAnchor", 0.3f, DialogAnchorShare, view.DialogPosition),
                         anchor("AttackRoot", 0.6f, DamageAnchorShare, view.AttackParticleSpawnRoot),
                         anchor("CastRoot", 0, 0.1f, view.CastParticleSpawnRoot));
}

} // namespace Qel::Combat
