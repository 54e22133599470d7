/*
 * Starts the load of the base scene, lets the chain go on at once, and activates the held scene
 * when the steps it waits for are done.
 */
#include "game/core/loading/load_scene_action.h"

#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/loading/retry_loading.h"
#include "game/core/loading/scene_tracker.h"
#include "game/events/core_events.h"
#include "game/liveops/player/player_level_manager.h"

namespace Qel::Loading {

void LoadSceneAction::StartAction()
{
    Scenes::Instance().Load(SceneName, SceneMode::Held, {*this, &LoadSceneAction::LoadSceneAction_Completed});
    // Marked done as soon as the load is under way. The next step has to start now: the scene
    // waits for it before activation, so starting it only afterwards would leave both waiting.
    MarkDone();
    StartNextAction();
}

void LoadSceneAction::LoadSceneAction_Completed(SceneHandle handle)
{
    // On failure the wait never begins, so the base isn't activated; the player gets the retry
    // popup.
    if (!handle) {
        RetryLoading::ShowError("Scene load failed", "An error occured when trying to load base scene.");
        return;
    }
    ActiveHandle = handle;
    ReportProgress();
    Timer::While(*this, [this] { return WaitForBlockingActions(); });
}

bool LoadSceneAction::WaitForBlockingActions()
{
    if (!AreBlockingActionsDone()) {
        return true;
    }
    // Published before the activation, so that the loading screen is already on top when the
    // base's objects start.
    Bus::Publish(Events::BaseSceneLoaded{});
    SceneTracker::Instance().ActivateScene(SceneTracker::Scene::BaseScene, ActiveHandle,
                                           {*this, [] {
                                                Player::PlayerLevelManager& levels =
                                                    Player::PlayerLevelManager::Instance();
                                                levels.AddExperienceForOldSaves();
                                                levels.CelebrateLevelsReachedUnseen();
                                            }});
    Timer::NextFrame(*this, [] { Bus::Publish(Events::DisableAudioListener{}); });
    return false;
}

} // namespace Qel::Loading
