/*
 * Leaves fading silhouettes behind a running fighter. CombatCharacterGhost loads the ghost
 * template, rents a ghost from its pool at a fixed interval and places it where the fighter
 * stands; GhostBehaviour then fades it and hands it back through the callback. Stopping lets the
 * ghosts that are out drain before ForceEnd destroys them and renews the pool.
 */
#include "game/combat/view/combat_character_ghost.h"

#include "engine/assets/addressable_loader.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "foundation/timer.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <utility>

namespace Qel::Combat {

void GhostBehaviour::Setup(Ref<SpriteRenderer> fighter, Gradient color)
{
    TargetSpriteRenderer = fighter;
    Color = std::move(color);
}

void GhostBehaviour::Animate(Vec3 position, float lifetime, Callback<> onDone)
{
    GetObject().SetPosition(position);
    Animation.Dispose();
    Elapsed = 0;
    Lifetime = lifetime;
    OnDone = std::move(onDone);
    Animation = Timer::While(*this, [this] { return AnimateGhostItem(); });
}

// Sprite and flip are read from the fighter again each frame, so a ghost keeps its place but
// changes pose with the fighter. The gradient is read by share of life: 0.1 s into a life of 0.4 s
// gives 0.25.
bool GhostBehaviour::AnimateGhostItem()
{
    if (Elapsed > Lifetime) {
        std::exchange(OnDone, {})();
        return false;
    }
    if (TargetSpriteRenderer && TargetSpriteRenderer->GetSprite()) {
        Renderer->SetSprite(TargetSpriteRenderer->GetSprite());
        Renderer->FlipX = TargetSpriteRenderer->FlipX;
        Renderer->SetColor(Color.Evaluate(Lifetime > 0 ? Elapsed / Lifetime : 1));
    }
    Elapsed += Time::Delta();
    return true;
}

Node BuildTemplate(GhostBehaviour& ghost)
{
    Node node = WorldSprite({}, SortingLayer::Default, -1).As(ghost.Renderer);
    node.Get<SpriteRenderer>().Effect = SpriteEffect::Silhouette;
    return node;
}

CombatCharacterGhost::CombatCharacterGhost(Ref<SpriteRenderer> character, Ref<SceneObject> parent, Gradient color)
    : CombatSettings(GameSettingsHolder::Instance().CombatSettings),
      Character(character),
      Parent(parent),
      Color(std::move(color))
{
    // Until the template has loaded there is no pool, and SpawnNew does nothing. Made keeps a
    // reference to each ghost created, as ForceEnd must also destroy those that are rented out at
    // the time.
    AddressableLoader::Load<GhostBehaviour>(
        {*this, [this](Template<GhostBehaviour> recipe) {
             Recipe = recipe;
             GhostPool = std::make_unique<Pool<Ref<GhostBehaviour>>>();
             GhostPool->Create = [this] {
                 const Ref<GhostBehaviour> made = Recipe.Instantiate(Parent);
                 made->Setup(Character, Color);
                 Made.push_back(made);
                 return made;
             };
             GhostPool->OnRent = [](const Ref<GhostBehaviour>& ghost) { ghost->GetObject().SetActive(true); };
             GhostPool->OnReturn = [](const Ref<GhostBehaviour>& ghost) { ghost->GetObject().SetActive(false); };
         }});
}

CombatCharacterGhost::~CombatCharacterGhost()
{
    ForceEnd();
}

void CombatCharacterGhost::StartSpawning()
{
    // Cancels a drain left from the previous move, which would otherwise destroy the new ghosts
    // half way.
    ClearPoolListener.Dispose();
    SpawnListener.Dispose();
    SpawnListener = Timer::Every(*this, CombatSettings.GhostSpawnInterval, &CombatCharacterGhost::SpawnNew);
}

void CombatCharacterGhost::StopSpawning()
{
    SpawnListener.Dispose();
    ClearPoolListener.Dispose();
    // A ghost that would outlive DrainSeconds, counted from the stop, is cut off by ForceEnd.
    ClearPoolListener = Timer::After(*this, DrainSeconds, &CombatCharacterGhost::ForceEnd);
}

void CombatCharacterGhost::ForceEnd()
{
    ClearPoolListener.Dispose();
    SpawnListener.Dispose();
    // The fade callbacks go first, so that none hands a destroyed ghost back. The pool is then
    // replaced, because it may still hold destroyed ghosts, and the new one takes over the old
    // Create function.
    GhostLifetimeDisposables.Clear();
    Live = 0;
    for (const Ref<GhostBehaviour>& ghost : Made) {
        if (ghost) {
            ghost->GetObject().Destroy();
        }
    }
    Made.clear();
    if (GhostPool) {
        auto create = std::move(GhostPool->Create);
        GhostPool = std::make_unique<Pool<Ref<GhostBehaviour>>>();
        GhostPool->Create = std::move(create);
        GhostPool->OnRent = [](const Ref<GhostBehaviour>& ghost) { ghost->GetObject().SetActive(true); };
        GhostPool->OnReturn = [](const Ref<GhostBehaviour>& ghost) { ghost->GetObject().SetActive(false); };
    }
}

void CombatCharacterGhost::SpawnNew()
{
    if (!GhostPool || !Character || !Parent) {
        return;
    }
    const Ref<GhostBehaviour> ghost = GhostPool->Rent();
    const Vec3 at = Character->GetObject().GetPosition();
    ++Live;
    ghost->Animate({at.x, at.y, 0}, CombatSettings.GhostLifetime, {GhostLifetimeDisposables, [this, ghost] {
                                                                       --Live;
                                                                       GhostPool->Return(ghost);
                                                                   }});
}

} // namespace Qel::Combat
