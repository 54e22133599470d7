// The base of everything that gives a scene object its look or its behaviour.
#pragma once

#include "engine/scene/scene_object.h"
#include "foundation/owner.h"

#include <string>

namespace Qel {

/// A component is an Owner: its subscriptions, timers, tweens and loads end when it is destroyed. Constructors only
/// set fields; a template wires the rest, and OnCreated is the first moment at which the object can be used.
///
/// An error that leaves a hook is logged, and the game goes on.
class Component : public Owner, public RefTarget {
public:
    Component();
    virtual ~Component();

    /// Once, when its tree enters a scene, active or not. Children come before their parent, and the whole tree is
    /// created before any of it is enabled.
    virtual void OnCreated() {}
    /// Whenever it becomes both enabled and active in the hierarchy.
    virtual void OnEnabled() {}
    /// Once, after it was first enabled and before its first Update; never inside the call that made it.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    /// After every Update and after the frame's tweens.
    virtual void LateUpdate() {}
    virtual void OnDisabled() {}
    /// Once, after a last OnDisabled. The object, its children and all Refs to them still work.
    virtual void OnDestroyed() {}

    /// The application's events; they reach the components that are active and enabled.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    /// The object or one of its ancestors got another parent. This hook and the next two also run while a template is
    /// still building the tree.
    virtual void OnParentChanged() {}
    /// A child was added, removed, moved among its siblings, activated or deactivated.
    virtual void OnChildrenChanged() {}
    /// The object's own local position, scale or rotation changed.
    virtual void OnTransformChanged() {}

    /// Throws while the component's own template function is still running: it joins its object afterwards.
    SceneObject& GetObject() const;

    bool IsEnabled() const { return Life.Enabled; }
    void SetEnabled(bool enabled);
    /// True between OnEnabled and OnDisabled.
    bool IsActiveAndEnabled() const { return Life.Running; }

    /// The run-time type with its namespaces, such as "Qel.UI.HeroPopup".
    std::string GetTypeName() const;

    /// Shorthands for the same calls on the component's object.
    void SetActive(bool active) const { GetObject().SetActive(active); }
    bool IsActive() const { return GetObject().IsActive(); }
    void DestroyObject() const { GetObject().Destroy(); }

    template <class T>
    T* GetComponent() const
    {
        return GetObject().GetComponent<T>();
    }

private:
    friend class Lifecycle;
    friend class SceneObject;

    struct {
        SceneObject* Object = nullptr;
        FrameHooks Hooks;
        bool Enabled = true;
        bool Created = false;
        bool Running = false;
        bool Started = false;
        bool Destroyed = false;
    } Life;
};

} // namespace Qel
