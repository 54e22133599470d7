/*
 * Plays the entrance of gallery cards and guides a player with an empty gallery to the place where
 * more can be had. The hint's wording and the button's target are chosen separately, so the
 * caller's `shopStands` should agree with the test on Constructed below.
 */
#include "game/heroes/screens/gallery_cards.h"

#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_view.h"
#include "game/base/ui/building_ui.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI::GalleryCards {

void ShowAppearing(GalleryUIItem& card, int shownBefore, bool instantly, float step)
{
    if (!card.AnimationsController) {
        return;
    }
    if (instantly) {
        card.AnimationsController->CompleteAppearAnimation();
    } else {
        // The first shown card already waits one step: with a step of 0.05 the first two get 0.05
        // and 0.1.
        card.AnimationsController->ShowAppearAnimation(static_cast<float>(shownBefore + 1) * step);
    }
}

void ShowEmptyHint(SceneObject* hint, Localization::LocalizedText* shortcut, int shownCount, bool shopStands,
                   std::string_view buyKey, std::string_view buildKey)
{
    if (!hint) {
        return;
    }
    hint->SetActive(shownCount <= 0);
    // The text is left alone while the hint is hidden; the key is chosen anew when the hint shows.
    if (shownCount <= 0 && shortcut) {
        shortcut->ChangeKey(shopStands ? buyKey : buildKey);
    }
}

void OpenShopOrBuildList(const std::shared_ptr<Base::BaseBuilding>& shop, const std::string& shopRowId)
{
    // A shop that exists but isn't constructed yet counts as missing and leads to the build list.
    if (shop && shop->Constructed.Get()) {
        if (const auto view = Base::BuildingManager::Instance().GetBuildingView(*shop)) {
            view->ShowBuildingUI();
        }
        // A standing shop without a view opens nothing, rather than falling through to the build
        // list.
        return;
    }
    if (const auto row = GameData::Tables().BuildingData.Data.GetOr(shopRowId)) {
        PopupRoot::Instance().Open<BuildingUI>(
            {[](BuildingUI& list, std::shared_ptr<GameData::BuildingData> target) { list.CenterOn(std::move(target)); },
             row},
            true);
    }
}

} // namespace Qel::UI::GalleryCards
