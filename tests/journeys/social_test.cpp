// Two players on one backend: they find each other, become friends, and send each other gifts.
#include "game/core/backend/playfab_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/friends/friends_manager.h"
#include "support/journey.h"

namespace Qel {
namespace {

using Social::FriendsManager;

class SocialJourney : public Journey {
protected:
    /// Returns the player's id.
    std::string PlayAs(const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        Start();
        UntilBase();
        SkipTutorial();
        Wait(1);
        return PlayfabManager::Instance().PlayerProfile->PlayfabId;
    }

    static FriendsManager& Friends() { return FriendsManager::Instance(); }
};

TEST_F(SocialJourney, AnAcceptedRequestIsAFriendshipOnBothSides)
{
    const std::string ada = PlayAs("ada");
    const std::string bob = PlayAs("bob");
    Friends().SendFriendRequest(std::make_shared<Social::FriendData>(ada, std::vector<std::string>{}));
    Wait(1);
    ASSERT_TRUE(Friends().TryGetFriend(ada, false));
    EXPECT_TRUE(Friends().TryGetFriend(ada, false)->IsSentRequest());

    PlayAs("ada");
    EXPECT_TRUE(Friends().HasReceivedRequests());
    const auto request = Friends().TryGetFriend(bob, false);
    ASSERT_TRUE(request && request->IsReceivedRequest());
    Friends().AcceptFriendRequest(bob);
    Wait(1);
    // The same entry, now a friend, and no longer a request.
    EXPECT_EQ(Friends().TryGetFriend(bob, false), request);
    EXPECT_TRUE(request->IsConfirmedFriend());
    EXPECT_FALSE(request->IsReceivedRequest());
    EXPECT_TRUE(Friends().PendingRequests.empty());
    EXPECT_FALSE(Friends().HasReceivedRequests());

    PlayAs("bob");
    ASSERT_EQ(Friends().CurrentFriends.size(), 1U);
    EXPECT_TRUE(Friends().CurrentFriends[0]->IsConfirmedFriend());
    EXPECT_TRUE(Friends().PendingRequests.empty());

    bool removed = false;
    Friends().CurrentFriends[0]->OnFriendRemoved.Subscribe(AppOwner(), [&] { removed = true; });
    Friends().RemoveFriend(ada);
    Wait(1);
    EXPECT_TRUE(removed);
    EXPECT_TRUE(Friends().CurrentFriends.empty());
    PlayAs("ada");
    EXPECT_TRUE(Friends().CurrentFriends.empty());
}

} // namespace
} // namespace Qel
