// Two players on one backend: they find each other, become friends, and send each other gifts.
#include "engine/platform/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/json_convert.h"
#include "foundation/random.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/gift_rewards_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/gifts/friends_gifting_manager.h"
#include "game/social/mail/mail_manager.h"
#include "game/ui/kit/theme.h"
#include "services/backend/local_backend.h"
#include "services/backend/player_data.h"
#include "services/local/local_services.h"
#include "support/journey.h"
#include "support/told.h"

namespace Qel {
namespace {

using Currency::CurrencyType;
using Social::FriendsGift;
using Social::FriendsGiftingManager;
using Social::FriendsManager;

class SocialJourney : public Journey {
protected:
    /// Returns the player's id.
    std::string PlayAs(const std::string& device)
    {
        Quit();
        Launch.Profile = device;
        if (!BackendSettings.empty()) {
            Files::WriteAtomically(Launch.GetProfileDir() / "services.json", BackendSettings);
        }
        Start();
        UntilBase();
        SkipTutorial();
        PutOffLoginReward();
        Wait(1);
        return PlayfabManager::Instance().PlayerProfile->PlayfabId;
    }

    static FriendsManager& Friends() { return FriendsManager::Instance(); }
    /// Read over the shipped settings on every device.
    std::string BackendSettings;
    static FriendsGiftingManager& Gifts() { return FriendsGiftingManager::Instance(); }
    static int Coins() { return CurrencyManager::Instance().GetCurrency(CurrencyType::FriendCoins); }

    /// Bob asks, Ada accepts; then it is Ada's turn. Gives their ids.
    std::pair<std::string, std::string> MakeFriends(const std::string& adaDevice = "ada",
                                                    const std::string& bobDevice = "bob")
    {
        const std::string ada = PlayAs(adaDevice);
        return {ada, AsksAda(bobDevice, ada, adaDevice)};
    }

    struct Pair {
        std::string Ada;
        std::string Bob;
        std::string BobDevice;
    };
    /// A pair of friends of their own for each round, with Ada on the social screen before Bob's premium gift.
    Pair FriendsBeforeThePremiumGift(int round)
    {
        Pair pair{.BobDevice = fmt::format("bob{}", round)};
        std::tie(pair.Ada, pair.Bob) = MakeFriends(fmt::format("ada{}", round), pair.BobDevice);
        OpenSocial();
        Until("FriendEntry/SendPremiumGift");
        return pair;
    }

    /// The player of `device` asks Ada, who accepts; then it is Ada's turn. Gives the asker's id.
    std::string AsksAda(const std::string& device, const std::string& ada, const std::string& adaDevice = "ada")
    {
        const std::string asker = PlayAs(device);
        Friends().SendFriendRequest(std::make_shared<Social::FriendData>(ada, std::vector<std::string>{}));
        Wait(1);
        PlayAs(adaDevice);
        Friends().AcceptFriendRequest(asker);
        Wait(1);
        return asker;
    }

    static int Gems() { return CurrencyManager::Instance().GetCurrency(CurrencyType::Premium); }
    static int GiftPrice() { return GameData::Configuration().FriendGiftPrice; }
    /// The backend hears the next such call and turns it down.
    void Refuse(std::string_view call)
    {
        Backend().SetFault(call, {.Times = 1, .Error = Services::BackendErrorCode::InvalidParams});
    }
    bool IsOn(std::string_view path) const { return Find(path).RequireComponent<PushButton>().IsInteractable(); }

    void OpenSocial()
    {
        Tap("SocialButton");
        Until("SocialPopup/Tabs");
        Wait(0.5f);
    }

    /// A gift as a friend sends it, to be placed straight into a record.
    static Json GiftOf(const std::shared_ptr<GameData::GiftRewardsSet>& set)
    {
        FriendsGift made(set);
        made.FriendId = "a friend";
        return WriteJsonValue(made);
    }

