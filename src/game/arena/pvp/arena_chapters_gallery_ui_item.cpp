/*
 * Fills the arena's gallery card and opens the arena popup when it is tapped. Initialize keeps the
 * building, and Clicked does nothing without it.
 */
#include "game/arena/pvp/arena_chapters_gallery_ui_item.h"

#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_popup.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

void ArenaChaptersGalleryUIItem::Initialize(std::shared_ptr<Missions::Chapter> chapter)
{
    ChaptersGalleryUIItem::Initialize(std::move(chapter));
    HardModeLock->SetActive(false);
    ArenaBuilding = Base::BuildingManager::GetArenaBuilding();
    // Comes before the check for a building, so that a card initialized again without one does not
    // go on with its old countdown.
    StopCountdown();
    if (!ArenaBuilding) {
        InitializeState(false);
        return;
    }
    // It shows zero once the season is over, until the next one is known.
    StartCountdown(GameData::Tables().PvPData.Data.EndTime);
}

void ArenaChaptersGalleryUIItem::Clicked()
{
    if (ArenaBuilding && IsUnlocked()) {
        PopupRoot::Instance().Open<PvPPopup>({}, true);
    }
}

} // namespace Qel::UI
