// The arena's result screens. The win screen fills the rank bar from the old score to the new, tier by tier, with a
// new badge at each tier passed, or counts the score up at the top of the ladder; its next button shows the tier
// rewards that are waiting, or leaves. The lose screen shows where the player stands.
#pragma once

#include "engine/scene/node.h"
#include "foundation/callback.h"
#include "foundation/owner.h"

#include <memory>

namespace Qel {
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

class RewardItemUI;

/// The rank bar of both screens.
struct PvPRankView {
    Ref<SceneObject> RegularRank;
    Ref<SceneObject> FinalRank;
    Ref<Image> RankBarFillPoints;
    Ref<Localization::LocalizedText> RankPointsText;
    Ref<Localization::LocalizedText> RankTitle;
    Ref<Image> RankIcon;
    Ref<Text> RankPoints;
    Ref<Localization::LocalizedText> TopPosition;

    /// Points inside the tier, of those that it needs.
    void ShowTier(float points, int requirement) const;
    void ShowBadge(int rank) const;
    /// The total score, and the place on the board for a rank at the top.
    void ShowFinal(int points, int rank) const;
};

class PvPWinScreenUI : public Component {
public:
    static constexpr std::string_view Address = "UI/PvPWinScreenUI";

    /// In seconds.
    float FullFillDuration = 1.5f;
    float AnimationStartDelay = 0.6f;
    float BadgeShowDelay = 0.3f;

    PvPRankView Rank;
    Ref<SceneObject> SkipAnimationButton;
    Ref<SceneObject> NextButton;
    Ref<SceneObject> RankArea;
    Ref<SceneObject> RewardsArea;
    Ref<SceneObject> RewardsRoot;
    Ref<SceneObject> ParticleRoot;

    /// From the old score to the new; `onBack` leaves.
    void Animate(int fromPoints, int toPoints, Callback<> onBack);
    void SkipAnimation();
    void PvPNextButtonClicked();
    void BackToBase();

    int FromPoints = 0;
    int ToPoints = 0;

private:
    bool Step();
    void ShowEnd(int tier);
    void ShowFinalRank();
    void ShowNextButton();
    void ShowRankUp(int tier);

    std::shared_ptr<Base::PvPArenaBuilding> ArenaBuilding;
    Subscription AnimationListener;
    Callback<> OnBack;
    float Elapsed = 0;
    bool BadgeShown = false;
    int Tier = 0;
    float Shown = 0;
    float Total = 0;
};

class PvPLoseScreenUI : public Component {
public:
    static constexpr std::string_view Address = "UI/PvPLoseScreenUI";

    PvPRankView Rank;

    void Setup(Combat::CombatManager& combatManager);
    void BackToBase();

private:
    Ref<Combat::CombatManager> CombatManager;
};

Node BuildTemplate(PvPWinScreenUI& screen);
Node BuildTemplate(PvPLoseScreenUI& screen);

} // namespace Qel::UI
