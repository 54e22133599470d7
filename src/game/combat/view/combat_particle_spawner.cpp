/*
 * Builds the short effects of a fight in code and plays them from pools, one pool for each
 * particle type. SpawnParticle takes a request: the first of a type loads its recipe and makes the
 * pool, and later ones rent from that pool at once. A rented particle is placed, set up by the
 * caller's action, started, and goes back to its pool when its effect reports that it is done.
 * BuildCombatParticle makes the look of a type from the words in its name. One spawner at a time
 * is registered as the live one, and Find returns it.
 */
#include "game/combat/view/combat_particle_spawner.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/clip_player.h"
#include "engine/motion/particle_system.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/named_content.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <cmath>
#include <numbers>

namespace Qel::Combat {
namespace {

// Holds a reference only: the spawner belongs to its scene object and takes itself out of here in
// OnDestroyed.
struct LiveSpawner {
    Ref<CombatParticleSpawner> Spawner;
};

/// A particle stands this much nearer the camera than the point it was asked for.
constexpr Vec3 SpawnOffset{0, 0, -1};

constexpr Color GoldLight = Color::Hex(0xFFF0A6);
constexpr Color GreenLight = Color::Hex(0xB4EA58);
constexpr Color StoneLight = Color::Hex(0xE4DDDC);
constexpr Color GreyBase = Color::Hex(0x9D99B3);
constexpr Color GloamEyes = Color::Hex(0x6FF7CF);
constexpr Color GloamLight = Color::Hex(0x8570B8);
constexpr Color PlasterLight = Color::Hex(0xFFF6E0);

// Matches anywhere in the name and by case, so "Bat" is also found in a name that holds "Battle".
bool Has(std::string_view name, std::string_view part)
{
    return name.find(part) != std::string_view::npos;
}

// The look of each family of effects. The names tell the family.
enum class Family { StatusAdd, StatusRemove, StatusActive, StatusCast, Shot, Cast, Blow };

// The order of the tests decides, since a name can hold several of the words. A new type's name
// must be checked against the tests from the top down, because the first match wins.
Family FamilyOf(std::string_view name)
{
    // "CastStatusAdded" is named in full because it does not start with "StatusAdd" and would
    // otherwise reach the "Cast" test below and get the rune circle.
    if (name.starts_with("StatusAdd") || name == "CastStatusAdded") {
        return Family::StatusAdd;
    }
    if (name.starts_with("StatusRemove")) {
        return Family::StatusRemove;
    }
    if (name.starts_with("StatusActive")) {
        return Family::StatusActive;
    }
    if (name.starts_with("StatusCast")) {
        return Family::StatusCast;
    }
    // Stands before the shots, so that the end of a shot is drawn as a blow: a name with both
    // "Arrow" and "Explodes" stops here and never becomes a flying arrow.
    if (Has(name, "Explodes") || Has(name, "Target")) {
        return Family::Blow;
    }
    if (Has(name, "Arrow") || Has(name, "Rocket") || Has(name, "Standard") || name == "LaserMuzzle") {
        return Family::Shot;
    }
    if (Has(name, "Cast") || Has(name, "Ult") || Has(name, "Fog")) {
        return Family::Cast;
    }
    // A name that none of the tests knows still gets a look, that of a blow.
    return Family::Blow;
}

Node Burst(ParticleSettings settings)
{
    return WorldParticles(settings, SortingLayer::Effects);
}

/// A picture that pops and fades, drawn by the effect's clip.
Node Flash(std::string_view picture, float scale, float duration, float spin = 0)
{
    Node sprite = WorldSprite(picture, SortingLayer::Effects, 1).Name("Flash");
    // The keys carry the name given to the sprite, "Flash", so the two must change together. With
    // scale 1.1 and duration 0.3 the picture starts at 0.44, reaches full size at 0.105 seconds,
    // stays opaque until 0.15 and is gone at 0.3.
    AnimationClip clip("Flash");
    clip.Key("Flash", ClipProperty::Scale, {{0, scale * 0.4f}, {duration * 0.35f, scale, Ease::OutBack}})
        .Key("Flash", ClipProperty::Alpha, {{0, 1}, {duration * 0.5f, 1}, {duration, 0}});
    if (spin != 0) {
        clip.Key("Flash", ClipProperty::Rotation, {{0, 0}, {duration, spin}});
    }
    return Node().With<ClipPlayer>([clip](ClipPlayer& player) { player.AddClip(clip); }).Child(sprite);
}

// Joins a look and its particle systems under one root that can be waited for. `duration` has to
// cover both the flash and the longest particle life, because the instance is switched off when it
// returns to its pool: a blow's 0.6 seconds outlast its 0.3 second flash and its dust of at most
// 0.5.
Node Animated(Node look, float duration, const std::vector<Node>& systems)
{
    Node root = Node().With<AnimatedParticle>([duration](AnimatedParticle& particle) { particle.Duration = duration; });
    auto& particle = root.Get<AnimatedParticle>();
    // A look without a clip leaves Animation empty, and WaitLogic then only waits.
    if (look.GetObject().GetComponent<ClipPlayer>()) {
        particle.Animation = look.Get<ClipPlayer>();
    }
    root.Child(look);
    for (const Node& system : systems) {
        // Each system is both listed for the particle's own use and hung under the root, so that
        // it moves with the effect.
        particle.ParticleSystems.emplace_back(system.Get<ParticleSystem>());
        root.Child(system);
    }
    return root;
}

Node StatusLook(Family family)
{
    switch (family) {
    case Family::StatusAdd:
        return Animated(Flash("effects/glow"_picture, 1.2f, 0.5f), 0.9f,
                        {Burst({.Picture = "particles/arrow_up"_picture,
                                .Burst = 7,
                                .Area = {120, 40},
                                .Life = {0.5f, 0.8f},
                                .Speed = {120, 220},
                                .Direction = {80, 100},
                                .Size = {26, 40},
                                .StartColor = {GoldLight, GreenLight}})});
    case Family::StatusRemove:
        return Animated(Flash("effects/shockwave"_picture, 0.8f, 0.4f), 0.8f,
                        {Burst({.Picture = "particles/smoke"_picture,
                                .Burst = 6,
                                .Area = {100, 60},
                                .Life = {0.4f, 0.7f},
                                .Speed = {40, 90},
                                .Size = {40, 70},
                                .StartColor = {StoneLight, GreyBase}})});
    case Family::StatusActive:
        return Animated(Flash("effects/ring_active"_picture, 1, 0.45f), 0.8f,
                        {Burst({.Picture = "particles/spark"_picture,
                                .Burst = 12,
                                .Life = {0.3f, 0.6f},
                                .Speed = {200, 380},
                                .Drag = 2,
                                .Size = {18, 34},
                                .FaceMotion = true,
                                .StartColor = {GoldLight, GloamEyes}})});
    // Shared by StatusCast and Cast, which BuildCombatParticle also sends here.
    default:
        return Animated(Flash("effects/rune_circle"_picture, 1.1f, 0.6f, 90), 0.9f,
                        {Burst({.Picture = "particles/star"_picture,
                                .Burst = 10,
                                .Area = {160, 40},
                                .Life = {0.5f, 0.9f},
                                .Speed = {80, 200},
                                .Direction = {60, 120},
                                .Size = {20, 36},
                                .Spin = {-180, 180},
                                .StartColor = {GoldLight, GloamLight}})});
    }
}

Node BlowLook(std::string_view name)
{
    // The first match wins here too, and a slash is drawn for any name without one of these words.
    const std::string_view picture = Has(name, "Lightning") ? "effects/lightning"_picture
                                     : Has(name, "Punch") || Has(name, "Fist") || Has(name, "Bat")
                                         ? "effects/impact"_picture
                                     : Has(name, "Bite") || Has(name, "Viper") ? "effects/bite"_picture
                                                                               : "effects/slash"_picture;
    return Animated(Flash(picture, 1.1f, 0.3f), 0.6f,
                    {Burst({.Picture = "particles/spark"_picture,
                            .Burst = 14,
                            .Life = {0.2f, 0.45f},
                            .Speed = {300, 600},
                            .Drag = 3,
                            .Size = {16, 30},
                            .FaceMotion = true,
                            .StartColor = {Color::White(), GoldLight}}),
                     Burst({.Picture = "particles/dust"_picture,
                            .Burst = 4,
                            .Area = {60, 20},
                            .Life = {0.3f, 0.5f},
                            .Speed = {40, 80},
                            .Size = {40, 60},
                            .StartColor = {PlasterLight}})});
}

// The root stays at the spawn point while the child "MovingPart" flies, so the picture and the
// trail hung under it travel together.
Node ShotLook(std::string_view name)
{
    const std::string_view picture = Has(name, "Rocket")                          ? "effects/bomb"_picture
                                     : Has(name, "Arrow")                         ? "effects/arrow"_picture
                                     : Has(name, "Green") || Has(name, "Plagued") ? "effects/bolt_leaf"_picture
                                     : Has(name, "Magician") || Has(name, "Warlock") || Has(name, "Seer")
                                         ? "effects/bolt_gloam"_picture
                                         : "effects/bolt_light"_picture;
    Node flying = WorldSprite(picture, SortingLayer::Effects, 1).Name("MovingPart");
    Node trail = Burst({.Picture = "particles/dot"_picture,
                        .Loop = true,
                        .Rate = 60,
                        .LeaveBehind = true,
                        .Life = 0.25f,
                        .Size = {10, 18},
                        .StartColor = {GoldLight}});
    flying.Child(trail);
    Node root = Node().With<TargetedParticle>([&](TargetedParticle& particle) {
        particle.MovingPart = flying.GetObject();
        if (Has(name, "Arrow") || Has(name, "Rocket")) {
            constexpr float ArcHeight = 0.8f;
            // PositionAt reads the curve below only when this is on. The curve's value is added to
            // the height in world units: a quarter of the way along it gives about 0.8 * 0.71 =
            // 0.57.
            particle.UseAnimationCurves = true;
            // Half a sine: up to its height at half the way and down again.
            particle.AdditionalYMovementCurve = {{0, 0}, {0.5f, ArcHeight, Ease::OutSine}, {1, 0, Ease::InSine}};
        }
        // Starts slowly and ends fast: at half the move time the shot has covered only about 0.29
        // of the way.
        particle.MovementInterpolation = Easing::EasingFunction::InSine;
        particle.ParticleSystems.emplace_back(trail.Get<ParticleSystem>());
    });
    return root.Child(flying);
}

} // namespace

void AnimatedParticle::WaitLogic(Callback<> onDone)
{
    // Played again on every run, because a pooled instance comes back with its flash already faded
    // out.
    if (Animation) {
        Animation->Play();
    }
    WaitDurationParticle::WaitLogic(std::move(onDone));
}

// `target` is a point in the world. Call this before the effect starts: WaitLogic takes its
// starting point from the moving part, which in a reused instance still stands where its last
// flight ended until it is put back here.
void TargetedParticle::MoveTo(Vec3 target)
{
    MovingPart->SetLocalPosition({0, 0, 0});
    Target = target;
}

void TargetedParticle::WaitLogic(Callback<> onDone)
{
    // Shared, so that the elapsed time lives on from one frame's step to the next, after this
    // method has returned.
    auto time = std::make_shared<float>(0.f);
    const Vec3 from = MovingPart->GetPosition();
    const auto ease = Easing::GetEasingFunction(MovementInterpolation);
    LastPosition = from;
    Waiting.Add(Timer::While(Waiting, [this, time, from, ease, onDone] {
        // Past MoveDuration the part stays where its last step left it, and the effect goes on
        // until TotalDuration has passed.
        if (*time <= MoveDuration) {
            // The test keeps a zero MoveDuration from dividing zero by zero on the first step. The
            // clamp below holds back easings that overshoot, so the part does not run past its
            // ends.
            const float share = ease(MoveDuration > 0 ? *time / MoveDuration : 0);
            const Vec3 now = PositionAt(from, std::clamp(share, 0.f, 1.f));
            MovingPart->SetPosition(now);
            // Turns the picture along its last step, in degrees: 0.1 right and 0.1 up gives 45. A
            // step without movement is left out, since its angle would come out as 0 and snap the
            // picture level.
            if (RotateBasedOnPreviousPosition && (now.x != LastPosition.x || now.y != LastPosition.y)) {
                MovingPart->SetLocalRotation(std::atan2(now.y - LastPosition.y, now.x - LastPosition.x) * 180 /
                                             std::numbers::pi_v<float>);
            }
            LastPosition = now;
        }
        if (*time > TotalDuration) {
            onDone();
            return false;
        }
        *time += Time::Delta();
        return true;
    }));
}

// Without curves this is a straight line. With them x and z stay on that line and only y is
// replaced: from 1 to 3 with a rise of 0.5 and an added 0.8, y is 1 + 2 * 0.5 + 0.8 = 2.8. The
// added curve must be 0 at both ends, or the flight starts or ends off its points.
Vec3 TargetedParticle::PositionAt(Vec3 from, float share) const
{
    Vec3 now = from + (Target - from) * share;
    if (UseAnimationCurves) {
        // For a lower target the curve is run backwards and turned over, which still leads from 0
        // to 1 if the curve does. At share 0.25 it is read at 0.75, and a value of 0.9 there gives
        // a rise of 0.1.
        const bool flipped = FlipAnimationForLowerTargets && Target.y < from.y;
        const float rise =
            flipped ? 1 - MovementAnimationTarget.Evaluate(1 - share) : MovementAnimationTarget.Evaluate(share);
        now.y = from.y + (Target.y - from.y) * rise + AdditionalYMovementCurve.Evaluate(share);
    }
    return now;
}

CombatParticleSpawner::ParticlePool::ParticlePool(Template<BuildingParticleBehaviour> recipe, Ref<SceneObject> parent)
    : Recipe(std::move(recipe)), Parent(parent)
{
    // Keeps this pool's address, so a pool must not move once made. The spawner holds each one by
    // unique_ptr, which keeps the address the same while Pools grows.
    Items.Create = [this] { return CreateInstance(); };
    Items.OnRent = [](const Ref<BuildingParticleBehaviour>& item) { item->GetObject().SetActive(true); };
    Items.OnReturn = [](const Ref<BuildingParticleBehaviour>& item) { item->GetObject().SetActive(false); };
}

Ref<BuildingParticleBehaviour> CombatParticleSpawner::ParticlePool::CreateInstance()
{
    ++Made;
    return Recipe.Instantiate(Parent);
}

// Null before a spawner has registered and after the registered one is destroyed, so callers must
// check.
CombatParticleSpawner* CombatParticleSpawner::Find()
{
    const auto* live = FindSingleton<LiveSpawner>();
    return live ? live->Spawner.Get() : nullptr;
}

void CombatParticleSpawner::OnCreated()
{
    // A second spawner removes its own object and returns before it registers, so the first one
    // stays in charge.
    if (Find()) {
        GetObject().Destroy();
        return;
    }
    Singleton<LiveSpawner>().Spawner = *this;
}

void CombatParticleSpawner::OnDestroyed()
{
    // Only the registered spawner clears the entry. A duplicate that destroys itself also comes
    // through here and must leave the first one's registration alone.
    if (auto* live = FindSingleton<LiveSpawner>(); live && live->Spawner.Get() == this) {
        live->Spawner = {};
    }
    Pools.clear();
}

// Null until the first load of the type has arrived, even if a particle of it was already asked
// for.
const CombatParticleSpawner::ParticlePool* CombatParticleSpawner::GetPool(ParticleType type) const
{
    const auto* pool = Pools.Find(type);
    return pool ? pool->get() : nullptr;
}

// On the first request of a type the particle appears only when the load arrives, at the position
// given now. `initAction` is kept until then, so whatever it refers to must live that long. For
// None nothing is spawned and `initAction` does not run.
void CombatParticleSpawner::SpawnParticle(ParticleType type, Vec3 position, Init initAction)
{
    if (type == ParticleType::None) {
        return;
    }
    if (const auto* pool = Pools.Find(type)) {
        CreateParticle(**pool, position, initAction);
        return;
    }
    const auto& addresses = GameSettingsHolder::Instance().CombatSettings.Particles;
    // A type without an address in the settings is loaded under its own enum name.
    CreatePool(type, addresses.Item(type, "Effects/Combat/" + EnumName(type)),
               [this, position, initAction](ParticlePool& pool) { CreateParticle(pool, position, initAction); });
}

void CombatParticleSpawner::CreatePool(ParticleType type, const std::string& address,
                                       std::function<void(ParticlePool&)> onLoaded)
{
    AddressableLoader::Load<BuildingParticleBehaviour>(
        address, {*this, [this, type, onLoaded](Template<BuildingParticleBehaviour> recipe) {
                      // Two requests of a new kind both load it; the first to arrive makes the pool.
                      if (!Pools.Find(type)) {
                          Pools.Set(type, std::make_unique<ParticlePool>(std::move(recipe), GetObject()));
                      }
                      // Runs for every request, not only for the one that made the pool: of two
                      // early requests the second drops its recipe and spawns from the first one's
                      // pool, so neither particle is lost.
                      onLoaded(**Pools.Find(type));
                  }});
}

void CombatParticleSpawner::CreateParticle(ParticlePool& pool, Vec3 position, const Init& initAction)
{
    // The order matters: the particle is placed first, then set up, then started, because a flying
    // one reads its start and its target when its wait begins.
    const Ref<BuildingParticleBehaviour> particle = pool.Rent();
    particle->GetObject().SetPosition(position + SpawnOffset);
    if (initAction) {
        initAction(*particle);
    }
    // The callback holds the pool by reference and the particle by Ref, which is tested because
    // the object may be gone by the time the effect ends.
    particle->StartEffect({*particle, [&pool, particle] {
                               if (particle) {
                                   pool.Return(particle);
                               }
                           }});
}

// Shots and blows look at the name again to choose their picture; for the other families the
// family alone decides.
Node BuildCombatParticle(ParticleType type)
{
    const std::string name = EnumName(type);
    const Family family = FamilyOf(name);
    switch (family) {
    case Family::Shot:
        return ShotLook(name);
    case Family::Blow:
        return BlowLook(name);
    default:
        return StatusLook(family);
    }
}

} // namespace Qel::Combat
