// Shows what a finished training has made of a hero, or of several heroes in turn.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <optional>
#include <vector>

namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class ClipPlayer;
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class HeroStatInfo;

class HeroLeveledUpPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroLeveledUpPopup";
    static constexpr std::string_view RevealClip = "LevelupScreenHero";

    /// The sparkles of the reveal, which a skip leaves in their settled state.
    std::vector<Ref<SceneObject>> AnimationParticles;
    /// Plays the reveal, whose cues call OnHeroSlide and OnButtonSlide.
    Ref<ClipPlayer> Animation;
    /// Covers the screen until the buttons have slid in.
    Ref<SceneObject> AnimationSkipButton;
    Ref<SceneObject> SkipAllButton;
    Ref<SceneObject> ContinueButton;
    Ref<SceneObject> StatsRoot;
    Ref<Localization::LocalizedText> HeroName;
    Ref<Image> HeroImage;
    Ref<Text> Level;
    Ref<Text> NextLevel;
    Ref<Image> RarityShield;
    Ref<SceneObject> BgTint;
    std::vector<Ref<HeroStatInfo>> Stats;

    /// Null for a single hero.
    std::optional<std::vector<Base::HeroEntry>> Heroes;
    int HeroIndex = 0;

    void InitMultiple(std::vector<Base::HeroEntry> heroes, bool showBgTint);

    void Continue();
    void SkipAll() { Close(); }
    void SkipAnimation();
    void OnHeroSlide();
    void OnButtonSlide();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    bool Hide(bool forceClose) override;

    /// The hero on show.
    const std::shared_ptr<Hero::BaseHero>& GetShownHero() const { return Shown; }

private:
    void Prepare(bool showBgTint);
    void ShowHero(std::shared_ptr<Hero::BaseHero> hero);

    std::shared_ptr<Hero::BaseHero> Shown;
};

Node BuildTemplate(HeroLeveledUpPopup& popup);

} // namespace Qel::UI
