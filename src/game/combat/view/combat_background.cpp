/*
 * Chooses and loads the backdrop for the kind of fight, drifts its layers against the camera and
 * fades its tint. The provider starts the load when it is created; once the backdrop arrives, its
 * Setup takes the camera's present position as the parallax's rest point and hands its renderers
 * to the live animation component. Fighters reach that component through Find and wait on its Fade
 * callbacks, so a fade must report its end even when another cuts it short.
 */
#include "game/combat/view/combat_background.h"

#include "engine/assets/addressable_loader.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "foundation/debug_logger.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"

#include <array>

namespace Qel::Combat {
namespace {

struct LiveBackgroundAnimation {
    Ref<CombatBackgroundAnimation> Animation;
};

} // namespace

// Takes the present places of the target and the layers as the rest state that Follow measures
// from. A second call therefore measures from wherever the layers have drifted to by then.
void BackgroundParallax::Setup(SceneObject& target)
{
    ParallaxTarget = target;
    const Vec3 centre = target.GetPosition();
    Center = {centre.x, centre.y};
    Offsets.clear();
    for (const BackgroundLayer& layer : Layers) {
        const Vec3 local = layer.Layer->GetLocalPosition();
        Offsets.emplace_back(local.x, local.y);
    }
    ParallaxUpdater.Dispose();
    ParallaxUpdater = Timer::EveryFrame(*this, &BackgroundParallax::Follow);
    Follow();
}

void BackgroundParallax::Follow()
{
    if (!ParallaxTarget) {
        ParallaxUpdater.Dispose();
        return;
    }
    const Vec3 target = ParallaxTarget->GetPosition();
    // A layer added after Setup has no stored offset, so the second bound leaves it where it is.
    for (std::size_t i = 0; i < Layers.size() && i < Offsets.size(); ++i) {
        if (SceneObject* layer = Layers[i].Layer.Get()) {
            const Vec3 own = layer->GetLocalPosition();
            // Example: the camera goes from x 0 to x 10. At speed -0.9 the layer shifts by (0 -
            // 10) * -0.9 = 9 and trails the view by 1; at speed 0.25 it shifts by -2.5, against
            // the camera's travel.
            layer->SetLocalPosition({Offsets[i].x + (Center.x - target.x) * Layers[i].Speed.x,
                                     Offsets[i].y + (Center.y - target.y) * Layers[i].Speed.y, own.z});
        }
    }
}

void CombatBackground::Setup(SceneObject& mainCamera)
{
    if (Parallax) {
        Parallax->Setup(mainCamera);
    }
    if (CombatBackgroundAnimation* animation = CombatBackgroundAnimation::Find()) {
        animation->Renderers = Renderers;
    }
}

std::string CombatBackgroundProvider::ChooseBackground()
{
    using CombatTypes = CombatManagerSpawner::CombatTypes;
    switch (CombatManagerSpawner::ActiveCombatType()) {
    case CombatTypes::PvP:
        return std::string(ArenaBackground);
    case CombatTypes::Dungeon:
        return std::string(DungeonBackground);
    case CombatTypes::None:
        return std::string(DefaultBackground);
    case CombatTypes::Mission:
    case CombatTypes::TimedEvent:
        break;
    }
    // Missions and timed events bring their own backdrop. The empty string returned without a
    // running mission makes OnCreated load nothing.
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (!mission || !mission->IsInProgress()) {
        DebugLogger::Log("We can't fight without a mission!");
        return {};
    }
    return mission->GetCombatBackgroundPrefab();
}

void CombatBackgroundProvider::OnCreated()
{
    if (const std::string address = ChooseBackground(); !address.empty()) {
        LoadBackground(address);
    }
}

void CombatBackgroundProvider::LoadBackground(const std::string& backgroundAddress)
{
    const int load = ++LoadsAsked;
    AddressableLoader::GetInstance<CombatBackground>(backgroundAddress, GetObject(),
                                                     {*this, [this, load](Ref<CombatBackground> background) {
                                                          // Example: loads 1 and 2 are asked for and 1 arrives
                                                          // late. LoadsAsked is 2 by then, so backdrop 1 is
                                                          // destroyed and 2 is kept, whichever order they come
                                                          // in.
                                                          if (load != LoadsAsked) {
                                                              background->GetObject().Destroy();
                                                              return;
                                                          }
                                                          if (MainCamera) {
                                                              background->Setup(*MainCamera);
                                                          }
                                                          SpawnedBackground = background->GetObject();
                                                      }});
}

void CombatBackgroundProvider::ChangeBackground(const std::string& address)
{
    // Covers a backdrop that has already arrived; one still loading is dropped by the counter in
    // LoadBackground. The stage stays empty until the new one comes.
    if (SpawnedBackground) {
        SpawnedBackground->Destroy();
        SpawnedBackground = {};
    }
    LoadBackground(address);
}

CombatBackgroundAnimation* CombatBackgroundAnimation::Find()
{
    const auto* live = FindSingleton<LiveBackgroundAnimation>();
    return live ? live->Animation.Get() : nullptr;
}

void CombatBackgroundAnimation::OnCreated()
{
    Singleton<LiveBackgroundAnimation>().Animation = *this;
}

void CombatBackgroundAnimation::OnDestroyed()
{
    // A newer component may have registered itself meanwhile, and its entry must stay.
    if (auto* live = FindSingleton<LiveBackgroundAnimation>(); live && live->Animation.Get() == this) {
        live->Animation = {};
    }
}

void CombatBackgroundAnimation::Fade(bool fadeIn, Callback<> onDone)
{
    const Color from = !Renderers.empty() && Renderers.front() ? Renderers.front()->Tint : Color::White();
    const Color to = fadeIn ? FadeTargetColor : Color::White();
    // Stopped first, so that two fades do not write the tint in the same frame.
    Tween.Dispose();
    // The fade that is cut short has a move waiting on it.
    if (Callback<> superseded = std::exchange(PendingDone, {})) {
        superseded();
    }
    PendingDone = std::move(onDone);
    Tween = Timer::While(*this, [this, from, to, time = 0.f]() mutable { return TweenFade(from, to, time); });
}

// The end is tested before the time is advanced, so the full colour is shown for a frame before
// `onDone` runs. With Duration 0.25 and frames of 0.1 the shares are 0.4, 0.8 and 1, and the
// fourth frame ends the fade.
bool CombatBackgroundAnimation::TweenFade(Color from, Color to, float& time)
{
    const bool done = time > Duration;
    time += Time::Delta();
    const float share = Duration > 0 ? std::min(1.f, time / Duration) : 1.f;
    for (const Ref<SpriteRenderer>& renderer : Renderers) {
        if (renderer) {
            renderer->Tint = Lerp(from, to, done ? 1.f : share);
        }
    }
    if (done) {
        // Released before the callback, which may start another fade and store a new Tween and
        // PendingDone here.
        Tween.Dispose();
        std::exchange(PendingDone, {})();
        return false;
    }
    return true;
}

Node BuildBackdrop(std::string_view name)
{
    struct LayerLook {
        std::string_view Suffix;
        SortingLayer Layer;
        /// Far layers keep to the camera; the foreground runs against it.
        Vec2 Speed;
    };
    static constexpr std::array<LayerLook, 5> Looks{{{"_0_sky", SortingLayer::Background, {-0.9f, -0.9f}},
                                                     {"_1_far", SortingLayer::Background, {-0.6f, -0.6f}},
                                                     {"_2_near", SortingLayer::Background, {-0.3f, -0.3f}},
                                                     {"_3_ground", SortingLayer::Ground, {0, 0}},
                                                     {"_4_foreground", SortingLayer::Foreground, {0.25f, 0.1f}}}};
    Node root = Node("Backdrop").With<CombatBackground>().With<BackgroundParallax>();
    auto& background = root.Get<CombatBackground>();
    auto& parallax = root.Get<BackgroundParallax>();
    background.Parallax = parallax;
    int order = 0;
    // For the name forest the first layer loads backdrops/forest_0_sky and its node is called sky,
    // since substr(3) drops the _0_. The order number keeps rising across the sorting layers, from
    // 0 for the sky to 4 for the foreground.
    for (const LayerLook& look : Looks) {
        Node layer = WorldSprite(fmt::format("backdrops/{}{}", name, look.Suffix), look.Layer, order++)
                         .Name(std::string(look.Suffix.substr(3)));
        background.Renderers.emplace_back(layer.Get<SpriteRenderer>());
        parallax.Layers.push_back({layer.GetObject(), look.Speed});
        root.Child(layer);
    }
    return root;
}

} // namespace Qel::Combat
