/*
 * Drives the loading screen: Start builds a chain of start-up steps and sets off the first, after
 * which the steps start one another and report back here through callbacks. A report moves the bar
 * and changes the text; the reports of the login and A/B steps also pass ids to the analytics
 * services. Two bus events end the work: BaseSceneLoaded fades the screen out, LoadingRetry drops
 * the chain. Actions owns the steps, so they live no longer than this component.
 */
#include "game/core/loading/initialize.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "foundation/process_memory.h"
#include "game/core/analytics/apps_flyer_manager.h"
#include "game/core/analytics/crashlytics_manager.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/analytics/helpshift_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/game_data_load_actions.h"
#include "game/core/loading/load_scene_action.h"
#include "game/core/loading/loading_done_action.h"
#include "game/core/loading/player_load_actions.h"
#include "game/core/loading/playfab_login_load_action.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/loading/wait_load_action.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/events/core_events.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/layers.h"
#include "game/ui/settings/game_settings_holder.h"
#include "services/attribution.h"
#include "services/services.h"

namespace Qel::Loading {

void Initialize::Start()
{
    // The game starts here, and again here when it restarts without the process ending: the memory that the game
    // before it freed goes back to the system now, rather than stay in the allocator's heaps beside the new game's.
    ProcessMemory::ReturnFreed();
    InitializeStaticManagers();
    CreateLoadActions();
    ResolveLoadActions();
    OnLoadingFinishedListener = Bus::Subscribe<Events::BaseSceneLoaded>(*this, &Initialize::OnBaseSceneLoaded);
    OnLoadingErrorListener = Bus::Subscribe<Events::LoadingRetry>(*this, &Initialize::OnLoadingError);
}

void Initialize::InitializeStaticManagers()
{
    Ads::FyberManager::Initialize(GameSettingsHolder::Instance().AdsSettings);
}

template <class Action, class... Args>
Action& Initialize::AddAction(Args... args)
{
    // The reference stays valid while more steps are added: a growing vector moves its pointers,
    // not the steps on the heap.
    return static_cast<Action&>(*Actions.emplace_back(std::make_unique<Action>(args...)));
}

void Initialize::CreateLoadActions()
{
    auto& authenticate = AddAction<UserAuthenticateLoadingAction>();
    auto& login = AddAction<PlayfabLoginLoadAction>();
    auto& wait = AddAction<WaitLoadAction>();
    auto& abTest = AddAction<ABTestUpdaterLoadAction>();
    auto& userData = AddAction<RetrieveUserDataLoadAction>();
    auto& serverTime = AddAction<GetServerTimeLoadAction>();
    auto& gameData = AddAction<RetrieveGameDataLoadAction>();
    auto& events = AddAction<RetrieveEventsData>();
    auto& version = AddAction<ValidateGameVersionAction>();
    auto& scene = AddAction<LoadSceneAction>(BaseSceneName);
    auto& done = AddAction<LoadingDoneAction>();

    const Callback<ILoadingAction&> onStep{*this, &Initialize::OnLoadingActionCompleted};
    const Callback<ILoadingAction&> onLogin{*this, &Initialize::OnLoginActionCompleted};
    // A step is given the address of its successor, so the steps are created above before the
    // first Setup.
    authenticate.Setup("loading.authenticated", &login, onStep, {});
    login.Setup("loading.logged_in", &wait, onLogin, {});
    wait.Setup("loading.waiting", &abTest, onLogin, {});
    abTest.Setup("loading.ab_test", &userData, {*this, &Initialize::OnAbTestCheckComplete}, {});
    // The last argument lists the steps to wait for: the save needs the tables and the time, done
    // needs the save, and the scene needs done. So the base comes to life last, though its load
    // starts before done does. A circle among these waits would stall the start for good.
    userData.Setup("loading.player_data", &serverTime, onStep, {&gameData, &serverTime});
    serverTime.Setup("loading.server_time", &gameData, onStep, {});
    gameData.Setup("loading.game_data", &events, onStep, {});
    events.Setup("Event data loaded", &version, onStep, {});
    version.Setup("loading.validating", &scene, onStep, {});
    scene.Setup("loading.scene_load", &done, onStep, {&done});
    done.Setup("loading.done", nullptr, onStep, {&userData});
    FirstLoadingAction = &authenticate;
}

void Initialize::ResolveLoadActions()
{
    FirstLoadingAction->StartAction();
}

// Counts reports, not places in the chain, because steps that run side by side may finish out of
// order. Eleven steps at 0.1 add up to 1.1, so the fill is capped: with a MaxLoadingBarWidth of
// 0.9, five reports aim at 0.45 and the eleventh at 0.9, not 0.99.
void Initialize::OnLoadingActionCompleted(ILoadingAction& step)
{
    constexpr float ProgressPerStep = 0.1f;
    CurrentLoadingProgress += ProgressPerStep;
    LoadingText->ChangeKey(step.GetActionName());

    // The old tween must stop first, or two would write the same fill. The new one starts from the
    // fill now shown, so the bar doesn't jump.
    LoadingBarTweener.Kill();
    LoadingBarTweener =
        Tweens::Value(*this, LoadingBar->GetFillAmount(),
                      std::min(CurrentLoadingProgress * MaxLoadingBarWidth, MaxLoadingBarWidth),
                      LoadingBarAnimationDuration, [this](float amount) { LoadingBar->SetFillAmount(amount); })
            .SetEase(CurrentLoadingProgress < 1 ? Ease::Linear : Ease::OutQuad);
}

// Needs the PlayfabId that the login step writes into the profile before it reports. Both the
// login and the wait step are given this callback.
void Initialize::OnLoginActionCompleted(ILoadingAction& step)
{
    const Player::PlayerProfile& profile = *PlayfabManager::Instance().PlayerProfile;
    PlayfabId->ChangeKeyAndValues("loading.player_id", profile.PlayfabId);
    DevToDevManager::Initialize(profile.PlayfabId);
    CrashlyticsManager::SetUserId(profile.PlayfabId);
    HelpshiftManager::Instance().SetUser(profile.PlayfabId, profile.DisplayName);
    Ads::FyberManager::SetUserId(profile.PlayfabId);
    Services::Get().Attribution.SetCustomerUserId(profile.PlayfabId);
    OnLoadingActionCompleted(step);
}

void Initialize::OnAbTestCheckComplete(ILoadingAction& step)
{
    const std::string& test = PlayfabManager::Instance().CurrentABTest;
    const std::string& variant = PlayfabManager::Instance().CurrentABTestVariant;
    // Both names are needed. A reply that lacks one leaves it empty, and then nothing is sent, but
    // the step still counts as progress.
    if (!test.empty() && !variant.empty()) {
        DevToDevManager::SendABTestCustomEvent(test, variant);
        AppsFlyerManager::SetABDataIDs(test, variant);
        CrashlyticsManager::SetAbTestIDs(test, variant);
    }
    OnLoadingActionCompleted(step);
}

void Initialize::OnBaseSceneLoaded()
{
    PopopRoot->Destroy();
    // Until now it lay under its own popups; from here on it hides the whole base while that starts.
    LoadingCanvas->GetObject().RequireComponent<Canvas>().SortingOrder = UI::Layer::Topmost;
    // The scene that holds this screen is unloaded only when the fade ends. The fade ignores the
    // time scale, so a paused game can't leave the screen standing.
    Tweens::Fade(*LoadingCanvas, 0, FadeOutDuration)
        .SetDelay(FadeOutDelay)
        .SetUnscaled()
        .OnComplete({*this, [] { SceneTracker::Instance().UnloadScene(SceneTracker::Scene::LoadingScene); }});
}

void Initialize::OnLoadingError()
{
    OnLoadingErrorListener.Dispose();
    // Steps that are still waiting would otherwise go on beside the new chain.
    FirstLoadingAction = nullptr;
    // This destroys the steps, so the borrowed FirstLoadingAction is cleared before it.
    Actions.clear();
    if (PopopRoot) {
        PopopRoot->Destroy();
    }
}

} // namespace Qel::Loading
