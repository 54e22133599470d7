/*
 * Sends the player from a full storage to the building that gives more room. Setup and Build both
 * ask IsBuildingCountReached: below the limit the popup offers a new building, at the limit an
 * upgrade of one that stands. Setup has to run first, since Build and GetPopupType read the type
 * and data it stores.
 */
#include "game/economy/rewards/not_enough_space_popup.h"

#include "engine/ui/image.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/building_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/building_data.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

using Base::BuildingType;

void NotEnoughSpacePopup::Open(BuildingType type)
{
    if (PopupRoot* popups = PopupRoot::Find()) {
        popups->Open<NotEnoughSpacePopup>({&NotEnoughSpacePopup::Setup, type}, /*isParentHidden*/ true);
    }
}

void NotEnoughSpacePopup::Setup(BuildingType type)
{
    // During this chapter the popup closes before it has stored a type or data, and OnSetuped
    // isn't called.
    if (TutorialOverlayUI::IsShowingChapter("Hospital")) {
        Close();
        return;
    }
    Type = type;
    BuildingData = BuildingManager::GetBuildingDataByType(type, /*last*/ true);
    LoadInto(*BuildingIcon, BuildingData->IconTexture);

    const Settings::LocalizationKeys& keys = GameSettingsHolder::Instance().LocalizationKeys;
    // Any type but ItemStorage gets the hero texts. A full ItemStorage at its building limit reads
    // ItemUpgradeDescKey over UpgradeKey.
    const bool isForItems = type == BuildingType::ItemStorage;
    if (BuildingManager::Instance().IsBuildingCountReached(*BuildingData)) {
        Description->ChangeKey(isForItems ? keys.ItemUpgradeDescKey : keys.HeroUpgradeDescKey);
        ButtonText->ChangeKey(keys.UpgradeKey);
    } else {
        Description->ChangeKey(isForItems ? keys.ItemDescKey : keys.HeroDescKey);
        ButtonText->ChangeKey(keys.BuildKey);
    }
    OnSetuped();
}

void NotEnoughSpacePopup::Build()
{
    Close();
    const BuildingManager& buildings = BuildingManager::Instance();
    if (!buildings.IsBuildingCountReached(*BuildingData)) {
        PopupRoot::Instance().Open<BuildingUI>({&BuildingUI::CenterOn, BuildingData}, /*isParentHidden*/ true);
        return;
    }
    PopupRoot::Instance().GoHome();
    const auto storage = BuildingManager::GetFirstBuildingOfType(Type);
    // With no storage found, or none that has a view, a construction of that type in the queue is
    // shown instead. With neither, the player is just left at home.
    if (const auto view = storage ? buildings.GetBuildingViewByID(storage->Data->Id) : Ref<Base::BuildingView>()) {
        view->ShowBuildingUI();
    } else if (const auto site = buildings.GetConstructionInQueue(Type)) {
        site->ShowConstructionUI();
    }
}

std::string NotEnoughSpacePopup::GetPopupType() const
{
    return Format("{0}.{1}", BasePopupUI::GetPopupType(), EnumName(Type));
}

} // namespace Qel::UI
