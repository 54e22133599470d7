/*
 * Takes components from entering a scene to being freed, and logs a standard exception from a hook
 * so that the remaining hooks still run. Changes of switches and of the hierarchy all end in
 * Refresh, which compares the wanted state with Running and calls a hook only on a difference. The
 * update lists hold plain pointers, so a destroyed tree is kept in Remains until EndFrame has
 * swept those lists.
 */
#include "engine/scene/lifecycle.h"

#include "engine/scene/scenes.h"
#include "foundation/log.h"
#include "foundation/singleton.h"

#include <exception>
#include <utility>

namespace Qel {
namespace {

template <class Hook>
void CallGuarded(Component& component, const Hook& hook)
{
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Error("{} on {}: {}", component.GetTypeName(), component.GetObject().GetPath(), error.what());
    }
}

} // namespace

Lifecycle& Lifecycle::Instance()
{
    return Singleton<Lifecycle>();
}

void Lifecycle::Call(Component& component, void (Component::*hook)())
{
    CallGuarded(component, [&] { (component.*hook)(); });
}

void Lifecycle::Enter(SceneObject& tree)
{
    Components admitted;
    // The pointers are gathered first, so hooks may change the tree without upsetting the loops,
    // and every OnCreated comes before the first OnEnabled made here.
    Admit(tree, admitted);
    for (Component* component : admitted) {
        Create(*component);
    }
    for (Component* component : admitted) {
        Refresh(*component);
    }
}

void Lifecycle::Enter(Component& component)
{
    Create(component);
    Refresh(component);
}

void Lifecycle::Admit(SceneObject& object, Components& admitted)
{
    object.InScene = true;
    // Needs a parent whose own flag is already settled, which is why the flag is set on the way
    // down. Components are added after the recursion, which puts children before their parent.
    object.ActiveInHierarchy = object.Active && object.Parent->ActiveInHierarchy;
    for (const auto& child : object.Children) {
        Admit(*child, admitted);
    }
    for (const auto& component : object.Components) {
        admitted.push_back(component.get());
    }
}

void Lifecycle::Create(Component& component)
{
    auto& life = component.Life;
    // The OnCreated of a component earlier in the same tree may have destroyed this one.
    if (life.Destroyed) {
        return;
    }
    if (life.Hooks.FixedUpdate) {
        FixedUpdaters.push_back(&component);
    }
    if (life.Hooks.Update) {
        Updaters.push_back(&component);
    }
    if (life.Hooks.LateUpdate) {
        LateUpdaters.push_back(&component);
    }
    Call(component, &Component::OnCreated);
    // Set after the hook, so a switch flipped inside OnCreated cannot bring on OnEnabled early;
    // the Refresh that follows in Enter picks it up.
    life.Created = true;
}

void Lifecycle::Refresh(SceneObject& tree)
{
    // All switches settle before the first hook runs, so that every hook sees the finished state.
    Components affected;
    UpdateActivity(tree, affected);
    for (Component* component : affected) {
        Refresh(*component);
    }
}

void Lifecycle::UpdateActivity(SceneObject& object, Components& affected)
{
    const bool active = object.Active && !object.Destroyed && object.Parent && object.Parent->ActiveInHierarchy;
    // The descent can stop here, since the children's state depends only on this flag and their
    // own switches. A child already switched off is likewise skipped when its parent goes
    // inactive.
    if (active == object.ActiveInHierarchy) {
        return;
    }
    object.ActiveInHierarchy = active;
    for (const auto& child : object.Children) {
        UpdateActivity(*child, affected);
    }
    for (const auto& component : object.Components) {
        affected.push_back(component.get());
    }
}

void Lifecycle::Refresh(Component& component)
{
    auto& life = component.Life;
    const bool shouldRun = life.Created && !life.Destroyed && life.Enabled && life.Object->ActiveInHierarchy;
    if (shouldRun == life.Running) {
        return;
    }
    // Changed before the hook runs, so that a hook which flips a switch is compared with the new
    // state.
    life.Running = shouldRun;
    if (shouldRun && !life.Started) {
        AwaitingStart.push_back(&component);
    }
    Call(component, shouldRun ? &Component::OnEnabled : &Component::OnDisabled);
}

