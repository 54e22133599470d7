// The pieces that every list of hero cards is built of: its toolbar, and what it shows when no card is shown.
#pragma once

#include "engine/scene/node.h"

#include <string>

namespace Qel::UI {

class HeroFiltersSelectionUI;
class GalleryHeroTabsController;
class HeroTabsController;

/// The sort tabs of the cards in `grid`, and at the right the filter panel, whose choices the device keeps under
/// `filterSaveKey`. The room between them is the Box "Between", which holds `between` in its middle when given: the
/// one place in the toolbar that no control takes.
/// `Controller` is the list's own kind of HeroTabsController.
template <class Controller>
Node HeroListToolbar(Ref<Controller>& tabs, Ref<HeroFiltersSelectionUI>& filters, const Node& grid,
                     std::string filterSaveKey, const Node* between = nullptr);
/// The hint with the way to more heroes.
Node HeroListEmpty(HeroTabsController& tabs);

} // namespace Qel::UI
