// The page of one hero: stats, skills, items, training and evolving.
#pragma once

#include "game/heroes/item_slot_type.h"

#include <memory>
#include <vector>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::Hero {
class BaseHero;
}

namespace Qel::UI {

class ItemWidget;

// TODO(hero-popup): the popup itself; the cards already call these.
class HeroPopup {
public:
    using Heroes = std::vector<std::shared_ptr<Hero::BaseHero>>;

    /// Opens over the top popup, hiding it when `hideParent`. `party` is the one the hero is being chosen for, or
    /// null; the sell button is offered only without one. The arrows switch between `scrollable`.
    static void OpenFor(std::shared_ptr<Hero::BaseHero> /*hero*/, bool /*hideParent*/,
                        std::shared_ptr<Base::ICombatParty> /*party*/, Heroes /*scrollable*/)
    {
    }

    // TODO(hero-popup): what the equipment slots ask of the popup.
    void OpenItemSelection(ItemWidget& /*itemSlotUI*/, Hero::ItemSlotType /*type*/) {}
    void CloseItemSelectionUI(bool /*isFullClose*/) {}
    /// Closes the choice of items, if it is open.
    void ReturnToNeutralState() {}
    void HideTooltip() {}
    /// Enough gems for the class slot.
    bool CanUnlockLastItemSlot() const { return false; }
    void UnlockLastSlot() {}
};

} // namespace Qel::UI
