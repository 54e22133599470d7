/*
 * Tries sign-in, profiles, linking, display names, lookup and several cloud functions through
 * clients that share the fixture's temporary folder, so that two clients stand for two devices of
 * one service. Connect gives a client that has yet to sign in, Player one that has. Both make a
 * further client at each call, and a later sign-in to an account takes its writes away from an
 * earlier one, so the order of sign-ins is part of what a test checks. The clock stands still
 * until a test advances it, which lets dates be compared exactly.
 */
#include "services/backend_fixture.h"

#include <functional>

namespace Qel::Services {
namespace {

using namespace std::chrono_literals;
using enum BackendErrorCode;
using BackendAccounts = BackendTest;

TEST_F(BackendAccounts, LoginCreatesOnceAndReturnsThePreviousLogin)
{
    Client& client = Connect();
    EXPECT_EQ(client.Upload({{"Ints", "{}"}}), NotAuthenticated);
    EXPECT_EQ(client.Login("").Error, InvalidParams);

    const LoginResult first = client.Login("phone").Value;
    EXPECT_TRUE(first.NewlyCreated);
    EXPECT_FALSE(first.InfoResultPayload.PlayerProfile->LastLogin);
    client.Do(&IBackend::UpdateAvatarUrl, "{\"PortraitId\":\"a\"}");
    Clock::Advance(1h);
    client.Login("phone");
    Clock::Advance(1h);

    // The three logins fall at Start, Start + 1h and Start + 2h. LastLogin names the one before
    // the login that asks, so the third answers Start + 1h, and the first, with none before it,
    // answered nothing.
    const LoginResult third = client.Login("phone").Value;
    EXPECT_EQ(third.PlayFabId, first.PlayFabId);
    EXPECT_EQ(third.InfoResultPayload.PlayerProfile->Created, Start);
    EXPECT_EQ(third.InfoResultPayload.PlayerProfile->LastLogin, Start + 1h);
    EXPECT_EQ(third.InfoResultPayload.PlayerProfile->AvatarUrl, "{\"PortraitId\":\"a\"}");

    // Custom ids and device ids are kept apart: the same text "phone" given as a custom id finds
    // no account and makes a second one.
    const std::string other =
        client.Ask<LoginResult>(&IBackend::LoginWithCustomId, "phone", WholeLogin).Value.PlayFabId;
    EXPECT_NE(other, first.PlayFabId);
    EXPECT_EQ(other.size(), first.PlayFabId.size());
}

TEST_F(BackendAccounts, ALoginMakesNoAccountUnlessAskedAndAnswersWithOnlyTheProfileAskedFor)
{
    Client& client = Connect();
    EXPECT_EQ(client.Login("phone", {}).Error, AccountNotFound);
    // A refused login leaves the client without a session, so the upload fails as it would before
    // any login.
    EXPECT_EQ(client.Upload({{"Ints", "{}"}}), NotAuthenticated);

    const std::string id = Player("phone").Id;
    ASSERT_EQ(Player("phone").Rename("Wren"), Succeeded);
    Player("phone").Do(&IBackend::UpdateAvatarUrl, "{\"PortraitId\":\"a\"}");
    // The account was made at Start. Moving on an hour keeps its creation date distinct from the
    // times of the logins below.
    Clock::Advance(1h);

    const LoginResult bare = client.Login("phone", {}).Value;
    EXPECT_EQ(bare.PlayFabId, id);
    EXPECT_FALSE(bare.InfoResultPayload.PlayerProfile);

    struct Case {
        PlayerProfileViewConstraints Shown;
        std::string DisplayName;
        std::string AvatarUrl;
        bool HasLastLogin;
        bool HasCreated;
    };
    const Case cases[] = {
        {{}, "", "", false, false},
        {{.ShowDisplayName = true}, "Wren", "", false, false},
        {{.ShowAvatarUrl = true}, "", "{\"PortraitId\":\"a\"}", false, false},
        {{.ShowLastLogin = true, .ShowCreated = true}, "", "", true, true},
    };
    for (const Case& expected : cases) {
        // CreateAccount is left at its default, which suffices now that the account exists.
        // GetPlayerProfile asks for a profile at all, and the constraints choose its fields, so
        // the first case expects a profile that is present but blank.
        const LoginRequest request{
            .InfoRequestParameters = {.GetPlayerProfile = true, .ProfileConstraints = expected.Shown}};
        const std::optional<LoginProfile> profile =
            client.Login("phone", request).Value.InfoResultPayload.PlayerProfile;
        ASSERT_TRUE(profile);
        EXPECT_EQ(profile->DisplayName, expected.DisplayName);
        EXPECT_EQ(profile->AvatarUrl, expected.AvatarUrl);
        EXPECT_EQ(profile->LastLogin.has_value(), expected.HasLastLogin);
        EXPECT_EQ(profile->Created, expected.HasCreated ? std::optional(Start) : std::nullopt);
    }
}

TEST_F(BackendAccounts, LinkingReportsBothConflictsUnlessForced)
{
    Client& phone = Player("phone");
    Client& tablet = Player("tablet");
    // Signs in from a fresh client and tells whose account the id opens. WholeLogin makes an
    // account for an unknown id, so an id that was not linked shows up as an account id equal to
    // neither player's.
    const auto holderOf = [&](const char* id) {
        return Connect().Ask<LoginResult>(&IBackend::LoginWithCustomId, id, WholeLogin).Value.PlayFabId;
    };

    EXPECT_EQ(phone.Do(&IBackend::LinkCustomId, "ada", false), Succeeded);
    // Linking an id again to the account that holds it is no conflict.
    EXPECT_EQ(phone.Do(&IBackend::LinkCustomId, "ada", false), Succeeded);
    // The two conflicts differ by side: here the account already has another custom id, while on
    // the next line the id already belongs to another account.
    EXPECT_EQ(phone.Do(&IBackend::LinkCustomId, "bo", false), AccountAlreadyLinked);
    EXPECT_EQ(tablet.Do(&IBackend::LinkCustomId, "ada", false), LinkedIdentifierAlreadyClaimed);
    EXPECT_EQ(holderOf("ada"), phone.Id);

    // Force moves the id from its holder to the caller.
    EXPECT_EQ(tablet.Do(&IBackend::LinkCustomId, "ada", true), Succeeded);
    EXPECT_EQ(holderOf("ada"), tablet.Id);
    EXPECT_EQ(tablet.Do(&IBackend::LinkDeviceId, DeviceIdentity{.AndroidDeviceId = "phone"}, true), Succeeded);
    // The device "phone" now opens the tablet's account. The tablet's own device id still does
    // too, so an account can hold more than one device.
    EXPECT_EQ(Player("phone").Id, tablet.Id);
    EXPECT_EQ(Player("tablet").Id, tablet.Id);
}

TEST_F(BackendAccounts, TheGameSignedInLastPlaysTheAccountAndAnOlderOnesWritesAreRefusedWhole)
{
    Client& phone = Player("phone");
    ASSERT_EQ(phone.Do(&IBackend::LinkCustomId, "ada", false), Succeeded);
    ASSERT_EQ(phone.Upload({{"Ints", "1"}}), Succeeded);
    // The mail is placed before the tablet signs in. It gets the number "1", which the removal
    // below names in "taken".
    phone.Backend.PlaceServerMail(phone.Id, Json::Object({{"HK", "gems"}}));
    const auto signIn = [](Client& client) {
        return client.Ask<LoginResult>(&IBackend::LoginWithCustomId, "ada", WholeLogin).Value.PlayFabId;
    };
    Client& tablet = Connect();
    ASSERT_EQ(signIn(tablet), phone.Id);
    ASSERT_EQ(tablet.Download().at("ServerMail"), R"([{"HK":"gems","N":"1"}])");

    using Write = std::function<Failure(Client&, const std::string&)>;
    const std::pair<const char*, Write> writes[] = {
        {"private", [](Client& client, const std::string& ints) { return client.Upload({{"Ints", ints}}); }},
        {"public", [](Client& client,
                      const std::string& ints) { return client.Upload({{"Ints", ints}}, UserDataPermission::Public); }},
        {"with a removal of mail", [](Client& client, const std::string& ints) {
             // This write changes two things at once, the mail and the records sent with it, so a
             // refusal has to leave both alone. The removal id follows the value: the refused
             // tries use "r9", and the accepted one at the end "r4".
             return client
                 .Cloud("RemoveParsedMail", {{"mailCount", 1},
                                             {"taken", Json::Array({"1"})},
                                             {"removalId", "r" + ints},
                                             {"records", Json::Object({{"Ints", ints}})}})
                 .Error;
         }}};
    // The tablet plays, and then the phone again once it has signed in anew, as a game does when it is told.
    struct Turn {
        std::string Name;
        Client* Latest;
        Client* Older;
    };
    for (const Turn& turn : {Turn{"tablet", &tablet, &phone}, Turn{"phone", &phone, &tablet}}) {
        // The tablet is already the latest sign-in for the first turn. For the second the phone
        // has to sign in again, which makes the tablet the older one.
        if (turn.Latest == &phone) {
            ASSERT_EQ(signIn(phone), phone.Id);
        }
        ASSERT_EQ(turn.Latest->Upload({{"Ints", turn.Name}}), Succeeded);
        for (const auto& [what, write] : writes) {
            EXPECT_EQ(write(*turn.Older, "9"), SignedInElsewhere) << what << ", while the " << turn.Name << " plays";
        }
        // The older client tried to write "9" in three ways. Finding the turn's own name in Ints
        // and the mail still in place shows that no part of a refused write was kept.
        const UserData held = turn.Latest->Download();
        EXPECT_EQ(held.at("Ints"), turn.Name);
        EXPECT_EQ(held.at("ServerMail"), R"([{"HK":"gems","N":"1"}])");
        EXPECT_EQ(turn.Older->Download(), held) << "an older game still reads the account";
    }
    // The same removal goes through from the latest sign-in, so the refusals above came from who
    // was calling and not from a malformed call.
    EXPECT_EQ(writes[2].second(phone, "4"), Succeeded);
    EXPECT_EQ(phone.Download().at("ServerMail"), "[]");
}

// A sign-in lapses with its hours, or as the backend forgets it, and the client signs in again unseen, but only while
// no other sign-in has been made since: one made elsewhere has taken the account over, and must hear so.
TEST_F(BackendAccounts, ALapsedSignInIsMadeAnewOnlyWhileNoOtherHasBeenMadeSince)
{
    const auto read = [](Client& client) {
        // Success is an empty Failure, so the answer starts as an error: a call that gives no
        // reply within the three frames must not pass for one that succeeded.
        Failure answer = InternalServerError;
        DisposableGroup waiting;
        client.Backend.GetUserData({}, {waiting, [&] { answer = Succeeded; }},
                                   {waiting, [&](const BackendError& error) { answer = error.Error; }});
        // The refusal, the sign-in made anew and the call sent again.
        for (int frame = 0; frame < 3; ++frame) {
            NextFrame();
        }
        return answer;
    };
    // Replaces the fixture's very long sign-in before the client is made, since Connect hands the
    // settings over at construction. The 25 hours below then outlast the 24.
    Settings.SignInHours = 24;
    Client& phone = Player("phone");
    Clock::Advance(std::chrono::hours(25));
    EXPECT_EQ(read(phone), Succeeded) << "lapsed";
    // An upload made while the client signs in again is carried out after the one sent again.
    Clock::Advance(std::chrono::hours(25));
    // This upload meets the lapsed sign-in and has to be sent again. The next one leaves a frame
    // later, while that is under way; were it to overtake the first, "older" would be what
    // remains.
    phone.Backend.UpdateUserData({{"Ints", "older"}}, UserDataPermission::Private, {}, {});
    NextFrame();
    phone.Backend.UpdateUserData({{"Ints", "newer"}}, UserDataPermission::Private, {}, {});
    EXPECT_EQ(read(phone), Succeeded);
    EXPECT_EQ(phone.Download().at("Ints"), "newer");
    // The fault strikes one call, so the call sent again after the new sign-in gets through.
    phone.Backend.SetFault("GetUserData", {.Times = 1, .Error = NotAuthenticated});
    EXPECT_EQ(read(phone), Succeeded) << "the session ended";

    // A second client on the same device id signs in to the same account, which makes the first
    // client's sign-in the older one.
    Client& tablet = Player("phone");
    phone.Backend.SetFault("GetUserData", {.Times = 1, .Error = NotAuthenticated});
    EXPECT_EQ(read(phone), SignedInElsewhere) << "the session ended after another sign-in";
    Clock::Advance(std::chrono::hours(25));
    EXPECT_EQ(read(phone), SignedInElsewhere) << "lapsed after another sign-in";
    // The phone's failed reads must not have signed it in again, or the tablet would now be the
    // one told SignedInElsewhere.
    EXPECT_EQ(read(tablet), Succeeded) << "the latest, lapsed";
}

TEST_F(BackendAccounts, ARefusedNameChangesNothing)
{
    Settings.BlockedWords = {"toad"};
    ASSERT_EQ(Player("other").Rename("Ñandú"), Succeeded);
    Client& client = Player("phone");
    // A blocked word is not matched as a mere beginning: "Toadstool 7" passes, while "Old_Toad7"
    // below is refused, with "toad" set off by an underscore and a digit.
    ASSERT_EQ(client.Rename("Toadstool 7"), Succeeded);

    // The first name differs from the other player's in case alone, accented letters included, and
    // counts as taken. The last holds the byte 0xFF, which cannot occur in UTF-8.
    const std::pair<std::string, BackendErrorCode> cases[] = {
        {"ñANDÚ", NameNotAvailable},   {"Old_Toad7", ProfaneDisplayName},
        {"ab", InvalidParams},         {std::string(26, 'a'), InvalidParams},
        {"    ", InvalidParams},       {"x'; DROP TABLE logins;--", InvalidParams},
        {"say \"hi\"", InvalidParams}, {"<b>bold", InvalidParams},
        {"two\nlines", InvalidParams}, {"bad\xFF", InvalidParams}};
    for (const auto& [name, error] : cases) {
        EXPECT_EQ(client.Rename(name), error) << name;
    }
    EXPECT_EQ(client.Login("phone").Value.InfoResultPayload.PlayerProfile->DisplayName, "Toadstool 7");
    // A player's own name is no obstacle to writing it in another case.
    EXPECT_EQ(client.Rename("TOADSTOOL 7"), Succeeded);
}

TEST_F(BackendAccounts, PlayersAreFoundByIdOrName)
{
    Client& wren = Player("other");
    wren.Rename("Wren");
    const auto find = [&client = Player("phone")](const GetAccountInfoRequest& request) {
        return client.Ask<UserAccountInfo>(&IBackend::GetAccountInfo, request);
    };
    EXPECT_EQ(find({wren.Id}).Value.TitleInfo.DisplayName, "Wren");
    EXPECT_EQ(find({"", "wren"}).Value.PlayFabId, wren.Id);
    // The first field is matched as an id, so a name put there finds nobody. Two empty fields find
    // nobody either, and quotes in a name are plain text.
    for (const GetAccountInfoRequest& request : {GetAccountInfoRequest{"Wren"}, {"", ""}, {"", "' OR ''='"}}) {
        EXPECT_EQ(find(request).Error, AccountNotFound);
    }
}

TEST_F(BackendAccounts, NameIndexesCountAcrossPlayers)
{
    // The counter belongs to the whole service: the second player gets 2, not a 1 of its own.
    EXPECT_EQ(Player("a").Cloud("GenerateNewDisplayNameIndex").Value.Write(), R"({"Id":1})");
    EXPECT_EQ(Player("b").Cloud("GenerateNewDisplayNameIndex").Value.Write(), R"({"Id":2})");
}

TEST_F(BackendAccounts, AVariantSticksUntilCleared)
{
    EXPECT_EQ(Player("phone").Cloud("CheckForABTests").Value.Write(), "{}");

    Settings.ABTest = {"prices", {"low", "high"}};
    // Signs in with a new client at each check, so the changed settings reach it, and a variant
    // that stays the same must have been kept with the account.
    const auto check = [&] { return Player("phone").Cloud("CheckForABTests").Value.Write(); };
    EXPECT_EQ(check(), R"({"ABTest":"prices","ABTestVariant":"low"})");
    EXPECT_EQ(check(), R"({"ABTest":"prices","ABTestVariant":"low"})");
    Player("phone").Cloud("ClearABTestData");
    // Once cleared, the account is given the next variant, "high", and not "low" again.
    EXPECT_EQ(check(), R"({"ABTest":"prices","ABTestVariant":"high"})");
}

} // namespace
} // namespace Qel::Services
