/*
 * Runs the two bars that stand in for the bottom bar while a building is placed or moved.
 * PlaceBuildingUI waits for ShowPlaceBuildingUI: a message with building data opens the bar and
 * fills it, one without data ends the placing. MoveBuildingUI listens to nothing and only passes
 * the player's answer to BuildingManager.
 */
#include "game/base/ui/placement_bars.h"

#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/events/base_events.h"
#include "game/gamedata/building_data.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

void ShowBottomBar()
{
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
    }
}

} // namespace

void PlaceBuildingUI::Init()
{
    BaseUI::Init();
    RectTransformExtensions::FillParent(*Root);
    ShowBuildingUIListener = Bus::Subscribe<Events::ShowPlaceBuildingUI>(
        *this, [this](const Events::ShowPlaceBuildingUI& message) { OnBuildingUIShown(message); });
}

void PlaceBuildingUI::OnBuildingUIShown(const Events::ShowPlaceBuildingUI& eventData)
{
    // A message without data is the signal to leave build mode, so it takes the same way out as
    // the cancel button.
    if (!eventData.BuildingData) {
        StopBuilding();
        return;
    }
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::PlaceBuilding);
    }
    BuildingName->ChangeKey(eventData.BuildingData->Title);
    LoadInto(*BuildingIcon, eventData.BuildingData->IconTexture);
}

void PlaceBuildingUI::StopBuilding()
{
    Hide(false);
    // A null building switches build mode off; hiding the bar alone would leave it on.
    BuildingManager::Instance().SetBuildMode(nullptr);
    ShowBottomBar();
}

void PlaceBuildingUI::CleanUp()
{
    ShowBuildingUIListener.Dispose();
    BaseUI::CleanUp();
}

void MoveBuildingUI::Init()
{
    RectTransformExtensions::FillParent(*Root);
    BaseUI::Init();
}

void MoveBuildingUI::Confirm()
{
    BuildingManager::Instance().StopMovingBuilding(false);
}

void MoveBuildingUI::Cancel()
{
    // The flag says whether the move is called off: true here, false in Confirm.
    BuildingManager::Instance().StopMovingBuilding(true);
}

} // namespace Qel::UI
