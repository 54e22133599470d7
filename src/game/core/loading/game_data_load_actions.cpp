/*
 * Holds the loading steps that fetch the game tables, fetch the live events and compare the app's
 * version with the minimum in the tables. A step that succeeds calls SetDone, which starts the
 * next one; one that fails shows a popup and leaves the chain standing. The version check reads
 * what the game data reply filled in, so it has to run after that step.
 */
#include "game/core/loading/game_data_load_actions.h"

#include "foundation/json_convert.h"
#include "game/core/loading/event_data_refresh.h"
#include "game/core/loading/retry_loading.h"
#include "game/core/loading/table_reply.h"
#include "game/core/loading/update_game_popup.h"
#include "game/gamedata/game_version_data.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "services/backend.h"
#include "services/device_info.h"
#include "services/services.h"

namespace Qel::Loading {
namespace {

using GameData::Tables;

// Also false while the version table is not loaded, so false alone does not prove that the app is
// new enough. An app exactly at the minimum is not outdated.
bool IsAppOutdated()
{
    const GameData::GameVersionDataParser& minimum = Tables().GameVersionData;
    return minimum.IsLoaded() &&
           GameData::GameVersion(Services::Get().Device.AppVersion) < minimum.Data.GetPlatformGameVersion();
}

} // namespace

void RetrieveGameDataLoadAction::StartAction()
{
    // The keys come from the registered parsers, so the request follows that set without a list of
    // its own.
    const Json arguments = Json::Object({{"dataKeys", WriteJson(Tables().GetDataParsers().Keys())},
                                         {"version", GameSettingsHolder::Instance().GameSettings.GameDataVersion}});
    Services::Get().Backend.ExecuteCloudScript({"RetrieveGameData", arguments},
                                               {*this, &RetrieveGameDataLoadAction::OnReply},
                                               {*this, &RetrieveGameDataLoadAction::OnError});
}

void RetrieveGameDataLoadAction::OnReply(const Json& reply)
{
    // Even when the reply cannot be read in full, the version table may be loaded, and that tells
    // an old app from a bad reply.
    if (ReadTableReply(reply, Tables())) {
        SetDone();
    } else if (IsAppOutdated()) {
        // The tables were written for a newer app, so trying again would not help.
        UI::UpdateGamePopup::Create();
    } else {
        OnError();
    }
}

void RetrieveGameDataLoadAction::OnError()
{
    RetryLoading::ShowError(
        "Game data load error",
        "An error occured when trying to load game data, check your internet connection and try again");
}

void RetrieveEventsData::StartAction()
{
    FetchEvents(*this, {*this, [this] { SetDone(); }}, {*this, &RetrieveEventsData::OnError});
}

void RetrieveEventsData::OnError()
{
    RetryLoading::ShowError(
        "Event data load error",
        "An error occured when trying to load event data, check your internet connection and try again");
}

void ValidateGameVersionAction::StartAction()
{
    // Comes first because IsAppOutdated is false for a table that is not loaded, which would let
    // the step pass unchecked.
    if (!Tables().GameVersionData.IsLoaded()) {
        RetryLoading::ShowError(
            "Game version verify error",
            "An error occured when trying to verify game version, check your internet connection and try again. If the "
            "error occurs again check if there is a new app version available.");
    } else if (IsAppOutdated()) {
        UI::UpdateGamePopup::Create();
    } else {
        SetDone();
    }
}

} // namespace Qel::Loading
