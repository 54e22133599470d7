// Tells the player that the hero or item storage is full.
#pragma once

#include "game/base/building_type.h"

namespace Qel::UI {

// TODO(storage): the popup itself.
class NotEnoughSpacePopup {
public:
    /// Opens over the top popup, which it hides, set up for that storage building.
    static void Open(Base::BuildingType) {}
};

} // namespace Qel::UI
