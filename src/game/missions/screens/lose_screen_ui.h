// What a lost fight shows: the condition that was broken, or the food back for an advert.
#pragma once

#include "engine/scene/node.h"
#include "game/combat/ui/character_icon.h"

#include <memory>
#include <string>

namespace Qel {
class ClipPlayer;
}

namespace Qel::Combat {
class CombatEndCondition;
class CombatManager;
} // namespace Qel::Combat

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

/// A fighter that the broken condition names, as it stands on the field.
class LoseScreenCharacterDisplay : public CharacterIcon {
public:
    /// One that is not on the field keeps the template's look.
    void Initialize(Combat::CombatManager& combatManager, const std::string& characterId);
};

class LoseScreenUI : public Component {
public:
    static constexpr std::string_view Address = "UI/Combat/LoseScreenUI";
    static constexpr std::string_view IntroClip = "Intro";

    /// The sheet's entrance: it grows in, then its parts come one after another.
    Ref<ClipPlayer> AnimationComponent;
    Ref<SceneObject> Root;
    /// Shown while the entrance plays.
    Ref<SceneObject> SkipButton;
    Ref<SceneObject> AdRecoverArea;
    Ref<Localization::LocalizedText> RecoveryText;
    Ref<SceneObject> LoseConditionRoot;
    Ref<Localization::LocalizedText> LoseConditionDescription;
    Ref<SceneObject> LoseConditionHeroesRoot;
    /// What the defeat means, and where its button leads: the story's, or the dungeon's own.
    Ref<Localization::LocalizedText> Words;
    Ref<Localization::LocalizedText> BackText;

    void Show(Combat::CombatManager& combatManager, const Combat::CombatEndCondition* loseCondition);
    void WatchAd();
    void OnAdWatched(bool watched);
    void BackToBase();
    /// The entrance ends at once, as it would have ended.
    void SkipAnimation();

private:
    void OnIntroFinished();

    void ShowRecovery();
    /// An advert gives back only food that the fight cost; a floor of the dungeon costs none.
    bool OffersFoodBack() const;
    void ShowLoseCondition(const Combat::CombatEndCondition& condition);

    Ref<Combat::CombatManager> CombatManager;
};

Node BuildTemplate(LoseScreenCharacterDisplay& icon);
Node BuildTemplate(LoseScreenUI& screen);

} // namespace Qel::UI
