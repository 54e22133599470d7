// Switches between the game's scenes, and knows which of them the player is in.
#pragma once

#include "engine/scene/scenes.h"
#include "foundation/enum_names.h"
#include "foundation/ordered_map.h"

namespace Qel {

class SceneTracker : public Owner {
public:
    /// Each scene's address in the catalogue is its name here.
    QEL_NESTED_ENUM(Scene, LoadingScene, CombatScene, BaseScene, AbilityPreview);

    static SceneTracker& Instance();

    SceneTracker();

    /// Replaces every loaded scene, on a later frame.
    void LoadScene(Scene scene);
    /// Brings to life a scene that was loaded and held.
    void ActivateScene(Scene scene, SceneHandle handle, Callback<> onActivated = {});
    /// Does nothing for a scene that was not loaded through here.
    void UnloadScene(Scene scene);

    /// Changes when a scene is asked for, ahead of its objects.
    Scene ActiveScene = Scene::LoadingScene;
    /// Each scene's address in the catalogue.
    OrderedMap<Scene, std::string> SceneNames;

private:
    OrderedMap<Scene, SceneHandle> Handles;
};

} // namespace Qel