    static void SendBoth(const std::string& to)
    {
        EXPECT_TRUE(Gifts().SendGift(to, FriendsGift(Gifts().FreeReward()), true));
        EXPECT_TRUE(Gifts().SendGift(to, FriendsGift(Gifts().PaidReward()), false));
    }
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

TEST_F(SocialJourney, ARequestToAPlayerWithAFullListSaysSoOverTheScreenAndChangesNothing)
{
    BackendSettings = R"({"Backend": {"MaxFriends": 1}})";
    const auto [ada, bob] = MakeFriends();
    PlayAs("carl");
    EXPECT_EQ(Friends().MaxFriendsAmount, 1);
    OpenSocial();
    Tap("SocialPopup/Invite");
    Tap("SearchInput");
    Type(ada);
    Tap("FriendsSearch/Search");
    Tap("FriendEntry/Invite/Invite");
    Until("ErrorPopup/=No room");
    EXPECT_TRUE(IsShown("ErrorPopup/=That player's list of friends is full (1/1)."));
    EXPECT_TRUE(IsShown("SocialPopup/FriendsSearch")) << "the screen that asked stays in sight";
    EXPECT_FALSE(Friends().TryGetFriend(ada, false));
    Tap("ErrorPopup/Button0");
    UntilGone("ErrorPopup");
    EXPECT_TRUE(IsShown("FriendEntry/Invite/Invite")) << "the player may ask again";
}

// A search that the backend does not answer says so, rather than that nobody goes by the name, and may be sent again.
TEST_F(SocialJourney, ASearchLeftUnansweredSaysSoAndFindsThePlayerWhenSentAgain)
{
    const std::string ada = PlayAs("ada");
    PlayAs("bob");
    OpenSocial();
    Tap("SocialPopup/Invite");
    Tap("SearchInput");
    Type(ada);
    struct Case {
        /// Of the two lookups, by id and then by name.
        int Unanswered;
        std::string_view Says;
    };
    for (const auto [unanswered, says] : {Case{1, "The search could not reach the server. Try again."},
                                          Case{2, "The search could not reach the server. Try again."}, Case{0, ""}}) {
        Fail("GetAccountInfo", unanswered);
        Tap("FriendsSearch/Search");
        if (says.empty()) {
            Until("FriendEntry/Invite/Invite");
            EXPECT_FALSE(IsShown("FriendsSearch/NotFound"));
        } else {
            Until(fmt::format("FriendsSearch/={}", says));
            EXPECT_FALSE(IsShown("FriendEntry")) << unanswered;
        }
    }
    // And nobody by a name that nobody has.
    Tap("SearchInput");
    Type("zz");
    Tap("FriendsSearch/Search");
    Until("FriendsSearch/=Nobody goes by that name.");
}

// A player who looks away while the search runs still reads its answer when looking back: it stands, at the size of
// the screen's own words, for seconds on end, and goes at once when the text is edited.
TEST_F(SocialJourney, ASearchThatFindsNobodySaysSoLongEnoughToBeReadAndUntilTheTextIsEdited)
{
    const std::string ada = PlayAs("ada");
    PlayAs("bob");
    OpenSocial();
    Tap("SocialPopup/Invite");
    Tap("SearchInput");
    Type("zz");
    Tap("FriendsSearch/Search");
    Until("FriendsSearch/=Nobody goes by that name.");
    EXPECT_GE(Find("FriendsSearch/NotFound").RequireComponent<Text>().GetShownFontSize(), Kit::Type::Body.Size);
    Wait(6);
    EXPECT_TRUE(IsShown("FriendsSearch/NotFound")) << "still there for one who looked away";
    Shot("social_search_nobody");
    Wait(3);
    EXPECT_FALSE(IsShown("FriendsSearch/NotFound")) << "the word fades once it has been read";
    Tap("FriendsSearch/Search");
    Until("FriendsSearch/NotFound");
    Tap("SearchInput");
    Type("z");
    Step(2);
    EXPECT_FALSE(IsShown("FriendsSearch/NotFound")) << "an edit asks a new question";
    Tap("FriendsSearch/Search");
    Until("FriendsSearch/NotFound");
    Tap("SearchInput");
    for (int key = 0; key < 3; ++key) {
        Press(Key::Backspace);
    }
    Type(ada);
    Tap("FriendsSearch/Search");
    Until("FriendEntry/Invite/Invite");
    EXPECT_FALSE(IsShown("FriendsSearch/NotFound"));
}

TEST_F(SocialJourney, TwoPlayersFindBefriendGiftAndPartThroughTheSocialScreen)
{
    const std::string ada = PlayAs("ada");
    const std::string bob = PlayAs("bob");
    OpenSocial();
    EXPECT_TRUE(IsShown("SocialPopup/NoFriends"));
    EXPECT_FALSE(IsShown("SocialPopup/SearchHint"));
    Tap("SocialPopup/Invite");
    EXPECT_TRUE(IsShown("SocialPopup/SearchHint")) << "the search says where ids are found";
    EXPECT_FALSE(IsShown("SocialPopup/NoFriends"));
    Tap("SearchInput");
    Type(bob);
    Tap("FriendsSearch/Search");
    Until("FriendsSearch/NotFound");
    EXPECT_FALSE(IsShown("FriendEntry")) << "the player's own id finds nobody";
    Tap("SearchInput");
    for (std::size_t key = 0; key < bob.size(); ++key) {
        Press(Key::Backspace);
    }
    Type(ada);
    Tap("FriendsSearch/Search");
    Until("FriendEntry/Invite/Invite");
    EXPECT_FALSE(IsShown("SocialPopup/SearchHint")) << "a player found takes its place";
    Shot("social_search");
    Tap("FriendEntry/Invite/Invite");
    Until("FriendsMessage/=Friend request sent");
    EXPECT_TRUE(IsShown("FriendEntry/Pending"));
    EXPECT_FALSE(IsShown("FriendEntry/Invite/Invite"));

    PlayAs("ada");
    EXPECT_TRUE(IsShown("SocialButton/Notification/Badge")) << "a request waits";
    OpenSocial();
    // Found by a part of the name, in any case, the request offers its answers there too.
    const std::string name = Friends().PendingRequests.at(0)->Profile->DisplayName;
    ASSERT_FALSE(name.empty());
    Tap("SocialPopup/Invite");
    Tap("SearchInput");
    Type(name.substr(1));
    Tap("FriendsSearch/Search");
    Until("FriendEntry/Accept");
    EXPECT_FALSE(IsShown("FriendEntry/Invite/Invite"));
    Tap("SocialPopup/Requests");
    Until("FriendEntry/Accept");
    Shot("social_request");
    Tap("FriendEntry/Accept");
    Until("FriendsMessage/=Friend added");
    EXPECT_EQ(TextOf("SocialPopup/Count"), "1 / 30");
    EXPECT_TRUE(IsShown("SocialPopup/NoFriends")) << "no request is left";
    Tap("SocialPopup/Invite");
    Tap("SearchInput");
    Type(name);
    Tap("FriendsSearch/Search");
    Until("FriendEntry/AlreadyFriends");
    EXPECT_FALSE(IsShown("FriendEntry/Accept")) << "the request is a friendship now";

    // Both kinds of gift: the free one to every friend, the premium one from the friend's row.
    Tap("SocialPopup/Manage");
    Until("FriendEntry/SendPremiumGift");
    const int gems = Gems();
    Tap("GiftPanel/SendFree");
    Until("FriendsMessage/=Gift sent");
    EXPECT_FALSE(IsOn("GiftPanel/SendFree"));
    Tap("FriendEntry/SendPremiumGift");
    Wait(1);
    EXPECT_EQ(Gems(), gems - GiftPrice());
    EXPECT_FALSE(IsOn("FriendEntry/SendPremiumGift"));
    EXPECT_FALSE(IsOn("GiftPanel/SendPremium")) << "nobody is left to send one to";
    EXPECT_EQ(Find("FriendEntry/FreeSent/Icon").RequireComponent<Image>().Effect, SpriteEffect::Grey);
    Shot("social_friends");

    PlayAs("bob");
    OpenSocial();
    Until("FriendEntry/Received");
    EXPECT_EQ(Find("FriendEntry/Received/Icon").RequireComponent<Image>().Effect, SpriteEffect::None);
    const int coins = Coins();
    Tap("GiftPanel/ReceiveAll");
    Wait(1);
    EXPECT_EQ(Coins(), coins + Gifts().FreeReward()->GetCurrencyValue() + Gifts().PaidReward()->GetCurrencyValue());
    EXPECT_EQ(Find("FriendEntry/Received/Icon").RequireComponent<Image>().Effect, SpriteEffect::Grey);

    Tap("FriendEntry");
    Until("FriendCard/RemoveFriend");
    EXPECT_FALSE(IsShown("FriendCard/AddFriend")) << "already a friend";
    // The top row's card is kept within the list, clear of the tabs and the friend count.
    const auto screenRect = [&](std::string_view path) { return RectTransform::Of(Find(path))->GetScreenRect(); };
    EXPECT_FALSE(screenRect("FriendCard").Overlaps(screenRect("FriendsContent/Tabs")));
    EXPECT_FALSE(screenRect("FriendCard").Overlaps(screenRect("SocialPopup/Header/Count")));
    Shot("social_card");
    Tap("FriendEntry");
    Wait(1);
    EXPECT_TRUE(IsShown("FriendCard")) << "its own row keeps the card open";
    const Vec3 away = Find("GiftPanel/=Gifts").GetPosition();
    TapAt({away.x, away.y});
    UntilGone("FriendCard");
    Tap("FriendEntry");
    Until("FriendCard/ShowProfile");
    Tap("FriendCard/ShowProfile");
    Until("PlayerProfilePopup/Name");
    EXPECT_EQ(TextOf("PlayerProfilePopup/Name"), Friends().CurrentFriends.at(0)->Profile->DisplayName);
    Wait(1);
    Shot("social_friend_profile");
    Tap("NavigationBackButton");
    UntilGone("PlayerProfilePopup");
    Tap("FriendEntry");
    Until("FriendCard/RemoveFriend");
    Tap("FriendCard/RemoveFriend");
    Until("GenericTwoButtonPopup/Button1");
    Tap("GenericTwoButtonPopup/Button1");
    UntilGone("FriendEntry");
    EXPECT_EQ(TextOf("SocialPopup/Count"), "0 / 30");
    EXPECT_TRUE(IsShown("SocialPopup/NoFriends"));
    PlayAs("ada");
    EXPECT_TRUE(Friends().CurrentFriends.empty());
}

// What another player does meanwhile reaches the lists with the next poll: a request taken back leaves, with its
// answers and its mark, a friendship ended leaves, and a request that the other player accepted is a friendship.
TEST_F(SocialJourney, WhatAnotherPlayerDoesMeanwhileShowsWithinAMinute)
{
    constexpr float Poll = Social::FriendsRefresher::RefreshInterval + 1;
    const std::string ada = PlayAs("ada");
    const Json toAda = Json::Object({{"targetID", ada}});
    const std::string other = Others().AskToBeFriends(0);
    Wait(Poll);
    EXPECT_TRUE(IsShown("SocialButton/Notification/Badge"));
    OpenSocial();
    Tap("SocialPopup/Requests");
    Until("FriendEntry/Accept");
    Others().GameOf(0).Call("DeclineFriendRequest", toAda);
    Wait(Poll);
    EXPECT_FALSE(IsShown("FriendEntry/Accept")) << "the request taken back is still offered";
    EXPECT_TRUE(Friends().PendingRequests.empty());
    EXPECT_FALSE(Friends().HasReceivedRequests());

    Others().AskToBeFriends(0);
    Wait(Poll);
    Tap("FriendEntry/Accept");
    Wait(1);
    ASSERT_TRUE(Friends().TryGetFriend(other, false));
    Others().GameOf(0).Call("RemoveFriend", toAda);
    Wait(Poll);
    EXPECT_TRUE(Friends().CurrentFriends.empty()) << "the friendship ended is still held";

    const std::string asked = Others().GameOf(1).PlayerId();
    Friends().SendFriendRequest(std::make_shared<Social::FriendData>(asked, std::vector<std::string>{}));
    Wait(1);
    Others().GameOf(1).Call("AcceptFriendRequest", toAda);
    Wait(Poll);
    EXPECT_TRUE(Friends().PendingRequests.empty());
    ASSERT_EQ(Friends().CurrentFriends.size(), 1U) << "the request accepted is no friendship yet";
    EXPECT_EQ(Friends().CurrentFriends.front()->GetId(), asked);
    Tap("SocialPopup/Manage");
    Until("FriendEntry/SendPremiumGift");
}

// The backend may answer calls out of order: a poll asked for before one of the player's own changes, and answered
// after it, may not hold that change yet, and must undo none of it.
TEST_F(SocialJourney, APollAnsweredAfterThePlayersOwnChangeUndoesNoneOfIt)
{
    using Social::FriendsRefresher;
    const std::tuple<const char*, void (FriendsRefresher::*)(), bool> cases[] = {
        {"GetCurrentFriends", &FriendsRefresher::RefreshCurrentFriends, true},
        {"GetCurrentFriends", &FriendsRefresher::RefreshCurrentFriends, false},
        {"GetPendingFriendRequests", &FriendsRefresher::FetchPendingRequests, false}};
    int round = 0;
    for (const auto& [late, poll, befriended] : cases) {
        SCOPED_TRACE(fmt::format("{} late, {}", late, befriended ? "the friend removed" : "the request accepted"));
        const std::string adaDevice = fmt::format("ada{}", ++round);
        const std::string ada = PlayAs(adaDevice);
        const std::string bob = PlayAs(fmt::format("bob{}", round));
        Friends().SendFriendRequest(std::make_shared<Social::FriendData>(ada, std::vector<std::string>{}));
        Wait(1);
        PlayAs(adaDevice);
        if (befriended) {
            Friends().AcceptFriendRequest(bob);
            Wait(1);
        }
        ASSERT_TRUE(Friends().TryGetFriend(bob, false));

        Backend().SetFault(late,
                           {.What = Services::BackendFault::Kind::Late, .Times = 1, .Delay = TimeSpan::FromSeconds(2)});
        (*Friends().FriendsRefresh.*poll)();
        if (befriended) {
            Friends().RemoveFriend(bob);
        } else {
            Friends().AcceptFriendRequest(bob);
        }
        Wait(3);
        ASSERT_TRUE(Backend().IsIdle());
        if (befriended) {
            EXPECT_FALSE(Friends().TryGetFriend(bob, false)) << "the friend removed is back";
        } else {
            EXPECT_TRUE(Friends().CurrentFriends.HasFriend(bob)) << "the friend accepted is gone";
            EXPECT_TRUE(Friends().PendingRequests.empty()) << "the request accepted is offered again";
        }
    }
}

TEST_F(SocialJourney, ADeclinedRequestLeavesAtOnceAndComesBackIfTheBackendRefuses)
{
    const std::string ada = PlayAs("ada");
    PlayAs("bob");
    Friends().SendFriendRequest(std::make_shared<Social::FriendData>(ada, std::vector<std::string>{}));
    Wait(1);
    PlayAs("ada");
    OpenSocial();
    Tap("SocialPopup/Requests");
    Fail("DeclineFriendRequest");
    Tap("FriendEntry/Decline");
    Until("ErrorPopup/Button0");
    EXPECT_TRUE(IsShown("SocialPopup/Tabs"));
    Tap("ErrorPopup/Button0");
    Until("FriendEntry/Decline");
    Tap("FriendEntry/Decline");
    UntilGone("FriendEntry");
    Wait(1);
    EXPECT_TRUE(IsShown("SocialPopup/NoFriends"));
    EXPECT_TRUE(Friends().PendingRequests.empty());
    EXPECT_FALSE(IsShown("SocialButton/Notification/Badge"));
}

TEST_F(SocialJourney, AGiftThatTheBackendTurnsDownGivesTheGemsBackAndMayBeSentAgain)
{
    const auto [ada, bob] = MakeFriends();
    OpenSocial();
    Until("FriendEntry/SendPremiumGift");
    const int gems = Gems();
    for (const char* button : {"FriendEntry/SendPremiumGift", "GiftPanel/SendPremium"}) {
        Refuse("AddGiftToFriend");
        Tap(button);
        Wait(1);
        EXPECT_EQ(Gems(), gems) << button;
        EXPECT_FALSE(IsShown("FriendsMessage")) << button;
        EXPECT_FALSE(Gifts().HasSentPremiumFriendGift(bob)) << button;
        EXPECT_TRUE(IsOn(button)) << button;
    }
    // A free gift that is turned down may be sent again too.
    Refuse("AddGiftToFriend");
    Tap("GiftPanel/SendFree");
    Wait(1);
    EXPECT_FALSE(IsShown("FriendsMessage"));
    EXPECT_FALSE(Gifts().HasSentFreeFriendGift(bob));
    EXPECT_TRUE(IsOn("GiftPanel/SendFree"));
    // Refused before it leaves: nobody of that id is a friend.
    EXPECT_FALSE(Gifts().BuyPremiumGift(ada));
    EXPECT_EQ(Gems(), gems);

    Tap("FriendEntry/SendPremiumGift");
    Until("FriendsMessage/=Gift sent");
    EXPECT_EQ(Gems(), gems - GiftPrice());
    EXPECT_TRUE(Gifts().HasSentPremiumFriendGift(bob));
}

// A send whose answer never came may have been delivered: it goes again until the backend answers, which delivers it
// once. The friend has the gift once, and its price is paid once, whether the first send was carried out or not.
TEST_F(SocialJourney, APremiumGiftWhoseAnswerIsLostIsDeliveredAndPaidOnce)
{
    using Services::BackendFault;
    int round = 0;
    for (const BackendFault fault : {BackendFault{.What = BackendFault::Kind::Unanswered, .Times = 1},
                                     BackendFault{.What = BackendFault::Kind::Unanswered, .Times = 3},
                                     BackendFault{.What = BackendFault::Kind::Fail, .Times = 2}}) {
        SCOPED_TRACE(fmt::format("round {}", round + 1));
        const auto [ada, bob, bobDevice] = FriendsBeforeThePremiumGift(++round);
        const int gems = Gems();
        Backend().SetFault("AddGiftToFriend", fault);
        Tap("FriendEntry/SendPremiumGift");
        Until("FriendsMessage/=Gift sent", 60);
        EXPECT_EQ(Gems(), gems - GiftPrice());
        EXPECT_TRUE(Gifts().HasSentPremiumFriendGift(bob));
        PersistentGameState::Instance().TriggerSync();
        Wait(1);
        EXPECT_EQ(Json::Parse(Record("Ints"))["Premium"].AsInt(), gems - GiftPrice());

        PlayAs(bobDevice);
        Gifts().GiftRefresh->FetchGifts();
        Wait(1);
        EXPECT_EQ(Gifts().FriendGifts.size(), 1U);
    }
}

// A send that stays unanswered waits longer before each try, so that a backend out of reach is not called for every
// gift every few seconds for the rest of the game; once the backend answers again the gift goes, paid once.
TEST_F(SocialJourney, AGiftThatKeepsGoingUnansweredWaitsLongerBeforeEachTry)
{
    const auto [ada, bob] = MakeFriends();
    OpenSocial();
    Until("FriendEntry/SendPremiumGift");
    const int gems = Gems();
    Owner watch;
    int tries = 0;
    Backend().CallSent.Subscribe(watch, [&](const std::string& call) { tries += call == "AddGiftToFriend"; });
    Backend().SetFault("AddGiftToFriend", {.What = Services::BackendFault::Kind::Unanswered});
    Tap("FriendEntry/SendPremiumGift");
    // Tries at 0, 5, 15, 35, 75 and 155 s; one every 5 s would be 31.
    Wait(150);
    EXPECT_EQ(tries, 5);
    Backend().ClearFaults();
    Until("FriendsMessage/=Gift sent", 90);
    EXPECT_EQ(Gems(), gems - GiftPrice());
    PlayAs("bob");
    EXPECT_EQ(Gifts().FriendGifts.size(), 1U);
}

// Sends whose answers were lost go again together, on one wait that grows each round: a send that is lost a few
// seconds after another joins the other's next try rather than keeping a timer and a round of calls of its own.
TEST_F(SocialJourney, GiftsWhoseAnswersWereLostGoAgainTogether)
{
    const auto [ada, bob] = MakeFriends();
    Owner watch;
    std::vector<std::int64_t> moments;
    Backend().CallSent.Subscribe(watch, [&](const std::string& call) {
        const std::int64_t now = PlayfabManager::Instance().ServerTime.Ticks();
        if (call == "AddGiftToFriend" && std::ranges::find(moments, now) == moments.end()) {
            moments.push_back(now);
        }
    });
    Backend().SetFault("AddGiftToFriend", {.What = Services::BackendFault::Kind::Unanswered});
    EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().FreeReward()), true));
    Wait(3);
    EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().PaidReward()), false));
    // The sends at 0 and 3 s, then both at 5, 15 and 35 s; each on its own wait would be 0, 3, 5, 8, 15, 18, 35, 38.
    Wait(40);
    EXPECT_EQ(moments.size(), 5U);
    Backend().ClearFaults();
    Wait(80);
    EXPECT_TRUE(Gifts().WaitingSends().empty());
    PlayAs("bob");
    EXPECT_EQ(Gifts().FriendGifts.size(), 2U);
}

