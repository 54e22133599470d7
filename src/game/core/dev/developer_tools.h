// Components for the developers' own scenes. The game itself never uses them.
#pragma once

#include "engine/scene/component.h"

namespace Qel {

/// Pans its object sideways with the arrow keys, for looking along a backdrop.
class CameraMovement : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    float CameraSpeed = 0;
    Vec3 CameraPosition{0, 0, -2.5f};
    Ref<SceneObject> Hint;
};

/// Removes its object, so that one left in a scene does nothing in the game.
class ScreenshotUtility : public Component {
public:
    void OnCreated() override { DestroyObject(); }
};

/// These mark the developers' overlays of the base and of a fight.
class DevBaseUI : public Component {};
class DevCombatUI : public Component {};

} // namespace Qel
