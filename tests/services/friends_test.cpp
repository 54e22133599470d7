#include "drive/other_game.h"
#include "foundation/json_convert.h"
#include "services/backend/player_data.h"
#include "services/backend_fixture.h"

namespace Qel::Services {
namespace {

using enum BackendErrorCode;

class BackendFriends : public BackendTest {
protected:
    /// The function's result as text, or the error's name.
    static std::string Act(Client& client, const char* function, const std::string& target)
    {
        const Reply<Json> reply = client.Cloud(function, {{"targetID", target}});
        return reply.Error ? EnumName(*reply.Error) : reply.Value.Write();
    }

    static std::string Relations(Client& client, const char* function)
    {
        std::string text;
        for (const FriendInfo& info : FromJson<std::vector<FriendInfo>>(client.Cloud(function).Value)) {
            text += info.FriendPlayFabId + " " + info.Tags.at(0);
        }
        return text;
    }

    /// A gift as the backend delivers it, with the number that it gave it.
    static std::string Delivered(const std::string& gift, int number)
    {
        return gift.substr(0, gift.size() - 1) + fmt::format(R"(,"N":"{}"}})", number);
    }

    static Failure Give(Client& from, Client& to, const std::string& gift)
    {
        return from.Cloud("AddGiftToFriend", {{"friendId", to.Id}, {"gift", gift}}).Error;
    }

    /// A day on: a friend may be sent one gift of each kind a day.
    static void NextDay() { Clock::Advance(TimeSpan::FromDays(1)); }
};

TEST_F(BackendFriends, BothSidesFollowARequestToItsEnd)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    EXPECT_EQ(Act(ada, "SendFriendRequest", bo.Id), "null");
    EXPECT_EQ(Relations(ada, "GetPendingFriendRequests"), bo.Id + " requestee");
    EXPECT_EQ(Relations(bo, "GetPendingFriendRequests"), ada.Id + " requester");
    EXPECT_EQ(Act(bo, "DeclineFriendRequest", ada.Id), "null");
    EXPECT_EQ(Relations(ada, "GetPendingFriendRequests"), "");

    Befriend(ada, bo);
    EXPECT_EQ(Relations(ada, "GetCurrentFriends"), bo.Id + " confirmed");
    EXPECT_EQ(Relations(bo, "GetCurrentFriends"), ada.Id + " confirmed");
    EXPECT_EQ(Relations(bo, "GetPendingFriendRequests"), "");
    EXPECT_EQ(Act(ada, "RemoveFriend", bo.Id), "null");
    EXPECT_EQ(bo.Cloud("GetCurrentFriends").Value.Write(), "[]");
}

TEST_F(BackendFriends, SenselessRequestsAreRefused)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Act(ada, "SendFriendRequest", bo.Id);
    EXPECT_EQ(Act(ada, "SendFriendRequest", "nobody"), "AccountNotFound");
    EXPECT_EQ(Act(ada, "SendFriendRequest", ada.Id), "InvalidParams");
    EXPECT_EQ(Act(bo, "SendFriendRequest", ada.Id), "InvalidParams");
    for (const char* function : {"SendFriendRequest", "AcceptFriendRequest", "RemoveFriend"}) {
        EXPECT_EQ(Act(ada, function, bo.Id), "InvalidParams") << function;
    }
    EXPECT_EQ(Relations(bo, "GetPendingFriendRequests"), ada.Id + " requester");
}

TEST_F(BackendFriends, AFullListSaysWhoseItIs)
{
    Settings.MaxFriends = 1;
    Client& full = Player("full");
    Client& asked = Player("asked");
    Client& asking = Player("asking");
    Client& stranger = Player("stranger");
    Act(full, "SendFriendRequest", asked.Id);
    Act(asking, "SendFriendRequest", full.Id);
    Befriend(full, Player("friend"));

    EXPECT_EQ(full.Cloud("GetMaxFriendsAmount").Value.Write(), "1");
    EXPECT_EQ(Act(full, "SendFriendRequest", stranger.Id), R"({"CustomError":1})");
    EXPECT_EQ(Act(stranger, "SendFriendRequest", full.Id), R"({"CustomError":2})");
    EXPECT_EQ(Act(full, "AcceptFriendRequest", asking.Id), R"({"CustomError":1})");
    EXPECT_EQ(Act(asked, "AcceptFriendRequest", full.Id), R"({"CustomError":2})");
    EXPECT_EQ(Relations(full, "GetPendingFriendRequests"), asking.Id + " requester");
}

