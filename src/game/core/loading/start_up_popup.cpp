/*
 * Refuses an unforced hide while an answer is due, and lets the player's choice lift that refusal.
 */
#include "game/core/loading/start_up_popup.h"

#include "engine/scene/scene_object.h"
#include "game/core/loading/scene_tracker.h"

namespace Qel::UI {

bool StartUpPopup::Hide(bool forceClose)
{
    const bool isStartingUp = SceneTracker::Instance().ActiveScene == SceneTracker::Scene::LoadingScene;
    if (!forceClose && !IsAnswered && (IsKeptUntilAnswered || isStartingUp)) {
        return false;
    }
    DestroyObject();
    return true;
}

void StartUpPopup::Answer(Callback<> choice)
{
    // Hide turns down an unforced close until this is set, so it has to come before Close.
    IsAnswered = true;
    Close();
    // The choice was passed by value, so it can still run when the popup, and the member it was
    // copied from, are gone.
    choice();
}

} // namespace Qel::UI
