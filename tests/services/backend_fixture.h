// A backend on a temporary folder with small tables of its own, and clients whose calls return their replies.
#pragma once

#include "foundation/clock.h"
#include "foundation/files.h"
#include "services/backend/local_backend.h"
#include "services/device_info.h"
#include "support/frames.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <list>

namespace Qel::Services {

/// Nothing for a call that succeeded.
using Failure = std::optional<BackendErrorCode>;
// An empty optional, so a test compares a call's Failure with it just as it would with an error
// code.
inline constexpr Failure Succeeded;

/// A login that makes the account when there is none, and answers with the whole profile.
inline constexpr LoginRequest WholeLogin{.CreateAccount = true,
                                         .InfoRequestParameters = {.GetPlayerProfile = true,
                                                                   .ProfileConstraints = {.ShowAvatarUrl = true,
                                                                                          .ShowDisplayName = true,
                                                                                          .ShowLastLogin = true,
                                                                                          .ShowCreated = true}}};

inline void NextFrame()
{
    Testing::StepFrames(1, 0.1f);
}

// After a failure Value is a default Result, so reading it gives empty fields; a test that expects
// success has to look at Error as well.
template <class Result>
struct Reply {
    Result Value{};
    Failure Error;
    std::string Message;
};

// One running game: it has a LocalBackend of its own, and clients made on the same folder share
// the database file in it.
class Client : public Owner {
public:
    Client(const std::filesystem::path& folder, const BackendSettings& settings, ReplyTiming timing)
        : Backend(folder / "backend.sqlite", folder, settings, timing)
    {
    }

    /// Makes one of IBackend's calls and steps the one frame that its reply takes.
    template <class Result, class Call, class... Args>
    Reply<Result> Ask(Call call, Args... args)
    {
        Reply<Result> reply;
        int answers = 0;
        // Takes any number of values, because some calls succeed with none; the fold then assigns
        // nothing and Value keeps its default.
        const auto onResult = [&](const auto&... value) {
            ((reply.Value = value), ...);
            ++answers;
        };
        const auto onError = [&](const BackendError& error) {
            reply = {{}, error.Error, error.ErrorMessage};
            ++answers;
        };
        // Declared after the reply and the counter, and so destroyed before them, as the callbacks
        // tied to it refer to both.
        DisposableGroup waiting;
        (Backend.*call)(args..., {waiting, onResult}, {waiting, onError});
        // The reply may not come from within the call, and has to come exactly once in the next
        // frame. A call that takes more frames, such as one that first signs in again, cannot go
        // through Ask; tests start it on Backend and step the frames themselves.
        EXPECT_EQ(answers, 0);
        NextFrame();
        EXPECT_EQ(answers, 1);
        return reply;
    }

    // For calls where only the outcome matters. The bool merely fills the place of a result and is
    // dropped.
    template <class Call, class... Args>
    Failure Do(Call call, Args... args)
    {
        return Ask<bool>(call, args...).Error;
    }

    Reply<LoginResult> Login(const std::string& deviceId, const LoginRequest& request = WholeLogin)
    {
        auto reply =
            Ask<LoginResult>(&IBackend::LoginWithDeviceId, DeviceIdentity{.AndroidDeviceId = deviceId}, request);
        // Set after a refused login too, which leaves Id empty.
        Id = reply.Value.PlayFabId;
        return reply;
    }

    Failure Upload(const UserData& data, UserDataPermission permission = UserDataPermission::Private)
    {
        return Do(&IBackend::UpdateUserData, data, permission);
    }

    UserData Download(const GetUserDataRequest& request = {})
    {
        return Ask<UserData>(&IBackend::GetUserData, request).Value;
    }
    UserData ReadOnly() { return Ask<UserData>(&IBackend::GetUserReadOnlyData, std::vector<std::string>()).Value; }
    Failure Rename(const std::string& name) { return Do(&IBackend::UpdateUserTitleDisplayName, name); }

    // Error tells whether the call was carried out. A function can still answer with something
    // other than success in Value, as Befriend takes into account.
    Reply<Json> Cloud(const std::string& function, std::initializer_list<JsonMember> parameters = {})
    {
        return Ask<Json>(&IBackend::ExecuteCloudScript, ExecuteCloudScriptRequest{function, Json::Object(parameters)});
    }

    void Submit(const std::string& statistic, int value, bool force = false)
    {
        EXPECT_EQ(
            Cloud("UpdateLeaderboardStatistics", {{"statistic", statistic}, {"value", value}, {"forceUpdate", force}})
                .Error,
            Succeeded);
    }

