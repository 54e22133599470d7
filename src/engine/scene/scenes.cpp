/*
 * Keeps the list of scenes, each with a root object that holds its top-level objects, and one more
 * root for objects that outlive loads. Load, Activate and Unload wait for the next frame, do their
 * work and then call back. The last scene in the list that has a root is the active one, and
 * objects without a parent go there.
 */
#include "engine/scene/scenes.h"

#include "engine/assets/resource.h"
#include "engine/scene/lifecycle.h"
#include "foundation/log.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"

#include <algorithm>

namespace Qel {

Scenes& Scenes::Instance()
{
    return Singleton<Scenes>();
}

Scenes::Scenes() : Kept(MakeRoot())
{
    // Asked for now so that it outlives the scenes.
    Lifecycle::Instance();
    // Objects need somewhere to live before the first load.
    Loaded.push_back({{++LastId}, "", MakeRoot()});
}

Scenes::~Scenes()
{
    DestroyAll();
}

std::shared_ptr<SceneObject> Scenes::MakeRoot()
{
    auto root = std::make_shared<SceneObject>("");
    root->SceneRoot = true;
    root->InScene = true;
    root->ActiveInHierarchy = true;
    return root;
}

void Scenes::Load(std::string address, SceneMode mode, Callback<SceneHandle> onLoaded)
{
    Timer::NextFrame(*this, [=, this] {
        SceneHandle handle;
        Guarded([&] { handle = Open(address, mode); });
        onLoaded(handle);
    });
}

SceneHandle Scenes::Open(const std::string& address, SceneMode mode)
{
    const Template<> recipe = Resource::Load<SceneObject>(address);
    const SceneHandle handle{++LastId};
    if (mode == SceneMode::Held) {
        // A null root marks a held scene: its template is loaded here but built only by Activate.
        Loaded.push_back({handle, address, nullptr});
        return handle;
    }
    // The tree is built before the old scenes close, so a template that throws leaves them in
    // place. The new entry joins the list after the loop, which would otherwise close it as well.
    const Node tree = recipe.Build();
    while (mode == SceneMode::Single && !Loaded.empty()) {
        Close(Loaded.back().Handle);
    }
    Loaded.push_back({handle, address, nullptr});
    Populate(handle, tree);
    return handle;
}

void Scenes::Activate(SceneHandle scene, Callback<> onActivated)
{
    Timer::NextFrame(*this, [=, this] {
        // A scene that is already active or closed is left alone, yet the callback still runs.
        if (const Scene* held = FindScene(scene); held && !held->Root) {
            Populate(scene, Resource::Load<SceneObject>(held->Address).Build());
        }
        onActivated();
    });
}

void Scenes::Populate(SceneHandle handle, const Node& tree)
{
    // The active scene is the last in the list.
    const auto place = std::ranges::find(Loaded, handle, &Scene::Handle);
    // Moves the scene to the end: with B chosen, [A, B, C] becomes [A, C, B]. The root must exist
    // before Spawn, which finds its parent through GetActiveRoot.
    std::rotate(place, place + 1, Loaded.end());
    Loaded.back().Root = MakeRoot();
    tree.Spawn();
}

void Scenes::Unload(SceneHandle scene, Callback<> onUnloaded)
{
    Timer::NextFrame(*this, [=, this] {
        Close(scene);
        onUnloaded();
    });
}

void Scenes::Close(SceneHandle handle)
{
    const Scene* scene = FindScene(handle);
    if (const auto root = scene ? scene->Root : nullptr) {
        // The root goes last, so that what the last hooks make without a parent goes with the scene.
        while (root->GetChildCount() > 0) {
            root->GetChildren().back()->DestroyAtOnce();
        }
        root->DestroyAtOnce();
    }
    // The entry stays until the hooks have run, so they can still find the root. It is looked up
    // again by handle because hooks may have changed the list.
    std::erase_if(Loaded, [handle](const Scene& loaded) { return loaded.Handle == handle; });
}

void Scenes::KeepAcrossLoads(SceneObject& object)
{
    object.SetParent(*Kept, true);
}

bool Scenes::IsLoaded(std::string_view address) const
{
    return std::ranges::any_of(Loaded,
                               [address](const Scene& scene) { return scene.Root && scene.Address == address; });
}

SceneObject& Scenes::GetActiveRoot() const
{
    // Held scenes are skipped: with A loaded and B held after it, A stays active. Kept steps in
    // when no scene has a root.
    const auto active = std::find_if(Loaded.rbegin(), Loaded.rend(), [](const Scene& scene) { return !!scene.Root; });
    return active == Loaded.rend() ? *Kept : *active->Root;
}

std::vector<SceneObject*> Scenes::GetTopLevelObjects() const
{
    std::vector<SceneObject*> objects;
    const auto add = [&objects](const SceneObject& root) {
        for (const auto& child : root.GetChildren()) {
            objects.push_back(child.get());
        }
    };
    add(*Kept);
    for (const Scene& scene : Loaded) {
        if (scene.Root) {
            add(*scene.Root);
        }
    }
    return objects;
}

void Scenes::DestroyAll()
{
    while (!Loaded.empty()) {
        Close(Loaded.back().Handle);
    }
    // Kept goes after the scenes, so it also catches what their last hooks create once the list is
    // empty.
    while (Kept->GetChildCount() > 0) {
        Kept->GetChildren().back()->DestroyAtOnce();
    }
    // Objects destroyed at once keep their memory until the frame ends, so the frame is ended
    // here.
    Lifecycle::Instance().EndFrame();
}

Scenes::Scene* Scenes::FindScene(SceneHandle handle)
{
    const auto place = std::ranges::find(Loaded, handle, &Scene::Handle);
    return place == Loaded.end() ? nullptr : &*place;
}

} // namespace Qel