// A send whose answer was lost is known to the backend when it comes again however many sends were carried out
// meanwhile: each send tells the backend which ones the save still keeps.
TEST_F(SocialJourney, AGiftSentAgainAfterManyOthersWentIsDeliveredOnce)
{
    // The backend's clock goes on by a day for each send below, all in one frame: a sign-in that lapsed on the way
    // would send them all again once made anew, every one on the last of those days.
    BackendSettings = R"({"Backend": {"SignInHours": 10000}})";
    const auto [ada, bob] = MakeFriends();
    Backend().SetFault("AddGiftToFriend", {.What = Services::BackendFault::Kind::Unanswered, .Times = 1});
    EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().PaidReward()), false));
    Wait(1);
    ASSERT_EQ(Gifts().WaitingSends().size(), 1U) << "waits to go again";
    const std::string gift = WriteJsonValue(FriendsGift(Gifts().FreeReward())).Write();
    const int others = 210;
    int answered = 0;
    // A day apart by the backend's clock, as a friend may be sent one free gift a day.
    for (int other = 0; other < others; ++other) {
        Backend().MoveClock(TimeSpan::FromDays(1));
        Social::FriendsGiftingPlayfabAPI::SendGiftToFriend(bob, gift, Social::FriendsGiftingPlayfabAPI::NewSendId(bob),
                                                           {AppOwner(), [&] { ++answered; }});
    }
    Backend().MoveClock(-TimeSpan::FromDays(others));
    WaitUntil([&] { return answered == others && Gifts().WaitingSends().empty(); }, "every send answered", 30);
    PlayAs("bob");
    EXPECT_EQ(Gifts().FriendGifts.size(), static_cast<std::size_t>(others + 1));
}

