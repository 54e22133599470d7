/*
 * Fills a card in the choice of a hero to train and handles its taps. Setup asks the yard in the
 * gallery's active slot whether the hero can train, then shows either stats and a train button or
 * a blocker with the reason. It also stores the two costs that the price colours, the
 * affordability check and the payment read, so it must run before them. The button pays and
 * publishes the assignment, while the blocker looks up which reason mark is active and acts on it.
 * A rank-up of the hero runs Setup again.
 */
#include "game/heroes/screens/hero_gallery_detailed_ui_item.h"

#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/hospital_building_popup.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/base_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/building_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/screens/hero_gallery_ui.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

// Gives null for a missing gallery, for a roster opened without a slot, and for a slot whose
// building is not a training yard, since the cast then fails.
std::shared_ptr<Base::HeroTrainingBuilding> YardOf(const Ref<HeroGalleryUI>& gallery)
{
    if (!gallery || !gallery->ActiveBuildingSlot) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<Base::HeroTrainingBuilding>(gallery->ActiveBuildingSlot->GetBuildingAtSlot());
}

void ShowAffordability(Text& price, bool canAfford)
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    price.SetColor(settings.ColorSettings.GetCostColors(canAfford).NormalColor);
    price.SetFontMaterial(settings.FontSettings.GetCostFontMaterial(canAfford));
}

} // namespace

// Can run many times on one card, so whatever an earlier run added or switched on is undone before
// the new state is applied.
void HeroGalleryDetailedUIItem::Setup(std::shared_ptr<Hero::BaseHero> baseHero, std::string heroId,
                                      Ref<UI::HeroGalleryUI> gallery, std::shared_ptr<Base::ICombatParty> /*party*/)
{
    // The base fills Hero and HeroId, which the rest of this method uses because the arguments
    // have been moved from. The null party makes it skip its party setup.
    HeroGalleryUIItem::Setup(std::move(baseHero), std::move(heroId), gallery, nullptr);
    // The rows are objects of their own under StatInfoParent, so clearing the vector alone would
    // leave them on the card beside the new ones.
    for (const Ref<HeroStatInfo>& row : StatInfo) {
        if (row) {
            row->GetObject().Destroy();
        }
    }
    StatInfo.clear();

    const auto yard = YardOf(gallery);
    // Without a yard the check falls back to LevelMaxed, so the card is blocked instead of
    // offering training that has no place to happen.
    const Base::TrainingCheck check =
        yard ? yard->CheckTraining(*Hero) : Base::TrainingCheck{Base::TrainingBlock::LevelMaxed};
    const bool maxed = Hero->IsLevelMaxed();
    // All marks go off first, so that a second Setup leaves just the current reason showing.
    // OnBlockerClicked relies on this when it reads the marks.
    const Ref<SceneObject> marks[] = {LvlMaxed, BuildingLvlRequired, RankTooLow, InHospitalBlocker, InHospitalReason};
    for (const Ref<SceneObject>& mark : marks) {
        mark->SetActive(false);
    }
    switch (check.Block) {
    case Base::TrainingBlock::None:
        break;
    case Base::TrainingBlock::LevelMaxed:
        LvlMaxed->SetActive(true);
        break;
    case Base::TrainingBlock::YardLevelRequired:
        BuildingLvlRequired->SetActive(true);
        TrainingYardLevelRequired->ChangeValues(check.RequiredYardLevel);
        break;
    case Base::TrainingBlock::RankTooLow:
        RankTooLow->SetActive(true);
        break;
    case Base::TrainingBlock::InHospital:
        InHospitalBlocker->SetActive(true);
        InHospitalReason->SetActive(true);
        break;
    }

    // Stored before UpdateBuyButton, which colours the prices by these two fields.
    FoodCost = Hero->GetUpgradeCostFood();
    TrainingSupplyCost = Hero->GetUpgradeCostSpecial();
    PriceFood->ChangeValues(FoodCost);
    PriceTraining->ChangeValues(TrainingSupplyCost);
    UpdateBuyButton();

    // A lack of currency does not count as blocked: the button stays usable and SelectForTraining
    // answers with an offer.
    const bool blocked = check.Block != Base::TrainingBlock::None;
    Button->SetInteractable(!blocked);
    Button->GetObject().SetActive(!blocked);
    Blocker->SetActive(blocked);
    if (!blocked) {
        AddStatRows(maxed);
    }
    NextLevelShield->SetActive(!maxed);
    // The stored level counts from zero, so a stored 4 is shown as level 5 and the next level is 4
    // + 2 = 6.
    NextLevelText->SetText(std::to_string(Hero->GetLevel() + 2));

    evolveListener.Dispose();
    evolveListener = Bus::Subscribe<Events::HeroRankedUp>(*this, [this](const Events::HeroRankedUp& ranked) {
        // The event goes out for other heroes too. For this one, cost, stats and block reason may
        // all have changed, so the whole card is set up afresh.
        if (ranked.Hero == Hero) {
            Setup(Hero, HeroId, HeroGalleryUI, nullptr);
        }
    });
}

