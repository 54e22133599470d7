/*
 * Keeps the cards of a hero gallery: it makes them, sorts them by the active tab, filters them,
 * and picks the one the tutorial lights. The heroes come from the save or from a party; for
 * training, those already in the building are left out. Either way of filling ends in the same
 * step, which marks the content as loaded, sorts it and applies filters that came too early. The
 * list of cards is shared by nearly all of this, while the order on screen is read from the scene.
 * Preparing for training has to come before the ordinary filling, which then stands aside.
 */
#include "game/heroes/screens/hero_tabs_controller.h"

#include "engine/scene/template.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/time_action_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/building_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/gallery_cards.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_detailed_ui_item.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/store/shops/shop_building.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"

#include <algorithm>
#include <utility>

namespace Qel::UI {
namespace {

/// The items lesson's step that lights the hero whose slots it goes on to show.
constexpr std::string_view ItemsLessonHeroStep = "Item_02";

bool IsHospitalised(const Hero::BaseHero& hero)
{
    // A hero with no health left counts as hospitalised even while the flag is not set.
    return hero.IsInHospital || hero.GetCurrentHealth() <= 0;
}

} // namespace

void HeroTabUI::Select()
{
    // While a tutorial step shows, a tap on a sorting tab does nothing, so the order of the cards
    // stays as the step found it.
    if (TutorialOverlayUI::IsShowingAnyStep()) {
        return;
    }
    GalleryTabUI::Select();
}

void HeroTabsController::Initialize(Ref<HeroGalleryUI> gallery)
{
    GalleryTabsController::Initialize();
    Parent = gallery;
    HeroRemovedListener = Bus::Subscribe<Events::HeroRemoved>(
        *this, [this](const Events::HeroRemoved& removed) { OnHeroRemoved(removed.HeroId); });
}

void HeroTabsController::OnDestroyed()
{
    HeroRemovedListener.Dispose();
}

void HeroTabsController::InitializeContent()
{
    // PrepareForTrainingSelection adds its own choice of heroes, so filling here as well would
    // give them a second card.
    if (ForTraining) {
        return;
    }
    const UserData::HeroMap source = CombatParty ? CombatParty->GetAllHeroes() : SaveData::Instance().DataHero;
    for (const auto& [id, hero] : source) {
        AddHero(hero, id, Parent);
    }
    OnHeroesSpawned();
}

void HeroTabsController::PrepareForTrainingSelection()
{
    ForTraining = true;
    // A missing gallery, an empty slot or a building of another kind all leave the yard null, and
    // then every saved hero is listed.
    const auto slot = Parent ? Parent->ActiveBuildingSlot : nullptr;
    const auto yard =
        slot ? std::dynamic_pointer_cast<Base::TimeActionBuilding<Hero::BaseHero>>(slot->GetBuildingAtSlot()) : nullptr;
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        if (!yard || !yard->IsObjectInSlot(id)) {
            AddHero(hero, id, Parent);
        }
    }
    OnHeroesSpawned();
}

void HeroTabsController::PrepareForPartySelection(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty,
                                                  Ref<PartySelectionPopup> partySelection)
{
    PartySlot = slotIndex;
    CombatParty = std::move(combatParty);
    PartySelection = partySelection;
    // This reaches the cards that exist already; AddHero does the same for those made later, so
    // the party may be set before or after the filling.
    for (const Ref<HeroGalleryUIItem>& card : Heroes) {
        card->ShowForParty(PartySlot, CombatParty, PartySelection);
    }
}

void HeroTabsController::AddHero(std::shared_ptr<Hero::BaseHero> hero, const std::string& id,
                                 Ref<HeroGalleryUI> gallery)
{
    // Training needs the detailed card, whose button GetObjectForTutorial returns. Otherwise a
    // template set on the controller goes before the card's own.
    const Template<HeroGalleryUIItem> cardTemplate =
        ForTraining    ? Template<HeroGalleryUIItem>(Template<HeroGalleryDetailedUIItem>::Own())
        : CardTemplate ? CardTemplate
                       : Template<HeroGalleryUIItem>::Own();
    const Ref<HeroGalleryUIItem> card = cardTemplate.Instantiate(HeroRoot);
    card->Setup(std::move(hero), id, gallery, nullptr);
    if (card->AnimationsController) {
        card->AnimationsController->ResetOnAppearAnimation();
    }
    if (!ForTraining) {
        card->ShowForHeroGallery();
    }
    if (IsForParty()) {
        card->ShowForParty(PartySlot, CombatParty, PartySelection);
    }
    Heroes.push_back(card);
}