// The ids by which the backend carries out a gift's send, or a removal of server mail, once draw nothing from the
// game's random source: a draw there would move every seeded draw after it, at a moment that the backend decides.
TEST_F(SocialJourney, TheIdsOfAGiftsSendAndOfAMailsRemovalLeaveTheGamesRandomDrawsAsTheyWere)
{
    const auto [ada, bob] = MakeFriends();
    Random::Shared().Seed(5);
    const Random::State seeded = Random::Shared().GetState();
    EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().FreeReward()), true));
    EXPECT_EQ(Random::Shared().GetState(), seeded) << "the gift's send";

    const auto& box = MailSystem::MailManager::Instance().CurrentMail;
    const std::size_t mail = box.size();
    SendServerMail(Json::Parse(R"({"HK": "mail.patchheader", "HA": [2], "DK": "mail.goalbody", "T": 1})"));
    WaitUntil(
        [&] {
            if (box.size() > mail) {
                return true;
            }
            Random::Shared().Seed(5);
            return false;
        },
        "the server mail", 70);
    EXPECT_EQ(Random::Shared().GetState(), seeded) << "the mail's removal";
}

// A send that waits to go again when the game ends is kept in the save beside its price and its cooldown, and goes
// again, with its id, at the next start. Whether an attempt reached the backend or none did, and whether the game quit
// or was killed after an upload, the friend has the gift once and its price is paid once.
TEST_F(SocialJourney, AGiftWaitingToGoAgainWhenTheGameEndsGoesAtTheNextStartAndIsPaidOnce)
{
    using Services::BackendFault;
    struct Case {
        const char* Name;
        BackendFault::Kind Fault;
        bool Kills;
    };
    const Case cases[] = {{"its answer lost, then a quit", BackendFault::Kind::Unanswered, false},
                          {"not carried out, then a quit", BackendFault::Kind::Fail, false},
                          {"its answer lost, an upload, then a kill", BackendFault::Kind::Unanswered, true},
                          {"not carried out, an upload, then a kill", BackendFault::Kind::Fail, true}};
    int round = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.Name);
        const auto [ada, bob, bobDevice] = FriendsBeforeThePremiumGift(++round);
        const int gems = Gems();
        Backend().SetFault("AddGiftToFriend", {.What = each.Fault, .Times = 1});
        Tap("FriendEntry/SendPremiumGift");
        Wait(1);
        ASSERT_FALSE(IsShown("FriendsMessage")) << "the send went again before the game ended";
        if (each.Kills) {
            PersistentGameState::Instance().TriggerSync();
            Wait(1);
            Kill();
        } else {
            Quit();
        }
        Start();
        UntilBase();
        Wait(2);
        EXPECT_EQ(Gems(), gems - GiftPrice());
        EXPECT_TRUE(Gifts().HasSentPremiumFriendGift(bob));
        EXPECT_TRUE(FriendsGiftingManager::WaitingSends().empty()) << "the send was not answered";
        PersistentGameState::Instance().TriggerSync();
        Wait(1);
        EXPECT_EQ(Json::Parse(Record("Ints"))["Premium"].AsInt(), gems - GiftPrice());

        PlayAs(bobDevice);
        ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
        EXPECT_EQ(Gifts().FriendGifts[0]->FriendId, ada);
    }
}

