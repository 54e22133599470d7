/*
 * Lets a random source decide what a few simulated players, or the backend's operator, do to the
 * player. Act asks the backend how one of them stands to the player and picks the call from that,
 * so no friendship is remembered here. GameOf signs each of them in on first use and fills its
 * entry in Others, so it has to run before that entry is read. Games and Others share their
 * indices, but Leave clears only Games: names, ids and gift times outlast a start.
 */
#include "drive/other_players.h"

#include "engine/scene/scenes.h"
#include "foundation/clock.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/gifts/friends_gift.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "services/local/local_services.h"

#include <fmt/format.h>

#include <array>
#include <functional>

namespace Qel::Drive {

const std::string_view RewardMail = R"({"HK": "mail.patchheader", "HA": ["soak"], "DK": "mail.goalbody", "T": 0,
    "R": {"Data": {"Premium": {"RewardId": "Premium", "Type": 2, "Count": 50},
                   "wood": {"RewardId": "wood", "Type": 3, "Count": 1}}}})";

namespace {

using Services::LocalBackend;

// By the index that GameOf takes. If Count grew without a new name here, the last entries would be
// empty strings.
constexpr std::array<std::string_view, OtherPlayers::Count> Names = {"Ilse Marrow", "Tobin Reed", "Wren Calloway"};

constexpr std::string_view Requester = "requester";
constexpr std::string_view Requestee = "requestee";

LocalBackend& Backend()
{
    return Services::LocalServices::Instance().Backend;
}

std::vector<Services::FriendInfo> ListOf(LocalBackend::OtherGame& game, const std::string& function)
{
    return FromJson<std::vector<Services::FriendInfo>>(game.Call(function, Json::Object()));
}

Json ToThePlayer(const std::string& player)
{
    return Json::Object({{"targetID", player}});
}

/// A request or an acceptance that a full list turned down says so in its answer.
bool IsCallerFull(const Json& answer)
{
    // The types are checked before the value is read, so an answer of another shape counts as not
    // full. {"CustomError": 1} gives true, {"CustomError": 2} false.
    return answer.IsObject() && answer["CustomError"].IsNumber() && answer["CustomError"].AsInt() == 1;
}

} // namespace

std::string OtherPlayers::PlayerId()
{
    const auto& profile = PlayFab::PlayfabManager::Instance().PlayerProfile;
    // Having a profile is not enough: while LoadingScene is loaded the id is held back, and Act
    // and Strangers then do nothing.
    if (!profile || Scenes::Instance().IsLoaded("LoadingScene")) {
        return {};
    }
    return profile->PlayfabId;
}

LocalBackend::OtherGame& OtherPlayers::GameOf(int other)
{
    // Brings back the empty slots after Leave has cleared them, and changes nothing otherwise. An
    // index outside 0 to Count - 1 makes the lookup below throw.
    Games.resize(Count);
    std::unique_ptr<LocalBackend::OtherGame>& game = Games.at(other);
    if (!game) {
        const std::string name(Names.at(other));
        // The device's name depends only on the index, "other player 1" for index 0, so after a
        // restart the same one signs in to the account that it made before.
        game = std::make_unique<LocalBackend::OtherGame>(Backend(), fmt::format("other player {}", other + 1));
        // Done once only: later starts find the entries there, with the times of the gifts already
        // sent.
        if (Others.size() < Count) {
            Others.resize(Count);
        }
        Others[other].Name = name;
        Others[other].Id = game->PlayerId();
        game->SetDisplayName(name);
        // A profile of the shape that every game uploads, as far on as the player's own.
        game->Upload({{std::string(SaveData::SaveDataKeyPublicProfile),
                       Player::PlayerProfile::SerializeProfilePublicDataToJson()}},
                     Services::UserDataPermission::Public);
    }
    return *game;
}

// Costs one or two calls to the backend: friends are looked through first, then open requests. The
// first tag of the matching entry is the answer, and an entry without tags is passed over.
std::string OtherPlayers::RelationTo(int other, const std::string& player)
{
    LocalBackend::OtherGame& game = GameOf(other);
    for (const std::string function : {"GetCurrentFriends", "GetPendingFriendRequests"}) {
        for (const Services::FriendInfo& relation : ListOf(game, function)) {
            if (relation.FriendPlayFabId == player && !relation.Tags.empty()) {
                return relation.Tags.front();
            }
        }
    }
    return {};
}

