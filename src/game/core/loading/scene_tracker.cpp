/*
 * Passes scene changes on to Scenes, and keeps the handles by scene so that a scene can be
 * unloaded later by its name alone. For a load the handle arrives in a callback, so Handles lags
 * behind ActiveScene, which changes at the request.
 */
#include "game/core/loading/scene_tracker.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/events/core_events.h"

namespace Qel {

SceneTracker& SceneTracker::Instance()
{
    return Singleton<SceneTracker>();
}

SceneTracker::SceneTracker()
{
    for (const Scene scene : EnumValues<Scene>()) {
        SceneNames.Set(scene, std::string(EnumName(scene)));
    }
}

void SceneTracker::LoadScene(Scene scene)
{
    // The announcement is made while ActiveScene still names the scene that is being left.
    if (scene == Scene::CombatScene) {
        Bus::Publish(Events::TransitionToCombat{});
    }
    ActiveScene = scene;
    Scenes::Instance().Load(SceneNames.at(scene), SceneMode::Single,
                            {*this, [this, scene](SceneHandle handle) { Handles.Set(scene, handle); }});
}

void SceneTracker::ActivateScene(Scene scene, SceneHandle handle, Callback<> onActivated)
{
    ActiveScene = scene;
    Handles.Set(scene, handle);
    Scenes::Instance().Activate(handle, std::move(onActivated));
}

void SceneTracker::UnloadScene(Scene scene)
{
    if (const SceneHandle* handle = Handles.Find(scene)) {
        Scenes::Instance().Unload(*handle);
        // Forgotten at once, so that a second call for the same scene finds no handle and does
        // nothing.
        Handles.erase(scene);
    }
}

} // namespace Qel