TEST_F(BackendFriends, OnlyFriendsSendGiftsAndOnlyTheConfiguredOnes)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    EXPECT_EQ(Give(ada, bo, Gift(ada.Id, "free", 5)), InvalidParams);
    Befriend(ada, bo);
    for (const std::string& gift : {Gift(ada.Id, "free", 5000), Gift(ada.Id, "other", 99), std::string("{}")}) {
        EXPECT_EQ(Give(ada, bo, gift), InvalidParams) << gift;
    }
    EXPECT_EQ(Give(ada, bo, Gift("forged", "free", 5)), Succeeded);

    EXPECT_TRUE(bo.Download().empty());
    bo.Upload({{"Ints", "{}"}});
    EXPECT_EQ(bo.Download().at("Gifts"), "[" + Delivered(Gift(ada.Id, "free", 5), 1) + "]");
}

// Another player's game beside the game, on the same backend in the same process, is a client of its own: its calls
// meet the same checks, and none of the faults or the tally of the game's calls.
TEST_F(BackendFriends, AnotherGameInTheSameProcessIsAClientOfItsOwn)
{
    Client& ada = Player("ada");
    int heard = 0;
    ada.Backend.CallSent.Subscribe(ada, [&heard](const std::string&) { ++heard; });
    ada.Backend.SetFault(LocalBackend::AnyCall, {.Times = 1});
    LocalBackend::OtherGame bo(ada.Backend, "bo");
    EXPECT_NE(bo.PlayerId(), ada.Id);
    EXPECT_THROW(
        bo.Call("AddGiftToFriend", Json::Object({{"friendId", ada.Id}, {"gift", Gift(bo.PlayerId(), "free", 5)}})),
        std::runtime_error);
    EXPECT_EQ(bo.Call("SendFriendRequest", Json::Object({{"targetID", ada.Id}})).Write(), "null");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(Act(ada, "AcceptFriendRequest", bo.PlayerId()), "ConnectionError");
    EXPECT_EQ(Act(ada, "AcceptFriendRequest", bo.PlayerId()), "null");
    EXPECT_EQ(heard, 2);
    bo.Call("AddGiftToFriend", Json::Object({{"friendId", ada.Id}, {"gift", Gift(bo.PlayerId(), "free", 5)}}));
    ada.Upload({{"Ints", "{}"}});
    EXPECT_EQ(ada.Download().at("Gifts"), "[" + Delivered(Gift(bo.PlayerId(), "free", 5), 1) + "]");
}

// A friend may be sent one free and one premium gift a day, whatever the sender's records say of the cooldowns: here
// the sender's game clears them with every send. The backend counts the day by its own clock, with some leeway for the
// game's reckoning of it; a send that comes again with its id is no second gift.
TEST_F(BackendFriends, EachFriendIsSentOneGiftOfEachKindADayWhateverTheSendersRecordsSay)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Client& cy = Player("cy");
    Befriend(ada, bo);
    Befriend(ada, cy);
    bo.Upload({{"Ints", "{}"}});
    cy.Upload({{"Ints", "{}"}});
    const Json cleared = Json::Object({{"FreeGifts", "[]"}, {"PremiumGifts", "[]"}, {"Ints", R"({"Premium":100})"}});
    const auto send = [&](const Client& to, const char* set, const char* id) {
        const Failure error =
            ada.Cloud("AddGiftToFriend", {{"friendId", to.Id},
                                          {"gift", Gift(ada.Id, set, std::string_view(set) == "free" ? 5 : 50)},
                                          {"sendId", id},
                                          {"records", cleared}})
                .Error;
        return error ? EnumName(*error) : "sent";
    };
    const auto gifts = [](Client& to) { return Json::Parse(to.Download().at("Gifts")).Items().size(); };
    const struct {
        TimeSpan After;
        const Client& To;
        const char* Set;
        const char* Id;
        const char* Answer;
    } sends[] = {
        {{}, bo, "free", "1", "sent"},
        {{}, bo, "free", "2", "InvalidParams"},
        {{}, bo, "free", "1", "sent"}, // its answer lost, and sent again
        {{}, bo, "paid", "3", "sent"},
        {{}, cy, "free", "4", "sent"},
        {std::chrono::hours(22), bo, "free", "5", "InvalidParams"},
        {std::chrono::hours(1), bo, "paid", "6", "sent"},
        {{}, cy, "free", "7", "sent"},
        {{}, bo, "free", "8", "sent"},
        {{}, bo, "free", "9", "InvalidParams"},
    };
    for (const auto& [after, to, set, id, answer] : sends) {
        Clock::Advance(after);
        EXPECT_EQ(send(to, set, id), answer) << "send " << id;
    }
    EXPECT_EQ(gifts(bo), 4U);
    EXPECT_EQ(gifts(cy), 2U);
}