void Lifecycle::DestroyLater(SceneObject& tree)
{
    if (!std::exchange(tree.Doomed, true)) {
        Doomed.emplace_back(tree);
    }
}

void Lifecycle::DestroyNow(SceneObject& tree)
{
    if (tree.Destroyed) {
        return;
    }
    // This reference keeps the tree alive once its parent lets go of it. Destroyed is set before
    // Refresh, which thereby finds the tree inactive and runs OnDisabled ahead of OnDestroyed.
    // Refs are emptied only after both, so the hooks can still use them.
    Remains.push_back(tree.shared_from_this());
    tree.Destroyed = true;
    Refresh(tree);
    SayFarewell(tree);
    Retire(tree);
    tree.LeaveParent();
}

void Lifecycle::SayFarewell(SceneObject& object)
{
    object.Doomed = true;
    // The size is read anew each round, because OnDestroyed may add components. The exchange keeps
    // the hook to one call, and a component that was never created gets none.
    for (std::size_t i = 0; i < object.Components.size(); ++i) {
        Component& component = *object.Components[i];
        if (!std::exchange(component.Life.Destroyed, true) && component.Life.Created) {
            Call(component, &Component::OnDestroyed);
        }
    }
    for (const Ref<SceneObject>& child : object.CopyChildren()) {
        // A hook may have rescued the child by giving it another parent.
        if (child && child->Parent == &object) {
            SayFarewell(*child);
        }
    }
}

void Lifecycle::Retire(SceneObject& object)
{
    object.Doomed = true;
    object.Destroyed = true;
    object.EmptyRefs();
    for (const auto& component : object.Components) {
        component->Life.Destroyed = true;
        component->EndLifetime();
        component->EmptyRefs();
    }
    // Walks the children as they stand after the farewell, so one that a hook moved elsewhere
    // keeps its Refs.
    for (const auto& child : object.Children) {
        Retire(*child);
    }
}

void Lifecycle::RunStart()
{
    // By index, because starting one component may enable others.
    for (std::size_t i = 0; i < AwaitingStart.size(); ++i) {
        Component& component = *AwaitingStart[i];
        // A component disabled and enabled again before its first Start is in the list twice;
        // Started lets only the first entry through, and one that is disabled by now is put back
        // in the list when it is next enabled.
        if (component.Life.Running && !std::exchange(component.Life.Started, true)) {
            Call(component, &Component::Start);
        }
    }
    AwaitingStart.clear();
}

void Lifecycle::Run(const Components& components, void (Component::*hook)())
{
    // The count is fixed beforehand, so components that a hook adds wait for the next run, and
    // indexing survives the vector growing meanwhile.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *components[i];
        if (component.Life.Running && component.Life.Started) {
            Call(component, hook);
        }
    }
}

void Lifecycle::EndFrame()
{
    // Destroying a tree may doom others, which land in the emptied list and are taken in the next
    // round. A Ref is empty when its tree already went with an ancestor.
    while (!Doomed.empty()) {
        for (const Ref<SceneObject>& tree : std::exchange(Doomed, {})) {
            if (tree) {
                DestroyNow(*tree);
            }
        }
    }
    if (Remains.empty()) {
        return;
    }
    // Must come before Remains is released, as the test reads each component through its plain
    // pointer.
    for (Components* list : {&AwaitingStart, &FixedUpdaters, &Updaters, &LateUpdaters}) {
        std::erase_if(*list, [](const Component* component) { return component->Life.Destroyed; });
    }
    // Taken out first, because a destructor may destroy further objects.
    const auto freed = std::exchange(Remains, {});
}

Lifecycle::Components Lifecycle::CollectAll()
{
    Components all;
    for (const SceneObject* top : Scenes::Instance().GetTopLevelObjects()) {
        const Components found = top->GetComponentsInChildren<Component>();
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

void Lifecycle::SendPause(bool paused)
{
    for (Component* component : CollectAll()) {
        // Checked at each component's turn, since an earlier hook may have disabled or destroyed
        // it.
        if (component->Life.Running) {
            CallGuarded(*component, [&] { component->OnApplicationPause(paused); });
        }
    }
}

void Lifecycle::SendQuit()
{
    for (Component* component : CollectAll()) {
        if (component->Life.Running) {
            Call(*component, &Component::OnApplicationQuit);
        }
    }
}

} // namespace Qel
