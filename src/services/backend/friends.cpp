#include "services/backend/friends.h"

#include "foundation/json_convert.h"
#include "services/backend/accounts.h"
#include "services/backend/gift_sets.h"
#include "services/backend/player_data.h"

#include <fmt/format.h>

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

/// When the sender last sent one friend a gift of each kind, by the backend's clock, in DateTime ticks.
struct LastGifts {
    std::int64_t Free = 0;
    std::int64_t Premium = 0;
    QEL_JSON(Free, Premium)
};

/// Refuses a second gift of one kind to one friend within a day, by the backend's own record of the sender's gifts: the
/// cooldowns in the sender's records are theirs to write. The game reckons the day by its own count of the server's
/// time, which may fall a little behind, so the backend allows it some of the day.
void KeepToTheDailyLimit(Request& request, const std::string& target, bool isFree)
{
    constexpr TimeSpan Leeway = std::chrono::hours(1);
    const std::string& sender = request.Caller();
    OrderedMap<std::string, LastGifts> sent;
    try {
        sent = ParseJson<OrderedMap<std::string, LastGifts>>(
            PlayerData::GetReadOnly(request, sender, {std::string(PlayerData::GiftsSentKey)})
                .GetOr(PlayerData::GiftsSentKey, "{}"));
    } catch (const JsonError&) {
        // Only this backend writes it.
    }
    const std::int64_t dayAgo = (request.Now - TimeSpan::FromDays(1) + Leeway).Ticks();
    LastGifts& last = sent[target];
    std::int64_t& time = isFree ? last.Free : last.Premium;
    // A clock set back since keeps the limit until it comes back to that send.
    Require(time <= dayAgo,
            fmt::format("A {} gift was sent to that friend less than a day ago", isFree ? "free" : "premium"));
    time = request.Now.Ticks();
    // Only the sends of the last day are kept.
    for (const std::string& other : sent.Keys()) {
        if (const LastGifts& each = sent.at(other); each.Free <= dayAgo && each.Premium <= dayAgo) {
            sent.erase(other);
        }
    }
    PlayerData::SetReadOnly(request, sender, PlayerData::GiftsSentKey, WriteJson(sent));
}

Json Numbered(Request& request, Json gift)
{
    gift.Set("N", std::to_string(request.Db.NextNumber("gifts")));
    return gift;
}

Json AddGiftToFriend(Request& request, const Arguments& arguments)
{
    // A game that another device has taken the account over from hears so whatever it sends.
    Accounts::RequireLatestSignIn(request);
    const std::string target = ReadTarget(request, arguments, "friendId");
    // A send whose answer was lost comes again with the same id, and delivers once.
    const std::string send = arguments.Has("sendId") ? arguments.Text("sendId") : std::string();
    if (PlayerData::TakeOnce(request, PlayerData::GiftSendsKey, send, PlayerData::GiftSendsRemembered,
                             PlayerData::ReadKept(arguments, "waiting"))) {
        Require(TagOf(request, target) == Confirmed, "That player is not a friend");
        const CheckedGift gift = CheckGift(request.Content, arguments.Embedded("gift"));
        KeepToTheDailyLimit(request, target, gift.IsFree);
        PlayerData::Deliver(request, target, PlayerData::GiftsKey,
                            Numbered(request, Json::Object({{"Id", request.Caller()}, {"R", gift.Rewards}})));
    }
    // The sender's records as the send left them (the price paid, the day's cooldown) are written with the delivery,
    // so that the one is never stored without the other.
    PlayerData::Update(request, arguments.Records("records"), UserDataPermission::Private);
    return {};
}

} // namespace Qel::Services::Server::Friends
