// The loading screen: builds the start-up chain, shows its progress, and fades away when the base is ready.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "game/core/loading/base_loading_action.h"

#include <memory>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::Loading {

class Initialize : public Component {
public:
    std::string BaseSceneName;
    /// Names the step that finished last.
    Ref<Localization::LocalizedText> LoadingText;
    Ref<Localization::LocalizedText> PlayfabId;
    Ref<Image> LoadingBar;
    /// The bar's fill when every step is done, as a share of its track.
    float MaxLoadingBarWidth = 1;
    float LoadingBarAnimationDuration = 0;
    Ref<CanvasGroup> LoadingCanvas;
    float FadeOutDuration = 0;
    float FadeOutDelay = 0;
    /// Holds the popup root in which start-up errors open.
    Ref<SceneObject> PopopRoot;

    void Start() override;

private:
    void InitializeStaticManagers();
    void CreateLoadActions();
    void ResolveLoadActions();
    template <class Action, class... Args>
    Action& AddAction(Args... args);

    void OnLoadingActionCompleted(ILoadingAction& step);
    void OnLoginActionCompleted(ILoadingAction& step);
    void OnAbTestCheckComplete(ILoadingAction& step);
    void OnBaseSceneLoaded();
    void OnLoadingError();

    /// In the order in which they start.
    std::vector<std::unique_ptr<ILoadingAction>> Actions;
    ILoadingAction* FirstLoadingAction = nullptr;
    Subscription OnLoadingFinishedListener;
    Subscription OnLoadingErrorListener;
    float CurrentLoadingProgress = 0;
    Tween LoadingBarTweener;
};

Node BuildTemplate(Initialize& screen);

} // namespace Qel::Loading
