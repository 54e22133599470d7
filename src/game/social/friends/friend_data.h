// Another player as the friends list knows them: who they are, and where they stand with the player.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Qel::Player {
class PlayerProfile;
}

namespace Qel::Social {

// TODO(friends): only what the leaderboards hand over is here so far.
struct FriendData {
    std::string PlayFabId;
    /// "requester", "requestee" or "confirmed"; none for a stranger.
    std::vector<std::string> Tags;
    std::shared_ptr<Player::PlayerProfile> Profile;
};

} // namespace Qel::Social