TEST_F(BackendFriends, AGiftSurvivesAnUploadOfTheListAsItWas)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Befriend(ada, bo);
    bo.Upload({{"Gifts", "[]"}});
    Give(ada, bo, Gift(ada.Id, "paid", 50));
    bo.Upload({{"Gifts", "[]"}});
    EXPECT_EQ(bo.Download().at("Gifts"), "[" + Delivered(Gift(ada.Id, "paid", 50), 1) + "]");
}

// What a send cost the sender, carried with it, is written with the delivery, or, when the send is refused, not at all.
TEST_F(BackendFriends, AGiftAndTheSendersRecordsThatPaidForItAreStoredTogether)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Client& stranger = Player("stranger");
    Befriend(ada, bo);
    ada.Upload({{"Ints", R"({"Premium":100})"}});
    const Json paid = Json::Object({{"Ints", R"({"Premium":50})"}, {"PremiumGifts", "[\"bo\"]"}});
    const auto send = [&](const Client& to) {
        return ada
            .Cloud("AddGiftToFriend", {{"friendId", to.Id}, {"gift", Gift(ada.Id, "paid", 50)}, {"records", paid}})
            .Error;
    };
    EXPECT_EQ(send(stranger), InvalidParams);
    EXPECT_EQ(ada.Download().at("Ints"), R"({"Premium":100})") << "a refused send pays nothing";
    EXPECT_EQ(ada.Download().Find("PremiumGifts"), nullptr);

    EXPECT_EQ(send(bo), Succeeded);
    EXPECT_EQ(ada.Download().at("Ints"), R"({"Premium":50})");
    EXPECT_EQ(ada.Download().at("PremiumGifts"), R"(["bo"])");
    bo.Upload({{"Ints", "{}"}});
    EXPECT_EQ(bo.Download().at("Gifts"), "[" + Delivered(Gift(ada.Id, "paid", 50), 1) + "]");

    // Records that are not texts, or that the backend keeps read-only (here the day's gifts), refuse the send whole.
    NextDay();
    for (const Json& records : {Json::Object({{"Ints", 5}}), Json::Object({{"GiftsSentLast", "{}"}}), Json(3)}) {
        EXPECT_NE(ada.Cloud("AddGiftToFriend",
                            {{"friendId", bo.Id}, {"gift", Gift(ada.Id, "paid", 50)}, {"records", records}})
                      .Error,
                  Succeeded)
            << records.Write();
    }
    EXPECT_EQ(bo.Download().at("Gifts"), "[" + Delivered(Gift(ada.Id, "paid", 50), 1) + "]") << "no further gift";
}

// A send whose answer was lost comes again with its id, and is delivered once however many sends were carried out
// meanwhile: the backend remembers the ids that the sender's game says it still keeps, and the latest few beside them;
// so its memory is as small as what is in doubt, and stays within its bound whatever a client says. A game that does
// not say what it keeps is known among the latest sends.
TEST_F(BackendFriends, ASendThatComesAgainIsDeliveredOnceHoweverManyWentMeanwhile)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Befriend(ada, bo);
    bo.Upload({{"Ints", "{}"}});
    const auto send = [&](const std::string& id, const std::vector<std::string>& kept) {
        Json waiting = Json::Array();
        for (const std::string& each : kept) {
            waiting.Append(each);
        }
        NextDay();
        EXPECT_EQ(ada.Cloud("AddGiftToFriend", {{"friendId", bo.Id},
                                                {"gift", Gift(ada.Id, "paid", 50)},
                                                {"sendId", id},
                                                {"waiting", std::move(waiting)}})
                      .Error,
                  Succeeded);
    };
    const auto gifts = [&] { return Json::Parse(bo.Download().at("Gifts")).Items().size(); };
    const auto remembered = [&] { return Json::Parse(ada.ReadOnly().at("GiftSendsTaken")).Items(); };
    const auto isRemembered = [&](const std::string& id) { return std::ranges::count(remembered(), Json(id)) == 1; };

    send("in doubt", {"in doubt"});
    send("the other device's", {"the other device's"});
    send("in doubt", {"in doubt"});
    send("the other device's", {"the other device's"});
    EXPECT_EQ(gifts(), 2U) << "each device's send, sent again, once";

    const int others = static_cast<int>(Server::PlayerData::GiftSendsRemembered) + 10;
    for (int other = 0; other < others; ++other) {
        const std::string id = fmt::format("later {}", other);
        send(id, {"in doubt", id});
    }
    send("in doubt", {"in doubt"});
    EXPECT_EQ(gifts(), static_cast<std::size_t>(others + 2));
    EXPECT_EQ(remembered().size(), Server::PlayerData::LatestTakenKept + 1) << "the latest and the one in doubt";

    send("answered at last", {"answered at last"});
    EXPECT_FALSE(isRemembered("in doubt"));
    EXPECT_EQ(remembered().size(), Server::PlayerData::LatestTakenKept);

    std::vector<std::string> hostile;
    for (int id = 0; id < others; ++id) {
        hostile.push_back(fmt::format("claimed {}", id));
        send(hostile.back(), hostile);
    }
    EXPECT_EQ(remembered().size(), Server::PlayerData::GiftSendsRemembered);

    const std::size_t before = gifts();
    NextDay();
    EXPECT_EQ(ada.Cloud("AddGiftToFriend", {{"friendId", bo.Id}, {"gift", Gift(ada.Id, "paid", 50)}, {"sendId", "old"}})
                  .Error,
              Succeeded);
    EXPECT_EQ(ada.Cloud("AddGiftToFriend", {{"friendId", bo.Id}, {"gift", Gift(ada.Id, "paid", 50)}, {"sendId", "old"}})
                  .Error,
              Succeeded);
    EXPECT_EQ(gifts(), before + 1) << "an older game's send, sent again";
}

