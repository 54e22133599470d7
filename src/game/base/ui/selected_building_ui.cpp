/*
 * Fills and runs the panel of the selected building. A ShowSelectedBuildingUI message leads to
 * Setup, which reads the building from its slot, fills the common texts, picks the block of rows
 * for its kind and looks up the next level. NextLevel is the state the rest hangs on: while it is
 * null, the upgrade methods and the button refresh do nothing. An upgrade that succeeds closes the
 * panel and brings the bottom bar back. The tutorial can also ask for objects to highlight, and
 * some of its steps show the gem price as free.
 */
#include "game/base/ui/selected_building_ui.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/timer.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/events/base_events.h"
#include "game/events/economy_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/building_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

using Base::BuildingType;
using Currency::CurrencyType;

// While this step is showing, UpgradeWithPremium skips its check of the player's gems.
constexpr std::string_view FreeUpgradeStep = "TownHall_04";

void ShowBottomBar()
{
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
    }
}

// Changes only the look of a price. A button whose price can't be met stays pressable, so that the
// press can lead to an offer.
void ShowCost(Text& text, bool affordable)
{
    const auto& settings = GameSettingsHolder::Instance();
    text.SetColor(settings.ColorSettings.GetCostColors(affordable).NormalColor);
    text.SetFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
}

} // namespace

void SelectedBuildingUI::Init()
{
    BaseUI::Init();
    RectTransformExtensions::FillParent(*Root);
    ShowSelectedBuildingListener = Bus::Subscribe<Events::ShowSelectedBuildingUI>(
        *this, [this](const Events::ShowSelectedBuildingUI& message) { OnShowSelectedBuilding(message); });
    BuildingUIOpenListener =
        Bus::Subscribe<Events::CheckOpenBuildingUI>(*this, &SelectedBuildingUI::OnCheckOpenBuildingUI);
    BuildingImage->SetActive(true);
    LongDescription->SetActive(false);
}

void SelectedBuildingUI::OnCheckOpenBuildingUI(const Events::CheckOpenBuildingUI& /*message*/)
{
    // Closing the last popup showed the settings button again.
    if (Root->GetObject().IsActiveInHierarchy()) {
        // Waiting a frame puts this after whatever else handles the same message now, so the
        // hiding has the last word.
        SettingsButtonLater = Timer::NextFrame(*this, [] { Bus::Publish(Events::ShowSettingsButton{false}); });
    }
}

void SelectedBuildingUI::CleanUp()
{
    ShowSelectedBuildingListener.Dispose();
    BuildingUIOpenListener.Dispose();
    BaseUI::CleanUp();
}

// Undoes what Setup began: the world camera runs again and currency changes are no longer
// followed. The two listeners from Init stay until CleanUp, so a hidden panel can still be opened
// by a message.
void SelectedBuildingUI::OnDisabled()
{
    Bus::Publish(Events::SetWorldCameraActive{true});
    CurrencyListener.Dispose();
}

void SelectedBuildingUI::OnShowSelectedBuilding(const Events::ShowSelectedBuildingUI& eventData)
{
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::SelectedBuilding);
    }
    Setup(eventData.BuildingSlot);
    AudioManager::Instance().PlaySfx(SfxType::PopupOpen);
}

void SelectedBuildingUI::Setup(Ref<Base::BuildingSlot> buildingSlot)
{
    Bus::Publish(Events::SetWorldCameraActive{false});
    // A null slot and a slot with no building end the same way, with the bottom bar shown instead.
    SelectedBuilding = buildingSlot ? buildingSlot->GetBuildingAtSlot() : nullptr;
    if (!SelectedBuilding) {
        ShowBottomBar();
        return;
    }
    SelectedBuildingSlot = buildingSlot;
    // Cleared before the exits below, so that an unfinished or fully upgraded building can't be
    // upgraded with the last building's next level.
    NextLevel = nullptr;
    const GameData::BuildingData& row = *SelectedBuilding->Data;
    Title->ChangeKey(row.Title);
    BuildingManager::SetDescription(row, *Description, false);
    LongDescription->ChangeKey(row.LongDescription);
    SetupInfoRows();
    // Levels are stored from 0 and shown from 1: a stored 0 reads as level 1.
    Level->ChangeValues(row.Level + 1);
    // Setup can run again while the panel is open, so the old subscription goes before a new one
    // is made.
    CurrencyListener.Dispose();
    SmallSlot->SetActive(row.SlotType == Base::BuildingSlotType::Small);
    BigSlot->SetActive(row.SlotType != Base::BuildingSlotType::Small);
    CurrencyListener = Bus::Subscribe<Events::CurrencyUpdated>(
        *this, [this](const Events::CurrencyUpdated& message) { OnCurrencyUpdated(message); });
    if (!SelectedBuilding->Constructed.Get()) {
        Log::Warning("This menu should not have opened.");
        return;
    }
    LoadInto(*BuildingImage, row.IconTexture);
    const bool maxed = row.Level == row.MaxLevel;
    for (const Ref<SceneObject>& object : EnableOnLvlNotMaxed) {
        object->SetActive(!maxed);
    }
    for (const Ref<SceneObject>& object : EnableOnLvlMaxed) {
        object->SetActive(maxed);
    }
    // Comes before the exit for the top level, because a building that can't be upgraded still
    // shows its rows.
    ShowBuildingSpecificDisplay(maxed);
    // NextLevel stays null here, so a later currency change returns early and can't switch these
    // buttons on again.
    if (maxed) {
        UpgradeButton->SetInteractable(false);
        UpgradePremiumButton->SetInteractable(false);
        return;
    }
    NextLevel = BuildingManager::GetNextBuildingData(row);
    UpgradePrice->SetText(StringFormat::GetNumber(NextLevel->MatCost));
    // Together with the key set next, this takes back what ShowFreeUpgrade may have left behind.
    UpgradePremiumPriceIcon->SetActive(true);
    UpgradePremiumPriceLocalized->ChangeKeyAndValues(UpgradeCostLocKey,
                                                     StringFormat::GetNumber(NextLevel->PremMatCost));
    UpgradeDuration->SetText(
        StringFormat::TimeSpanFormatted{TimeSpan::FromSeconds(NextLevel->BuildDuration), false, false, 99}.ToString());
    UpdateUpgradeButtonInteractable();
}

