/*
 * Keeps the object tree consistent: a parent owns its children through shared pointers, and a
 * child points back with a plain one. A change updates the tree or the cached transforms first and
 * tells the components afterwards, so hooks see the new state. World transforms are computed on
 * demand and forgotten down the branch when something above moves. Entering a scene, refreshing
 * the active state and destruction are handed to Lifecycle.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace Qel {

ObjectArg::ObjectArg(const Component& component) : Object(&component.GetObject()) {}

ObjectArg::ObjectArg(const Component* component) : Object(component ? &component->GetObject() : nullptr) {}

SceneObject& SceneObject::Create(std::string name, ObjectArg parent)
{
    // The node is gone when this returns. The reference stays good because SetParent has put a
    // shared pointer into the parent's list.
    return Node(std::move(name)).Spawn(parent);
}

namespace {

std::atomic<int> LiveObjects = 0;

} // namespace

SceneObject::SceneObject(std::string name) : Name(std::move(name))
{
    ++LiveObjects;
}

int SceneObject::LiveCount()
{
    return LiveObjects;
}

SceneObject::~SceneObject()
{
    --LiveObjects;
    // A Node may still hold a child.
    for (const auto& child : Children) {
        child->Parent = nullptr;
    }
}

std::string SceneObject::GetPath() const
{
    return GetParent() ? GetParent()->GetPath() + "/" + Name : Name;
}

void SceneObject::SetActive(bool active)
{
    if (Active == active) {
        return;
    }
    // The flag changes before Refresh and before the parent's hook, so both find the new value. An
    // object outside a scene has nothing to refresh yet.
    Active = active;
    if (InScene) {
        Lifecycle::Instance().Refresh(*this);
    }
    if (Parent) {
        Parent->Tell(&Component::OnChildrenChanged);
    }
}

void SceneObject::Destroy()
{
    Lifecycle::Instance().DestroyLater(*this);
}

void SceneObject::DestroyAtOnce()
{
    Lifecycle::Instance().DestroyNow(*this);
}

void SceneObject::SetParent(ObjectArg parent, bool worldPositionStays)
{
    SceneObject& target = parent.Get() ? *parent.Get() : Scenes::Instance().GetActiveRoot();
    // All refusals come before the first change, so a throw leaves the tree as it was. IsWithin
    // also covers the object itself and prevents a cycle. An object that is in a scene cannot go
    // back into a tree that is not.
    if (Destroyed || target.Destroyed || target.IsWithin(*this) || (InScene && !target.InScene)) {
        throw std::logic_error(fmt::format("{} cannot become a child of {}", GetPath(), target.GetPath()));
    }
    if (Parent == &target) {
        return;
    }
    // The former parent's list may hold the last shared pointer. Without this one, LeaveParent
    // would delete the object in the middle of the move.
    const auto self = shared_from_this();
    if (worldPositionStays) {
        // This has to run before LeaveParent, because the present world transform is worked out
        // through the former parent.
        KeepWorldTransformUnder(target);
    }
    LeaveParent();
    Parent = &target;
    target.Children.push_back(self);
    ForgetWorldTransform();

    // An anchored rectangle moves to its new anchors when it hears of its new parent.
    const Vec3 kept = LocalPosition;
    TellTree(&Component::OnParentChanged);
    if (worldPositionStays) {
        LocalPosition = kept;
        Moved();
    }
    target.Tell(&Component::OnChildrenChanged);
    // An object already in a scene only has its active state refreshed; one that comes from
    // outside enters now, after it is fully linked.
    if (InScene) {
        Lifecycle::Instance().Refresh(*this);
    } else if (target.InScene) {
        Lifecycle::Instance().Enter(*this);
    }
}

void SceneObject::LeaveParent()
{
    // Parent is cleared and the list entry erased before the hook runs, so the former parent's
    // components no longer find this child.
    if (SceneObject* former = std::exchange(Parent, nullptr)) {
        std::erase_if(former->Children, [this](const auto& child) { return child.get() == this; });
        former->Tell(&Component::OnChildrenChanged);
    }
}

void SceneObject::KeepWorldTransformUnder(const SceneObject& parent)
{
    // Solves parent * local = world for local, then splits the result into position, scale and
    // rotation.
    const Transform local = parent.GetWorldTransform().Inverse() * GetWorldTransform();
    LocalPosition = local.Origin;
    if (local.XAxis == Vec2(0, 0)) {
        return; // One of the two is scaled to nothing, which says nothing about the size to keep.
    }
    // A mirrored object is expressed by a negative x scale.
    const float mirror = local.XAxis.x * local.YAxis.y < local.YAxis.x * local.XAxis.y ? -1 : 1;
    LocalScale = {mirror * glm::length(local.XAxis), glm::length(local.YAxis), local.ZScale};
    LocalRotation = std::atan2(mirror * local.XAxis.y, mirror * local.XAxis.x) * 180 / std::numbers::pi_v<float>;
}

bool SceneObject::IsWithin(const SceneObject& ancestor) const
{
    return this == &ancestor || (Parent && Parent->IsWithin(ancestor));
}

SceneObject& SceneObject::GetChild(int index) const
{
    if (index < 0 || index >= GetChildCount()) {
        throw std::out_of_range(fmt::format("{} has no child {}", GetPath(), index));
    }
    return *Children[index];
}

std::vector<Ref<SceneObject>> SceneObject::CopyChildren() const
{
    std::vector<Ref<SceneObject>> copy;
    copy.reserve(Children.size());
    for (const auto& child : Children) {
        copy.emplace_back(*child);
    }
    return copy;
}

// The object itself is not tested. For "List/Farm", a child called List is searched for "Farm" at
// any depth. If that fails, or the child has another name, the full path is tried inside that
// child before the next sibling gets its turn.
SceneObject* SceneObject::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    for (const auto& child : Children) {
        SceneObject* found = nullptr;
        if (child->Name == path.substr(0, slash)) {
            found = slash == std::string_view::npos ? child.get() : child->Find(path.substr(slash + 1));
        }
        if (found || (found = child->Find(path))) {
            return found;
        }
    }
    return nullptr;
}

int SceneObject::GetSiblingIndex() const
{
    if (!Parent) {
        return 0;
    }
    const auto& siblings = Parent->Children;
    const auto place = std::ranges::find_if(siblings, [this](const auto& sibling) { return sibling.get() == this; });
    return static_cast<int>(place - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index)
{
    if (!Parent) {
        return;
    }
    const int from = GetSiblingIndex();
    // The index is the place after the move. In [A, B, C], moving A to 2 first leaves [B, C] and
    // then inserts at 2, which gives [B, C, A].
    const int to = std::clamp(index, 0, Parent->GetChildCount() - 1);
    if (from == to) {
        return;
    }
    auto& siblings = Parent->Children;
    // This is a copy of the shared pointer, so the object survives between erase and insert.
    const auto self = siblings[from];
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, self);
    Parent->Tell(&Component::OnChildrenChanged);
}

void SceneObject::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void SceneObject::SetAsLastSibling()
{
    // The count is one past the last index; the clamp in SetSiblingIndex brings it back.
    SetSiblingIndex(Parent ? Parent->GetChildCount() : 0);
}

void SceneObject::SetLocalPosition(Vec3 position)
{
    if (LocalPosition != position) {
        LocalPosition = position;
        Moved();
    }
}

void SceneObject::SetLocalScale(Vec3 scale)
{
    if (LocalScale != scale) {
        LocalScale = scale;
        Moved();
    }
}

void SceneObject::SetLocalRotation(float degrees)
{
    if (LocalRotation != degrees) {
        LocalRotation = degrees;
        Moved();
    }
}

void SceneObject::SetPosition(Vec3 position)
{
    SetLocalPosition(Parent ? Parent->WorldToLocal(position) : position);
}

const Transform& SceneObject::GetWorldTransform() const
{
    if (!WorldIsKnown) {
        const Transform local = Transform::From(LocalPosition, LocalRotation, LocalScale);
        // Asking the parent fills the caches of all ancestors first. That keeps the rule that a
        // known transform has only known ones above it, on which ForgetWorldTransform relies when
        // it stops early.
        World = Parent ? Parent->GetWorldTransform() * local : local;
        WorldIsKnown = true;
    }
    return World;
}

// The whole branch forgets its world transforms, but only this object's own components get
// OnTransformChanged.
void SceneObject::Moved()
{
    ForgetWorldTransform();
    Tell(&Component::OnTransformChanged);
}

void SceneObject::ForgetWorldTransform()
{
    // A child knows its transform only while its parent does, so the walk can stop at the first that does not.
    if (std::exchange(WorldIsKnown, false)) {
        for (const auto& child : Children) {
            child->ForgetWorldTransform();
        }
    }
}

void SceneObject::Tell(void (Component::*hook)())
{
    // A hook may add components and so reallocate the list, which would break an iterator. The
    // index and the size read afresh each turn allow for that, and a newly added component is told
    // too. The walk ends once a hook has destroyed the object.
    for (std::size_t i = 0; i < Components.size() && !Destroyed; ++i) {
        Lifecycle::Call(*Components[i], hook);
    }
}

void SceneObject::TellTree(void (Component::*hook)())
{
    Tell(hook);
    for (std::size_t i = 0; i < Children.size(); ++i) {
        Children[i]->TellTree(hook);
    }
}

void SceneObject::Attach(Component* component, FrameHooks hooks)
{
    // Ownership is taken before the check, so the component is deleted when this throws.
    std::unique_ptr<Component> owned(component);
    if (Destroyed) {
        throw std::logic_error(fmt::format("{} is destroyed and takes no more components", GetPath()));
    }
    Components.push_back(std::move(owned));
    // Object and hooks are set before Enter, which may run the component's first hooks.
    component->Life.Object = this;
    component->Life.Hooks = hooks;
    if (InScene) {
        Lifecycle::Instance().Enter(*component);
    }
}

// The cast turns a T* into the void*, and the caller must turn it back into the same T. For an
// interface, the address may differ from that of the Component, so it must not be read as one.
void* SceneObject::FindComponent(Cast cast) const
{
    for (const auto& component : Components) {
        if (void* found = cast(component.get())) {
            return found;
        }
    }
    return nullptr;
}

void* SceneObject::RequireComponent(Cast cast, const std::type_info& type) const
{
    void* found = FindComponent(cast);
    if (!found) {
        throw std::logic_error(fmt::format("The object \"{}\" has no {}", GetPath(), QualifiedName(type)));
    }
    return found;
}

void* SceneObject::FindComponentAbove(Cast cast) const
{
    void* found = FindComponent(cast);
    return found || !Parent ? found : Parent->FindComponentAbove(cast);
}

// The starting object counts even when it is inactive itself. An inactive child is passed over
// with its whole branch. Matches come parent before child, in sibling order.
void SceneObject::CollectComponents(Cast cast, bool includeInactive, std::vector<void*>& found) const
{
    for (const auto& component : Components) {
        if (void* match = cast(component.get())) {
            found.push_back(match);
        }
    }
    for (const auto& child : Children) {
        if (child->Active || includeInactive) {
            child->CollectComponents(cast, includeInactive, found);
        }
    }
}

std::string QualifiedName(const std::type_info& type)
{
    // The demangler allocates with malloc, hence std::free. It returns null on failure, and the
    // raw type name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = readable ? readable.get() : type.name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
        name.replace(at, 2, ".");
    }
    return name;
}

} // namespace Qel
