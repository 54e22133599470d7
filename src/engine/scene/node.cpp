/*
 * Builds a tree of objects by applying each modifier straight to a shared SceneObject and
 * returning the node for chaining. Child links objects while they are still outside a scene, and
 * Spawn parents the top one, which takes the whole tree in at once. A failed lookup or an empty
 * template throws instead of returning nothing.
 */
#include "engine/scene/node.h"

#include "engine/scene/template.h"

#include <stdexcept>

namespace Qel {

Node::Node(std::string name) : Object(std::make_shared<SceneObject>(std::move(name))) {}

Node& Node::Name(std::string name)
{
    Object->SetName(std::move(name));
    return *this;
}

Node& Node::Inactive(bool inactive)
{
    Object->SetActive(!inactive);
    return *this;
}

Node& Node::Position(Vec3 localPosition)
{
    Object->SetLocalPosition(localPosition);
    return *this;
}

Node& Node::Scale(float scale)
{
    return Scale(Vec3(scale));
}

Node& Node::Scale(Vec3 scale)
{
    Object->SetLocalScale(scale);
    return *this;
}

Node& Node::Rotation(float degrees)
{
    Object->SetLocalRotation(degrees);
    return *this;
}

Node& Node::Child(const Node& child)
{
    child.Object->SetParent(*Object);
    return *this;
}

Node& Node::Child(const std::vector<Node>& children)
{
    for (const Node& child : children) {
        Child(child);
    }
    return *this;
}

Node Node::Part(std::string_view path) const
{
    SceneObject* found = Object->Find(path);
    if (!found) {
        throw std::logic_error("\"" + Object->GetPath() + "\" has no part called " + std::string(path));
    }
    Node part = *this;
    // The part shares ownership of the found object alone. If the tree above it goes, the part
    // lives on without a parent.
    part.Object = found->shared_from_this();
    return part;
}

SceneObject& Node::Spawn(ObjectArg parent) const
{
    Object->SetParent(parent);
    return *Object;
}

Node AttachToRoot(Node root, Component* component, FrameHooks hooks)
{
    root.GetObject().Attach(component, hooks);
    if (root.GetObject().GetName().empty()) {
        const std::string type = component->GetTypeName();
        // "Qel.UI.HeroPopup" gives "HeroPopup". Without a dot, npos + 1 wraps to 0 and the whole
        // name stays.
        root.Name(type.substr(type.rfind('.') + 1));
    }
    return root;
}

Node TemplateBase::Build() const
{
    if (!Recipe) {
        throw std::logic_error("An empty template was used: the field was never wired");
    }
    return Recipe();
}

} // namespace Qel