void HeroTabsController::OnHeroesSpawned()
{
    // This must be set before the filters are applied below, or ApplyFilters would only store them
    // again.
    ContentLoaded = true;
    SortItems(ActiveTab, IsSortingReversed);
    if (WereFiltersApplied) {
        // The flag meant that filters were waiting. It is cleared so that ShowAppearAnimation,
        // which passes it on, sees false at the first real filtering; ApplyFilters sets it again
        // at its end.
        WereFiltersApplied = false;
        ApplyFilters(AppliedFilters);
    }
}

void HeroTabsController::SortItems(HeroSortingType sortingType, bool isSortingReversed)
{
    using Compare = int (*)(const Hero::BaseHero&, const Hero::BaseHero&);
    Compare compare = nullptr;
    switch (sortingType) {
    case HeroSortingType::Power:
        compare = &Hero::BaseHero::ComparePower;
        break;
    case HeroSortingType::Rarity:
        compare = &Hero::BaseHero::CompareRarity;
        break;
    case HeroSortingType::Level:
        compare = &Hero::BaseHero::CompareLevel;
        break;
    }
    GalleryCards::Sort(Heroes, compare, &HeroGalleryUIItem::Hero, isSortingReversed);
}

void HeroTabsController::OnTabSelected(TabUI<HeroSortingType>& tab)
{
    // Appear animations still running are brought to their end before the cards change places.
    for (const Ref<HeroGalleryUIItem>& card : Heroes) {
        if (card->AnimationsController) {
            card->AnimationsController->CompleteAppearAnimation();
        }
    }
    SortItems(tab.TabType, IsSortingReversed);
}

void HeroTabsController::ApplyFilters(const Filters& filters)
{
    // Before the cards exist the filters are only kept, a later set replacing an earlier one.
    // Afterwards the order matters: the filtering settles which cards show, and the count for the
    // empty hint is taken from the result.
    if (ContentLoaded) {
        GalleryTabsController::ApplyFilters(filters);
        CheckEmptyGallery(ActiveHeroes());
        ShowAppearAnimation();
    } else {
        AppliedFilters = filters;
    }
    WereFiltersApplied = true;
}

// Class filters widen each other, while the upgradable filter narrows the result. With Tank,
// Support and upgradable chosen, a Support hero who cannot be upgraded has a class answer of true
// but an upgradable answer of false, and is hidden. Without a class filter, heroes of any class
// pass, and filters of other kinds are ignored.
bool HeroTabsController::IsApplicableToFilter(const HeroGalleryUIItem& card, const Filters& filters) const
{
    bool hasClassFilter = false;
    bool classAnswer = false;
    bool upgradableAnswer = true;
    for (const auto& filter : filters) {
        if (dynamic_cast<const HeroClassFilter*>(filter.get())) {
            hasClassFilter = true;
            if (!classAnswer) {
                classAnswer = filter->IsApplicable(*card.Hero);
            }
        } else if (dynamic_cast<const HeroUpgradableFilter*>(filter.get())) {
            upgradableAnswer = filter->IsApplicable(*card.Hero);
        }
    }
    return upgradableAnswer && (!hasClassFilter || classAnswer);
}

void HeroTabsController::ShowAppearAnimation()
{
    GalleryCards::ShowAppearing(Heroes, WereFiltersApplied, DelayBetweenAppearAnimations);
}

int HeroTabsController::ActiveHeroes() const
{
    return GalleryCards::CountShown(Heroes);
}

std::vector<Ref<HeroGalleryUIItem>> HeroTabsController::SortedHeroes() const
{
    // The root's children give the order on screen, which can differ from the list of cards: the
    // training lesson moves a card among the children only. Cards that are filtered out are
    // inactive and left out.
    std::vector<Ref<HeroGalleryUIItem>> shown;
    for (const auto& child : HeroRoot->GetChildren()) {
        if (child->IsActive()) {
            if (const auto card = child->GetComponent<HeroGalleryUIItem>()) {
                shown.emplace_back(*card);
            }
        }
    }
    return shown;
}

void HeroTabsController::CheckEmptyGallery(int heroCount)
{
    const auto tavern = Base::BuildingManager::GetHeroShopBuilding();
    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    // A tavern that is missing and one that is not yet constructed count alike for the hint.
    GalleryCards::ShowEmptyHint(HeroesEmptyRoot, EmptyButtonText, heroCount, tavern && tavern->Constructed.Get(),
                                keys.BuyHeroesKey, keys.BuildATavernKey);
}

