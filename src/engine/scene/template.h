// A recipe for a tree of objects. Every copy of the tree is the recipe run again.
#pragma once

#include "engine/scene/node.h"

#include <functional>
#include <memory>

namespace Qel {

/// A component class has a template of its own when its header declares `Node BuildTemplate(T&)` beside it. A class
/// without one uses its base's.
template <class T>
concept HasOwnTemplate = requires(T& component) { BuildTemplate(component); };

/// Joins a component made with `new` to the root of its tree, which takes the class's name unless it has one.
Node AttachToRoot(Node root, Component* component, FrameHooks hooks);

/// Makes a T, lets `build(T&)` wire its fields and build its tree, and puts the T on the tree's root. This is how one
/// template nests another: `Embed<StarWidget>(BuildSmallStars).As(card.Stars)`.
template <class T, class Build>
Node Embed(Build&& build)
{
    auto component = std::make_unique<T>();
    const Node root = build(*component);
    return AttachToRoot(root, component.release(), FrameHooks::Of<T>());
}

/// The same with T's own template.
template <HasOwnTemplate T>
Node Embed()
{
    return Embed<T>([](T& component) { return BuildTemplate(component); });
}

/// What every Template holds, whatever its type.
class TemplateBase {
public:
    explicit operator bool() const { return static_cast<bool>(Recipe); }

    /// A fresh tree that is not in a scene yet. Throws when the template is empty.
    Node Build() const;

protected:
    std::function<Node()> Recipe;
};

/// The value of a field from which copies are made. T is the component on the tree's root, or SceneObject; a forward
/// declaration is enough to hold one. The recipe outlives the function that made it, so it captures by value.
///
///     list.RowTemplate = Template<GoalEntryUI>::Own();
///     list.RowTemplate = [](GoalEntryUI& row) { return Row(...); };
///     bar.PipTemplate = [] { return Picture("ui/pip"); };
template <class T = SceneObject>
class Template : public TemplateBase {
public:
    Template() = default;

    /// From a function `Node(T&)`, or a function `Node()` that puts the T on the root itself.
    template <class Function>
        requires(!std::derived_from<Function, TemplateBase> &&
                 (std::invocable<const Function&> || std::invocable<const Function&, T&>))
    Template(Function build)
    {
        if constexpr (std::invocable<const Function&>) {
            Recipe = std::move(build);
        } else {
            Recipe = [build] { return Embed<T>(build); };
        }
    }

    /// The same recipe, seen through another of its root's components.
    Template(const TemplateBase& other) : TemplateBase(other) {}

    static Template Own()
    {
        return [] { return Embed<T>(); };
    }

    /// A new copy under `parent` or at the top of the active scene, created and enabled. Empty when the root has no T.
    Ref<T> Instantiate(ObjectArg parent = nullptr) const { return RootOf(Build().Spawn(parent)); }

    static Ref<T> RootOf(SceneObject& object)
    {
        if constexpr (std::same_as<T, SceneObject>) {
            return object;
        } else {
            return object.GetComponent<T>();
        }
    }
};

} // namespace Qel
