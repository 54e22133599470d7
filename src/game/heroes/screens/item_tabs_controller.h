// The list of item cards of the item gallery: made from the items, sorted by the chosen tab, shown by the filters.
#pragma once

#include "engine/scene/component.h"
#include "game/ui/widgets/selection_filter.h"

namespace Qel::Item {
class BaseItem;
}

namespace Qel::UI {

// TODO(item-gallery): the controller itself; the item filter panel already hands it its filters.
class ItemTabsController : public Component {
public:
    /// Open to choose an item to improve in the workshop.
    bool IsOpenForSelection() const { return false; }
    void ApplyFilters(const SelectionFilters<Item::BaseItem>& /*filters*/) {}
};

} // namespace Qel::UI
