// What a won fight earned: its stars and its rewards, and an advert that earns the ordinary currencies once more.
#pragma once

#include "foundation/callback.h"
#include "game/ui/popups/base_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel::Missions {
class IMissionReward;
}

namespace Qel::UI {

class RewardItemUIAnimated;
class StarWidget;

class WinScreenUI : public Component, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/WinScreenUI";

    Ref<StarWidget> Stars;
    Ref<SceneObject> SpawnRoot;
    Ref<SceneObject> SpawnRootExtraReward;
    Ref<SceneObject> RewardLayoutRoot;
    Ref<SceneObject> WatchAdButton;

    /// `overrideProgress` below 0 shows the stars as earned; the auto-win gives its power ratio.
    void Show(int stars, Callback<> backToBaseHandler, std::vector<float> starThresholds, bool isAdsButtonShown,
              float overrideProgress = -1);
    void BackToBase();
    void WatchAd();
    void OnAdWatched(bool watched);

    const std::vector<Ref<RewardItemUIAnimated>>& GetRewardItems() const { return RewardItems; }
    const std::vector<Ref<RewardItemUIAnimated>>& GetExtraRewardItems() const { return ExtraRewardItems; }

private:
    void SpawnRewards(bool extraReward);

    Callback<> BackToBaseHandler;
    int StarsCount = 0;
    std::vector<float> StarThresholds;
    std::vector<Ref<RewardItemUIAnimated>> RewardItems;
    std::vector<Ref<RewardItemUIAnimated>> ExtraRewardItems;
};

Node BuildTemplate(WinScreenUI& screen);

} // namespace Qel::UI
