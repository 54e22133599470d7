// A tree of objects under construction: what a template function builds and returns.
#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {

/// A handle on an object that is not in a scene yet, so none of its components' hooks have run. Copies share the
/// object. Every modifier acts at once and returns the node:
///
///     Node("Lantern").With<Glow>().As(lamp.Light).Inactive()
class Node {
public:
    explicit Node(std::string name = {});

    /// The name by which tests and the tutorial find the object.
    Node& Name(std::string name);
    Node& Inactive(bool inactive = true);
    Node& Position(Vec3 localPosition);
    Node& Scale(float scale);
    Node& Scale(Vec3 scale);
    Node& Rotation(float degrees);

    Node& Child(const Node& child);
    Node& Child(const std::vector<Node>& children);

    /// Each argument is a node or a vector of nodes.
    template <class... Nodes>
    Node& Children(const Nodes&... children)
    {
        (Child(children), ...);
        return *this;
    }

    /// Makes sure that the object has a T.
    template <class T>
    Node& With()
    {
        Object->GetOrAddComponent<T>();
        return *this;
    }

    /// The same, and hands the T to `configure`.
    template <class T, class Configure>
    Node& With(Configure&& configure)
    {
        configure(Object->GetOrAddComponent<T>());
        return *this;
    }

    /// Wires a field to the object, or to its component of the field's type. Throws when there is no such component.
    template <class T>
    Node& As(Ref<T>& field)
    {
        field = Get<T>();
        return *this;
    }

    /// Appends to a list field.
    template <class T>
    Node& As(std::vector<Ref<T>>& list)
    {
        return As(list.emplace_back());
    }

    template <class T>
    T& Get() const
    {
        if constexpr (std::same_as<T, SceneObject>) {
            return *Object;
        } else {
            return Object->RequireComponent<T>();
        }
    }

    SceneObject& GetObject() const { return *Object; }

    /// Puts the tree into a scene, under `parent` or at the top: its components are created and enabled.
    SceneObject& Spawn(ObjectArg parent = nullptr) const;

    // Layout and widgets; these are defined in engine/ui.

private:
    std::shared_ptr<SceneObject> Object;
};

} // namespace Qel
