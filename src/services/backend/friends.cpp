#include "services/backend/friends.h"

#include "foundation/json_convert.h"
#include "services/backend/accounts.h"
#include "services/backend/gift_sets.h"
#include "services/backend/player_data.h"

namespace Qel::Services::Server::Friends {
namespace {

constexpr std::string_view Requester = "requester";
constexpr std::string_view Requestee = "requestee";
constexpr std::string_view Confirmed = "confirmed";

enum class Limit { None = 0, CallerIsFull = 1, OtherIsFull = 2 };

std::string ReadTarget(Request& request, const Arguments& arguments, std::string_view name = "targetID")
{
    std::string target = arguments.Text(name);
    request.RequireOtherPlayer(target);
    return target;
}

/// What the other player is to the caller; empty for a stranger.
std::string TagOf(Request& request, const std::string& other)
{
    const auto row =
        request.Db.First("SELECT tag FROM friends WHERE player = ?1 AND other = ?2", {request.Caller(), other});
    return row ? row->Text(0) : "";
}

void Relate(Request& request, const std::string& other, std::string_view otherTag, std::string_view callerTag)
{
    request.Db.Execute("REPLACE INTO friends VALUES (?1, ?2, ?3), (?2, ?1, ?4)",
                       {request.Caller(), other, otherTag, callerTag});
}

void Unrelate(Request& request, const std::string& other)
{
    request.Db.Execute("DELETE FROM friends WHERE (player, other) IN (VALUES (?1, ?2), (?2, ?1))",
                       {request.Caller(), other});
}

Limit FindLimit(Request& request, const std::string& other)
{
    const auto isFull = [&](const std::string& player) {
        return request.Db.First("SELECT count(*) FROM friends WHERE player = ?1 AND tag = ?2", {player, Confirmed})
                   ->Int(0) >= request.Settings.MaxFriends;
    };
    if (isFull(request.Caller())) {
        return Limit::CallerIsFull;
    }
    return isFull(other) ? Limit::OtherIsFull : Limit::None;
}

Json Answer(Limit limit)
{
    return limit == Limit::None ? Json() : Json::Object({{"CustomError", static_cast<int>(limit)}});
}

Json List(Request& request, bool confirmed)
{
    std::vector<FriendInfo> list;
    for (const Row& row :
         request.Db.Query("SELECT other, tag FROM friends WHERE player = ?1 ORDER BY rowid", {request.Caller()})) {
        if ((row.Text(1) == Confirmed) == confirmed) {
            list.push_back({row.Text(0), {row.Text(1)}, Accounts::GetProfile(request, row.Text(0))});
        }
    }
    return ToJson(list);
}

} // namespace

Json SendFriendRequest(Request& request, const Arguments& arguments)
{
    const std::string target = ReadTarget(request, arguments);
    Require(TagOf(request, target).empty(), "There is a request or a friendship already");
    const Limit limit = FindLimit(request, target);
    if (limit == Limit::None) {
        Relate(request, target, Requestee, Requester);
    }
    return Answer(limit);
}

Json AcceptFriendRequest(Request& request, const Arguments& arguments)
{
    const std::string target = ReadTarget(request, arguments);
    Require(TagOf(request, target) == Requester, "That player has sent no request");
    const Limit limit = FindLimit(request, target);
    if (limit == Limit::None) {
        Relate(request, target, Confirmed, Confirmed);
    } else if (limit == Limit::OtherIsFull) {
        // The game drops the request on this answer; were it kept, the next poll would bring it back.
        Unrelate(request, target);
    }
    return Answer(limit);
}

Json DeclineFriendRequest(Request& request, const Arguments& arguments)
{
    const std::string target = ReadTarget(request, arguments);
    const std::string tag = TagOf(request, target);
    Require(tag == Requester || tag == Requestee, "There is no open request");
    Unrelate(request, target);
    return {};
}

Json RemoveFriend(Request& request, const Arguments& arguments)
{
    const std::string target = ReadTarget(request, arguments);
    Require(TagOf(request, target) == Confirmed, "That player is not a friend");
    Unrelate(request, target);
    return {};
}

Json GetPendingFriendRequests(Request& request, const Arguments&)
{
    return List(request, false);
}

Json GetCurrentFriends(Request& request, const Arguments&)
{
    return List(request, true);
}

Json GetMaxFriendsAmount(Request& request, const Arguments&)
{
    return request.Settings.MaxFriends;
}

Json Numbered(Request& request, Json gift)
{
    gift.Set("N", std::to_string(request.Db.NextNumber("gifts")));
    return gift;
}

Json AddGiftToFriend(Request& request, const Arguments& arguments)
{
    const std::string target = ReadTarget(request, arguments, "friendId");
    // A send whose answer was lost comes again with the same id, and delivers once.
    const std::string send = arguments.Has("sendId") ? arguments.Text("sendId") : std::string();
    if (PlayerData::TakeOnce(request, PlayerData::GiftSendsKey, send, PlayerData::GiftSendsRemembered,
                             PlayerData::ReadKept(arguments, "waiting"))) {
        Require(TagOf(request, target) == Confirmed, "That player is not a friend");
        const Json rewards = CheckedGiftRewards(request.Content, arguments.Embedded("gift"));
        PlayerData::Deliver(request, target, PlayerData::GiftsKey,
                            Numbered(request, Json::Object({{"Id", request.Caller()}, {"R", rewards}})));
    }
    // The sender's records as the send left them (the price paid, the day's cooldown) are written with the delivery,
    // so that the one is never stored without the other.
    PlayerData::Update(request, arguments.Records("records"), UserDataPermission::Private);
    return {};
}

} // namespace Qel::Services::Server::Friends
