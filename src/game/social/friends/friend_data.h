// Another player as the friends list knows them: who they are, and where they stand with the player.
#pragma once

#include "foundation/callback.h"
#include "foundation/signal.h"
#include "services/backend_types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel::Player {
class PlayerProfile;
}

namespace Qel::Social {

/// Shared: one entry may sit in a list, a row of a screen and the tooltip at once.
class FriendData : public Owner {
public:
    static constexpr std::string_view FriendRequestSenderTag = "requester";
    static constexpr std::string_view FriendRequestReceiverTag = "requestee";
    static constexpr std::string_view ConfirmedFriendTag = "confirmed";

    explicit FriendData(Services::FriendInfo friendInfo);
    FriendData(std::string playfabId, std::vector<std::string> tags);
    /// A player whom a search has found.
    explicit FriendData(const Services::UserAccountInfo& account);
    ~FriendData();

    /// Calls back with the profile once its public record has been read, at once if it has been.
    void GetFullProfileInfo(Callback<const Player::PlayerProfile&> onFullInfoReceived = {});

    const std::string& GetId() const { return FriendInfo.FriendPlayFabId; }
    bool HasTag(std::string_view tag) const;
    /// They asked the player.
    bool IsReceivedRequest() const { return HasTag(FriendRequestSenderTag); }
    /// The player asked them.
    bool IsSentRequest() const { return HasTag(FriendRequestReceiverTag); }
    bool IsConfirmedFriend() const { return HasTag(ConfirmedFriendTag); }

    /// Raised just before the entry leaves the friends.
    Signal<> OnFriendRemoved;
    Services::FriendInfo FriendInfo;
    std::shared_ptr<Player::PlayerProfile> Profile;
    bool HasFullProfileInfo = false;
    bool IsPullingProfileInfo = false;

private:
    void OnPublicDataParsed();

    std::vector<Callback<const Player::PlayerProfile&>> OnProfileInfoReceived;
};

using FriendPtr = std::shared_ptr<FriendData>;

class FriendDataList : public std::vector<FriendPtr> {
public:
    bool HasFriend(std::string_view playfabId) const;
    /// The first whose id holds the query, trimmed; with `checkDisplayName` also the first whose name holds it, in any
    /// case. Null when none does.
    FriendPtr TryGetFriend(std::string_view query, bool checkDisplayName) const;
};

} // namespace Qel::Social