void OtherPlayers::Act(Random& random)
{
    // One in so many doings is the operator's mail.
    constexpr int MailOneIn = 4;
    // Of the player's requests, one in so many is declined; of its own, one in so many taken back; of friendships,
    // one in so many ended.
    constexpr int DeclineOneIn = 4;
    constexpr int TakeBackOneIn = 6;
    constexpr int EndOneIn = 8;
    // Looked up before the first draw, so a turn that does nothing leaves the random source where
    // it was and the doings stay repeatable.
    const std::string player = PlayerId();
    if (player.empty()) {
        return;
    }
    // Range leaves out its upper end: with 4 it draws 0 to 3, so one turn in four is a mail.
    if (random.Range(0, MailOneIn) == 0) {
        Backend().PlaceServerMail(player, Json::Parse(RewardMail));
        return;
    }
    const int other = random.Range(0, Count);
    LocalBackend::OtherGame& game = GameOf(other);
    const std::string relation = RelationTo(other, player);
    if (relation.empty()) {
        // Or waits to be asked.
        if (random.Range(0, 2) == 0) {
            // Looks up the relation once more by itself, since it can also be called directly.
            AskToBeFriends(other);
        }
    } else if (relation == Requester) {
        // An open request from the player is answered in the same turn, whichever way the draw
        // falls.
        game.Call(random.Range(0, DeclineOneIn) == 0 ? "DeclineFriendRequest" : "AcceptFriendRequest",
                  ToThePlayer(player));
    } else if (relation == Requestee) {
        // In the other five of six turns it goes on waiting for the player's answer. Taking back
        // uses the same function as declining.
        if (random.Range(0, TakeBackOneIn) == 0) {
            game.Call("DeclineFriendRequest", ToThePlayer(player));
        }
    } else if (random.Range(0, EndOneIn) == 0) {
        // With no relation and both kinds of open request ruled out above, what is left is a
        // friendship.
        game.Call("RemoveFriend", ToThePlayer(player));
    } else {
        // The free gift goes first when both are due. With the free one sent at 10:00 and the paid
        // one at 12:00, a turn at 15:00 sends nothing, and one at 10:00 the next day sends the
        // free one again.
        const DateTime now = Clock::UtcNow();
        const TimeSpan day = TimeSpan::FromHours(24);
        Other& sender = Others.at(other);
        const bool isFree = now - sender.FreeGiftSent >= day;
        // The time is noted before the send, so a gift that the backend refuses is not tried again
        // for a day either.
        if (isFree || now - sender.PaidGiftSent >= day) {
            (isFree ? sender.FreeGiftSent : sender.PaidGiftSent) = now;
            // Only a refused gift is let pass; a refusal of any other call in Act goes on to the
            // caller.
            try {
                SendGift(other, isFree);
            } catch (const std::runtime_error& refusal) {
                // An earlier run sent that gift today, and the backend turns down a second, as any game's.
                Log::Warning("{}", refusal.what());
            }
        }
    }
}

// The id comes back even when nothing was asked because a relation already exists.
std::string OtherPlayers::AskToBeFriends(int other)
{
    LocalBackend::OtherGame& game = GameOf(other);
    const std::string player = PlayerId();
    // The order matters: the request is sent only when there is no relation, and only its answer
    // can tell that the list is full.
    if (RelationTo(other, player).empty() && IsCallerFull(game.Call("SendFriendRequest", ToThePlayer(player)))) {
        // The friend of longest standing makes room.
        game.Call("RemoveFriend", ToThePlayer(ListOf(game, "GetCurrentFriends").front().FriendPlayFabId));
        // The first request was turned down, so it has to be sent again once there is room.
        game.Call("SendFriendRequest", ToThePlayer(player));
    }
    return game.PlayerId();
}

void OtherPlayers::SendGift(int other, bool isFree)
{
    LocalBackend::OtherGame& game = GameOf(other);
    // This is the manager of the game running in this process, so the gift is what the player's
    // own game would give.
    const Social::FriendsGiftingManager& gifts = Social::FriendsGiftingManager::Instance();
    const Social::FriendsGift gift(isFree ? gifts.FreeReward() : gifts.PaidReward());
    // The id tells this send apart from every other, of whatever game, as a game's own does.
    const std::string sendId = fmt::format("{}-{}-{}-{}", game.PlayerId(), Clock::UtcNow().Ticks(),
                                           std::hash<std::string>{}(PlayerId()), ++Sends);
    // The gift travels as JSON text inside the JSON. The send's id is given twice, by itself and
    // as the only entry of the waiting list.
    game.Call("AddGiftToFriend", Json::Object({{"friendId", PlayerId()},
                                               {"gift", WriteJsonValue(gift).Write()},
                                               {"sendId", sendId},
                                               {"waiting", Json::Array({Json(sendId)})},
                                               {"device", game.PlayerId()}}));
}

// Holds only those whom GameOf has signed in at some time, each as a name followed by its id, and
// still lists them after Leave.
std::vector<std::string> OtherPlayers::NamesAndIds() const
{
    std::vector<std::string> found;
    for (const Other& other : Others) {
        if (!other.Id.empty()) {
            found.push_back(other.Name);
            found.push_back(other.Id);
        }
    }
    return found;
}

std::vector<std::string> OtherPlayers::Strangers()
{
    std::vector<std::string> found;
    const std::string player = PlayerId();
    // Without a player's id the loop does not run at all, so nobody is signed in needlessly.
    for (int other = 0; other < Count && !player.empty(); ++other) {
        if (RelationTo(other, player).empty()) {
            // RelationTo has gone through GameOf, which is what fills in this entry.
            found.push_back(Others.at(other).Id);
        }
    }
    return found;
}

} // namespace Qel::Drive