// A game names its device with each gift send, by one name at every start, so that the backend keeps what it keeps
// apart from what another device on the same save keeps. A name in the preferences of another form than the game
// draws, edited or damaged there, is drawn again: the backend turns down every send whose name is too long.
TEST_F(SocialJourney, AGameNamesItsDeviceWithEachGiftSendByOneNameAtEveryStart)
{
    const auto [ada, bob] = MakeFriends();
    const Services::DeviceInfo device = Services::LocalServices::Instance().Device;
    const auto taken = [&] {
        return Json::Parse(Backend().ExportRecords(device)["ReadOnly"]["GiftSendsTaken"].AsString()).Items();
    };
    const auto keptByOfTheLatest = [&] { return taken().back()["KeptBy"].Write(); };
    const auto drawn = testing::MatchesRegex(R"(\["[0-9a-f]{16}"\])");
    EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().FreeReward()), true));
    Wait(1);
    const std::string first = keptByOfTheLatest();
    EXPECT_THAT(first, drawn);
    Restart();
    UntilBase();
    EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().PaidReward()), false));
    Wait(1);
    EXPECT_EQ(keptByOfTheLatest(), first);

    for (const std::string& damaged :
         {std::string(Services::Server::PlayerData::MaxDeviceBytes + 1, 'a'), std::string(R"(<b>"0123456789"</b>)")}) {
        SCOPED_TRACE(damaged);
        Preferences::Instance().SetString(PlayFab::PlayfabManager::DeviceSaveKey, damaged);
        Preferences::Instance().Save();
        // Past the free gift's day of cooldown.
        Restart({.after = 25h});
        UntilBase();
        const std::size_t before = taken().size();
        EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().FreeReward()), true));
        Wait(1);
        EXPECT_EQ(taken().size(), before + 1) << "the send was taken";
        EXPECT_THAT(keptByOfTheLatest(), drawn);
    }
}

// A round of sends waiting to go again can outlive its save, through a reset or a reload of a save stored before the
// send. The save then in place holds neither the send's price nor its cooldown, so the send is not made.
TEST_F(SocialJourney, ASendWaitingToGoAgainIsNotMadeForASaveThatDoesNotKeepIt)
{
    struct Case {
        const char* Name;
        bool Resets;
    };
    int round = 0;
    for (const Case& each : {Case{"a reset", true}, Case{"a reload of a save stored without it", false}}) {
        SCOPED_TRACE(each.Name);
        const std::string bobDevice = fmt::format("bob{}", ++round);
        const auto [ada, bob] = MakeFriends(fmt::format("ada{}", round), bobDevice);
        const int gems = Gems();
        Backend().SetFault("AddGiftToFriend", {.What = Services::BackendFault::Kind::Fail, .Times = 1});
        if (!each.Resets) {
            Fail("UpdateUserData", -1);
        }
        ASSERT_TRUE(Gifts().BuyPremiumGift(bob));
        Wait(1);
        ASSERT_EQ(FriendsGiftingManager::WaitingSends().size(), 1U) << "waits to go again";
        if (each.Resets) {
            PersistentGameState::Instance().ResetSaveData();
        } else {
            PersistentGameState::Instance().ReloadGame();
        }
        Wait(1);
        Backend().ClearFaults();
        UntilBase();
        if (!each.Resets) {
            EXPECT_EQ(Gems(), gems) << "the save in place paid nothing";
        }
        Wait(3 * FriendsGiftingManager::ResendDelay);
        EXPECT_TRUE(FriendsGiftingManager::WaitingSends().empty());

        PlayAs(bobDevice);
        EXPECT_TRUE(Gifts().FriendGifts.empty()) << "a gift that no save paid for";
    }
}