void HeroGalleryDetailedUIItem::AddStatRows(bool maxed)
{
    const Template<HeroStatInfo> rowTemplate = Template<HeroStatInfo>::Own();
    for (const GameData::HeroStatType type : StatsToShow) {
        const Ref<HeroStatInfo> row = rowTemplate.Instantiate(StatInfoParent);
        row->Setup(*Hero, type, maxed, /*leveledUp*/ false);
        StatInfo.push_back(row);
    }
}

// Both currencies must suffice, whereas UpdateBuyButton judges each price by itself. With enough
// food but too few supplies, just the supplies price changes its look, yet this gives false.
bool HeroGalleryDetailedUIItem::CanAffordTraining() const
{
    const CurrencyManager& currencies = CurrencyManager::Instance();
    return currencies.CanAfford(CurrencyType::Food, FoodCost) &&
           currencies.CanAfford(CurrencyType::TrainingSupplies, TrainingSupplyCost);
}

void HeroGalleryDetailedUIItem::UpdateBuyButton()
{
    const CurrencyManager& currencies = CurrencyManager::Instance();
    ShowAffordability(*TextFood, currencies.CanAfford(CurrencyType::Food, FoodCost));
    ShowAffordability(*TextTraining, currencies.CanAfford(CurrencyType::TrainingSupplies, TrainingSupplyCost));
}

void HeroGalleryDetailedUIItem::SelectForTraining()
{
    // The check covers both currencies before either is paid, so a shortage of one leaves the
    // other untouched. The offer receives the full costs, not the missing amounts.
    if (!CanAffordTraining()) {
        ContextualOfferPopup::Create(
            {{CurrencyType::Food, FoodCost}, {CurrencyType::TrainingSupplies, TrainingSupplyCost}});
        return;
    }
    // Read before the gallery closes, because the event at the end still has to name the yard's
    // slot.
    const Ref<Base::BuildingSlot> slot = HeroGalleryUI ? HeroGalleryUI->ActiveBuildingSlot : nullptr;
    if (HeroGalleryUI) {
        HeroGalleryUI->Close();
    }
    CurrencyManager& currencies = CurrencyManager::Instance();
    currencies.PayCurrency(CurrencyType::Food, FoodCost, CurrencyManager::PurchaseType::UpgradeHero, HeroId);
    currencies.PayCurrency(CurrencyType::TrainingSupplies, TrainingSupplyCost,
                           CurrencyManager::PurchaseType::UpgradeHero, HeroId);
    Bus::Publish(Events::HeroAssignedToTraining{HeroId, slot});
}

// Takes the reason from the marks that Setup switched on. A hero at the top level matches no
// branch, so the tap does nothing.
void HeroGalleryDetailedUIItem::OnBlockerClicked()
{
    if (RankTooLow->IsActive()) {
        // The page shows what evolving needs; a hero sold from here would leave the choice with a card of nobody.
        PopupRoot::Instance().Open<HeroPopup>(
            {[](HeroPopup& popup, std::shared_ptr<Hero::BaseHero> hero, HeroPopup::Heroes scrollable) {
                 popup.Init(std::move(hero), /*isSellButtonShown*/ false, nullptr);
                 popup.SetScrollableHeroes(std::move(scrollable));
             },
             Hero, HeroGalleryUI ? HeroGalleryUI->GetCurrentlyDisplayedHeroes() : HeroPopup::Heroes{}},
            /*hideParent*/ true);
    } else if (BuildingLvlRequired->IsActive()) {
        // Here the remedy is the yard itself: the roster closes and the building's own screen is
        // requested for the same slot.
        const Ref<Base::BuildingSlot> slot = HeroGalleryUI ? HeroGalleryUI->ActiveBuildingSlot : nullptr;
        if (HeroGalleryUI) {
            HeroGalleryUI->Close();
        }
        Bus::Publish(Events::ShowSelectedBuildingUI{slot});
    } else if (InHospitalBlocker->IsActive()) {
        if (HeroGalleryUI) {
            HeroGalleryUI->Close();
        }
        if (const auto hospital = Base::BuildingManager::GetHospitalBuilding()) {
            PopupRoot::Instance().Open<HospitalBuildingPopup>(
                {&HospitalBuildingPopup::Setup, hospital, /*openedFromRecoveringPopup*/ false}, true);
        }
    }
}

// Works on a card that Setup has already filled, since Setup would read both costs from the hero
// again. With zeros stored, SelectForTraining checks and pays amounts of zero.
void HeroGalleryDetailedUIItem::MakeFree()
{
    FoodCost = 0;
    TrainingSupplyCost = 0;
    PriceFood->ChangeKey(GameSettingsHolder::Instance().LocalizationKeys.TutorialFree);
    // The parent is the whole supplies amount, so its icon disappears along with the figure.
    PriceTraining->GetObject().GetParent()->SetActive(false);
    Button->SetInteractable(true);
    Blocker->SetActive(false);
}

void HeroGalleryDetailedUIItem::OnDestroyed()
{
    // The callback captures this card, so the subscription ends with it.
    evolveListener.Dispose();
    HeroGalleryUIItem::OnDestroyed();
}

} // namespace Qel::UI