    Leaderboard Around(const std::string& statistic, int count, const std::string& player = "")
    {
        return Ask<Leaderboard>(&IBackend::GetLeaderboardAroundPlayer,
                                GetLeaderboardAroundPlayerRequest{player, statistic, count})
            .Value;
    }

    // Asks for a single entry around the player. An empty board, as a refused call leaves, throws
    // from at(0) and does not pass for a score of 0.
    int Score(const std::string& statistic) { return Around(statistic, 1).at(0).StatValue; }

    LocalBackend Backend;
    std::string Id;
};

class BackendTest : public testing::Test {
protected:
    BackendTest()
    {
        // The clock moves by days here, as far as the last date, and a sign-in lapses only where a test asks for it.
        Settings.SignInHours = 24 * 365 * 20000;
        // Comes before any client exists, so that the first login already falls exactly on Start.
        Clock::SetStopped(Start);
        WriteFile("tables/configuration.json", R"({"PvPWinBasePoints": 20, "MaxPvPMatchmakingRankDifference": 100,
                                                   "FriendGiftFreeId": "free", "FriendGiftPaidId": "paid"})");
        // The free set is spread over two rows, 2 + 3 = 5, so its worth is known only by adding
        // them up. "other" is a set that the configuration names neither as free nor as paid.
        WriteFile("tables/gift_rewards.json", R"([{"Id": "free", "Type": "Resources", "RewardId": "Food", "Count": 2},
                                                  {"Id": "free", "Type": "Resources", "RewardId": "Food", "Count": 3},
                                                  {"Id": "paid", "Type": 2, "RewardId": "Food", "Count": 50},
                                                  {"Id": "other", "Type": 2, "RewardId": "Food", "Count": 99}])");
        // Start, noon on 1 January, lies within both events. Ten days later, at noon on the 11th,
        // both are over.
        WriteFile("events/dungeon_run.json", R"({"Seed": 1, "StartTime": "2030-01-01", "EndTime": "2030-01-04"})");
        WriteFile("events/pvp.json", R"({"Seed": 0, "StartTime": "2030-01-01", "EndTime": "2030-01-11"})");
    }

    ~BackendTest() override { Clock::UseSystemTime(); }

    void WriteFile(std::string_view path, std::string_view text) const
    {
        // Append would add to an earlier text, so the old file goes first; removing one that does
        // not exist is no error. A test can thus replace a table.
        std::filesystem::remove(Folder.GetPath() / path);
        Files::Append(Folder.GetPath() / path, text);
    }

    Client& Connect(ReplyTiming timing = ReplyTiming::NextFrame)
    {
        return Clients.emplace_back(Folder.GetPath(), Settings, timing);
    }

    /// A client that is logged in to a device's account.
    Client& Player(const std::string& deviceId)
    {
        // A new client and a new sign-in at each call, even for a device already in use, so an
        // earlier client on that account becomes the older one.
        Client& client = Connect();
        EXPECT_EQ(client.Login(deviceId).Error, Succeeded);
        return client;
    }

    static void Befriend(Client& one, Client& other)
    {
        one.Cloud("SendFriendRequest", {{"targetID", other.Id}});
        const Reply<Json> accepted = other.Cloud("AcceptFriendRequest", {{"targetID", one.Id}});
        ASSERT_EQ(accepted.Error, Succeeded);
        // The call can succeed while the function declines, so its value must be null as well. A
        // failed ASSERT leaves this function only; the test itself goes on.
        ASSERT_TRUE(accepted.Value.IsNull()) << accepted.Value.Write();
    }

    /// A gift of one row of food, as a game writes it; the tables' free set holds 5.
    static std::string Gift(const std::string& sender, const char* set, int count)
    {
        // Doubled braces are literal ones to fmt. The three single pairs take the sender, the set
        // and the count, in that order.
        return fmt::format(R"({{"Id":"{}","R":{{"Data":{{"Food":{{"Id":"{}","RewardId":"Food","RewardRarity":0,)"
                           R"("Type":2,"Count":{},"Level":0,"IsLevelFixed":false}}}}}}}})",
                           sender, set, count);
    }

    const DateTime Start{2030, 1, 1, 12};
    Files::TemporaryFolder Folder;
    BackendSettings Settings;
    // A list keeps its elements in place, so the references that Connect and Player return survive
    // later additions. Being declared last, the clients are destroyed before the folder that holds
    // their database.
    std::list<Client> Clients;
};

} // namespace Qel::Services
