// The hero page's celebration of an evolution: the new rank's star fills, and the new level cap is named.
//
// It is not a popup of the stack: the hero page makes it inside its own rank-up area, and its button destroys it.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "foundation/owner.h"

#include <vector>

namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class ClipPlayer;
class Image;
} // namespace Qel

namespace Qel::UI {

class HeroRankUpStar : public Component {
public:
    Ref<Image> FilledStar;
    /// The burst as the star fills.
    Ref<SceneObject> Particle;
    float AnimationDuration = 0.35f;
    float FromScale = 2.2f;

    void SetFilled();
    void Animate(float delay);
    void SkipAnimation();

    void OnDestroyed() override { DelayDisposable.Dispose(); }

private:
    void Fill();

    Subscription DelayDisposable;
    Vec3 RestScale{1};
};

class HeroRankUpPopup : public Component {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroRankUpPopup";
    static constexpr std::string_view RevealClip = "RankUpReveal";

    Ref<ClipPlayer> AnimationComponent;
    /// One for each rank, in order.
    std::vector<Ref<HeroRankUpStar>> Stars;
    /// Its one value is the new level cap.
    Ref<Localization::LocalizedText> Description;
    float StarAnimationDelay = 1.1f;

    /// `newStar` counts the stars that the hero has now, the last of them new; `newLevelCap` is the cap as the player
    /// counts levels.
    void Init(int newStar, int newLevelCap);
    void SkipAnimation();
    void Close();
};

Node BuildTemplate(HeroRankUpPopup& popup);

} // namespace Qel::UI
