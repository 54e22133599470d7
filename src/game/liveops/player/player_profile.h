// A player as others see them: id, name and avatar.
#pragma once

#include <string>

namespace Qel::Player {

// TODO(profile): the public record, the leaderboard positions and the teams.
class PlayerProfile {
public:
    /// The text that the backend keeps as the player's avatar address.
    std::string SerializePlayerAvatar() const;
    /// A text that is no avatar gives the default one.
    void DeserializePlayerAvatar(const std::string& jsonData);

    std::string PlayfabId;
    std::string DisplayName;
    std::string PortraitId;
    std::string FrameId;
};

} // namespace Qel::Player