// A damaged list of kept sends costs only itself: a start drops, with a warning, what cannot be read, and sends the
// rest.
TEST_F(SocialJourney, KeptSendsThatCannotBeReadAreDroppedAndTheOthersGo)
{
    const auto [ada, bob] = MakeFriends();
    const std::string key(FriendsGiftingManager::WaitingSendsSaveKey);
    const Json good = Json::Object({{"SendId", "kept-1"},
                                    {"FriendId", bob},
                                    {"Gift", WriteJsonValue(FriendsGift(Gifts().FreeReward())).Write()},
                                    {"IsFree", true},
                                    {"Paid", 0}});
    for (
        const std::string& kept :
        {"[" + good.Write() +
             R"(, "a text", {"SendId": 5}, {"SendId": "kept-2", "FriendId": "x", "Gift": "{}", "IsFree": false, "Paid": -3}])",
         std::string("{not a list")}) {
        SCOPED_TRACE(kept);
        SaveData::Instance().WriteData(key, kept);
        Quit();
        Start();
        UntilBase();
        Wait(2);
        EXPECT_TRUE(FriendsGiftingManager::WaitingSends().empty());
        PersistentGameState::Instance().TriggerSync();
        Wait(1);
        EXPECT_FALSE(Json::Parse(Record("Strings")).Contains(key));
    }
    PlayAs("bob");
    EXPECT_EQ(Gifts().FriendGifts.size(), 1U);
}

// A premium gift's price and cooldown go up with the send itself: with every other upload failing, the backend still
// never holds the gift without its price, which a game killed between two uploads would keep.
TEST_F(SocialJourney, APremiumGiftIsStoredWithTheGemsThatPaidForIt)
{
    const auto [ada, bob] = MakeFriends();
    OpenSocial();
    Until("FriendEntry/SendPremiumGift");
    const int gems = Gems();
    Fail("UpdateUserData", -1);
    Tap("FriendEntry/SendPremiumGift");
    Until("FriendsMessage/=Gift sent");
    EXPECT_EQ(Json::Parse(Record("Ints"))["Premium"].AsInt(), gems - GiftPrice());
    EXPECT_THAT(Record("PremiumGifts"), testing::HasSubstr(bob));
    Backend().ClearFaults();
    PlayAs("bob");
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    EXPECT_EQ(Gifts().FriendGifts[0]->FriendId, ada);
}

TEST_F(SocialJourney, FriendsSendBothGiftsOnceADayAndClaimThemOnce)
{
    const auto [ada, bob] = MakeFriends();
    PlayAs("bob");
    SendBoth(ada);
    // Once a day of each kind.
    EXPECT_FALSE(Gifts().SendGift(ada, FriendsGift(Gifts().FreeReward()), true));
    EXPECT_EQ(Gifts().SendGiftAll(FriendsGift(Gifts().PaidReward()), false), 0);
    EXPECT_FALSE(Gifts().CanSendFreeGifts() || Gifts().CanSendPremiumGifts());
    Wait(6);
    EXPECT_THAT(Record("FreeGifts"), testing::HasSubstr(ada));
    EXPECT_THAT(Record("PremiumGifts"), testing::HasSubstr(ada));

    const int coins = [&] {
        PlayAs("ada");
        return Coins();
    }();
    ASSERT_EQ(Gifts().FriendGifts.size(), 2U);
    EXPECT_EQ(Gifts().FriendGifts[0]->FriendId, bob);
    EXPECT_TRUE(Gifts().HasFriendGifts(bob));
    const int supplies = CurrencyManager::Instance().GetCurrency(CurrencyType::TrainingSupplies);
    Gifts().ClaimAllGifts();
    // What they pay and the record that they have left go up together, so that a game killed at any moment neither
    // loses them nor pays them twice: over the half minute of the next regular upload, the backend holds both or none.
    for (int second = 0; second <= PersistentGameState::AutoSyncInterval; ++second) {
        const Json stored = Json::Parse(Record("Ints"))["FC"];
        const bool paid = !stored.IsNull() && stored.AsInt() == coins + 5 + 25;
        ASSERT_EQ(Json::Parse(Record("Gifts")).Items().empty(), paid) << second << " s after the claim";
        Wait(1);
    }
    EXPECT_EQ(Coins(), coins + 5 + 25);
    EXPECT_EQ(CurrencyManager::Instance().GetCurrency(CurrencyType::TrainingSupplies), supplies + 15);
    EXPECT_TRUE(Gifts().FriendGifts.empty());
    EXPECT_EQ(Record("Gifts"), "[]");

    // The cooldown holds across a restart, for a day, and ends soon after the game comes back the next day.
    PlayAs("bob");
    EXPECT_FALSE(Gifts().CanSendFreeGifts());
    Skip(TimeSpan::FromHours(24) + TimeSpan::FromSeconds(2));
    Wait(Social::FriendsTimedGift::RecheckSeconds + 1);
    EXPECT_TRUE(Gifts().CanSendFreeGifts() && Gifts().CanSendPremiumGifts());
}

// The day's limit is the backend's to keep: a save whose cooldowns were edited away offers both gifts again, and the
// backend turns them down, the premium one's gems given back, so the friend has one gift of each kind that day.
TEST_F(SocialJourney, ASaveWhoseCooldownsWereEditedAwaySendsNoSecondGiftThatDay)
{
    const auto [ada, bob] = MakeFriends();
    PlayAs("bob");
    SendBoth(ada);
    Wait(6);
    BeforeFirstScene = [this] {
        const Services::DeviceInfo& device = Services::LocalServices::Instance().Device;
        Json records = Backend().ExportRecords(device);
        for (const char* cooldowns : {"FreeGifts", "PremiumGifts"}) {
            records.Find("Private")->Set(cooldowns, "[]");
        }
        Backend().ImportRecords(device, records);
    };
    PlayAs("bob");
    BeforeFirstScene = nullptr;
    OpenSocial();
    Until("FriendEntry/SendPremiumGift");
    const int gems = Gems();
    for (const char* button : {"GiftPanel/SendFree", "FriendEntry/SendPremiumGift"}) {
        ASSERT_TRUE(IsOn(button)) << "the edited save offers " << button;
        Tap(button);
        Wait(1);
        EXPECT_FALSE(IsShown("FriendsMessage")) << button;
    }
    EXPECT_EQ(Gems(), gems);
    PlayAs("ada");
    EXPECT_EQ(Gifts().FriendGifts.size(), 2U);
}

