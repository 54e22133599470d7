/*
 * Runs the roster popup and hands the work on its cards to the tabs controller. Init subscribes to
 * newly acquired heroes and prepares the tabs, while the first Show creates the content. When the
 * popup is opened by the training event, OpenWith stores the yard's slot, which the training cards
 * read back through the gallery. The resource bar is switched to heroes while the roster is up and
 * returned to the base by CleanUp.
 */
#include "game/heroes/screens/hero_gallery_ui.h"

#include "engine/ui/scroll_view.h"
#include "foundation/bus.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/save_data.h"
#include "game/economy/resource_bar_type.h"
#include "game/events/base_events.h"
#include "game/events/hero_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/screens/hero_filters.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/heroes/screens/hero_tabs_controller.h"
#include "game/ui/kit/panels.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>
#include <array>

namespace Qel::UI {
namespace {

/// The steps that point at a card, which must then stay where it is.
constexpr std::array ListSteps{"Core_16", "Item_02", "Party_09", "Core_05", "TrainHero_05", "AddHero_03"};

} // namespace

void HeroGalleryUI::OpenGallery()
{
    PopupRoot::Instance().Open<HeroGalleryUI>({}, true);
}

void HeroGalleryUI::Init()
{
    BottomBarPopupUI::Init();
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Hero});
    UpdateSubtitle();
    // Keeps an open roster current: a new hero gets a card, and the count beside the title
    // follows.
    heroAcquiredListener = Bus::Subscribe<Events::HeroAcquired>(*this, [this](const Events::HeroAcquired& acquired) {
        TabsController->AddHero(SaveData::Instance().ReadDataHero(acquired.HeroId), acquired.HeroId, *this);
        UpdateSubtitle();
    });
    TabsController->Initialize(*this);
}

void HeroGalleryUI::OpenWith(const Events::ShowHeroTrainSelectionUI& args)
{
    // The slot must be known before training cards are set up, since they find their yard through
    // it and count as blocked without one.
    ActiveBuildingSlot = args.BuildingSlot;
    TabsController->PrepareForTrainingSelection();
}

void HeroGalleryUI::Show()
{
    BottomBarPopupUI::Show();
    // A page that closed over the roster has put the base's counters back.
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Hero});
    // Show can run again when the popup returns to view. The cards and the opened event belong to
    // the first time alone.
    if (isContentInitialized) {
        return;
    }
    TabsController->InitializeContent();
    Bus::Publish(Events::HeroGalleryOpened{});
    isContentInitialized = true;
}

bool HeroGalleryUI::Hide(bool forceClose)
{
    return BottomBarPopupUI::Hide(forceClose);
}

void HeroGalleryUI::CleanUp()
{
    // CleanUp is also called from OnDestroyed. The exchange lets just the first call through, so a
    // later one cannot switch the resource bar back to the base a second time.
    if (std::exchange(IsCleanedUp, true)) {
        return;
    }
    heroAcquiredListener.Dispose();
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Base});
}

// Follows the controller's sorted cards, so a hero page opened from a card scrolls through the
// heroes in the roster's order.
std::vector<std::shared_ptr<Hero::BaseHero>> HeroGalleryUI::GetCurrentlyDisplayedHeroes() const
{
    std::vector<std::shared_ptr<Hero::BaseHero>> heroes;
    for (const Ref<HeroGalleryUIItem>& card : TabsController->SortedHeroes()) {
        heroes.push_back(card->Hero);
    }
    return heroes;
}

void HeroGalleryUI::UpdateSubtitle()
{
    const Hero::HeroManager& heroes = Hero::HeroManager::Instance();
    Subtitle->ChangeValues(std::to_string(heroes.CurrentHeroCount()), std::to_string(heroes.GetHeroStorageCap()));
}

SceneObject* HeroGalleryUI::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    // This step points at the way out of the popup, not at a card.
    if (stepID == "Item_07") {
        return Kit::WayBackOnScreen(CloseButton.Get());
    }
    if (std::ranges::find(ListSteps, stepID) != ListSteps.end()) {
        // Scrolling stops before the card is looked up, so the highlight and the card cannot drift
        // apart.
        ScrollRect->SetEnabled(false);
        return TabsController->GetObjectForTutorial(stepID, highlightID);
    }
    return nullptr;
}

} // namespace Qel::UI
