// The messages about heroes and items.
#pragma once

#include "engine/scene/ref.h"

#include <memory>
#include <optional>
#include <string>

namespace Qel::Base {
class BuildingSlot;
}
namespace Qel::Hero {
class BaseHero;
enum class ItemSlotType : int;
} // namespace Qel::Hero
namespace Qel::Item {
class BaseItem;
}
namespace Qel::UI {
enum class ResourceBarType : int;
}

namespace Qel::Events {

struct HeroAcquired {
    std::string HeroId;
    std::string Source;
};

/// A hero was sold.
struct HeroRemoved {
    std::string HeroId;
};

struct HeroLeveledUp {
    std::shared_ptr<Qel::Hero::BaseHero> Hero;
};

struct HeroRankedUp {
    std::shared_ptr<Qel::Hero::BaseHero> Hero;
};

/// The health perks of a hero's party changed its maximum health, and with it its power.
struct HeroPerkBonusChanged {
    std::string HeroId;
};

struct HeroAssignedToTraining {
    std::string HeroID;
    Ref<Base::BuildingSlot> SelectedBuildingSlot;
};

struct ItemAcquired {
    std::shared_ptr<Qel::Item::BaseItem> Item;
    int ItemInstanceId = 0;
};

/// An item was scrapped.
struct ItemRemoved {
    int ItemId = 0;
};

struct ItemLeveledUp {};

/// Carries the item that went into the slot, if any, and the one that came out.
struct ItemEquipStatusChanged {
    std::optional<int> ItemId;
    std::optional<int> UnequippedItemId;
    Hero::ItemSlotType ItemSlotType{};
};

struct ItemSlotSelected {};

struct HeroPopupOpened {};

struct HeroGalleryOpened {};

struct ChangeResourceBarType {
    UI::ResourceBarType barType{};
};

} // namespace Qel::Events