// A sent gift's cooldown waits a day of the player's own time, as every other wait does, however the device's clock
// moved meanwhile: a clock moved on does not free it, so the friend is not paid twice within the day, and a clock set
// back does not hold it beyond its day. So too for a clock moved while the game is closed, which the start catches up
// with before it looks at which days are over.
TEST_F(SocialJourney, ASentGiftsCooldownWaitsADayOfThePlayersOwnTimeHoweverTheClockMoved)
{
    using namespace std::chrono_literals;
    struct Move {
        std::string_view Name;
        TimeSpan WhileRunning;
        TimeSpan WhileClosed;
    };
    const TimeSpan year = TimeSpan(std::chrono::days(365));
    const std::vector<Move> moves = {
        {"on a day while the game runs", 24h, {}},
        {"back a day while the game runs", -24h, {}},
        {"back a year while the game runs", -year, {}},
        {"back a day while the game is closed", {}, -24h},
        {"back a day while the game runs, and put right while it is closed", -24h, 24h},
    };
    constexpr float Recheck = Social::FriendsTimedGift::RecheckSeconds + 1;
    int round = 0;
    for (const Move& move : moves) {
        SCOPED_TRACE(fmt::format("the clock moved {}", move.Name));
        ++round;
        const std::string adaDevice = fmt::format("ada_clock{}", round);
        const auto [ada, bob] = MakeFriends(adaDevice, fmt::format("bob_clock{}", round));
        SendBoth(bob);
        Wait(1);
        if (move.WhileRunning != TimeSpan::Zero()) {
            MoveTheClock(move.WhileRunning);
            Wait(1);
        }
        if (move.WhileClosed != TimeSpan::Zero()) {
            Quit();
            Clock::MoveByHand(move.WhileClosed);
            PlayAs(adaDevice);
        }
        Skip(24h - 3min);
        Wait(Recheck);
        EXPECT_TRUE(Gifts().HasSentFreeFriendGift(bob)) << "the free gift's cooldown ended within the day";
        EXPECT_TRUE(Gifts().HasSentPremiumFriendGift(bob)) << "the premium gift's cooldown ended within the day";
        EXPECT_FALSE(Gifts().SendGift(bob, FriendsGift(Gifts().FreeReward()), true)) << "a second gift within the day";
        Skip(3min);
        Wait(Recheck);
        EXPECT_FALSE(Gifts().HasSentFreeFriendGift(bob)) << "the free gift's cooldown outlived its day";
        EXPECT_FALSE(Gifts().HasSentPremiumFriendGift(bob)) << "the premium gift's cooldown outlived its day";
    }
}

TEST_F(SocialJourney, SentGiftsAreRememberedAtOnceWhenTheGameIsPutAwayOrClosed)
{
    const auto [ada, bob] = MakeFriends();
    PlayAs("bob");
    EXPECT_TRUE(Gifts().SendGift(ada, FriendsGift(Gifts().PaidReward()), false));
    Pause();
    EXPECT_THAT(Record("PremiumGifts"), testing::HasSubstr(ada));
    Resume();

    // Closed before the cooldown's own save was due.
    EXPECT_TRUE(Gifts().SendGift(ada, FriendsGift(Gifts().FreeReward()), true));
    PlayAs("bob");
    EXPECT_FALSE(Gifts().CanSendFreeGifts());
    EXPECT_FALSE(Gifts().CanSendPremiumGifts());
}

TEST_F(SocialJourney, AClaimOfOneFriendsGiftsLeavesTheOthersWaiting)
{
    const auto [ada, bob] = MakeFriends();
    const std::string cyd = AsksAda("cyd", ada);
    PlayAs("bob");
    SendBoth(ada);
    PlayAs("cyd");
    EXPECT_TRUE(Gifts().SendGift(ada, FriendsGift(Gifts().FreeReward()), true));
    Wait(1);

    PlayAs("ada");
    ASSERT_EQ(Gifts().FriendGifts.size(), 3U);
    const int coins = Coins();
    // Nobody who is no friend has gifts here, and asking for theirs takes none of the others.
    Gifts().ClaimGifts("stranger");
    EXPECT_EQ(Gifts().FriendGifts.size(), 3U);
    Gifts().ClaimGifts(bob);
    Wait(1);
    EXPECT_EQ(Coins(), coins + Gifts().FreeReward()->GetCurrencyValue() + Gifts().PaidReward()->GetCurrencyValue());
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    EXPECT_EQ(Gifts().FriendGifts[0]->FriendId, cyd);
    EXPECT_TRUE(Gifts().HasFriendGifts(cyd));
    EXPECT_FALSE(Gifts().HasFriendGifts(bob));
}

TEST_F(SocialJourney, AClaimKeepsTheGiftsThatCameSinceAndIsNotUndoneByAPollUnderWay)
{
    const auto [ada, bob] = MakeFriends();
    PlayAs("bob");
    EXPECT_TRUE(Gifts().SendGift(ada, FriendsGift(Gifts().FreeReward()), true));
    Wait(1);
    PlayAs("ada");
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);

    // Another arrives while Ada plays; she has not polled since.
    PlayAs("bob");
    EXPECT_TRUE(Gifts().SendGift(ada, FriendsGift(Gifts().PaidReward()), false));
    Wait(1);
    PlayAs("ada");
    const int coins = Coins();
    // As if she had last read the record before it came.
    const Json stored = Json::Parse(Record("Gifts"));
    ASSERT_EQ(stored.Items().size(), 2U);
    Gifts().OnGiftsFetched("[" + stored.Items()[0].Write() + "]");
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    // A poll, which takes the new gift into the record, is under way as she claims the old one: the claim's upload
    // waits for its answer rather than write the record as it was.
    Backend().SetFault("GetUserData",
                       {.What = Services::BackendFault::Kind::Late, .Times = 1, .Delay = TimeSpan::FromSeconds(2)});
    Gifts().GiftRefresh->FetchGifts();
    Gifts().ClaimAllGifts();
    Wait(3);
    EXPECT_EQ(Coins(), coins + 5);
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    EXPECT_EQ(Gifts().FriendGifts[0]->Rewards->GetCurrencyValue(), 25);
    EXPECT_THAT(Record("Gifts"), testing::HasSubstr(bob));
    Gifts().ClaimAllGifts();
    Wait(1);
    EXPECT_EQ(Coins(), coins + 5 + 25);
    EXPECT_EQ(Record("Gifts"), "[]");
}

