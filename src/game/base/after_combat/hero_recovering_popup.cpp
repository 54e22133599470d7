/*
 * Shows the heroes who fell in a fight and leads on to the hospital or to the missions. Init hides
 * the base's widgets and spawns the recovery cards, and Hide brings the widgets back; both skip
 * that step when no root UI is found. GetObjectForTutorial hands the guide a card or the hospital
 * button to point at.
 */
#include "game/base/after_combat/hero_recovering_popup.h"

#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/base/ui/hospital_building_popup.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/store/iap/iap_manager.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {
namespace {

constexpr float CardWidth = 200;
constexpr float CardHeight = 264;

} // namespace

void HeroRecoveringPopup::Init(std::vector<std::shared_ptr<Hero::BaseHero>> deadHeroes)
{
    if (auto* root = BaseBuilderRootUI::Find()) {
        root->HideUI();
    }
    // Dereferences HeroSpawnRoot, so BuildTemplate must have bound it before Init runs.
    SpawnRecoveryCards(deadHeroes, *HeroSpawnRoot, CardWidth, CardHeight);
}

void HeroRecoveringPopup::OpenHospital()
{
    Close();
    // With no hospital in the base the popup just closes.
    if (const auto hospital = Base::BuildingManager::GetHospitalBuilding()) {
        PopupRoot::Instance().Open<HospitalBuildingPopup>(
            {&HospitalBuildingPopup::Setup, hospital, /*openedFromRecoveringPopup*/ true}, true);
    }
}

void HeroRecoveringPopup::OpenMissionsUI()
{
    Close();
    Base::BaseAfterCombatChecker::OpenMissionScreen();
    IAP::IAPManager::Instance().OfferReminder.ShowHospitalReminderChecked();
}

bool HeroRecoveringPopup::Hide(bool /*forceClose*/)
{
    // Passes false whatever the caller asked, and the base class's answer is dropped.
    BasePopupUI::Hide(false);
    if (auto* root = BaseBuilderRootUI::Find()) {
        root->ShowUI();
    }
    return true;
}

SceneObject* HeroRecoveringPopup::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    if (stepID == "Heal_01") {
        // Null while no card has been spawned; otherwise the first card, which its parent goes on
        // owning.
        const auto& cards = HeroSpawnRoot->GetChildren();
        return cards.empty() ? nullptr : cards.front().get();
    }
    if (stepID == "Heal_02") {
        return HospitalButton.Get();
    }
    return nullptr;
}

} // namespace Qel::UI
