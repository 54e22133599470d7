/*
 * Opens the popup that asks for a newer app, and sends the player to the store address that the
 * game version table gives for the platform.
 */
#include "game/core/loading/update_game_popup.h"

#include "engine/platform/desktop.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/game_version_data.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

void UpdateGamePopup::Create(Callback<UpdateGamePopup&> onSetup)
{
    PopupRoot::Instance().Open<UpdateGamePopup>(
        {[](UpdateGamePopup& popup, const auto& setUp) { setUp(popup); }, std::move(onSetup)});
}

void UpdateGamePopup::OnUpdateClick()
{
    // The address is looked up at the click, so the tables must be loaded by then.
    Desktop::Instance().OpenUrl(GameData::Tables().GameVersionData.Data.GetPlatformStoreURL());
}

} // namespace Qel::UI
