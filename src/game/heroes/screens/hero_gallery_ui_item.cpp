/*
 * Drives a hero's card wherever heroes are listed: roster, party selection, profile and recovery.
 * Setup binds the hero and subscribes to events that refresh the card, then one of the ShowFor
 * methods adapts it to its place. The combat party, when there is one, decides much of the rest:
 * which overlay covers the card, whether health is drawn, and what a tap or a long hold does.
 * Holding runs through two timers in turn, a short delay and then a visible progress, before the
 * hero's page opens.
 */
#include "game/heroes/screens/hero_gallery_ui_item.h"

#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/localization/localized_text.h"
#include "game/events/arena_events.h"
#include "game/events/base_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/perk_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {
namespace {

// In this step holding a card stays possible although a tutorial is showing, and deselecting the
// hero is refused.
constexpr std::string_view ItemTutorialStep = "Item_02";

// A hero with no health left counts as hospitalised even when the flag is not set.
bool IsHospitalised(const Hero::BaseHero& hero)
{
    return hero.IsInHospital || hero.GetCurrentHealth() <= 0;
}

// For parts that a card may lack; an empty reference is skipped.
void Show(const Ref<SceneObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void HeroGalleryUIItem::OnCreated()
{
    Show(HoldProgressParent, false);
}

std::string HeroGalleryUIItem::Sprite() const
{
    // The data comes from Setup, so this and Rarity need a card that has been set up.
    return data->FaceSprite;
}

GameData::RarityType HeroGalleryUIItem::Rarity() const
{
    return data->Rarity;
}

// Chooses the item type whose icon the badge shows when no synergy applies. Offence gives Weapon,
// for example, and a class not named here gives Relic.
GameData::SlotType HeroGalleryUIItem::Type() const
{
    using enum GameData::SlotType;
    switch (Class()) {
    case GameData::ClassType::Tank:
        return Defence;
    case GameData::ClassType::Offence:
        return Weapon;
    case GameData::ClassType::Support:
        return Medicine;
    default:
        return Relic;
    }
}

int HeroGalleryUIItem::Level() const
{
    return Hero->GetLevel();
}

GameData::ClassType HeroGalleryUIItem::Class() const
{
    // The data serves as the source while no hero is set.
    return Hero ? Hero->GetClass() : data->Class;
}

void HeroGalleryUIItem::Destroy()
{
    GetObject().Destroy();
}

// Needs a hero that is not null, since its data is read at once. It may be called again on the
// same card, as the training card does after a rank-up.
void HeroGalleryUIItem::Setup(std::shared_ptr<Hero::BaseHero> baseHero, std::string heroId,
                              Ref<UI::HeroGalleryUI> gallery, std::shared_ptr<Base::ICombatParty> combatParty)
{
    HeroGalleryUI = gallery;
    Hero = std::move(baseHero);
    HeroId = std::move(heroId);
    data = Hero->Data;
    GetObject().SetName(HeroId);
    // Ranks count from zero while stars count from one: rank 2 of a maximum of 5 lights 3 stars
    // out of 6.
    evolveStars->SetMaxStarCount(data->MaxRank + 1);
    evolveStars->SetStarCount(Hero->GetRank() + 1);
    HeroName->ChangeKey(Hero->GetName());
    Power->SetText(std::to_string(Hero->GetPower()));

    // Without this, a repeated Setup would leave the old subscriptions running and each event
    // would refresh the card several times.
    for (Subscription& subscription : heroStateSubscriptions) {
        subscription.Dispose();
    }
    heroStateSubscriptions.clear();
    // Serves both event types that carry a hero. It compares ids and not pointers, so a message
    // holding another object for the same hero still counts.
    const auto ownHero = [this](const auto& message) {
        if (message.Hero && message.Hero->Id == HeroId) {
            UpdateState();
        }
    };
    heroStateSubscriptions.push_back(Bus::Subscribe<Events::HeroLeveledUp>(*this, ownHero));
    heroStateSubscriptions.push_back(Bus::Subscribe<Events::HeroRankedUp>(*this, ownHero));
    heroStateSubscriptions.push_back(
        Bus::Subscribe<Events::HeroPerkBonusChanged>(*this, [this](const Events::HeroPerkBonusChanged& changed) {
            if (changed.HeroId == HeroId) {
                UpdateState();
            }
        }));
    // These two handlers do not look at which hero is concerned, so each card that is set up
    // refreshes itself.
    heroStateSubscriptions.push_back(Bus::Subscribe<Events::OnDungeonHealUsed>(*this, [this] { UpdateHealthBar(); }));
    heroStateSubscriptions.push_back(Bus::Subscribe<Events::ItemEquipStatusChanged>(*this, [this] { UpdateState(); }));

    if (combatParty) {
        // The party comes first because CheckImprovementsState reads it. A card without a party
        // skips this block and leaves InspectEnabled as it was.
        SetCombatParty(std::move(combatParty));
        if (Hero) {
            CheckImprovementsState();
        } else {
            HideImprovements();
        }
        InspectEnabled = true;
    }
    Initialize();
}

void HeroGalleryUIItem::SetCombatParty(std::shared_ptr<Base::ICombatParty> party)
{
    CombatParty = std::move(party);
    UpdateHealthBar();
}

// Health is drawn just for a party that has cloned its heroes; otherwise the bar stays as it is.
void HeroGalleryUIItem::UpdateHealthBar()
{
    if (!CombatParty || !CombatParty->ClonedHeroParty() || !Hero) {
        return;
    }
    HealthBarFill->GetObject().GetParent()->SetActive(true);
    const float maxHealth = static_cast<float>(Hero->GetMaxHealth());
    // The float keeps the fraction: 45 of 60 fills 0.75 of the bar. A maximum of zero gives an
    // empty bar instead of a division by zero.
    HealthBarFill->SetFillAmount(maxHealth > 0 ? Hero->GetCurrentHealth() / maxHealth : 0);
}

// Hospital comes before training, so a hero in both states shows the hospital mark. The blocker's
// own image is off here, whereas UpdateBlockers turns it on for the party.
void HeroGalleryUIItem::ShowForHeroGallery()
{
    if (IsHospitalised(*Hero)) {
        InHospitalBlocker->SetActive(true);
        InHospitalBlockerImage->SetEnabled(false);
        HideImprovements();
    } else if (Hero->IsInTraining) {
        InTrainingBlocker->SetActive(true);
        InTrainingBlockerImage->SetEnabled(false);
        HideImprovements();
    } else {
        CheckImprovementsState();
    }
}

void HeroGalleryUIItem::ShowForParty(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty,
                                     Ref<PartySelectionPopup> partySelection)
{
    PartySelectPopup = partySelection;
    SelectForParty = true;
    PartySlotIndex = slotIndex;
    // The party has to be in place before UpdateBlockers, which asks it whether the hero is a
    // member.
    SetCombatParty(std::move(combatParty));
    UpdateBlockers();
    PartyEditedListener.Dispose();
    PartyEditedListener = Bus::Subscribe<Events::OnHeroPartyEdited>(
        *this, [this](const Events::OnHeroPartyEdited& edited) { OnHeroPartyEdited(edited.HeroId); });
    // The reference is emptied along with the object, so the checks in Refresh and elsewhere skip
    // the mark from now on.
    if (NewItemNotification) {
        NewItemNotification->GetObject().Destroy();
        NewItemNotification = {};
    }
    InspectEnabled = true;
}

void HeroGalleryUIItem::ShowForPlayerProfile()
{
    // A card built for a place that takes the tap itself has no button of its own.
    if (auto* button = SelectButton->GetComponent<PushButton>()) {
        button->SetInteractable(false);
    }
    if (NewItemNotification) {
        NewItemNotification->Show(false);
    }
}

void HeroGalleryUIItem::ShowForRecovery()
{
    RecoveryBlocker->SetActive(true);
    if (NewItemNotification) {
        NewItemNotification->Show(false);
    }
}

// Decides by rank: membership of the party beats every other state, then comes a party that shows
// no hero status, and last the hero's own condition. Improvement markers are hidden first and come
// back just where the hero is free to act.
void HeroGalleryUIItem::UpdateBlockers()
{
    HideImprovements();
    if (CombatParty) {
        if (CombatParty->Contains(HeroId)) {
            CheckMarkBlocker->SetActive(true);
            InHospitalBlocker->SetActive(false);
            DeadBlocker->SetActive(false);
            InTrainingBlocker->SetActive(false);
            return;
        }
        // Such a party ignores hospital and training, so all overlays go and the improvements may
        // show.
        if (!CombatParty->ShowHeroStatus()) {
            for (const Ref<SceneObject>& overlay :
                 {CheckMarkBlocker, InHospitalBlocker, DeadBlocker, InTrainingBlocker}) {
                overlay->SetActive(false);
            }
            CheckImprovementsState();
            return;
        }
    }
    CheckMarkBlocker->SetActive(false);
    if (IsHospitalised(*Hero)) {
        // In a party of cloned heroes, one without health is marked as dead and not as a hospital
        // patient.
        if (CombatParty && CombatParty->ClonedHeroParty()) {
            InHospitalBlocker->SetActive(false);
            DeadBlocker->SetActive(true);
        } else {
            InHospitalBlocker->SetActive(true);
            InHospitalBlockerImage->SetEnabled(true);
        }
        return;
    }
    if (!Hero->IsInTraining) {
        CheckImprovementsState();
    } else {
        InTrainingBlocker->SetActive(true);
        InTrainingBlockerImage->SetEnabled(true);
    }
}

void HeroGalleryUIItem::OnHeroPartyEdited(std::string_view heroId)
{
    if (heroId != HeroId) {
        return;
    }
    UpdateBlockers();
    // The animation plays when the edit has left the hero outside the party; joining it just
    // updates the overlays.
    if (CombatParty && !CombatParty->Contains(HeroId) && AnimationsController) {
        AnimationsController->ShowOnSelectedAnimation();
    }
}

// Counts the party members whose perk affects this hero's class, the hero's own perk included. A
// Tank in a party where two perks affect Tank gets the synergy icon and a 2. A hero outside the
// party counts zero and keeps the item type icon.
void HeroGalleryUIItem::UpdateSynergies()
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    if (!Hero) {
        return;
    }
    int count = 0;
    if (CombatParty && CombatParty->Contains(HeroId)) {
        const GameData::ClassType heroClass = Hero->GetClass();
        const auto& party = CombatParty->GetParty();
        for (std::size_t i = 0; i < std::min<std::size_t>(party.size(), Base::ICombatParty::MaxPartySize); ++i) {
            // Party slots can be empty and a hero can be without a perk, so both are tested before
            // the class.
            if (party[i] && party[i]->Perk && party[i]->Perk->GetAffectedClass() == heroClass) {
                ++count;
            }
        }
    }
    if (count == 0) {
        LoadInto(*ItemTypeBadge, defaults.ItemTypeIcons[Type()]);
        if (SynergyCount) {
            SynergyCount->GetObject().SetActive(false);
        }
        return;
    }
    LoadInto(*ItemTypeBadge, defaults.SynergyIcons[Hero->GetClass()]);
    if (SynergyCount) {
        SynergyCount->ChangeValues(std::to_string(count));
        SynergyCount->GetObject().SetActive(true);
    }
}

void HeroGalleryUIItem::Refresh()
{
    if (NewItemNotification && Hero) {
        NewItemNotification->Show(Hero->IsNew);
    }
}

// A locked marker is a hidden one, and the glow goes with the markers.
void HeroGalleryUIItem::HideImprovements()
{
    for (const Ref<LockableUIItem>& marker : {RankUpMarker, LevelUpMarker, NewItemsMarker, ImprovementGlow}) {
        marker->SetLocked(true);
    }
}

// Starts with everything hidden and then reveals at most one marker together with the glow.
// Evolving goes before equipping, and equipping before training: a hero who can both evolve and
// train shows just RankUpMarker.
void HeroGalleryUIItem::CheckImprovementsState()
{
    HideImprovements();
    if (!Hero || (CombatParty && CombatParty->ClonedHeroParty()) || Hero->IsTemporaryEventHero()) {
        return;
    }
    // Being in hospital or training suppresses the marker unless the party does not show hero
    // status, in line with UpdateBlockers.
    const bool showsStatus = !CombatParty || CombatParty->ShowHeroStatus();
    if ((IsHospitalised(*Hero) || Hero->IsInTraining) && showsStatus) {
        return;
    }
    Ref<LockableUIItem> marker;
    if (Hero->CanEvolve()) {
        marker = RankUpMarker;
    } else if (Hero->CanEquipItems()) {
        marker = NewItemsMarker;
    } else if (Hero->CanTrain(false)) {
        marker = LevelUpMarker;
    }
    if (marker) {
        marker->SetLocked(false);
        ImprovementGlow->SetLocked(false);
    }
}

void HeroGalleryUIItem::UpdateState()
{
    if (!Hero) {
        return;
    }
    UpdateLevel();
    Power->SetText(std::to_string(Hero->GetPower()));
    // In party selection the overlays may have to change too, and UpdateBlockers calls
    // CheckImprovementsState itself where it applies.
    if (SelectForParty) {
        UpdateBlockers();
    } else {
        CheckImprovementsState();
    }
    if (evolveStars->GetStarCount() != Hero->GetRank() + 1) {
        evolveStars->SetStarCount(Hero->GetRank() + 1);
    }
}

bool HeroGalleryUIItem::HasCheckMark() const
{
    return CheckMarkBlocker->IsActive();
}

void HeroGalleryUIItem::Select()
{
    if (HasCheckMark()) {
        Deselect();
    }
    if (SelectForParty) {
        // A dead hero cannot join a party of cloned heroes, and without a party there is nothing
        // to join.
        if (!CombatParty || (Hero->IsDead() && CombatParty->ClonedHeroParty())) {
            return;
        }
        // A tutorial may hold the hero in the party; the party must not get it twice.
        if (!CombatParty->Contains(HeroId)) {
            CombatParty->AddToSlot(PartySlotIndex, HeroId);
        }
        return;
    }
    // Outside party selection a tap opens the hero's page. Without a gallery the list of heroes to
    // scroll through is empty.
    HeroPopup::OpenFor(Hero, true, nullptr,
                       HeroGalleryUI ? HeroGalleryUI->GetCurrentlyDisplayedHeroes() : HeroPopup::Heroes{});
}

void HeroGalleryUIItem::Deselect()
{
    // During these tutorial steps the hero has to stay in the party, so the call ends before
    // anything changes.
    if (TutorialOverlayUI::IsShowingStep("AddHero_03") ||
        TutorialOverlayUI::IsShowingChapter("WatchtowerManageParty") ||
        TutorialOverlayUI::IsShowingStep(ItemTutorialStep)) {
        return;
    }
    if (CombatParty) {
        CombatParty->ClearHero(HeroId);
    }
    CheckMarkBlocker->SetActive(false);
    UpdateHealthBar();
}

void HeroGalleryUIItem::OnPointerDown(const PointerEvent&)
{
    // While a tutorial is showing, holding is off except in the item step, so that the hero's page
    // does not open in the middle of another one.
    if (!InspectEnabled || !HoldProgressParent ||
        (TutorialOverlayUI::IsShowingAnyStep() && !TutorialOverlayUI::IsShowingStep(ItemTutorialStep))) {
        return;
    }
    // A release just before this press may still have its clean-up waiting for the next frame,
    // which would cancel the new hold.
    HoldEndListener.Dispose();
    TapHoldListener = Timer::After(*this, HoldDelay, [this] { StartHoldProgress(); });
}

void HeroGalleryUIItem::StartHoldProgress()
{
    HoldProgressParent->SetActive(true);
    HoldProgressFill->SetFillAmount(0);
    const float duration = GameSettingsHolder::Instance().GameSettings.LongHoldDuration;
    // The same field held the delay timer, so a single Dispose on release stops whichever of the
    // two phases is running.
    TapHoldListener = Timer::During(*this, duration, [this](float share) { HoldProgressFill->SetFillAmount(share); },
                                    {*this, [this] { OnLongHold(); }});
}

// The page scrolls through the party if the hero is in it, otherwise through the heroes shown in
// the party selection. With neither, the list stays empty.
void HeroGalleryUIItem::OnLongHold()
{
    HoldProgressParent->SetActive(false);
    HeroPopup::Heroes scrollable;
    if (CombatParty && CombatParty->Contains(HeroId)) {
        for (const auto& member : CombatParty->GetParty()) {
            if (member) {
                scrollable.push_back(member);
            }
        }
    } else if (PartySelectPopup) {
        scrollable = PartySelectPopup->GetDisplayedHeroesInSelection();
    }
    HeroPopup::OpenFor(Hero, false, CombatParty, std::move(scrollable));
}

void HeroGalleryUIItem::OnPointerUp(const PointerEvent&)
{
    if (!HoldProgressParent) {
        return;
    }
    // The hold ends one frame after the release. Disposing the timer keeps an unfinished hold from
    // opening the page, and the progress is hidden with it.
    HoldEndListener = Timer::NextFrame(*this, [this] {
        TapHoldListener.Dispose();
        HoldProgressParent->SetActive(false);
    });
}

} // namespace Qel::UI
