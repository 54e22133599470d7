#include "game/missions/party/team_slot_ui.h"

#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/events/base_events.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

std::string TeamSlotUI::HeroId() const
{
    return Hero ? Hero->Id : std::string();
}

void TeamSlotUI::InitNormal(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty)
{
    PartyBuildingData = combatParty->GetData();
    CombatParty = std::move(combatParty);
    IsLocked = false;
    SlotIndex = slotIndex;
    Lock->SetActive(false);
    LockText->GetObject().SetActive(false);
    UpdateState(false);
    PartyChangedListener = Bus::Subscribe<Events::OnHeroPartyEdited>(*this, [this] { UpdateState(true); });
}

void TeamSlotUI::InitSlotLocked(int requiredLevel, std::shared_ptr<GameData::BuildingData> partyBuildingData)
{
    PartyBuildingData = std::move(partyBuildingData);
    IsLocked = true;
    PartyChangedListener.Dispose();
    Hero = nullptr;
    HeroDisplay->GetObject().SetActive(false);
    EmptySlot->SetActive(true);
    Lock->SetActive(true);
    LockText->GetObject().SetActive(true);
    LockText->ChangeValues(StringFormat::GetLevel(requiredLevel));
    ShowBusy(false, false, {}, {});
}

void TeamSlotUI::UpdateState(bool partyStateChanged)
{
    const auto& party = CombatParty->GetParty();
    const std::shared_ptr<Hero::BaseHero> entry =
        SlotIndex < static_cast<int>(party.size()) ? party[static_cast<std::size_t>(SlotIndex)] : nullptr;
    if (entry && entry == Hero && partyStateChanged) {
        HeroDisplay->UpdateSynergies();
        return;
    }
    const bool newlyFilled = !Hero && entry;
    Hero = entry;
    if (!Hero) {
        HeroDisplay->GetObject().SetActive(false);
        EmptySlot->SetActive(true);
        ShowBusy(false, false, {}, {});
        return;
    }
    EmptySlot->SetActive(false);
    HeroDisplay->GetObject().SetActive(true);
    HeroDisplay->Setup(Hero, Hero->Id, nullptr, CombatParty);
    std::string unused;
    HeroLockedOverlay->SetActive(!CombatParty->CanEditSlot(SlotIndex, unused));
    if (CombatParty->ClonedHeroParty() || !CombatParty->ShowHeroStatus()) {
        ShowBusy(false, false, {}, {});
    } else if (Hero->IsInTraining) {
        // TODO(party-busy): the live gem price of finishing at once, and the tap that pays it.
        ShowBusy(true, false, TrainNowLocKey, TrainingBusySprite);
    } else if (Hero->IsHospitalized()) {
        ShowBusy(true, !Hero->IsDamaged(), HealNowLocKey, HospitalBusySprite);
    } else {
        ShowBusy(false, false, {}, {});
    }
    if (newlyFilled && HeroDisplay->AnimationsController) {
        HeroDisplay->AnimationsController->ShowOnSelectedAnimation();
    }
}

void TeamSlotUI::ShowBusy(bool isBusy, bool isComplete, std::string_view costLocKey, std::string_view icon)
{
    BusyOverlay->SetActive(isBusy);
    if (!isBusy) {
        return;
    }
    LoadInto(*BusyIcon, icon);
    BusyText->ChangeKey(isComplete ? std::string_view(ClaimLocKey) : costLocKey);
}

void TeamSlotUI::SelectSlot()
{
    if (IsLocked) {
        GenericTwoButtonPopup::Create(GoToWatchtowerPopupSettings, {}, {*this, &TeamSlotUI::GoToWatchtowerAccepted});
    } else if (Hero) {
        RemoveFromParty();
    }
}

void TeamSlotUI::RemoveFromParty()
{
    std::string message;
    if (CombatParty->CanEditSlot(SlotIndex, message)) {
        CombatParty->ClearHero(Hero->Id);
    } else {
        HeroLockedError->ShowError(message, ShakeTarget.Get());
    }
}

void TeamSlotUI::GoToWatchtowerAccepted()
{
    if (!PartyBuildingData) {
        return;
    }
    PopupRoot::Instance().CloseAllButCurrent();
    Base::BuildingManager::Instance().ImprovementsHelper.SuggestImprovementFor(PartyBuildingData);
}

} // namespace Qel::UI
