#include "game/core/loading/boot.h"

#include "engine/platform/application.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/crashlytics_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"

#include <algorithm>

namespace Qel::Loading {

void Boot::Start()
{
    constexpr int LowFrameRate = 30;
    constexpr int HighFrameRate = 60;
    const int preferred = SaveData::GetLocalInt("FPS_KEY", LowFrameRate);
    Application::Instance().SetTargetFrameRate(std::clamp(preferred, LowFrameRate, HighFrameRate));

    CrashlyticsManager::Init();
    AppsFlyerManager::Start();
    // It listens for pausing and quitting from here on.
    PersistentGameState::Instance();
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::LoadingScene);
}

} // namespace Qel::Loading
