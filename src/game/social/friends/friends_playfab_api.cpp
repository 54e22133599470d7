/*
 * Sends friend requests, answers and removals to PlayFab cloud functions through Run, and turns
 * each result into the caller's callbacks, with a popup or a log line on failure. Where a request
 * changes something, null means success; the list calls need an array and the limit a number. Send
 * and accept also look for a custom error code, and HandleCustomError may then change
 * FriendsManager before ShowApiError opens the popup. The player search skips Run and asks for
 * account info directly, by id and then by name.
 */
#include "game/social/friends/friends_playfab_api.h"

#include "foundation/format.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/owner.h"
#include "game/core/loading/error_popup.h"
#include "game/core/localization/localization_manager.h"
#include "game/social/friends/friends_manager.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "services/backend.h"
#include "services/services.h"

namespace Qel::Social {
namespace {

const Settings::LocalizationKeys& Keys()
{
    return Settings::GameSettingsHolder::Instance().LocalizationKeys;
}

void Run(std::string_view function, Json parameter, Callback<const Json&> onResult,
         Callback<const Services::BackendError&> onError)
{
    Services::Get().Backend.ExecuteCloudScript({.FunctionName = std::string(function),
                                                .FunctionParameter = std::move(parameter),
                                                .GeneratePlayStreamEvent = true},
                                               std::move(onResult), std::move(onError));
}

// The four requests that act on another player all build their parameter here, so a changed key
// changes all of them.
Json Target(const std::string& id)
{
    return Json::Object({{"targetID", id}});
}

/// The answers outlive any screen that asked, so they belong to the game.
Owner& Requests()
{
    return AppOwner();
}

} // namespace

void FriendsPlayfabAPI::SendFriendRequest(const std::string& targetPlayfabID, Callback<> onRequestSent,
                                          Callback<> onRequestFailed)
{
    const auto generic = [] {
        ShowApiError(Keys().SendFriendRequestGenericError.ErrorHeaderKey,
                     Keys().SendFriendRequestGenericError.ErrorDescKey, {});
    };
    // The capture copies the id and both callbacks: the answer comes after this method has
    // returned, when the caller's string may be gone.
    const auto onResult = [=](const Json& result) {
        if (result.IsNull()) {
            onRequestSent();
            return;
        }
        // Find is asked only of an object. A number, a string, an array or an object without the
        // key gets the generic popup.
        if (const Json* code = result.IsObject() ? result.Find(CustomErrorJsonKey) : nullptr) {
            HandleCustomError(*code, targetPlayfabID);
        } else {
            generic();
        }
        // Runs even when HandleCustomError met an unknown code and showed nothing, so a caller
        // that waits on the answer still hears of the failure.
        onRequestFailed();
    };
    Run(SendFriendRequestCloudFunction, Target(targetPlayfabID), {Requests(), onResult},
        {Requests(), [=](const Services::BackendError&) {
             generic();
             onRequestFailed();
         }});
}

void FriendsPlayfabAPI::AcceptFriendRequest(const std::string& targetPlayfabID, Callback<> onAccepted,
                                            Callback<> onAcceptFailed)
{
    const auto generic = [] {
        ShowApiError(Keys().AcceptFriendRequestGenericError.ErrorHeaderKey,
                     Keys().AcceptFriendRequestGenericError.ErrorDescKey, {});
    };
    // Reads the answer as for a sent request. A code for the other player's full list also takes
    // the request out of the manager, through HandleCustomError.
    const auto onResult = [=](const Json& result) {
        if (result.IsNull()) {
            onAccepted();
            return;
        }
        if (const Json* code = result.IsObject() ? result.Find(CustomErrorJsonKey) : nullptr) {
            HandleCustomError(*code, targetPlayfabID);
        } else {
            generic();
        }
        onAcceptFailed();
    };
    Run(AcceptFriendRequestCloudFunction, Target(targetPlayfabID), {Requests(), onResult},
        {Requests(), [=](const Services::BackendError&) {
             generic();
             onAcceptFailed();
         }});
}

void FriendsPlayfabAPI::DeclineFriendRequest(const std::string& targetPlayfabID, Callback<> onDeclined,
                                             Callback<> onDeclineFailed)
{
    // Serves both an unexpected answer and a backend error. A custom code is not looked for, so a
    // result other than null brings this one popup.
    const auto fail = [=] {
        ShowApiError(Keys().DeclineFriendRequestGenericError.ErrorHeaderKey,
                     Keys().DeclineFriendRequestGenericError.ErrorDescKey, {});
        onDeclineFailed();
    };
    Run(DeclineFriendRequestCloudFunction, Target(targetPlayfabID),
        {Requests(),
         [=](const Json& result) {
             if (result.IsNull()) {
                 onDeclined();
             } else {
                 fail();
             }
         }},
        {Requests(), fail});
}

void FriendsPlayfabAPI::RemoveFriend(const std::string& targetPlayfabID, Callback<> onRemoved,
                                     Callback<> onRemoveFailed)
{
    Run(RemoveFriendCloudFunction, Target(targetPlayfabID),
        {Requests(),
         [=](const Json& result) {
             if (result.IsNull()) {
                 onRemoved();
                 return;
             }
             // Here the function ran but did not answer null; the warning further down is for a
             // call that failed outright.
             Log::Warning("RemoveFriend answered {}", result.Write());
             onRemoveFailed();
         }},
        {Requests(), [=](const Services::BackendError& error) {
             Log::Warning("RemoveFriend failed: {}", error.GenerateErrorReport());
             onRemoveFailed();
         }});
}

namespace {

// The name is captured as a view and read again when the answer arrives, so it must outlive the
// request. The class constants do, being string literals; a temporary string would not.
void GetList(std::string_view function, Callback<const FriendsPlayfabAPI::FriendList&> onReceived, Callback<> onFailed)
{
    const auto onResult = [=](const Json& result) {
        // An empty array passes and reaches onReceived as an empty list. Null, a success for the
        // requests above, is a failure here.
        if (!result.IsArray()) {
            Log::Warning("{} answered {}", function, result.Write());
            onFailed();
            return;
        }
        try {
            // The whole array is converted before onReceived runs, so if the conversion throws, no
            // partial list is passed on. FriendsManager drops players that a list lacks, so a
            // partial one would cost entries.
            onReceived(FromJson<FriendsPlayfabAPI::FriendList>(result));
        } catch (const JsonError& error) {
            Log::Warning("{} answered an unreadable list: {}", function, error.what());
            onFailed();
        }
    };
    Run(function, Json(), {Requests(), onResult}, {Requests(), [=](const Services::BackendError& error) {
                                                       Log::Warning("{} failed: {}", function,
                                                                    error.GenerateErrorReport());
                                                       onFailed();
                                                   }});
}

} // namespace

void FriendsPlayfabAPI::GetPendingFriendRequests(Callback<const FriendList&> onRequestsReceived,
                                                 Callback<> onFailedToReceiveRequests)
{
    GetList(GetPendingFriendRequestsCloudFunction, std::move(onRequestsReceived), std::move(onFailedToReceiveRequests));
}

void FriendsPlayfabAPI::GetCurrentFriends(Callback<const FriendList&> onFriendsReceived,
                                          Callback<> onFailedToGetFriends)
{
    GetList(GetCurrentFriendsCloudFunction, std::move(onFriendsReceived), std::move(onFailedToGetFriends));
}

void FriendsPlayfabAPI::GetMaxFriendsAmount(Callback<int> onMaxAmountReceived)
{
    Run(GetMaxFriendsAmountCloudFunction, Json(),
        {Requests(),
         [=](const Json& result) {
             // Without a number the callback does not run, so the caller's limit stays as it was.
             if (result.IsNumber()) {
                 onMaxAmountReceived(result.AsInt());
             } else {
                 Log::Warning("GetMaxFriendsAmount answered {}", result.Write());
             }
         }},
        {Requests(), [](const Services::BackendError& error) {
             Log::Warning("GetMaxFriendsAmount failed: {}", error.GenerateErrorReport());
         }});
}

void FriendsPlayfabAPI::TrySearchForPlayer(const std::string& playerIdentifier,
                                           Callback<const Services::UserAccountInfo&> onPlayerFound,
                                           Callback<SearchFailure> onPlayerSearchFailed)
{
    // A lookup that went unanswered says nothing of whether the player exists: "nobody goes by that name" would send
    // the player away from a friend who does.
    const auto failure = [](const Services::BackendError& error) {
        return error.Error == Services::BackendErrorCode::AccountNotFound ? SearchFailure::NotFound
                                                                          : SearchFailure::Unanswered;
    };
    // Runs after any failure of the id lookup, so a player can still be found by name when that
    // lookup went unanswered. It keeps the first error because the verdict needs both.
    const auto byName = [=](const Services::BackendError& byIdError) {
        Services::Get().Backend.GetAccountInfo(
            {.PlayFabId = {}, .TitleDisplayName = playerIdentifier}, onPlayerFound,
            {Requests(), [=](const Services::BackendError& byNameError) {
                 // If the id lookup gets no answer and the name lookup says AccountNotFound, the
                 // result is Unanswered, since the text may still be a valid id.
                 const bool unanswered = failure(byIdError) == SearchFailure::Unanswered ||
                                         failure(byNameError) == SearchFailure::Unanswered;
                 onPlayerSearchFailed(unanswered ? SearchFailure::Unanswered : SearchFailure::NotFound);
             }});
    };
    // The name lookup starts only from this call's error callback, so a match by id wins over a
    // match by name.
    Services::Get().Backend.GetAccountInfo({.PlayFabId = playerIdentifier, .TitleDisplayName = {}}, onPlayerFound,
                                           {Requests(), byName});
}

void FriendsPlayfabAPI::HandleCustomError(const Json& errorCode, const std::string& targetId)
{
    // A code that is not a number becomes -1 and is compared like the others; the warning below
    // prints it as it came.
    const int code = errorCode.IsNumber() ? errorCode.AsInt() : -1;
    if (code == static_cast<int>(CustomErrorCodes::OtherPlayerHasMaxFriendsAmount)) {
        // Only this code changes the lists. It then goes on to the popup below, as
        // MaxFriendsAmountReached does.
        FriendsManager::Instance().RemovePendingRequest(targetId);
    } else if (code != static_cast<int>(CustomErrorCodes::MaxFriendsAmountReached)) {
        Log::Warning("Unknown friends error {}", errorCode.Write());
        return;
    }
    // A known code with no entry in the settings opens no popup.
    if (FriendsAPIErrorLocalization entry;
        Keys().FriendAPICustomErrorLocKeys.TryGetValue(static_cast<CustomErrorCodes>(code), entry)) {
        // The player's own limit fills both sides for either code: a limit of 30 gives "(30/30)".
        // It is passed as one value, not two.
        const std::string max = std::to_string(FriendsManager::Instance().MaxFriendsAmount);
        ShowApiError(entry.ErrorHeaderKey, entry.ErrorDescKey, {"(" + max + "/" + max + ")"});
    }
}

void FriendsPlayfabAPI::ShowApiError(std::string_view headerKey, std::string_view descKey,
                                     std::vector<std::string> args)
{
    const LocalizationManager& texts = LocalizationManager::Instance();
    std::vector<FormatArg> values(args.begin(), args.end());
    std::string description = texts.GetText(descKey);
    try {
        // When the text and the values do not fit, the exception comes before the assignment, so
        // the popup opens with the unformatted text.
        description = FormatList(description, values);
    } catch (const FormatError& error) {
        Log::Error("The text {} does not fit its values: {}", descKey, error.what());
    }
    // The screen that asked stays in sight under the message.
    UI::ErrorPopup::Open(texts.GetText(headerKey), std::move(description),
                         {{}, texts.GetText(Keys().FriendsErrorCloseKey)}, {}, {}, /*isParentHidden*/ false);
}

} // namespace Qel::Social
