// The roster of the player's heroes, and the choice of one to train.
#pragma once

#include "game/ui/popups/bottom_bar_popup_ui.h"
#include "game/ui/popups/openable_by_event.h"

#include <memory>
#include <vector>

namespace Qel::Base {
class BuildingSlot;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Events {
struct ShowHeroTrainSelectionUI;
}

namespace Qel::UI {

// TODO(hero-gallery): only what its message binding needs is here so far; it has no template.
class HeroGalleryUI : public BottomBarPopupUI, public IOpenableByEvent<Events::ShowHeroTrainSelectionUI> {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroGalleryPopup";

    /// Opens the roster over the top popup, which it hides.
    static void OpenGallery() {}

    void OpenWith(const Events::ShowHeroTrainSelectionUI&) override {}

    /// The training yard's slot while the roster is the choice of a hero to train; empty otherwise.
    Ref<Base::BuildingSlot> ActiveBuildingSlot;

    /// The heroes of the shown cards, in the order shown.
    std::vector<std::shared_ptr<Hero::BaseHero>> GetCurrentlyDisplayedHeroes() const { return {}; }
    /// The count of heroes beside the title.
    void UpdateSubtitle() {}
};

} // namespace Qel::UI
