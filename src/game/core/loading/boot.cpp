/*
 * Makes the start-up calls in a fixed order. The loading scene is requested last, so that the
 * frame rate, the reporting services and the game state's listeners are set up before that scene's
 * own code runs.
 */
#include "game/core/loading/boot.h"

#include "engine/platform/application.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/crashlytics_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/persistent_game_state.h"
#include "game/ui/popups/settings_popup.h"

namespace Qel::Loading {

void Boot::Start()
{
    Application::Instance().SetTargetFrameRate(UI::SettingsPopup::PreferredFrameRate());

    CrashlyticsManager::Init();
    AppsFlyerManager::Start();
    // It listens for pausing and quitting from here on.
    PersistentGameState::Instance();
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::LoadingScene);
}

} // namespace Qel::Loading