// Two devices play one save. The one whose save lacks the other's send in doubt says, with each of its own sends, only
// what it keeps itself, which does not make the backend forget what the other keeps, however many it sends. A send that
// both keep, as a save copied with it has, is known until neither does.
TEST_F(BackendFriends, ASendInDoubtOnOneDeviceIsDeliveredOnceHoweverManyAnotherDeviceOnTheSaveMakes)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    Befriend(ada, bo);
    bo.Upload({{"Ints", "{}"}});
    const auto send = [&](const std::string& device, const std::string& id, const std::vector<std::string>& kept) {
        Json waiting = Json::Array();
        for (const std::string& each : kept) {
            waiting.Append(each);
        }
        NextDay();
        return ada
            .Cloud("AddGiftToFriend", {{"friendId", bo.Id},
                                       {"gift", Gift(ada.Id, "paid", 50)},
                                       {"sendId", id},
                                       {"waiting", std::move(waiting)},
                                       {"device", device}})
            .Error;
    };
    const auto gifts = [&] { return Json::Parse(bo.Download().at("Gifts")).Items().size(); };
    const int many = static_cast<int>(Server::PlayerData::LatestTakenKept) + 5;
    const auto phoneSends = [&](std::string_view name, const std::vector<std::string>& alsoKept) {
        for (int other = 0; other < many; ++other) {
            std::vector<std::string> kept = alsoKept;
            kept.push_back(fmt::format("{} {}", name, other));
            ASSERT_EQ(send("phone", kept.back(), kept), Succeeded);
        }
    };

    ASSERT_EQ(send("tablet", "in doubt", {"in doubt"}), Succeeded);
    phoneSends("phone", {});
    ASSERT_EQ(send("tablet", "in doubt", {"in doubt"}), Succeeded);
    EXPECT_EQ(gifts(), static_cast<std::size_t>(many + 1)) << "the tablet's send, sent again after the phone's";

    ASSERT_EQ(send("tablet", "copied", {"copied"}), Succeeded);
    ASSERT_EQ(send("phone", "copied", {"copied"}), Succeeded);
    ASSERT_EQ(send("tablet", "after the copy", {"after the copy"}), Succeeded);
    phoneSends("phone later", {"copied"});
    ASSERT_EQ(send("tablet", "copied", {}), Succeeded);
    EXPECT_EQ(gifts(), static_cast<std::size_t>(2 * many + 3)) << "kept by the phone when the tablet no longer did";

    phoneSends("phone at last", {});
    const std::size_t before = gifts();
    ASSERT_EQ(send("tablet", "in doubt", {}), Succeeded);
    EXPECT_EQ(gifts(), before + 1) << "forgotten once no device kept it";

    EXPECT_EQ(send(std::string(Server::PlayerData::MaxDeviceBytes + 1, 'd'), "long", {"long"}), InvalidParams);
}

} // namespace
} // namespace Qel::Services
