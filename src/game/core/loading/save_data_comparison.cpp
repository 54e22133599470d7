/*
 * Sums up two accounts in a chain of backend callbacks: read the save of the account signed in
 * now, log in with the games-service id, read again, and open the popup. OnSaveDataLoaded serves
 * both reads, and DeviceSaveDataLoaded tells it which one has arrived. The dates come from the
 * last login result, which the login step holds, so that must be renewed before the second read. A
 * backend error ends the chain in an error message, and neither callback is run.
 */
#include "game/core/loading/save_data_comparison.h"

#include "foundation/debug_logger.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "game/base/building_type.h"
#include "game/core/loading/player_load_actions.h"
#include "game/core/loading/playfab_login_load_action.h"
#include "game/core/loading/save_conflict_popup.h"
#include "game/economy/currency_type.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend.h"
#include "services/games_service.h"
#include "services/services.h"

namespace Qel::UserData {
namespace {

using Currency::CurrencyType;

// Takes the level from the id of the first building of the Council type: "council_lvl_7" loses its
// prefix and gives 7. An id that leaves no number, or a save without such a building, gives 0.
int CouncilLevelOf(const Json& buildings)
{
    for (const auto& [slot, building] : buildings.Members()) {
        // An entry whose type is missing or is not a number is passed over before AsInt is asked
        // for it.
        if (building["Type"].IsNumber() && building["Type"].AsInt() == static_cast<int>(Base::BuildingType::Council)) {
            return TryParseInt(ReplaceAll(building["Id"].AsString(), "council_lvl_", "")).value_or(0);
        }
    }
    return 0;
}

} // namespace

SaveDataComparison::ComparisonData SaveDataComparison::ParseData(const Services::UserData& data,
                                                                 const std::optional<Services::LoginResult>& login)
{
    ComparisonData summary;
    if (login && login->InfoResultPayload.PlayerProfile) {
        summary.AccountCreatedDate = login->InfoResultPayload.PlayerProfile->Created;
        summary.LastLoginDate = login->InfoResultPayload.PlayerProfile->LastLogin;
    }
    const std::string* buildings = data.Find("Buildings");
    // A save without buildings counts as empty: the level and the balances stay 0 even if "Ints"
    // is there, while the dates set above are kept.
    if (!buildings) {
        return summary;
    }
    summary.CouncilLevel = CouncilLevelOf(Json::Parse(*buildings));

    // The "{}" makes a missing record an empty object, in which no currency is found, so the
    // balances come out as 0 instead of failing to parse.
    const Json ints = Json::Parse(data.GetOr("Ints", "{}"));
    const auto balanceOf = [&ints](CurrencyType currency) {
        const Json* balance = ints.Find(EnumName(currency));
        return balance ? balance->AsInt() : 0;
    };
    summary.Premium = balanceOf(CurrencyType::Premium);
    summary.Materials = balanceOf(CurrencyType::Materials);
    summary.Food = balanceOf(CurrencyType::Food);
    return summary;
}

void SaveDataComparison::ShowSaveConflictPopup(Callback<> onUseDeviceSave, Callback<> onUseServicesSave,
                                               Loading::PlayfabLoginLoadAction& loadAction)
{
    OnUseDeviceSave = std::move(onUseDeviceSave);
    OnUseServicesSave = std::move(onUseServicesSave);
    // Set before the first request, because the callbacks of the reply and of the login go through
    // this pointer.
    LoadAction = &loadAction;
    GetDataForComparison();
}

void SaveDataComparison::GetDataForComparison()
{
    Services::Get().Backend.GetUserData({.Keys = {"Buildings", "Ints"}}, {*this, &SaveDataComparison::OnSaveDataLoaded},
                                        {*this, &SaveDataComparison::OnSaveDataError});
}

void SaveDataComparison::OnSaveDataLoaded(const Services::UserData& data)
{
    // ParseData finishes before anything is assigned, so a throw leaves that summary at its
    // defaults, without dates too.
    try {
        (DeviceSaveDataLoaded ? ServicesData : DeviceData) = ParseData(data, LoadAction->GetLastLoginResult());
    } catch (const std::exception& error) {
        // It shows as an empty save, so that the player can still choose the other.
        Log::Warning("A save cannot be summed up: {}", error.what());
    }
    // The first reply finds false, leaves true behind and goes on to the login; the second finds
    // true and opens the popup. A save that could not be summed up still counts as loaded, so the
    // chain goes on.
    if (std::exchange(DeviceSaveDataLoaded, true)) {
        OpenSaveConflictPopup();
    } else {
        LoginWithServices();
    }
}

void SaveDataComparison::OnSaveDataError(const Services::BackendError& error)
{
    DebugLogger::Log(Format("OnSaveDataError: {0}", error.GenerateErrorReport()));
    Loading::RetrieveUserDataLoadAction::ShowError();
}

void SaveDataComparison::LoginWithServices()
{
    // The same request as the start-up's own login, so the result brings the profile with the two
    // dates that ParseData reads.
    Services::Get().Backend.LoginWithCustomId(
        Services::Get().Games.GetLocalUser().Id, Loading::PlayfabLoginLoadAction::StartUpLogin,
        {*this, &SaveDataComparison::OnLoginSuccess}, {*this, &SaveDataComparison::OnLoginErrorServices});
}

void SaveDataComparison::OnLoginSuccess(const Services::LoginResult& result)
{
    // Must come before the read, or the second summary would carry the dates of the device's
    // account.
    LoadAction->OnPlayfabLoginSuccess(result);
    GetDataForComparison();
}

void SaveDataComparison::OnLoginErrorServices(const Services::BackendError& error)
{
    DebugLogger::Log(Format("Playfab services login error: {0}", error.GenerateErrorReport()));
    Loading::RetrieveUserDataLoadAction::ShowError();
}

void SaveDataComparison::OpenSaveConflictPopup() const
{
    UI::PopupRoot::Instance().Open<UI::SaveConflictPopup>(
        {[](UI::SaveConflictPopup& popup, const auto&... details) { popup.Init(details...); }, OnUseDeviceSave,
         OnUseServicesSave, DeviceData, ServicesData},
        true);
}

} // namespace Qel::UserData
