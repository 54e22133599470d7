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
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class ScrollView;
}

namespace Qel::UI {

class HeroFiltersSelectionUI;
class GalleryHeroTabsController;

/// Every hero is a card, sorted by the chosen tab and shown by the chosen filters, which the device remembers.
class HeroGalleryUI : public BottomBarPopupUI, public IOpenableByEvent<Events::ShowHeroTrainSelectionUI> {
public:
    static constexpr std::string_view Address = "UI/Popups/HeroGalleryPopup";

    Ref<SceneObject> CloseButton;
    Ref<ScrollView> ScrollRect;
    Ref<GalleryHeroTabsController> TabsController;
    /// The owned heroes and the room for them.
    Ref<Localization::LocalizedText> Subtitle;
    Ref<HeroFiltersSelectionUI> FiltersSelection;
    /// The training yard's slot while the roster is the choice of a hero to train; empty otherwise.
    Ref<Base::BuildingSlot> ActiveBuildingSlot;

    /// Opens the roster over the top popup, which it hides.
    static void OpenGallery();

    void Init() override;
    void Show() override;
    /// Closes the filter panel first, unless forced.
    bool Hide(bool forceClose) override;
    void CleanUp() override;
    void OpenWith(const Events::ShowHeroTrainSelectionUI& args) override;

    /// The heroes of the shown cards, in the order shown.
    std::vector<std::shared_ptr<Hero::BaseHero>> GetCurrentlyDisplayedHeroes() const;
    /// The count of heroes beside the title.
    void UpdateSubtitle();

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    void OnDestroyed() override { CleanUp(); }

private:
    Subscription heroAcquiredListener;
    bool isContentInitialized = false;
    bool IsCleanedUp = false;
};

Node BuildTemplate(HeroGalleryUI& popup);

} // namespace Qel::UI
