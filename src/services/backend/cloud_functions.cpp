/*
 * Runs a cloud function by its name, looked up in one fixed table. The entries share a signature,
 * taking the request and its arguments and giving back Json, so one call reaches any of the
 * services. A call may carry a second function under "alongside", which runs first on the same
 * request. Only the table download is written out here; the other entries belong to the services.
 */
#include "services/backend/cloud_functions.h"

#include "foundation/compression.h"
#include "services/backend/accounts.h"
#include "services/backend/arena.h"
#include "services/backend/friends.h"
#include "services/backend/leaderboards.h"
#include "services/backend/live_events.h"
#include "services/backend/player_data.h"
#include "services/backend/title_content.h"

namespace Qel::Services::Server {
namespace {

/// There is one version of the tables, so "version" selects nothing. A key without a table is left out.
Json RetrieveGameData(Request& request, const Arguments& arguments)
{
    const Json keys = arguments.Embedded("dataKeys");
    Require(keys.IsArray(), "\"dataKeys\" must be an array");
    Json tables = Json::Object();
    for (const Json& key : keys.Items()) {
        // One bad key refuses the whole call, not just that key. The type is tested first, as
        // AsString is meant for a text; the message uses Write, which can show a key of any type.
        Require(key.IsString() && TitleContent::IsTableKey(key.AsString()), key.Write() + " is not a table key");
        if (const std::optional<std::string> text = request.Content.ReadTableText(key.AsString())) {
            tables.Set(key.AsString(), PackText(*text));
        }
    }
    return tables;
}

struct CloudFunction {
    std::string_view Name;
    Json (*Run)(Request&, const Arguments&);
};

// An entry here is all that makes a function callable and listed. Names must differ, since Find
// stops at the first match.
constexpr CloudFunction CloudFunctions[] = {
    {"RetrieveGameData", RetrieveGameData},
    {"GetCurrentEvents", LiveEvents::GetCurrentEvents},
    {"CheckForABTests", Accounts::CheckForABTests},
    {"ClearABTestData", Accounts::ClearABTestData},
    {"GenerateNewDisplayNameIndex", Accounts::GenerateNewDisplayNameIndex},
    {"UpdateLeaderboardStatistics", Leaderboards::UpdateLeaderboardStatistics},
    {"UpdatePvPMatchResult", Arena::UpdatePvPMatchResult},
    {"RemoveParsedMail", PlayerData::RemoveParsedMail},
    {"SendFriendRequest", Friends::SendFriendRequest},
    {"AcceptFriendRequest", Friends::AcceptFriendRequest},
    {"DeclineFriendRequest", Friends::DeclineFriendRequest},
    {"RemoveFriend", Friends::RemoveFriend},
    {"GetPendingFriendRequests", Friends::GetPendingFriendRequests},
    {"GetCurrentFriends", Friends::GetCurrentFriends},
    {"GetMaxFriendsAmount", Friends::GetMaxFriendsAmount},
    {"AddGiftToFriend", Friends::AddGiftToFriend},
};

// Matches the name exactly and throws when there is none, so callers need not test the result. The
// reference stays good, as the table lasts as long as the program.
const CloudFunction& Find(std::string_view name)
{
    for (const CloudFunction& function : CloudFunctions) {
        if (function.Name == name) {
            return function;
        }
    }
    throw Refusal(BackendErrorCode::CloudScriptNotFound, "There is no such cloud function");
}

} // namespace

std::vector<std::string_view> CloudFunctionNames()
{
    // The views point at the table's literals, so they outlive this vector.
    std::vector<std::string_view> names;
    for (const CloudFunction& function : CloudFunctions) {
        names.push_back(function.Name);
    }
    return names;
}

Json RunCloudFunction(Request& request, std::string_view name, const Json& parameter)
{
    // Looked up before anything runs, so that an unknown name is refused before the function
    // alongside has done its work.
    const CloudFunction& function = Find(name);
    const Arguments arguments(parameter);
    // An act that must be stored with the records that this call writes is carried out in the same request, first.
    if (const Json alongside = arguments.Has("alongside") ? parameter["alongside"] : Json(); !alongside.IsNull()) {
        Require(alongside.IsObject() && alongside["function"].IsString(), "\"alongside\" must name a function");
        // Its answer is dropped, and if it throws, the main function does not run. It is run
        // directly rather than through RunCloudFunction, so an "alongside" within its own
        // parameter is not followed.
        Find(alongside["function"].AsString()).Run(request, Arguments(alongside["parameter"]));
    }
    return function.Run(request, arguments);
}

} // namespace Qel::Services::Server
