// The list of hero cards of a screen: made from the heroes, sorted by the chosen tab, shown by the chosen filters.
#pragma once

#include "engine/scene/template.h"
#include "foundation/signal.h"
#include "game/ui/widgets/gallery_tabs.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class HeroGalleryUI;
class HeroGalleryUIItem;
class PartySelectionPopup;

enum class HeroSortingType { Power, Rarity, Level };

class HeroTabUI : public GalleryTabUI<HeroSortingType> {
public:
    /// Ignored while the tutorial shows a step.
    void Select() override;
};

class HeroTabsController : public GalleryTabsController<HeroSortingType, Hero::BaseHero, HeroGalleryUIItem> {
public:
    static constexpr std::string_view HardcodedTrainTutorialId = "TrainHero_05";
    static constexpr float DelayBetweenAppearAnimations = 0.05f;

    /// The grid of cards.
    Ref<SceneObject> HeroRoot;
    /// The hint shown when no card is.
    Ref<SceneObject> HeroesEmptyRoot;
    Ref<Localization::LocalizedText> EmptyButtonText;
    /// The building row that the hint's shortcut shows in the build list while no tavern stands.
    std::string TavernSuggestionKey;
    /// How a roster card is made; the card's own template when empty. Training cards have their own.
    Template<HeroGalleryUIItem> CardTemplate;

    virtual void Initialize(Ref<HeroGalleryUI> gallery);
    using GalleryTabsController::Initialize;
    /// Makes the cards of the roster, or of the party.
    void InitializeContent();
    /// Fills the list with training cards of every hero not yet in the parent's training yard.
    virtual void PrepareForTrainingSelection();
    /// Cards made from here on pick heroes for `combatParty`.
    void PrepareForPartySelection(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty,
                                  Ref<PartySelectionPopup> partySelection);
    virtual void AddHero(std::shared_ptr<Hero::BaseHero> hero, const std::string& id, Ref<HeroGalleryUI> gallery);

    void ApplyFilters(const Filters& filters) override;
    void CheckEmptyGallery(int heroCount);
    void OpenObtainHeroesSuggestion();
    /// Leaves the list with no card.
    void RemoveAllHeroSlots();

    int ActiveHeroes() const;
    /// The shown cards, in the order of the grid.
    std::vector<Ref<HeroGalleryUIItem>> SortedHeroes() const;
    bool IsForTraining() const { return ForTraining; }
    /// The cards pick the heroes of a party.
    bool IsForParty() const { return PartySlot != -1; }
    bool IsContentLoaded() const { return ContentLoaded; }

    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);

    void OnDestroyed() override;

protected:
    std::vector<Ref<HeroGalleryUIItem>> ItemsToFilter() const override { return Heroes; }
    bool IsApplicableToFilter(const HeroGalleryUIItem& card, const Filters& filters) const override;
    void SortItems(HeroSortingType sortingType, bool isSortingReversed) override;
    void OnTabSelected(TabUI<HeroSortingType>& tab) override;

private:
    void OnHeroesSpawned();
    void ShowAppearAnimation();
    void OnHeroRemoved(std::string_view heroId);

    bool ForTraining = false;
    Ref<HeroGalleryUI> Parent;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    Ref<PartySelectionPopup> PartySelection;
    Subscription HeroRemovedListener;
    std::vector<Ref<HeroGalleryUIItem>> Heroes;
    int PartySlot = -1;
    bool WereFiltersApplied = false;
    bool ContentLoaded = false;
};

/// The roster's list, whose grid takes the cells of the roster's cards or of the larger training cards.
class GalleryHeroTabsController : public HeroTabsController, public GalleryGrid {
public:
    void Initialize(Ref<HeroGalleryUI> gallery) override;
    using HeroTabsController::Initialize;
    void PrepareForTrainingSelection() override;
};

} // namespace Qel::UI