void HeroTabsController::OpenObtainHeroesSuggestion()
{
    GalleryCards::OpenShopOrBuildList(Base::BuildingManager::GetHeroShopBuilding(), TavernSuggestionKey);
}

void HeroTabsController::OnHeroRemoved(std::string_view heroId)
{
    const auto found =
        std::ranges::find_if(Heroes, [&](const Ref<HeroGalleryUIItem>& card) { return card->HeroId == heroId; });
    if (found == Heroes.end()) {
        return;
    }
    (*found)->Destroy();
    // The card leaves the list before the count below, so that removing the last hero shown brings
    // up the empty hint.
    Heroes.erase(found);
    if (Parent) {
        Parent->UpdateSubtitle();
    }
    CheckEmptyGallery(ActiveHeroes());
}

void HeroTabsController::RemoveAllHeroSlots()
{
    // The list is emptied before the first card is destroyed, so nothing that reads it meanwhile
    // meets a card on its way out.
    for (const Ref<HeroGalleryUIItem>& card : std::exchange(Heroes, {})) {
        card->Destroy();
    }
}

// A card matching the given id is taken as it is, without the checks below. An id that matches no
// card gives null; only an empty id lets the method choose a hero itself.
SceneObject* HeroTabsController::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    const bool isTrainingStep = stepID == HardcodedTrainTutorialId;
    ShowEveryCellForTheGuide();
    const std::vector<Ref<HeroGalleryUIItem>> shown = SortedHeroes();
    Ref<HeroGalleryUIItem> chosen;
    for (const Ref<HeroGalleryUIItem>& card : shown) {
        if (card->HeroId == highlightID) {
            chosen = card;
            break;
        }
    }
    if (!chosen && highlightID.empty()) {
        // A step that has a hero added to the party must not point at one who is in it already: that tap would
        // take the hero out, which the tutorial refuses, and the player would be stuck.
        const auto inParty = [this](const HeroGalleryUIItem& card) {
            return CombatParty && CombatParty->Contains(card.HeroId);
        };
        const auto fits = [&](const HeroGalleryUIItem& card) {
            // Training is checked as if it were free, because the chosen card is made free further
            // down; a player short of the price can still follow the lesson.
            return !IsHospitalised(*card.Hero) && !inParty(card) &&
                   (!isTrainingStep || card.Hero->CanTrain(/*forceFree*/ true));
        };
        // The items lesson goes on to put something on the hero lit here: one for whom nothing unworn waits, as an
        // item that only a hero of a higher level may wear, would leave its next steps nothing to light.
        if (stepID == ItemsLessonHeroStep) {
            if (const auto wearer = std::ranges::find_if(
                    shown,
                    [&](const Ref<HeroGalleryUIItem>& card) { return fits(*card) && card->Hero->HasUnwornItem(); });
                wearer != shown.end()) {
                chosen = *wearer;
            }
        }
        // Takes the first fitting card in the order on screen, unless the items lesson has found
        // its wearer already. If nobody fits, the result is null.
        for (const Ref<HeroGalleryUIItem>& card : shown) {
            if (!chosen && fits(*card)) {
                chosen = card;
            }
        }
    }
    if (!chosen || !isTrainingStep) {
        return chosen ? &chosen->GetObject() : nullptr;
    }
    // Only the detailed card has the training button, so a training step that meets a plain card
    // has nothing to light.
    const auto training = chosen.As<HeroGalleryDetailedUIItem>();
    if (!training) {
        return nullptr;
    }
    // The tutorial's hero goes first and trains for free.
    training->GetObject().SetSiblingIndex(0);
    training->MakeFree();
    // The animation waits for the next frame, so the button is returned before it starts.
    Timer::NextFrame(*this, [this] { ShowAppearAnimation(); });
    return &training->Button->GetObject();
}

void GalleryHeroTabsController::Initialize(Ref<HeroGalleryUI> gallery)
{
    // The kind of cell is set before the shared set-up, and the training selection below replaces
    // it with the detailed one.
    UseDefaultCells();
    HeroTabsController::Initialize(gallery);
}

void GalleryHeroTabsController::PrepareForTrainingSelection()
{
    // The cells must change first, as the base method makes the cards at once.
    UseDetailedCells();
    HeroTabsController::PrepareForTrainingSelection();
}

} // namespace Qel::UI