// The poll that takes a new gift into Ada's record is carried out, but its answer is lost on the way back: she has not
// seen the gift, and the backend holds it. Nothing that she uploads may write the record as she last saw it until it
// has been read again, and a record that cannot be read holds nothing else back: the claim that she makes next goes up
// with what it paid and without the record, whatever follows, and every gift pays once.
TEST_F(SocialJourney, AGiftTakenInByAReadWhoseAnswerWasLostIsNeverWrittenOver)
{
    const auto [ada, bob] = MakeFriends();
    const int free = Gifts().FreeReward()->GetCurrencyValue();
    const int paid = Gifts().PaidReward()->GetCurrencyValue();
    enum class Then { ReadAgain, GoOn, KeepsFailing, Send, Quit, QuitWhileReading };
    const std::pair<Then, const char*> cases[] = {{Then::ReadAgain, "read again at once"},
                                                  {Then::GoOn, "read again in vain, then the next upload"},
                                                  {Then::KeepsFailing, "every read fails for minutes, then a kill"},
                                                  {Then::Send, "read again in vain, then a gift sent"},
                                                  {Then::Quit, "read again in vain, then the game quits"},
                                                  {Then::QuitWhileReading, "the game quits while it reads again"}};
    for (const auto& [then, name] : cases) {
        SCOPED_TRACE(name);
        Backend().PlaceGift(ada, GiftOf(Gifts().FreeReward()));
        Gifts().GiftRefresh->FetchGifts();
        Wait(1);
        ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
        const int coins = Coins();

        Backend().PlaceGift(ada, GiftOf(Gifts().PaidReward()));
        // The read that the claim's upload asks for loses its answer too, or never ends, unless it comes at once.
        const bool readsAgain = then == Then::ReadAgain || then == Then::QuitWhileReading;
        Backend().SetFault("GetUserData",
                           {.What = Services::BackendFault::Kind::Unanswered, .Times = readsAgain ? 1 : 2});
        Gifts().GiftRefresh->FetchGifts();
        Wait(1);
        ASSERT_EQ(Gifts().FriendGifts.size(), 1U) << "she saw the gift that the lost answer held";
        if (then == Then::QuitWhileReading) {
            Backend().SetFault("GetUserData", {.What = Services::BackendFault::Kind::Hang, .Times = 1});
        } else if (then == Then::KeepsFailing) {
            Backend().SetFault("GetUserData", {.What = Services::BackendFault::Kind::Fail, .Times = -1});
        }
        Gifts().ClaimAllGifts();
        Wait(2);
        EXPECT_EQ(Coins(), coins + free);
        if (then == Then::ReadAgain) {
            ASSERT_EQ(Gifts().FriendGifts.size(), 1U) << "the record was read again before the claim went up";
            EXPECT_EQ(Gifts().FriendGifts[0]->Rewards->GetCurrencyValue(), paid);
        } else {
            EXPECT_FALSE(IsShown("ErrorPopup")) << "the record that cannot be read held back the rest";
            EXPECT_THAT(Record("Gifts"), testing::HasSubstr("gift_premium")) << "the claim wrote the gift over";
        }
        if (then != Then::ReadAgain && then != Then::QuitWhileReading) {
            EXPECT_EQ(Json::Parse(Record("Ints"))["FC"].AsInt(), coins + free) << "the claim's pay was held back";
            EXPECT_THAT(Record("GiftsClaimed"), testing::HasSubstr("gift_free"));
        }
        if (then == Then::GoOn) {
            // The next upload reads the record again first, and then writes it without the claimed gift.
            Wait(PersistentGameState::AutoSyncInterval + 1);
            ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
            EXPECT_THAT(Record("Gifts"), testing::Not(testing::HasSubstr("gift_free")));
        } else if (then == Then::KeepsFailing) {
            // What she does meanwhile goes up too, with no error.
            EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().PaidReward()), false));
            Wait(3 * PersistentGameState::AutoSyncInterval);
            EXPECT_FALSE(IsShown("ErrorPopup"));
            EXPECT_THAT(Record("PremiumGifts"), testing::HasSubstr(bob));
            EXPECT_THAT(Record("Gifts"), testing::HasSubstr("gift_premium"));
        } else if (then == Then::Send) {
            // The send carries the records, and so goes without "Gifts" too.
            EXPECT_TRUE(Gifts().SendGift(bob, FriendsGift(Gifts().FreeReward()), true));
            Wait(2);
            EXPECT_TRUE(FriendsGiftingManager::WaitingSends().empty()) << "the send was held back";
            EXPECT_THAT(Record("Gifts"), testing::HasSubstr("gift_premium"));
        }
        if (then == Then::Quit || then == Then::QuitWhileReading) {
            Quit();
        } else {
            Kill();
        }
        Start();
        UntilBase();
        Wait(1);
        ASSERT_EQ(Gifts().FriendGifts.size(), 1U) << "the claimed gift came back";
        EXPECT_EQ(Coins(), coins + free);
        Gifts().ClaimAllGifts();
        Wait(1);
        EXPECT_EQ(Coins(), coins + free + paid);
        EXPECT_EQ(Record("Gifts"), "[]");
    }
}

// The claim's upload is written, but its answer is lost, so the game still counts the claim as unsaved when the same
// friend's next gift, just like the first, comes in: the new gift is not taken for the claimed one, and the upload that
// follows keeps it.
TEST_F(SocialJourney, AGiftAlikeToOneClaimedWhoseUploadLostItsAnswerIsNotTakenForIt)
{
    const std::string ada = PlayAs("ada");
    // Gifts wait for an account's first upload.
    PersistentGameState::Instance().TriggerSync();
    Wait(1);
    const Json gift = GiftOf(Gifts().FreeReward());
    const int free = Gifts().FreeReward()->GetCurrencyValue();
    Backend().PlaceGift(ada, gift);
    Gifts().GiftRefresh->FetchGifts();
    Wait(1);
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    const int coins = Coins();

    Backend().SetFault("UpdateUserData", {.What = Services::BackendFault::Kind::Unanswered, .Times = 1});
    Gifts().ClaimAllGifts();
    Wait(1);
    EXPECT_EQ(Record("Gifts"), "[]") << "the claim was stored";
    Backend().PlaceGift(ada, gift);
    Gifts().GiftRefresh->FetchGifts();
    Wait(1);
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U) << "the new gift was taken for the claimed one";
    Tap("ErrorPopup/=Retry");
    Wait(2);
    EXPECT_THAT(Record("Gifts"), testing::HasSubstr("gift_free")) << "the upload wrote the new gift over";

    Kill();
    Start();
    UntilBase();
    Wait(1);
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    Gifts().ClaimAllGifts();
    Wait(1);
    EXPECT_EQ(Coins(), coins + 2 * free);
    EXPECT_EQ(Record("Gifts"), "[]");
}

// Another player's game wrote the gift: it pays a set that the tables let a player send, and nothing else. Rows of a
// million gems, or of 500 items, are no gift: they are not shown, pay nothing and stay in the record as they came,
// told of once each however often the gifts are fetched; the free set pays as the tables say.
TEST_F(SocialJourney, AGiftPaysOnlyASetThatCanBeSent)
{
    const Testing::Told unpaid("is left in the gifts unpaid");
    const auto [ada, bob] = MakeFriends();
    const auto gift = [&bob](std::string_view type, std::string_view id, int count) {
        return fmt::format(
            R"({{"Id": "{}", "R": {{"Data": {{"{}": {{"Id": "gift_free", "RewardId": "{}", "RewardRarity": 0,
            "Type": {}, "Count": {}, "Level": 0, "IsLevelFixed": false}}}}}}}})",
            bob, id, id, type, count);
    };
    const int gems = Gems();
    const int coins = Coins();
    const std::size_t items = SaveData::Instance().DataItem.size();
    Gifts().OnGiftsFetched("[" + gift("2", "Premium", 1'000'000) + ", " + gift("0", "whetstone", 500) + ", " +
                           gift("2", "FriendCoins", 5) + "]");
    ASSERT_EQ(Gifts().FriendGifts.size(), 1U);
    Gifts().ClaimAllGifts();
    Wait(1);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(SaveData::Instance().DataItem.size(), items);
    EXPECT_EQ(Coins(), coins + 5);
    EXPECT_TRUE(Gifts().FriendGifts.empty());
    EXPECT_EQ(Json::Parse(Record("Gifts")),
              Json::Parse("[" + gift("2", "Premium", 1'000'000) + ", " + gift("0", "whetstone", 500) + "]"));
    Gifts().OnGiftsFetched(Record("Gifts"));
    EXPECT_EQ(unpaid.Count, 2);
}

} // namespace
} // namespace Qel
