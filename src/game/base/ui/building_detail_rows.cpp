/*
 * Fills the detail rows of a building's panel and the cards for what the council's next level
 * unlocks. Each building's Setup reads its current data row, fetches the next level's unless the
 * building is maxed, and passes both to BuildingUIInfoRow::Setup, which decides what is visible.
 * The production panel also follows GeneratedValue and redraws when it changes. For the council,
 * GetUnlocks makes an ordered list and each entry becomes a NextUpgradeUI card.
 */
#include "engine/ui/image.h"
#include "foundation/log.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/buildings/production_building.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/district_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>

namespace Qel::UI {
namespace {

using Base::BuildingType;
using RowInfo = BuildingUIInfoRow::BuildingRowInfoType;

std::string Whole(float value)
{
    // The cast drops the fraction, so 3.9 reads "3".
    return std::to_string(static_cast<int>(value));
}

std::string Time(float seconds)
{
    return StringFormat::GetTime(TimeSpan::FromSeconds(seconds), false, false, StringFormat::AllUnits);
}

const Settings::LocalizationKeys& Keys()
{
    return GameSettingsHolder::Instance().LocalizationKeys;
}

} // namespace

// A row

void BuildingUIInfoRow::Setup(const std::string& barText, bool hasNextLevel, const std::string& nextLvlText,
                              float fillAmount, BuildingRowInfoType icon, bool isNextLvlUpgrade)
{
    SetActive(true);
    // At the top level these are hidden together; the callers in this file then pass an empty next
    // text.
    for (const Ref<SceneObject>& object : ShownWithNextLevel) {
        object->SetActive(hasNextLevel);
    }
    BarText->ChangeValues(barText);
    // Two texts serve for the next value, and one shows at a time. A cap going from 10 to 12 uses
    // NextLevelText with the arrows; one that stays at 10 uses NextLevelSameText without them.
    NextLevelText->GetObject().SetActive(isNextLvlUpgrade);
    NextLevelArrows->SetActive(isNextLvlUpgrade);
    NextLevelSameText->GetObject().SetActive(!isNextLvlUpgrade);
    (isNextLvlUpgrade ? NextLevelText : NextLevelSameText)->ChangeValues(nextLvlText);
    // A row need not have a bar, and the fill amount is then ignored.
    if (BarFill) {
        BarFill->SetFillAmount(fillAmount);
    }
    // None leaves the icon and label alone, which is why callers that pass it can set their own
    // label through ChangeLabelKey, before or after this call.
    if (icon == BuildingRowInfoType::None) {
        return;
    }
    // Every icon kind that is passed, other than None, needs an entry in InfoDict.
    const BuildingUIInfoRowData& data = InfoDict.at(icon);
    for (const Ref<Image>& image : IconImages) {
        // An entry without a sprite switches the icon images off but still changes the label
        // below.
        image->SetEnabled(!data.Sprite.empty());
        if (!data.Sprite.empty()) {
            image->SetSprite(data.Sprite);
        }
    }
    Label->ChangeKey(data.LabelKey);
}

void BuildingUIInfoRow::Hide()
{
    SetActive(false);
}

void BuildingUIInfoRow::ChangeLabelKey(std::string_view labelKey)
{
    Label->ChangeKey(labelKey);
}

// Production

void GeneratorBuildingUI::Setup(std::shared_ptr<Base::ProductionBuilding> productionBuilding, bool isLvlMaxed)
{
    ProductionBuilding = std::move(productionBuilding);
    // The panel can be given one building after another; dropping the old subscription stops the
    // previous building's values from redrawing it.
    OnGeneratedUpdated.Dispose();
    HasNextUpgrade = !isLvlMaxed;
    NextBuildingData = HasNextUpgrade ? BuildingManager::GetNextBuildingData(*ProductionBuilding->Data) : nullptr;
    // Subscribes last, because the callback reads the building and the next level's data, which
    // have to be in place before a value arrives.
    OnGeneratedUpdated = ProductionBuilding->GeneratedValue.Subscribe(*this, &GeneratorBuildingUI::OnValueUpdated);
}

void GeneratorBuildingUI::OnValueUpdated(int /*value*/)
{
    // The value passed in is not needed, since UpdateDisplay reads it again from the building.
    UpdateDisplay();
}

void GeneratorBuildingUI::UpdateDisplay()
{
    const GameData::BuildingData& row = *ProductionBuilding->Data;
    const int perHour = static_cast<int>(ProductionBuilding->GetGeneratedPerHour());
    const int capacity = static_cast<int>(row.Value1);
    const int generated = ProductionBuilding->GeneratedValue.Get();
    const std::string capacityText = StringFormat::GetNumber(generated) + "/" + StringFormat::GetNumber(capacity);
    std::string nextPerHour;
    std::string nextCapacity;
    bool perHourUp = false;
    bool capacityUp = false;
    // Both are tested because the building may count as not maxed while no next row is found; the
    // next texts then stay empty and no arrows show.
    if (HasNextUpgrade && NextBuildingData) {
        const int next = static_cast<int>(Base::ProductionBuilding::GetGeneratedPerHour(*NextBuildingData));
        const int nextCap = static_cast<int>(NextBuildingData->Value1);
        nextPerHour = StringFormat::GetNumber(next);
        nextCapacity = StringFormat::GetNumber(nextCap);
        // Compares the whole numbers that are shown, so a rise from 10.2 to 10.8 per hour is not
        // marked as an upgrade.
        perHourUp = perHour < next;
        capacityUp = capacity < nextCap;
    }
    // Any type other than food production gets the material icon.
    const RowInfo icon = row.Type == BuildingType::FoodProduction ? RowInfo::Food : RowInfo::Material;
    ClaimButton->SetInteractable(ProductionBuilding->GetClaimValue() > 0);
    PerHourInfo->Setup(StringFormat::GetNumber(perHour), HasNextUpgrade, nextPerHour, 0, icon, perHourUp);
    // The bar shows how full the store is: 30 of 120 fills 0.25 of it. A capacity of 0 gives an
    // empty bar instead of a division by zero.
    CapacityInfo->Setup(capacityText, HasNextUpgrade, nextCapacity,
                        capacity > 0 ? static_cast<float>(generated) / static_cast<float>(capacity) : 0.f, icon,
                        capacityUp);
}

void GeneratorBuildingUI::Claim()
{
    CollectFrom(ClaimButton->GetObject(), *ProductionBuilding);
}

void GeneratorBuildingUI::CollectFrom(const SceneObject& flyFrom, Base::ProductionBuilding& building)
{
    // Reads the claim value before ClaimAction runs, so the animation shows the amount as it stood
    // before the claim.
    UI::CurrencyCollectedAnimationRootUI::FlyFrom(flyFrom, building.GetCurrencyType(), building.GetClaimValue());
    building.ClaimAction();
}

// Storage, hospital, training and the party

void StorageBuildingUI::Setup(const std::shared_ptr<Base::BaseBuilding>& storageBuilding, bool isLvlMaxed)
{
    const GameData::BuildingData& row = *storageBuilding->Data;
    const int cap = static_cast<int>(row.Value0);
    // Null at the top level and also when no next row exists, so every use of it below is guarded.
    // The 0 in nextCap is only a filler and is not displayed.
    const auto next = isLvlMaxed ? nullptr : BuildingManager::GetNextBuildingData(row);
    const int nextCap = next ? static_cast<int>(next->Value0) : 0;
    RowInfo icon = RowInfo::None;
    switch (row.Type) {
    case BuildingType::StorageFood:
        icon = RowInfo::Food;
        break;
    case BuildingType::StorageMaterial:
        icon = RowInfo::Material;
        break;
    case BuildingType::HeroStorage:
        icon = RowInfo::Hero;
        break;
    case BuildingType::ItemStorage:
        icon = RowInfo::Item;
        break;
    // Other building types keep None, so the row's icon and label stay as they were.
    default:
        break;
    }
    // Caps of 200 now and 300 next show the arrows; equal caps show the plain next text.
    CapacityInfo->Setup(StringFormat::GetNumber(cap), !isLvlMaxed, next ? StringFormat::GetNumber(nextCap) : "", 0,
                        icon, next && cap < nextCap);
}

void HospitalUpgradeUI::Setup(const std::shared_ptr<Base::BaseBuilding>& building, bool isLvlMaxedOut)
{
    const GameData::BuildingData& row = *building->Data;
    const auto next = isLvlMaxedOut ? nullptr : BuildingManager::GetNextBuildingData(row);
    // Less is better here: healing that drops from 60 to 45 seconds is the upgrade, so the
    // comparison runs the other way from the other rows.
    HealingInfo->Setup(Time(row.Value0), !isLvlMaxedOut, next ? Time(next->Value0) : "", 0, RowInfo::None,
                       next && next->Value0 < row.Value0);
    BedInfo->ChangeLabelKey(BedInfoLabelKey);
    // Beds are compared as whole numbers to match the text: 4.2 and 4.8 both read "4" and give no
    // arrows.
    BedInfo->Setup(Whole(row.Value1), !isLvlMaxedOut, next ? Whole(next->Value1) : "", 0, RowInfo::None,
                   next && static_cast<int>(next->Value1) > static_cast<int>(row.Value1));
}

// Takes hasNextLevel, the opposite sense of the maxed flag that the other Setup methods take, so a
// caller must not pass the same value to both.
void TrainingUpgradeUI::Setup(const std::shared_ptr<Base::BaseBuilding>& building, bool hasNextLevel)
{
    LevelCapInfo->ChangeLabelKey(IsForHeroes ? Keys().TrainingBuildingUpgradeDescription
                                             : Keys().CraftingBuildingUpgradeDescription);
    const GameData::BuildingData& row = *building->Data;
    const auto next = hasNextLevel ? BuildingManager::GetNextBuildingData(row) : nullptr;
    // One rule for both levels, chosen by IsForHeroes, so the current and next caps are always of
    // the same kind.
    const auto capOf = [this](const GameData::BuildingData& data) {
        return IsForHeroes ? Base::HeroTrainingBuilding::GetTrainingLvlCap(data)
                           : Base::ItemCraftingBuilding::GetImprovementCap(data);
    };
    const int cap = capOf(row);
    const int nextCap = next ? capOf(*next) : 0;
    LevelCapInfo->Setup(std::to_string(cap), hasNextLevel, next ? std::to_string(nextCap) : "", 0, RowInfo::None,
                        next && cap < nextCap);
}

void TeamSelectionUpgradeUI::Setup(const std::shared_ptr<Base::TeamSelectionBuilding>& building, bool isLvlMaxedOut)
{
    // The current size comes from the building itself, the next one from the data row alone, as no
    // building of that level exists yet.
    const int size = building->TeamSize();
    const auto next = isLvlMaxedOut ? nullptr : BuildingManager::GetNextBuildingData(*building->Data);
    const int nextSize = next ? Base::TeamSelectionBuilding::GetPartySize(*next) : 0;
    TeamSizeInfo->Setup(std::to_string(size), !isLvlMaxedOut, next ? std::to_string(nextSize) : "", 0, RowInfo::None,
                        next && size < nextSize);
    TeamSizeInfo->ChangeLabelKey(TeamSizeLabelKey);
}

// The council

std::vector<CouncilBuildingUI::NewItemUnlockedInfo> CouncilBuildingUI::GetUnlocks(int nextCouncilLevel)
{
    using Type = NextUpgradeUI::UnlockType;
    // This list is walked twice below so that the cards come out in a fixed order: new buildings,
    // the new area, further copies of a building, then upgrades. A row's BaseVersion flag sorts it
    // into the first group or the last.
    const auto unlocked = BuildingManager::GetUniqueBuildingsForRequiredCouncilLevel(nextCouncilLevel);
    const auto& districts = GameData::GameDataHolder::Instance().DistrictData.Data;
    // Only asks whether some district needs exactly this level, so three districts opening at once
    // still make one card.
    const bool newArea = std::ranges::any_of(
        districts, [nextCouncilLevel](const auto& entry) { return entry.second.CouncilLevel == nextCouncilLevel; });
    std::vector<NewItemUnlockedInfo> unlocks;
    for (const auto& row : unlocked) {
        if (row->BaseVersion) {
            unlocks.push_back({row->Title, row->IconTexture, Type::NewBuilding});
        }
    }
    if (newArea) {
        unlocks.push_back(
            {Keys().NewAreaKey, GameSettingsHolder::Instance().GameSettings.NewAreaTextureAddress, Type::NewArea});
    }
    for (const auto& row : BuildingManager::GetAnotherBuildingForCouncilLevel(nextCouncilLevel)) {
        unlocks.push_back({row->Title, row->IconTexture, Type::Another});
    }
    for (const auto& row : unlocked) {
        if (!row->BaseVersion) {
            unlocks.push_back({row->Title, row->IconTexture, Type::Upgrade});
        }
    }
    return unlocks;
}

void CouncilBuildingUI::Setup(const std::shared_ptr<Base::CouncilBuilding>& councilBuilding, bool isLvlMaxedOut)
{
    // Comes before the maxed check, so the cards of an earlier Setup go away even when there is
    // nothing new to show.
    CleanUp();
    NextUpgradesRoot->SetActive(!isLvlMaxedOut);
    if (isLvlMaxedOut) {
        return;
    }
    const Template<NextUpgradeUI> card = Template<NextUpgradeUI>::Own();
    // Looks one level ahead: with level 3 unlocked, the cards are those for level 4.
    for (const NewItemUnlockedInfo& unlock : GetUnlocks(councilBuilding->GetUnlockedLevel() + 1)) {
        Ref<NextUpgradeUI> shown = card.Instantiate(*NextUpgradesParent);
        shown->Setup(unlock.Name, unlock.Icon, unlock.Type);
        NextUpgrades.push_back(shown);
    }
    // Waits until the loop has put the full set of cards under the parent.
    NextUpgradesMarkers->Initialize();
}

void CouncilBuildingUI::CleanUp()
{
    for (const Ref<NextUpgradeUI>& card : NextUpgrades) {
        if (card) {
            card->Disable();
        }
    }
    // Forgets the cards, so a second CleanUp in a row finds nothing to do.
    NextUpgrades.clear();
}

void NextUpgradeUI::Setup(std::string_view unlock_Name, std::string_view unlock_Icon, UnlockType unlock_Type)
{
    Title->ChangeKey(unlock_Name);
    // These defaults are the look of a new building, which is why its case below is empty. A new
    // area keeps the background, and an unknown type keeps both after the error is logged.
    std::string background = NewBackground;
    std::string caption = Keys().NewBuildingKey;
    switch (unlock_Type) {
    case UnlockType::NewBuilding:
        break;
    case UnlockType::NewArea:
        caption = Keys().NewDistrictKey;
        Icon->GetObject().SetLocalScale(1);
        break;
    case UnlockType::Another:
        background = AnotherBackground;
        caption = Keys().AnotherBuildingKey;
        break;
    case UnlockType::Upgrade:
        background = UpgradeBackground;
        caption = Keys().NewUpgradeKey;
        break;
    default:
        Log::Error("Not implemented council unlock type: {}", static_cast<unsigned>(unlock_Type));
        break;
    }
    UpgradeTypeText->ChangeKey(caption);
    // An empty address leaves the picture that the card already has; the icon below follows the
    // same rule.
    if (!background.empty()) {
        LoadInto(*Background, background);
    }
    if (!unlock_Icon.empty()) {
        LoadInto(*Icon, unlock_Icon);
    }
}

} // namespace Qel::UI
