/*
 * Starts the loading over by publishing LoadingRetry and then asking for the loading scene again,
 * either directly or from the button of an error popup.
 */
#include "game/core/loading/retry_loading.h"

#include "foundation/bus.h"
#include "game/core/loading/error_popup.h"
#include "game/core/loading/scene_tracker.h"
#include "game/events/core_events.h"

namespace Qel::Loading {

void RetryLoading::ReloadLoadingScene()
{
    Bus::Publish(Events::LoadingRetry{});
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::LoadingScene);
}

void RetryLoading::ShowError(std::string title, std::string description)
{
    // The callback is bound to the scene tracker, a singleton, since this struct has no object of
    // its own to bind it to.
    UI::ErrorPopup::Open(std::move(title), std::move(description),
                         {{SceneTracker::Instance(), [] { ReloadLoadingScene(); }}, "Retry"});
}

} // namespace Qel::Loading
