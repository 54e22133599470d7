// The scenes that are loaded, and the loading and unloading of them.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/callback.h"
#include "foundation/owner.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

enum class SceneMode {
    /// Every other scene is unloaded.
    Single,
    /// It joins the others.
    Additive,
    /// As Additive, but nothing of it exists until Activate.
    Held,
};

/// Names one load of a scene. The default value names none, and is what a failed load reports.
struct SceneHandle {
    int Id = 0;

    explicit operator bool() const { return Id != 0; }
    bool operator==(const SceneHandle&) const = default;
};

/// A scene is a template in the Catalogue, loaded by its address. Every request completes on a later frame, in request
/// order. A scene's components are created and enabled before the request's callback, and started after it. The scene
/// that appeared last is the active one: objects made without a parent go there.
class Scenes : public Owner {
public:
    static Scenes& Instance();

    Scenes();
    ~Scenes();

    /// A failure is logged, reported as an empty handle, and unloads nothing.
    void Load(std::string address, SceneMode mode = SceneMode::Single, Callback<SceneHandle> onLoaded = {});
    void Activate(SceneHandle scene, Callback<> onActivated = {});
    /// Does nothing to a scene that is gone already.
    void Unload(SceneHandle scene, Callback<> onUnloaded = {});

    /// Takes the object out of its scene, so that it lives until the application ends.
    void KeepAcrossLoads(SceneObject& object);

    /// Held scenes do not count.
    bool IsLoaded(std::string_view address) const;

    /// The hidden parent of the active scene's top-level objects.
    SceneObject& GetActiveRoot() const;
    /// The top-level objects of all scenes, those kept across loads first.
    std::vector<SceneObject*> GetTopLevelObjects() const;

    /// Destroys every object now, also those kept across loads.
    void DestroyAll();

private:
    struct Scene {
        SceneHandle Handle;
        std::string Address;
        /// Null while the scene is held.
        std::shared_ptr<SceneObject> Root;
    };

    static std::shared_ptr<SceneObject> MakeRoot();
    SceneHandle Open(const std::string& address, SceneMode mode);
    void Populate(SceneHandle handle, const class Node& tree);
    void Close(SceneHandle handle);
    Scene* FindScene(SceneHandle handle);

    std::shared_ptr<SceneObject> Kept;
    std::vector<Scene> Loaded;
    int LastId = 0;
};

} // namespace Qel
