// Runs the hooks of components in their proper order. Only engine/scene and the application use it.
#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace Qel {

/// Nothing that has been in a scene is freed before the end of the frame, so the lists here hold plain pointers and
/// hooks may destroy whatever they like.
class Lifecycle {
public:
    static Lifecycle& Instance();

    /// Calls a hook, logging what it throws together with the component's place.
    static void Call(Component& component, void (Component::*hook)());

    /// A tree has just been put under a parent that is in a scene.
    void Enter(SceneObject& tree);
    /// A component has just been added to an object that is in a scene.
    void Enter(Component& component);

    /// Brings OnEnabled and OnDisabled up to date with the switches.
    void Refresh(SceneObject& tree);
    void Refresh(Component& component);

    void DestroyLater(SceneObject& tree);
    void DestroyNow(SceneObject& tree);

    void RunStart();
    void RunFixedUpdate() { Run(FixedUpdaters, &Component::FixedUpdate); }
    void RunUpdate() { Run(Updaters, &Component::Update); }
    void RunLateUpdate() { Run(LateUpdaters, &Component::LateUpdate); }
    void EndFrame();

    static void SendPause(bool paused);
    static void SendQuit();

private:
    using Components = std::vector<Component*>;

    static void Run(const Components& components, void (Component::*hook)());
    static void Admit(SceneObject& object, Components& admitted);
    static void UpdateActivity(SceneObject& object, Components& affected);
    static void SayFarewell(SceneObject& object);
    static void Retire(SceneObject& object);
    static Components CollectAll();
    void Create(Component& component);

    Components AwaitingStart;
    Components FixedUpdaters;
    Components Updaters;
    Components LateUpdaters;
    std::vector<Ref<SceneObject>> Doomed;
    std::vector<std::shared_ptr<SceneObject>> Remains;
};

} // namespace Qel