// Runs while NextLevel is still null, so it looks up the next level itself. It also hides the
// shared rows, which must happen before ShowBuildingSpecificDisplay sets up the ones this kind
// needs.
void SelectedBuildingUI::SetupInfoRows()
{
    const GameData::BuildingData& row = *SelectedBuilding->Data;
    if (const auto next = BuildingManager::GetNextBuildingData(row)) {
        ExperienceGainedRow->SetActive(true);
        ExperienceGainedText->SetText(std::to_string(next->ExperienceAwarded));
    } else {
        ExperienceGainedRow->SetActive(false);
    }
    for (const Ref<BuildingUIInfoRow>& infoRow : AllInfoRows) {
        infoRow->Hide();
    }
}

// The blocks listed here go off first, so that a farm's rows don't remain under a hospital. Then
// the kind in the building's data picks the block to set up; a kind without a case gets none.
void SelectedBuildingUI::ShowBuildingSpecificDisplay(bool isLvlMaxedOut)
{
    for (SceneObject* display :
         {&GeneratorBuildingUI->GetObject(), &StorageBuildingUI->GetObject(), &HeroTrainingUpgradeUI->GetObject(),
          &ItemCraftingUpgradeUI->GetObject(), &HospitalUpgradeUI->GetObject(), &CouncilBuildingUI->GetObject()}) {
        display->SetActive(false);
    }
    const auto& building = SelectedBuilding;
    switch (building->Data->Type) {
    case BuildingType::FoodProduction:
    case BuildingType::MaterialProduction:
        GeneratorBuildingUI->SetActive(true);
        // The cast gives null if the object is not a ProductionBuilding, so the kind in the data
        // and the class of the object must agree.
        GeneratorBuildingUI->Setup(std::dynamic_pointer_cast<Base::ProductionBuilding>(building), isLvlMaxedOut);
        break;
    case BuildingType::Council:
        CouncilBuildingUI->SetActive(true);
        CouncilBuildingUI->Setup(std::dynamic_pointer_cast<Base::CouncilBuilding>(building), isLvlMaxedOut);
        break;
    case BuildingType::StorageFood:
    case BuildingType::StorageMaterial:
    case BuildingType::HeroStorage:
    case BuildingType::ItemStorage:
        StorageBuildingUI->SetActive(true);
        StorageBuildingUI->Setup(building, isLvlMaxedOut);
        break;
    case BuildingType::HeroTraining:
        HeroTrainingUpgradeUI->SetActive(true);
        // This block asks whether there is a next level, the opposite of what its neighbours ask,
        // hence the negation: at the top level it gets false.
        HeroTrainingUpgradeUI->Setup(building, !isLvlMaxedOut);
        break;
    case BuildingType::Hospital:
        HospitalUpgradeUI->SetActive(true);
        HospitalUpgradeUI->Setup(building, isLvlMaxedOut);
        break;
    case BuildingType::TeamSelection:
        TeamSelectionUpgradeUI->Setup(std::dynamic_pointer_cast<Base::TeamSelectionBuilding>(building), isLvlMaxedOut);
        break;
    case BuildingType::ItemCrafting:
        ItemCraftingUpgradeUI->SetActive(true);
        ItemCraftingUpgradeUI->Setup(building, !isLvlMaxedOut);
        break;
    default:
        break;
    }
}

