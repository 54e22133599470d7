// A named place in a scene's tree, with a position, children and components.
#pragma once

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Qel {

/// Which per-frame hooks a component's class overrides; the frame loop visits no others.
struct FrameHooks {
    bool FixedUpdate = false;
    bool Update = false;
    bool LateUpdate = false;

    template <class T>
    static constexpr FrameHooks Of()
    {
        // The address of a hook that no class overrides is that of a member of Component itself.
        using Inherited = void (Component::*)();
        return {!requires {requires std::same_as<decltype(&T::FixedUpdate), Inherited>;
    }
    , !requires { requires std::same_as<decltype(&T::Update), Inherited>; },
        !requires { requires std::same_as<decltype(&T::LateUpdate), Inherited>; }
};
} // namespace Qel
}
;

/// An argument that names an object: the object, one of its components, a Ref or pointer to either, or nullptr.
class ObjectArg {
public:
    ObjectArg(std::nullptr_t = nullptr) {}
    ObjectArg(SceneObject& object) : Object(&object) {}
    ObjectArg(SceneObject* object) : Object(object) {}
    ObjectArg(const Component& component);
    ObjectArg(const Component* component);

    template <class T>
    ObjectArg(const Ref<T>& ref) : ObjectArg(ref.Get())
    {
    }

    SceneObject* Get() const { return Object; }

private:
    SceneObject* Object = nullptr;
};

/// A parent owns its children and a scene its top-level objects; everyone else holds a Ref. Space is y-up.
class SceneObject final : public RefTarget, public std::enable_shared_from_this<SceneObject> {
public:
    /// An empty object under `parent`, or at the top of the active scene. Whole trees are built with Node.
    static SceneObject& Create(std::string name, ObjectArg parent = nullptr);

    explicit SceneObject(std::string name);
    /// The objects alive at this moment, in every scene and none, for finding leaks.
    static int LiveCount();
    ~SceneObject();

    const std::string& GetName() const { return Name; }
    void SetName(std::string name) { Name = std::move(name); }
    /// The names from the top of the scene down to this object, joined by "/".
    std::string GetPath() const;

    /// The object's own switch. It runs and shows only while all its ancestors are active too.
    bool IsActive() const { return Active; }
    void SetActive(bool active);
    bool IsActiveInHierarchy() const { return ActiveInHierarchy; }
    /// False while a template is still building it.
    bool IsInScene() const { return InScene; }

    /// Takes effect at the end of the frame; until then the object works as before.
    void Destroy();
    /// Runs the last hooks and empties every Ref now. The memory stays until the end of the frame, so a handler that
    /// is running inside the object can finish.
    void DestroyAtOnce();
    /// True from the call of Destroy on.
    bool IsBeingDestroyed() const { return Doomed; }

    /// Null at the top of a scene.
    SceneObject* GetParent() const { return Parent && !Parent->SceneRoot ? Parent : nullptr; }
    /// Makes it the last child of `parent`, or a top-level object of the active scene.
    void SetParent(ObjectArg parent, bool worldPositionStays = false);
    /// True for the object itself and for everything below it.
    bool IsWithin(const SceneObject& ancestor) const;

    int GetChildCount() const { return static_cast<int>(Children.size()); }
    SceneObject& GetChild(int index) const;
    /// The live list, for walks that run no callbacks. Otherwise walk CopyChildren.
    const std::vector<std::shared_ptr<SceneObject>>& GetChildren() const { return Children; }
    std::vector<Ref<SceneObject>> CopyChildren() const;
    /// The first descendant of that name, depth first, active or not; "List/Farm" is a Farm somewhere below a List.
    SceneObject* Find(std::string_view path) const;

    /// Later siblings are drawn over earlier ones. An index out of range is clamped.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    Vec3 GetLocalPosition() const { return LocalPosition; }
    void SetLocalPosition(Vec3 position);
    Vec3 GetLocalScale() const { return LocalScale; }
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3(scale)); }
    /// Degrees, anticlockwise about z.
    float GetLocalRotation() const { return LocalRotation; }
    void SetLocalRotation(float degrees);

    /// In the world.
    Vec3 GetPosition() const { return GetWorldTransform().Origin; }
    void SetPosition(Vec3 position);
    const Transform& GetWorldTransform() const;
    Vec3 LocalToWorld(Vec3 point) const { return GetWorldTransform().Apply(point); }
    Vec3 WorldToLocal(Vec3 point) const { return GetWorldTransform().Inverse().Apply(point); }

    /// In a scene, the component is created and enabled before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        T* component = new T(std::forward<Args>(args)...);
        Attach(component, FrameHooks::Of<T>());
        return *component;
    }

    /// Takes ownership of a component made with `new`.
    void Attach(Component* component, FrameHooks hooks);

    const std::vector<std::unique_ptr<Component>>& GetAllComponents() const { return Components; }

    /// The first component that is a T (a class or an interface), or null.
    template <class T>
    T* GetComponent() const
    {
        return static_cast<T*>(FindComponent(&CastTo<T>));
    }

    /// As GetComponent, but throws when there is none.
    template <class T>
    T& RequireComponent() const
    {
        return *static_cast<T*>(RequireComponent(&CastTo<T>, typeid(T)));
    }

    template <class T>
    T& GetOrAddComponent()
    {
        T* component = GetComponent<T>();
        return component ? *component : AddComponent<T>();
    }

    /// These three look at the object itself first. The last two pass over inactive children unless told otherwise.
    template <class T>
    T* GetComponentInParent() const
    {
        return static_cast<T*>(FindComponentAbove(&CastTo<T>));
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        const std::vector<T*> found = GetComponentsInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<void*> found;
        CollectComponents(&CastTo<T>, includeInactive, found);
        std::vector<T*> result;
        for (void* component : found) {
            result.push_back(static_cast<T*>(component));
        }
        return result;
    }

private:
    friend class Lifecycle;
    friend class Scenes;

    using Cast = void* (*)(Component*);

    template <class T>
    static void* CastTo(Component* component)
    {
        return dynamic_cast<T*>(component);
    }

    void* FindComponent(Cast cast) const;
    void* RequireComponent(Cast cast, const std::type_info& type) const;
    void* FindComponentAbove(Cast cast) const;
    void CollectComponents(Cast cast, bool includeInactive, std::vector<void*>& found) const;

    void LeaveParent();
    void KeepWorldTransformUnder(const SceneObject& parent);
    void Moved();
    void ForgetWorldTransform();
    void Tell(void (Component::*hook)());
    void TellTree(void (Component::*hook)());

    std::string Name;
    SceneObject* Parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> Children;
    std::vector<std::unique_ptr<Component>> Components;

    Vec3 LocalPosition{0, 0, 0};
    Vec3 LocalScale{1, 1, 1};
    float LocalRotation = 0;
    mutable Transform World;
    mutable bool WorldIsKnown = false;

    bool Active = true;
    bool ActiveInHierarchy = false;
    bool InScene = false;
    bool SceneRoot = false;
    bool Doomed = false;
    bool Destroyed = false;
};

/// A type's name with its namespaces, such as "Qel.UI.HeroPopup".
std::string QualifiedName(const std::type_info& type);

} // namespace Qel
