// Other players on the player's backend, who play on their own meanwhile, and the backend's operator, who sends mail.
#pragma once

#include "drive/other_game.h"
#include "foundation/date_time.h"
#include "foundation/json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class Random;
}
namespace Qel::Drive {

/// The server's mail of the soak: gems, and a wooden chest that the claim opens into resources and an item.
extern const std::string_view RewardMail;

/// Each of them plays a game of its own on the backend (LocalBackend::OtherGame), so that what it sends meets the
/// checks that any game's does: it asks the player to be a friend, answers the player's requests, mostly with a yes,
/// sends the player as a friend the free gift and the one paid for, each at most once a day, and now and then ends the
/// friendship or takes its request back. The same draws give the same doings.
class OtherPlayers {
public:
    static constexpr int Count = 3;

    /// One doing of one of them, or a mail from the operator, as the draw picks; nothing while the game is loading or
    /// has not signed in. Waits for the backend's answers.
    void Act(Random& random);
    /// Has that one ask the player to be a friend, unless they are friends already or a request is open, making room
    /// in its own list if it is full. Gives its id.
    std::string AskToBeFriends(int other);
    /// From that one, who must be the player's friend, whatever it sent before.
    void SendGift(int other, bool isFree);
    /// Its name and its id, for a search.
    std::vector<std::string> NamesAndIds() const;
    /// The ids of those who are not the player's friends and have no request open with the player, on the backend:
    /// those whom the player can ask. Empty while the game has not signed in.
    std::vector<std::string> Strangers();
    /// The games end with the backend that they play on: at every start, before the game's own ends.
    void Leave() { Games.clear(); }

    /// The player's id on the backend, once the game has signed in.
    static std::string PlayerId();

    /// That one's game on the backend of this start.
    Services::LocalBackend::OtherGame& GameOf(int other);

private:
    struct Other {
        std::string Name;
        std::string Id;
        /// Of the game's clock, when it last sent the player each kind of gift.
        DateTime FreeGiftSent;
        DateTime PaidGiftSent;
    };

    /// What the player is to it: "confirmed", "requester" (the player asked), "requestee" (it asked), or empty.
    std::string RelationTo(int other, const std::string& player);

    std::vector<Other> Others;
    /// Of this start, by the order of Others.
    std::vector<std::unique_ptr<Services::LocalBackend::OtherGame>> Games;
    int Sends = 0;
};

} // namespace Qel::Drive
