// The arena's result screens. The victory is a panel of the win screen: it fills the rank bar from the old score to
// the new, tier by tier, and at each tier passed the old badge fades behind the new one with a burst of sparks; at the
// top of the ladder it counts the score up instead. Its next button shows the tier rewards that are waiting, or leaves.
// The defeat screen shows where the player stands.
#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/node.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"

#include <array>
#include <memory>

namespace Qel {
class CanvasGroup;
class ClipPlayer;
class Image;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Combat {
class CombatManager;
}
namespace Qel::Base {
class PvPArenaBuilding;
}

namespace Qel::UI {

class WinScreenAnimation;
class WinScreenUI;

/// The rank bar of both screens: the points inside a tier, or the score and the place at the top of the ladder.
struct PvPRankView {
    Ref<SceneObject> RegularRank;
    Ref<SceneObject> FinalRank;
    Ref<Image> RankBarFillPoints;
    Ref<Localization::LocalizedText> RankPointsText;
    Ref<Localization::LocalizedText> RankTitle;
    Ref<Text> RankPoints;
    Ref<Localization::LocalizedText> TopPosition;

    /// Points inside the tier, of those that it needs; the bar is never more than full.
    void ShowTier(float points, int requirement) const;
    void ShowFinal() const;
    /// The place on the board is shown only below the top position.
    void ShowPosition() const;
};

class PvPWinScreenUI : public Component {
public:
    /// One of the two places where a badge shows. They take turns, so that the old badge fades behind the new one.
    struct RankBadge {
        Ref<Image> Rank;
        Ref<ClipPlayer> Animation;
    };

    /// By badge index, a spark object.
    using PvPRankParticles = OrderedMap<int, Ref<SceneObject>>;

    static constexpr std::string_view AppearAnimation = "BadgeAppear";
    static constexpr std::string_view DisappearAnimation = "BadgeDisappear";

    /// In seconds. A whole tier always takes FullFillDuration.
    float FullFillDuration = 1.5f;
    float AnimationStartDelay = 0.6f;
    float BadgeShowDelay = 0.3f;
    float NextButtonFadeInDelay = 0.2f;
    float NextButtonFadeInDuration = 0.5f;

    PvPRankView Rank;
    std::array<RankBadge, 2> RankIcons;
    /// By badge index: the sparks of a badge that shows, and of one that the player has just reached.
    PvPRankParticles RankAppear;
    PvPRankParticles RankUp;
    Ref<CanvasGroup> NextButtonImage;
    /// The win screen's, which the panel hides when its next button shows.
    Ref<SceneObject> SkipAnimationButton;
    Ref<WinScreenUI> WinScreen;
    /// The win screen's own, whose rewards tab follows the rank's.
    Ref<WinScreenAnimation> RegularWinScreenAnimation;

    void Animate(int fromPoints, int toPoints);
    void SkipAnimation();
    void PvPNextButtonClicked();
    void OnDestroyed() override;

    int FromPoints = 0;
    int ToPoints = 0;
    /// Which of RankIcons is in front.
    int ActiveBadge = 0;

private:
    enum class Phase { BadgeDelay, StartDelay, Fill, FinalBadgeDelay, FinalStartDelay, FinalCount };

    void Step();
    void StartTier();
    void EndFill();
    /// The top view with the rank that the score has earned.
    void ShowFinalView();
    void ShowFinalRank();
    void ShowTopBadge();
    void SkipToMaxRank();
    void ShowBadge(int badge, bool rankUp);
    void HideBadge();
    void ShowNextButton();

    std::shared_ptr<Base::PvPArenaBuilding> ArenaBuilding;
    Subscription AnimationListener;
    Ref<SceneObject> ActiveParticle;
    Tween NextButtonTween;
    Phase Current = Phase::BadgeDelay;
    float Elapsed = 0;
    int Tier = 0;
    float Shown = 0;
    float Cost = 0;
    float Total = 0;
    float FillTime = 0;
};

class PvPLoseScreenUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Combat/PvPLoseScreenUI";

    Ref<Image> RankIcon;
    PvPRankView Rank;

    void Setup(Combat::CombatManager& combatManager);
    void BackToBase();

private:
    Ref<Combat::CombatManager> CombatManager;
};

Node BuildTemplate(PvPWinScreenUI& panel);
Node BuildTemplate(PvPLoseScreenUI& screen);

} // namespace Qel::UI
