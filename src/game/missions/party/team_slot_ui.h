// One place of a party in the party selection: empty, holding a hero, or closed until the watchtower grows.
#pragma once

#include "engine/scene/component.h"
#include "foundation/signal.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"

#include <memory>
#include <string>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::GameData {
struct BuildingData;
}
namespace Qel::Hero {
class BaseHero;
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
    Ref<Localization::LocalizedText> BusyText;
    std::string HospitalBusySprite;
    std::string TrainingBusySprite;
    std::string HealNowLocKey;
    std::string TrainNowLocKey;
    std::string ClaimLocKey;
    GenericTwoButtonPopupSettings GoToWatchtowerPopupSettings;

    bool IsLocked = false;
    int SlotIndex = 0;
    std::shared_ptr<Hero::BaseHero> Hero;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    std::shared_ptr<GameData::BuildingData> PartyBuildingData;

    std::string HeroId() const;
    SceneObject& EmptySlotGO() const { return *EmptySlot; }

    void InitNormal(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty);
    void InitSlotLocked(int requiredLevel, std::shared_ptr<GameData::BuildingData> partyBuildingData);
    void UpdateState(bool partyStateChanged);
    void ShowBusy(bool isBusy, bool isComplete, std::string_view costLocKey, std::string_view icon);

    /// A tap.
    void SelectSlot();
    void RemoveFromParty();
    void GoToWatchtowerAccepted();

private:
    Subscription PartyChangedListener;
};

} // namespace Qel::UI
