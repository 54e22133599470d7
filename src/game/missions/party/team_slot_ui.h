// One place of a party in the party selection: empty, holding a hero, or closed until the watchtower grows.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"
#include "foundation/color.h"
#include "foundation/signal.h"
#include "game/base/buildings/timed_action_information.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"

#include <memory>
#include <string>

namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Base {
class HeroTrainingBuilding;
class ICombatParty;
} // namespace Qel::Base
namespace Qel::GameData {
struct BuildingData;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class Image;
}

namespace Qel::UI {

class ErrorAnimatedTooltip;
class HeroGalleryUIItem;
class PartySelectionPopup;

class TeamSlotUI : public Component {
public:
    Ref<SceneObject> ShakeTarget;
    Ref<PartySelectionPopup> PartySelection;
    Ref<SceneObject> EmptySlot;
    Ref<SceneObject> Lock;
    Ref<Localization::LocalizedText> LockText;
    Ref<HeroGalleryUIItem> HeroDisplay;
    Ref<SceneObject> HeroLockedOverlay;
    Ref<ErrorAnimatedTooltip> HeroLockedError;
    Ref<SceneObject> BusyOverlay;
    Ref<Image> BusyIcon;
    /// The hero's portrait in this finish while the hero is away.
    SpriteEffect BusyHeroMat = SpriteEffect::Grey;
    Ref<Localization::LocalizedText> BusyText;
    std::string HospitalBusySprite;
    std::string TrainingBusySprite;
    std::string HealNowLocKey;
    std::string TrainNowLocKey;
    std::string ClaimLocKey;
    Color ClaimColor;
    /// Each takes the price as {0}.
    std::string CanAffordTextColorFormatting;
    std::string CantAffordTextColorFormatting;
    Ref<SceneObject> TrainCompleteParticles;
    Ref<SceneObject> HealCompleteParticles;
    GenericTwoButtonPopupSettings GoToWatchtowerPopupSettings;

    bool IsLocked = false;
    int SlotIndex = 0;
    std::shared_ptr<Hero::BaseHero> Hero;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    std::shared_ptr<GameData::BuildingData> PartyBuildingData;

    void InitNormal(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty);
    void InitSlotLocked(int requiredLevel, std::shared_ptr<GameData::BuildingData> partyBuildingData);
    void UpdateState(bool partyStateChanged);
    void ShowBusy(bool isBusy, bool isComplete, int cost, std::string_view costLocKey, std::string_view icon);
    /// A tap on the busy look: finishes the training or the healing for gems, or claims it when it is done.
    void OnBusyClicked();
    void CompleteTraining(Base::HeroTrainingBuilding& building, const Base::HeroEntry& entry);
    /// The busy look while it reads Ready: the hero's training or heal is over and waits only for this tap to bring
    /// the hero back. Null otherwise.
    SceneObject* GetClaim() const;

    /// A tap.
    void SelectSlot();
    void RemoveFromParty();
    void GoToWatchtowerAccepted();

    void OnDestroyed() override;

private:
    void ShowCost(std::string_view costLocKey, int cost);
    void ShowClaim();
    void TickTraining();
    void TickHealing();
    void RestartEffect(const Ref<SceneObject>& effect);

    Subscription PartyChangedListener;
    Subscription BusyTick;
    bool ShowsClaim = false;
};

} // namespace Qel::UI
