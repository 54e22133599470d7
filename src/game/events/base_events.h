// The messages of the buildings, the base map and its screens.
#pragma once

#include "engine/scene/ref.h"
#include "foundation/geometry.h"

#include <memory>
#include <string>

namespace Qel::Base {
class BaseBuilding;
class BuildingSlot;
class District;
enum class BuildingSlotType : int;
} // namespace Qel::Base
namespace Qel::GameData {
struct BuildingData;
}

namespace Qel::Events {

/// A building of the first level was placed.
struct BuildingContructed {
    std::shared_ptr<Base::BaseBuilding> Building;
};

/// A building was put on its slot; also sent for each one when the base loads.
struct BuildingConstructionStarted {
    std::shared_ptr<Base::BaseBuilding> Building;
};

/// A construction's time has run out and it waits to be collected.
struct OnBuildDone {
    std::shared_ptr<Base::BaseBuilding> Building;
};

/// A construction was collected, or finished at once.
struct BuildingContstructionFinished {
    std::shared_ptr<Base::BaseBuilding> Building;
};

/// The finished construction was an upgrade.
struct BuildingUpgraded {
    std::shared_ptr<Base::BaseBuilding> Building;
};

/// A new building's construction was cancelled.
struct BuildingDestroyed {
    std::shared_ptr<Base::BaseBuilding> Building;
};

struct OnConstructionSkipped {
    enum class SkipType { Ad, Premium };

    std::shared_ptr<Base::BaseBuilding> Building;
    SkipType Type{};
};

struct ShowAvailableBuildingSlots {
    Base::BuildingSlotType Type{};
};

struct HideAllBuildingSlots {};

/// The build list has opened.
struct ShowBuildSelectUI {};

/// Placing has started, or was cancelled when there is no record.
struct ShowPlaceBuildingUI {
    std::shared_ptr<GameData::BuildingData> BuildingData;
};

struct ShowSelectedBuildingUI {
    Ref<Base::BuildingSlot> BuildingSlot;
};

struct ShowHeroTrainSelectionUI {
    std::shared_ptr<Base::BaseBuilding> Building;
    Ref<Base::BuildingSlot> BuildingSlot;
};

/// A district that is still to be cleared was selected.
struct ShowClearUI {
    Ref<Base::District> District;
    Vec3 Position{};
    bool UseWorldPos = false;
};

struct HideClearUI {};

struct HideBuildingSelectionFloatingUI {};

struct OnSelectionFloatingUIShown {
    std::shared_ptr<Base::BaseBuilding> Building;
};

struct OnSelectionFloatingUIHidden {
    std::shared_ptr<Base::BaseBuilding> Building;
};

struct SetWorldCameraActive {
    bool IsActive = false;
};

struct SetBaseHUDHidden {
    bool IsHidden = false;
};

/// The camera's flight into the base has ended.
struct IntroAnimationFinished {};

/// That flight was the first since the app started.
struct IntroFinishedFirstTime {};

/// That flight was a later one.
struct ReturnedToBase {};

struct HeroAddedToParty {};

/// A place in any party changed. The id is empty when a place was cleared.
struct OnHeroPartyEdited {
    std::string HeroId;
};

struct HeroesNeedHealing {};

struct HeroAddedToHospital {};

struct HospitalUIOpened {};

struct HospitalHealAll {};

struct HospitalHeroClaimed {};

struct HealingTimeSkipped {};

struct TrainingPremiumSkip {};

} // namespace Qel::Events
