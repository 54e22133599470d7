#include "foundation/compression.h"
#include "foundation/json_convert.h"
#include "services/backend/database.h"
#include "services/backend/player_data.h"
#include "services/backend_fixture.h"
#include "support/expected_errors.h"
#include "support/told.h"

#include <functional>
#include <utility>

namespace Qel::Services {
namespace {

using enum BackendErrorCode;
using BackendData = BackendTest;

TEST_F(BackendData, OthersReadOnlyPublicRecords)
{
    Client& owner = Player("owner");
    owner.Upload({{"Ints", "{\"it's\":1}"}, {"Floats", ""}});
    owner.Upload({{"PvPTeam", "team"}}, UserDataPermission::Public);

    EXPECT_EQ(owner.Download({.Keys = {"Floats", "Ints", "Absent"}}),
              (UserData{{"Ints", "{\"it's\":1}"}, {"Floats", ""}}));
    EXPECT_EQ(Player("other").Download({owner.Id}), (UserData{{"PvPTeam", "team"}}));
}

TEST_F(BackendData, AnUploadIsAllOrNothing)
{
    Client& client = Player("phone");
    client.Backend.ImportRecords({.UniqueIdentifier = "phone"},
                                 Json::Object({{"Private", Json::Object({{"Ints", "old"}})},
                                               {"ReadOnly", Json::Object({{"WasTopRank", "1"}})}}));
    EXPECT_EQ(client.Upload({{"Ints", "new"}, {"WasTopRank", "1"}}), NotAuthorized);
    EXPECT_EQ(client.Upload({{"Ints", "new"}, {"", "x"}}), InvalidParams);
    EXPECT_EQ(client.Download(), (UserData{{"Ints", "old"}}));
    EXPECT_EQ(client.ReadOnly(), (UserData{{"WasTopRank", "1"}}));
}

// The records that the backend keeps read-only are its own, whatever their keys: the backend's checks read them, and a
// game that could write them would decide those checks itself. Each record that the calls below leave is tried by an
// upload of its key, private and public, and as a record that a cloud call carries; each is refused whole, with the
// player's own record beside it, and nothing changes.
TEST_F(BackendData, NoUploadTakesOverARecordThatTheBackendKeepsReadOnly)
{
    Client& ada = Player("ada");
    Client& bo = Player("bo");
    ada.Upload({{"Ints", "{}"}});
    bo.Upload({{"Ints", "{}"}});
    const auto cloud = [](Client& client, const char* function, std::initializer_list<JsonMember> parameters) {
        EXPECT_EQ(client.Cloud(function, parameters).Error, Succeeded) << function;
    };
    cloud(ada, "UpdatePvPMatchResult",
          {{"DefendingUserId", bo.Id},
           {"Result", "-1"},
           {"Points", "20"},
           {"Name", "Ada"},
           {"Party", "wren:3:1"},
           {"PartyPower", "420"},
           {"AvatarUrl", "{}"},
           {"Tier", "2"},
           {"MatchId", "1"}});
    Befriend(ada, bo);
    cloud(ada, "AddGiftToFriend", {{"friendId", bo.Id}, {"gift", Gift(ada.Id, "free", 5)}, {"sendId", "1"}});
    ada.Backend.PlaceServerMail(ada.Id, Json::Object({{"HK", "unreadable"}}));
    ada.Download();
    cloud(ada, "RemoveParsedMail", {{"mailCount", 1}, {"removalId", "1"}, {"setAside", Json::Array({0})}});
    // The arena's season ends.
    Clock::Advance(TimeSpan::FromDays(10));

    using Write = std::function<Failure(Client&, const UserData&)>;
    const std::pair<const char*, Write> ways[] = {
        {"private", [](Client& client, const UserData& records) { return client.Upload(records); }},
        {"public",
         [](Client& client, const UserData& records) { return client.Upload(records, UserDataPermission::Public); }},
        {"carried", [](Client& client, const UserData& records) {
             return client.Cloud("RemoveParsedMail", {{"mailCount", 0}, {"records", ToJson(records)}}).Error;
         }}};
    for (Client* player : {&ada, &bo}) {
        const UserData readOnly = player->ReadOnly();
        const UserData own = player->Download();
        ASSERT_FALSE(readOnly.empty());
        for (const auto& [key, value] : readOnly) {
            for (const auto& [way, write] : ways) {
                EXPECT_EQ(write(*player, {{"Ints", R"({"more":1})"}, {key, "{}"}}), NotAuthorized)
                    << key << ", " << way;
            }
        }
        EXPECT_EQ(player->ReadOnly(), readOnly);
        EXPECT_EQ(player->Download(), own);
    }
}

TEST_F(BackendData, MailWaitsForTheFirstUploadAndOnlyWhatWasReadIsRemoved)
{
    Client& client = Player("phone");
    const auto place = [&](const char* title) {
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", title}}));
    };
    place("first");
    client.Cloud("RemoveParsedMail", {{"mailCount", 1}});
    EXPECT_TRUE(client.Download().empty());

    client.Upload({{"Ints", "{}"}});
    EXPECT_EQ(client.Download({.Keys = {"ServerMail"}}).at("ServerMail"), R"([{"HK":"first","N":"1"}])");
    place("second");
    client.Cloud("RemoveParsedMail", {{"mailCount", 1}});
    EXPECT_EQ(client.Download().at("ServerMail"), R"([{"HK":"second","N":"2"}])");
}

// It waits where it is, and is told of once however often the player's records are read meanwhile.
TEST_F(BackendData, ADeliveryThatCannotBeReadWaitsAndHoldsUpNothingElse)
{
    const Testing::Told unreadable("cannot be read, and is left out");
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", "before"}}));
    client.Download();
    Server::Database(Folder.GetPath() / "backend.sqlite")
        .Execute("INSERT INTO deliveries (player, key, item) VALUES (?1, 'ServerMail', '{broken')", {client.Id});
    client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", "after"}}));

    const char* const both = R"([{"HK":"before","N":"1"},{"HK":"after","N":"2"}])";
    EXPECT_EQ(client.Download().at("ServerMail"), both);
    EXPECT_EQ(client.Download().at("ServerMail"), both) << "taken in once";
    client.Download({.Keys = {"Ints"}});
    EXPECT_EQ(unreadable.Count, 1);
    const std::optional<Server::Row> kept =
        Server::Database(Folder.GetPath() / "backend.sqlite").First("SELECT item FROM deliveries");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Text(0), "{broken");
}

// A record that holds no list, damaged or written so by hand, would hold up every delivery to it for good: its text is
// set aside where the player cannot write, and the deliveries go on.
TEST_F(BackendData, AListThatADeliveryCannotGoIntoIsSetAsideAndTheDeliveriesGoOn)
{
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    const char* damaged[] = {"[{\"HK\":\"cut", "{\"HK\":\"alone\"}", "7"};
    int placed = 0;
    for (const char* text : damaged) {
        client.Upload({{"ServerMail", text}});
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", "after"}}));
        EXPECT_EQ(client.Download().at("ServerMail"), fmt::format(R"([{{"HK":"after","N":"{}"}}])", ++placed)) << text;
    }
    Json setAside = Json::Array();
    for (const char* text : damaged) {
        setAside.Append(text);
    }
    EXPECT_EQ(client.ReadOnly().at("SetAsideRecords"), Json::Object({{"ServerMail", setAside}}).Write());
    EXPECT_EQ(client.Upload({{"SetAsideRecords", "{}"}}), NotAuthorized);
}

// Texts set aside, however large, never make a record larger than one that a player may upload.
TEST_F(BackendData, WhatIsSetAsideFitsInOneRecord)
{
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    const std::string large = fmt::format("\"{}\"", std::string(Server::PlayerData::MaxValueBytes / 3, 'x'));
    for (const char last : {'1', '2', '3'}) {
        ASSERT_EQ(client.Upload({{"ServerMail", large + last}}), Succeeded);
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", "after"}}));
        EXPECT_EQ(client.Download({.Keys = {"ServerMail"}}).at("ServerMail"),
                  fmt::format(R"([{{"HK":"after","N":"{}"}}])", last));
    }
    const std::string record = client.ReadOnly().at("SetAsideRecords");
    EXPECT_LE(record.size(), Server::PlayerData::MaxValueBytes);
    const std::vector<Json> kept = Json::Parse(record)["ServerMail"].Items();
    ASSERT_EQ(kept.size(), 2U) << "the latest that fit";
    EXPECT_TRUE(kept[0] == Json(large + '2') && kept[1] == Json(large + '3'));
}

// Of the entries a removal takes, those that the game names as not mail are kept aside, once each; a place outside the
// entries taken names nothing.
TEST_F(BackendData, ARemovalKeepsAsideTheEntriesThatTheGameCouldNotRead)
{
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    for (const char* title : {"a", "b", "c", "d"}) {
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", title}}));
    }
    client.Download();
    EXPECT_EQ(client.Cloud("RemoveParsedMail", {{"mailCount", 3}, {"setAside", Json::Array({"1"})}}).Error,
              InvalidParams);
    EXPECT_EQ(client.ReadOnly().Find("SetAsideRecords"), nullptr);
    EXPECT_EQ(client.Cloud("RemoveParsedMail", {{"mailCount", 3}, {"setAside", Json::Array({1, 1, -1, 3, 7})}}).Error,
              Succeeded);
    EXPECT_EQ(client.Download().at("ServerMail"), R"([{"HK":"d","N":"4"}])");
    EXPECT_EQ(client.ReadOnly().at("SetAsideRecords"),
              Json::Object({{"ServerMail", Json::Array({R"({"HK":"b","N":"2"})"})}}).Write());
}

// A removal that a game keeps to send again removes once, however many removals another device playing the same save
// makes meanwhile; once no device keeps it, it is forgotten behind the latest.
TEST_F(BackendData, ARemovalInDoubtOnOneDeviceRemovesOnceHoweverManyAnotherDeviceMakes)
{
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    const auto remove = [&](const std::string& device, const std::string& id, const std::vector<std::string>& kept) {
        return client
            .Cloud("RemoveParsedMail",
                   {{"mailCount", 1}, {"removalId", id}, {"kept", ToJson(kept)}, {"device", device}})
            .Error;
    };
    const auto left = [&] {
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", "waiting"}}));
        return Json::Parse(client.Download({.Keys = {"ServerMail"}}).at("ServerMail")).Items().size();
    };
    const int many = static_cast<int>(Server::PlayerData::LatestTakenKept) + 5;
    const auto phoneRemoves = [&](std::string_view name) {
        for (int other = 0; other < many; ++other) {
            const std::string id = fmt::format("{} {}", name, other);
            ASSERT_EQ(remove("phone", id, {id}), Succeeded);
        }
    };

    ASSERT_EQ(left(), 1U);
    ASSERT_EQ(remove("tablet", "in doubt", {"in doubt"}), Succeeded);
    phoneRemoves("phone");
    ASSERT_EQ(left(), 1U);
    ASSERT_EQ(remove("tablet", "in doubt", {"in doubt"}), Succeeded);
    EXPECT_EQ(left(), 2U) << "the tablet's removal, sent again after the phone's, removed nothing more";

    ASSERT_EQ(remove("tablet", "next", {"next"}), Succeeded);
    phoneRemoves("phone later");
    const std::size_t before = left();
    ASSERT_EQ(remove("tablet", "in doubt", {"in doubt"}), Succeeded);
    EXPECT_EQ(left(), before) << "forgotten once no device kept it, so carried out as new";

    EXPECT_EQ(remove(std::string(Server::PlayerData::MaxDeviceBytes + 1, 'd'), "long", {"long"}), InvalidParams);
}

// Two devices of one player read the same entries, and each removes what it took: a removal takes the very entries
// that its game read, wherever they stand by then, and never an entry that came later or one that another device has
// removed already.
TEST_F(BackendData, ARemovalTakesTheEntriesThatItsGameReadAndNoOthers)
{
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    const auto place = [&](const char* title) {
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", title}}));
    };
    const auto entries = [&] { return Json::Parse(client.Download({.Keys = {"ServerMail"}}).at("ServerMail")); };
    const auto titles = [&] {
        std::string seen;
        const Json list = entries();
        for (const Json& entry : list.Items()) {
            seen += entry["HK"].AsString();
        }
        return seen;
    };
    // What a game sends for the entries that it read.
    const auto remove = [&](const std::string& device, const std::string& id, const Json& read) {
        std::vector<std::string> taken;
        for (const Json& entry : read.Items()) {
            taken.push_back(entry["N"].IsString() ? entry["N"].AsString() : std::string());
        }
        return client
            .Cloud("RemoveParsedMail", {{"mailCount", static_cast<int>(read.Items().size())},
                                        {"removalId", id},
                                        {"taken", ToJson(taken)},
                                        {"kept", Json::Array({id})},
                                        {"device", device}})
            .Error;
    };

    // One device removes what it read, an entry comes, and the other's removal of what it read arrives late.
    struct Removal {
        std::string Device;
        std::string Id;
        Json Read;
    };
    const auto removeThenLate = [&](const Removal& first, const std::string& next, const Removal& late) {
        ASSERT_EQ(remove(first.Device, first.Id, first.Read), Succeeded);
        place(next.c_str());
        ASSERT_EQ(titles(), next) << "read by the " << first.Device;
        ASSERT_EQ(remove(late.Device, late.Id, late.Read), Succeeded);
    };

    place("a");
    const Json bothRead = entries();
    ASSERT_NO_FATAL_FAILURE(removeThenLate({"tablet", "tablet 1", bothRead}, "b", {"phone", "phone 1", bothRead}));
    EXPECT_EQ(titles(), "b") << "the phone's removal, late, took the entry that came after it";

    place("c");
    const Json tabletRead = entries();
    place("d");
    ASSERT_NO_FATAL_FAILURE(removeThenLate({"phone", "phone 2", entries()}, "e", {"tablet", "tablet 2", tabletRead}));
    EXPECT_EQ(titles(), "e") << "the tablet's removal, late, took an entry that neither device has";
}

// The box that took server mail is written only with the entries' removal: by the removal itself, or by another call
// that writes the records and carries the removal alongside, in the same request; a call that is refused does
// neither.
TEST_F(BackendData, TheRecordsOfARemovalAreWrittenWithItOrNotAtAll)
{
    Client& client = Player("phone");
    client.Upload({{"Ints", "{}"}});
    Client& stranger = Player("stranger");
    // The removal of the entry placed, as the game that read it sends it.
    const auto take = [&](const char* title) {
        client.Backend.PlaceServerMail(client.Id, Json::Object({{"HK", title}}));
        const Json read = Json::Parse(client.Download({.Keys = {"ServerMail"}}).at("ServerMail"));
        return Json::Object(
            {{"mailCount", 1}, {"removalId", title}, {"taken", Json::Array({read.Items().back()["N"]})}});
    };
    const auto box = [](const char* held) { return Json::Object({{"Mail", held}}); };

    const Json removal = take("a");
    ASSERT_EQ(client
                  .Cloud("RemoveParsedMail", {{"mailCount", 1},
                                              {"removalId", removal["removalId"]},
                                              {"taken", removal["taken"]},
                                              {"records", box("a")}})
                  .Error,
              Succeeded);
    EXPECT_EQ(client.Download({.Keys = {"Mail", "ServerMail"}}), (UserData{{"ServerMail", "[]"}, {"Mail", "a"}}));

    const Json alongside = Json::Object({{"function", "RemoveParsedMail"}, {"parameter", take("b")}});
    EXPECT_EQ(
        client
            .Cloud("AddGiftToFriend",
                   {{"friendId", stranger.Id}, {"gift", "{}"}, {"alongside", alongside}, {"records", box("a and b")}})
            .Error,
        InvalidParams);
    EXPECT_EQ(client.Download({.Keys = {"Mail", "ServerMail"}}),
              (UserData{{"ServerMail", R"([{"HK":"b","N":"2"}])"}, {"Mail", "a"}}))
        << "a call that is refused removes nothing";
}

TEST_F(BackendData, RecordsCanBeCopiedToAnotherDevice)
{
    Client& source = Player("source");
    source.Upload({{"Ints", "1"}});
    source.Upload({{"PvPTeam", "team"}}, UserDataPermission::Public);
    source.Backend.ImportRecords({.UniqueIdentifier = "copy"},
                                 source.Backend.ExportRecords({.UniqueIdentifier = "source"}));

    Client& copy = Player("copy");
    EXPECT_EQ(copy.Download(), source.Download());
    EXPECT_EQ(source.Download({copy.Id}), (UserData{{"PvPTeam", "team"}}));
}

TEST_F(BackendData, TablesComePackedInRequestOrderWithFoldersMerged)
{
    WriteFile("tables/plain.json", R"({"x":1})");
    WriteFile("tables/texts/b.json", R"({"late": 2})");
    WriteFile("tables/texts/a.json", R"({"early": 1})");
    WriteFile("tables/rows/1.json", "[1, 2]");
    WriteFile("tables/rows/2.json", "[3]");

    const Json tables =
        Player("phone").Cloud("RetrieveGameData", {{"dataKeys", R"(["texts","absent","rows","plain"])"}}).Value;
    std::string unpacked;
    for (const auto& [key, value] : tables.Members()) {
        unpacked += key + "=" + UnpackText(value.AsString()) + " ";
    }
    EXPECT_EQ(unpacked, R"(texts={"early":1,"late":2} rows=[1,2,3] plain={"x":1} )");
}

TEST_F(BackendData, ABrokenTableFileIsNamed)
{
    WriteFile("tables/texts/broken.json", "{");
    const Testing::ExpectedErrors expected("texts/broken.json");
    EXPECT_EQ(Player("phone").Cloud("RetrieveGameData", {{"dataKeys", R"(["texts"])"}}).Error, InternalServerError);
}

TEST_F(BackendData, MalformedCloudCallsAreRefusedAndChangeNothing)
{
    Client& client = Player("phone");
    client.Submit("PvP", 7);
    const std::pair<const char*, const char*> cases[] = {
        {"RetrieveGameData", R"({"dataKeys": "[\"../events/pvp\"]"})"},
        {"RetrieveGameData", R"({"dataKeys": "[oops"})"},
        {"RetrieveGameData", R"({"dataKeys": "{}"})"},
        {"RemoveParsedMail", R"({"mailCount": -1})"},
        {"RemoveParsedMail", "[1]"},
        {"SendFriendRequest", "null"},
        {"UpdatePvPMatchResult", R"({"DefendingUserId": "bot", "Result": "-1", "Points": "many"})"},
        {"UpdateLeaderboardStatistics", R"({"statistic": "Gems", "value": 9, "forceUpdate": true})"},
        {"UpdateLeaderboardStatistics", R"({"statistic": "PvP", "value": 9.5, "forceUpdate": true})"},
        {"UpdateLeaderboardStatistics", R"({"statistic": "PvP", "value": 99999999999, "forceUpdate": true})"},
        {"UpdateLeaderboardStatistics", R"({"statistic": "PvP", "value": 9})"}};
    for (const auto& [function, parameter] : cases) {
        const ExecuteCloudScriptRequest request{function, Json::Parse(parameter)};
        EXPECT_EQ(client.Ask<Json>(&IBackend::ExecuteCloudScript, request).Error, InvalidParams) << parameter;
    }
    EXPECT_EQ(client.Cloud("GiveMeGems").Error, CloudScriptNotFound);
    EXPECT_EQ(client.Score("PvP"), 7);
    EXPECT_TRUE(client.Download().empty());
}

} // namespace
} // namespace Qel::Services