// Swaps the two buttons for a notice when a level requirement isn't met. With an unlocked council
// level of 1 and a required 2, the test 1 >= 2 fails, the buttons go, and the notice says 3, since
// shown levels count from 1. Price plays no part in this and only colours the text.
void SelectedBuildingUI::UpdateUpgradeButtonInteractable()
{
    if (!NextLevel) {
        return;
    }
    const bool councilOk = BuildingManager::Instance().GetUnlockedCouncilLevel() >= NextLevel->RequiredCouncilLevel;
    const bool playerOk = PlayerLevelManager::Instance().GetLevel() >= NextLevel->PlayerLevelRequired;
    if (councilOk && playerOk) {
        for (const Ref<GenericButton>& button : {UpgradeButton, UpgradePremiumButton}) {
            button->SetActive(true);
            button->SetInteractable(true);
        }
        const CurrencyManager& ledger = CurrencyManager::Instance();
        ShowCost(*UpgradePrice, ledger.CanAfford(CurrencyType::Materials, NextLevel->MatCost));
        ShowCost(*UpgradePremiumPrice, ledger.CanAfford(CurrencyType::Premium, NextLevel->PremMatCost));
        CouncilLevelRequired->SetActive(false);
        return;
    }
    UpgradeButton->SetActive(false);
    UpgradePremiumButton->SetActive(false);
    CouncilLevelRequired->SetActive(true);
    // If both requirements fail, only the council's is named; the player level appears once the
    // council is high enough.
    if (!councilOk) {
        CouncilLevelRequiredText->ChangeKeyAndValues(CouncilLevelRequiredLocKey, NextLevel->RequiredCouncilLevel + 1);
    } else {
        CouncilLevelRequiredText->ChangeKeyAndValues(PlayerLevelRequiredLocKey, NextLevel->PlayerLevelRequired + 1);
    }
}

void SelectedBuildingUI::OnCurrencyUpdated(const Events::CurrencyUpdated& eventData)
{
    if (eventData.Type == CurrencyType::Materials) {
        // A change in materials can make the price affordable or not, so the colours are worked
        // out again.
        UpdateUpgradeButtonInteractable();
    }
}

void SelectedBuildingUI::Upgrade()
{
    // NextLevel is null at the top level, and both values are dereferenced below.
    if (!NextLevel || !SelectedBuildingSlot) {
        return;
    }
    if (!ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Materials, NextLevel->MatCost)) {
        return;
    }
    // The panel closes only if the upgrade really began; after a refusal it stays open as it was.
    if (BuildingManager::Instance().TryToUpgradeBuilding(SelectedBuilding, *SelectedBuildingSlot)) {
        AudioManager::Instance().PlaySfx(SfxType::StartConstruction);
        Close();
    }
}

void SelectedBuildingUI::UpgradeWithPremium()
{
    if (!NextLevel || !SelectedBuildingSlot) {
        return;
    }
    // The step is tested first, so during it the affordability check never runs and can't put an
    // offer in the tutorial's way.
    if (!TutorialOverlayUI::IsShowingStep(FreeUpgradeStep) &&
        !ContextualOfferPopup::CanAffordOrOffer(CurrencyType::Premium, NextLevel->PremMatCost)) {
        return;
    }
    if (BuildingManager::Instance().TryToUpgradeBuildingWithPremium(SelectedBuilding, *SelectedBuildingSlot)) {
        AudioManager::Instance().PlaySfx(SfxType::StartConstruction);
        Close();
    }
}

void SelectedBuildingUI::Close()
{
    Hide(false);
    AudioManager::Instance().StopAmbient();
    ShowBottomBar();
}

void SelectedBuildingUI::ToogleLongDescription()
{
    // The long text and the picture share the space by turns. The text's own active flag is the
    // only record of which one shows; Init starts with the picture.
    const bool showLong = !LongDescription->IsActive();
    LongDescription->SetActive(showLong);
    BuildingImage->SetActive(!showLong);
}

// Changes the display alone and charges nothing; the next full Setup puts the price and its icon
// back.
void SelectedBuildingUI::ShowFreeUpgrade()
{
    UpgradePremiumPriceLocalized->ChangeKey(FreeUpgradeLocKey);
    UpgradePremiumPriceIcon->SetActive(false);
    ShowCost(*UpgradePremiumPrice, true);
}

// More than a lookup: two of the steps also turn the gem price into the free one. A step this
// panel doesn't know gives null.
SceneObject* SelectedBuildingUI::GetObjectForTutorial(std::string_view stepID, std::string_view highlightID)
{
    if (stepID == "Party_04") {
        return TextInfoRow.Get();
    }
    if (stepID == "Party_05") {
        return &UpgradeButton->GetObject();
    }
    if (stepID == "TownHall_03") {
        ShowFreeUpgrade();
        return CouncilBuildingUI->GetObjectForTutorial(stepID, highlightID);
    }
    if (stepID == FreeUpgradeStep) {
        ShowFreeUpgrade();
        return &UpgradePremiumButton->GetObject();
    }
    return nullptr;
}

} // namespace Qel::UI
