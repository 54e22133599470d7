// Loads the base scene in the background, and brings it to life once the managers are ready.
#pragma once

#include "engine/scene/scenes.h"
#include "game/core/loading/base_loading_action.h"

namespace Qel::Loading {

/// The scene is held until then, so a retry discards it without any of its objects having started.
class LoadSceneAction : public BaseLoadingAction {
public:
    explicit LoadSceneAction(std::string sceneName) : SceneName(std::move(sceneName)) {}

    void StartAction() override;

private:
    void LoadSceneAction_Completed(SceneHandle handle);
    /// False once it has activated the scene.
    bool WaitForBlockingActions();

    std::string SceneName;
    SceneHandle ActiveHandle;
};

} // namespace Qel::Loading
