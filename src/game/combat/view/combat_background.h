// The stage behind a fight: the backdrop chosen for the kind of fight, its layers that drift against the camera, and
// the darkening that falls over it while a great move plays or a fighter falls.
#pragma once

#include "engine/scene/component.h"
#include "foundation/color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class SpriteRenderer;
}

namespace Qel::Combat {

/// Moves each layer against the camera's travel from where it stood at Setup: a layer of speed 0 stays put in the
/// world, and one of speed -1 keeps its place on the screen.
class BackgroundParallax : public Component {
public:
    struct BackgroundLayer {
        Ref<SceneObject> Layer;
        Vec2 Speed{0, 0};
    };

    std::vector<BackgroundLayer> Layers;

    void Setup(SceneObject& target);

private:
    void Follow();

    Ref<SceneObject> ParallaxTarget;
    Vec2 Center{0, 0};
    std::vector<Vec2> Offsets;
    Subscription ParallaxUpdater;
};

/// On the root of every backdrop template.
class CombatBackground : public Component {
public:
    Ref<BackgroundParallax> Parallax;
    /// Those that darken; the first one's colour is where every fade starts.
    std::vector<Ref<SpriteRenderer>> Renderers;

    void Setup(SceneObject& mainCamera);
};

/// Chooses the backdrop when the scene starts, by the kind of fight.
class CombatBackgroundProvider : public Component {
public:
    static constexpr std::string_view ArenaBackground = "Combat/Backgrounds/ArenaDomeBackground";
    static constexpr std::string_view DungeonBackground = "Combat/Backgrounds/DungeonBackground";
    static constexpr std::string_view DefaultBackground = "Combat/Backgrounds/GrasslandsBackgroundNew1";

    Ref<SceneObject> MainCamera;
    Ref<SceneObject> SpawnedBackground;

    /// Empty when a fight of missions has no mission under way.
    static std::string ChooseBackground();

    void OnCreated() override;
    void LoadBackground(const std::string& backgroundAddress);
    /// Puts another backdrop in place of the one shown. Of backdrops asked for in turn, only the last stays.
    void ChangeBackground(const std::string& address);

private:
    /// Counts the loads asked for, so that one overtaken by a later one goes when it arrives.
    int LoadsAsked = 0;
};

/// Darkens the backdrop and brings it back. Every fade starts from the colour reached, so a restore that cuts into a
/// darkening carries on smoothly.
class CombatBackgroundAnimation : public Component {
public:
    float Duration = 0.25f;
    Color FadeTargetColor = Color::Hex(0x6A6688);
    std::vector<Ref<SpriteRenderer>> Renderers;

    /// Null outside a combat scene.
    static CombatBackgroundAnimation* Find();

    /// A fade that a newer one cuts short still calls its `onDone`, at once: moves wait on it to go on.
    void Fade(bool fadeIn, Callback<> onDone = {});

    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// One frame of a fade, `time` seconds into it; false once it has ended.
    bool TweenFade(Color from, Color to, float& time);

    Subscription Tween;
    Callback<> PendingDone;
};

/// A backdrop of five layers, backdrops/NAME_0_sky to NAME_4_foreground, the last one over the fighters.
Node BuildBackdrop(std::string_view name);

} // namespace Qel::Combat
