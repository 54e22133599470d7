#include "foundation/random.h"
#include "foundation/string_utility.h"
#include "services/backend/database.h"
#include "services/backend_fixture.h"
#include "services/local/local_services.h"
#include "support/expected_errors.h"

#include <fmt/format.h>

#include <atomic>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Qel::Services {
namespace {

using namespace std::chrono_literals;
using enum BackendErrorCode;
using testing::ElementsAre;
using testing::HasSubstr;

class BackendReliability : public BackendTest, public Owner {
protected:
    std::filesystem::path DatabaseFile() const { return Folder.GetPath() / "backend.sqlite"; }

    /// Runs `play` in a process of its own, which exits with 1 if an expectation failed there. No client may be open
    /// here: neither a thread nor a database connection carries over.
    pid_t Spawn(const std::function<void()>& play)
    {
        const pid_t child = fork();
        if (child == 0) {
            const bool finished = Guarded(play);
            _exit(finished && !HasFailure() ? 0 : 1);
        }
        return child;
    }

    static int WaitFor(pid_t child)
    {
        int status = -1;
        waitpid(child, &status, 0);
        return status;
    }

    void AskTime(Client& client, const std::string& label)
    {
        client.Backend.GetTime({*this, [this, label] { Heard.push_back(label); }},
                               {*this, [this, label] { Heard.push_back(label + " failed"); }});
    }

    void ExpectRefusedAndUntouched(const char* reason)
    {
        const std::string before = Files::Read(DatabaseFile());
        const Testing::ExpectedErrors expected(DatabaseFile().string());
        const Reply<LoginResult> reply = Connect().Login("phone");
        Clients.clear();
        EXPECT_EQ(reply.Error, ServiceUnavailable);
        EXPECT_THAT(reply.Message, HasSubstr(reason));
        EXPECT_TRUE(Files::Read(DatabaseFile()) == before);
    }

    /// Closes every client, as the game does when it quits, and gives what that logged: warnings alone.
    std::vector<std::string> Quit()
    {
        std::vector<std::string> logged;
        const Log::ScopedSink sink([&logged](Log::Level level, std::string_view text) {
            EXPECT_EQ(level, Log::Level::Warning) << text;
            logged.emplace_back(text);
        });
        Clients.clear();
        return logged;
    }

    std::vector<std::string> Heard;
};

TEST_F(BackendReliability, ARequestMadeByAReplyIsAnsweredAFrameLater)
{
    Client& client = Player("phone");
    client.Backend.GetTime({*this, [&] { AskTime(client, "nested"); }}, {});
    AskTime(client, "second");
    NextFrame();
    EXPECT_THAT(Heard, ElementsAre("second"));
    NextFrame();
    EXPECT_THAT(Heard, ElementsAre("second", "nested"));
}

TEST_F(BackendReliability, FramesGoOnWhileAnotherGameHoldsTheDatabase)
{
    Server::Database other(DatabaseFile());
    std::optional<Server::Database::Transaction> held(std::in_place, other);
    Client& client = Connect(ReplyTiming::WhenReady);
    AskTime(client, "early");
    client.Backend.LoginWithCustomId("ada", {.CreateAccount = true}, {}, {});
    AskTime(client, "late");
    NextFrame();
    EXPECT_TRUE(Heard.empty());

    held.reset();
    while (!client.Backend.IsIdle()) {
        NextFrame();
    }
    EXPECT_THAT(Heard, ElementsAre("early failed", "late"));
}

TEST_F(BackendReliability, CallsCanBeMadeToFailHangOrAnswerLate)
{
    using Kind = BackendFault::Kind;
    Client& client = Player("phone");
    const std::pair<const char*, BackendFault> faults[] = {{"late", {.What = Kind::Late, .Times = 1, .Delay = 1s}},
                                                           {"hung", {Kind::Hang, 1}},
                                                           {"broken", {Kind::Fail, 1}}};
    for (const auto& [label, fault] : faults) {
        client.Backend.SetFault("GetTime", fault);
        AskTime(client, label);
    }
    AskTime(client, "sound");
    Testing::StepFrames(3, 0.25f);
    EXPECT_THAT(Heard, ElementsAre("broken failed", "sound"));
    Testing::StepFrames(1, 0.25f);
    EXPECT_THAT(Heard, ElementsAre("broken failed", "sound", "late"));

    client.Backend.SetFault(LocalBackend::AnyCall);
    EXPECT_EQ(client.Upload({{"Ints", "{}"}}), ConnectionError);
    client.Backend.ClearFaults();
    EXPECT_TRUE(client.Download().empty());
}

TEST_F(BackendReliability, QuittingFinishesWhatWasSent)
{
    Client& client = Player("phone");
    for (int upload = 1; upload <= 50; ++upload) {
        client.Backend.UpdateUserData({{"Ints", std::to_string(upload)}}, UserDataPermission::Private, {}, {});
    }
    Clients.clear();
    EXPECT_EQ(Player("phone").Download().at("Ints"), "50");
}

TEST_F(BackendReliability, TwoProcessesLoseNoWrite)
{
    constexpr int WinsEach = 150;
    const auto play = [&] {
        Client& client = Player("shared");
        for (int win = 0; win < WinsEach; ++win) {
            ASSERT_EQ(
                client.Cloud("UpdatePvPMatchResult", {{"DefendingUserId", "bot"}, {"Result", "-1"}, {"Points", "1"}})
                    .Error,
                Succeeded);
        }
    };
    for (const pid_t child : {Spawn(play), Spawn(play)}) {
        EXPECT_EQ(WaitFor(child), 0);
    }
    EXPECT_EQ(Player("shared").Score("PvP"), 2 * WinsEach);
}

TEST_F(BackendReliability, AProcessKilledDuringUploadsLeavesOneWholeUpload)
{
    const auto makeSave = [](int generation) {
        const std::string text =
            std::to_string(generation) + " " + std::string(100'000, static_cast<char>('a' + generation % 26));
        return UserData{{"Ints", text}, {"Heroes", text}, {"Items", text}};
    };
    Random random(3);
    for (int round = 0; round < 15; ++round) {
        std::array<int, 2> firstUpload{};
        ASSERT_EQ(pipe(firstUpload.data()), 0);
        const pid_t child = Spawn([&] {
            Client& client = Player("phone");
            client.Upload(makeSave(0));
            close(firstUpload[1]);
            for (int generation = 1; client.Upload(makeSave(generation)) == Succeeded; ++generation) {
            }
        });
        ASSERT_GT(child, 0);
        close(firstUpload[1]);
        char none = 0;
        EXPECT_EQ(read(firstUpload[0], &none, 1), 0);
        close(firstUpload[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(random.Range(0, 20'000)));
        kill(child, SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(WaitFor(child)));

        const UserData found = Player("phone").Download();
        Clients.clear();
        EXPECT_TRUE(found == makeSave(ParseInt(Split(found.at("Ints"), ' ').front()))) << "round " << round;
    }
}

// A quit says in the log, once for each and as a warning, what it leaves unsaved: an upload that the backend refused,
// and whatever it could not carry out because another program held the database for longer than it waits all told.
// What was done, a search answered with a refusal or an upload stored, it says nothing of. The waits are counted by
// their tries, so the log tells how long was waited however busy the machine is.
TEST_F(BackendReliability, QuittingSaysOnceWhatWasNotSaved)
{
    Client& phone = Player("phone");
    phone.Upload({{"Ints", "old"}});
    // The same player, signed in since as if on another device.
    Client& again = Player("phone");
    phone.Backend.GetAccountInfo({.TitleDisplayName = "nobody"}, {}, {});
    phone.Backend.UpdateUserData({{"Strings", "{}"}}, UserDataPermission::Private, {}, {});
    again.Backend.UpdateUserData({{"Floats", "{}"}}, UserDataPermission::Private, {}, {});
    EXPECT_THAT(Quit(), ElementsAre(HasSubstr("Refused as the game quit: the upload of Strings: "
                                              "SignedInElsewhere (")));

    Player("phone");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Clients.front().Backend.UpdateUserData({{"Ints", "new"}, {"Heroes", "[]"}}, UserDataPermission::Private, {}, {});
    Clients.front().Backend.UpdateUserData({{"Items", "[]"}}, UserDataPermission::Private, {}, {});
    const std::string waited =
        fmt::format("after {} ms of waiting for the database all told: ", Services::LocalBackend::QuitPatience.count());
    EXPECT_THAT(Quit(), ElementsAre(HasSubstr("Not done as the game quit: the upload of Ints, Heroes: "
                                              "ServiceUnavailable (1123): " +
                                              waited),
                                    HasSubstr("Not done as the game quit: the upload of Items: "
                                              "ServiceUnavailable (1123): " +
                                              waited)));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const UserData saved = Player("phone").Download();
    EXPECT_EQ(saved.at("Ints"), "old");
    EXPECT_EQ(saved.at("Floats"), "{}");
}

// A quit whose upload is the first call after the sign-in lapsed, as after a day's sleep with the game open, has no
// frame left to hear the refusal: it signs in again and saves all the same, unless the account has been signed in to
// elsewhere since, and then it says in the log what it did not save. Nobody hears an answer after the quit.
TEST_F(BackendReliability, QuittingAfterTheSignInLapsedSignsInAgainOrSaysWhatWasNotSaved)
{
    Settings.SignInHours = 24;
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "signed in elsewhere since" : "lapsed");
        Player("phone").Upload({{"Ints", "old"}});
        if (elsewhere) {
            Player("phone");
        }
        Clock::Advance(25h);
        Clients.front().Backend.UpdateUserData({{"Ints", "new"}}, UserDataPermission::Private, {}, {});
        AskTime(Clients.front(), "after the quit");
        const std::vector<std::string> logged = Quit();
        EXPECT_EQ(Player("phone").Download().at("Ints"), elsewhere ? "old" : "new");
        if (elsewhere) {
            EXPECT_THAT(logged,
                        ElementsAre(HasSubstr("Not done as the game quit: the upload of Ints: SignedInElsewhere"),
                                    HasSubstr("Not done as the game quit: GetTime: SignedInElsewhere")));
        } else {
            EXPECT_THAT(logged, testing::IsEmpty());
        }
        EXPECT_THAT(Heard, testing::IsEmpty());
        Clients.clear();
    }
}

TEST_F(BackendReliability, OnlyItsOwnerCanReadTheDatabase)
{
    using std::filesystem::perms;
    Player("phone");
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_EQ(std::filesystem::status(DatabaseFile().string() + suffix).permissions(),
                  perms::owner_read | perms::owner_write);
    }
}

TEST_F(BackendReliability, ANewerOrForeignDatabaseIsLeftAlone)
{
    Server::Database(DatabaseFile()).Execute("PRAGMA user_version = 0");
    ExpectRefusedAndUntouched("not this game's");
    std::filesystem::remove(DatabaseFile());
    Server::Database(DatabaseFile()).Execute("PRAGMA user_version = 99");
    ExpectRefusedAndUntouched("newer version");

    // Another program's file, whose version reads as ours: its tables tell, and nothing of it changes, not even the
    // journal's mode.
    std::filesystem::remove(DatabaseFile());
    sqlite3* foreign = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &foreign), SQLITE_OK);
    EXPECT_EQ(
        sqlite3_exec(foreign, "CREATE TABLE notes (text TEXT); PRAGMA user_version = 1", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(foreign);
    ExpectRefusedAndUntouched("not this game's");
    EXPECT_FALSE(std::filesystem::exists(DatabaseFile().string() + "-wal"));
}

/// While it lives, SQLite's waits for a lock sleep not at all, and are counted.
class CountedSleeps {
public:
    CountedSleeps() : Counting(*sqlite3_vfs_find(nullptr))
    {
        Counting.zName = "counted-sleeps";
        Counting.xSleep = [](sqlite3_vfs*, int microseconds) {
            ++Count;
            return microseconds;
        };
        Count = 0;
        sqlite3_vfs_register(&Counting, 1);
    }
    ~CountedSleeps() { sqlite3_vfs_unregister(&Counting); }
    CountedSleeps(const CountedSleeps&) = delete;
    CountedSleeps& operator=(const CountedSleeps&) = delete;

    static inline std::atomic<int> Count = 0;

private:
    sqlite3_vfs Counting;
};

// Another program holding the backend's file at the start is no damage, and the start's check of the file waits for
// nothing: the window comes at once, and the first request waits for the file as every request does.
TEST_F(BackendReliability, TheStartsCheckWaitsForNoProgramThatHoldsTheDatabase)
{
    Player("phone").Upload({{"Ints", "{}"}});
    Clients.clear();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(DatabaseFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        const CountedSleeps sleeps;
        EXPECT_NO_THROW(LocalServices::RequireAUsableBackend({.DataFolder = Folder.GetPath()}));
        EXPECT_EQ(CountedSleeps::Count, 0) << "the start waited for the program that holds the database";
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(Player("phone").Download().at("Ints"), "{}");
}

// A file of the schema before the backend kept its clock is brought up to date, with all that it holds.
TEST_F(BackendReliability, AnOlderDatabaseIsBroughtUpToDateWithWhatItHolds)
{
    Player("phone").Upload({{"Ints", "{}"}});
    Clients.clear();
    {
        Server::Database older(DatabaseFile());
        older.Execute("DROP TABLE clock");
        older.Execute("PRAGMA user_version = 1");
    }
    // The older file went on by the device's date, which is two days behind what it wrote by now.
    Clock::MoveByHand(-48h);
    Client& client = Player("phone");
    EXPECT_EQ(client.Download().GetOr("Ints"), "{}");
    EXPECT_EQ(client.Ask<DateTime>(&IBackend::GetTime).Value, Start) << "the backend's clock began behind its file";
    EXPECT_EQ(Server::Database(DatabaseFile()).First("PRAGMA user_version")->Integer(0),
              Server::Database::SchemaVersion);
}

// An older file's clock starts from what the backend wrote itself: a gift's stamp that a player uploaded under its key
// counts for nothing, as in the backend's checks, and a stamp that no date can hold neither leaps the clock nor has the
// file refused as damaged once it is up to date.
TEST_F(BackendReliability, AnOlderDatabasesClockStartsFromWhatTheBackendWroteItself)
{
    const std::int64_t later = (Start + 1h).Ticks();
    const std::int64_t last = DateTime::MaxValue().Ticks();
    const struct {
        std::string_view Access;
        std::string Sent;
        DateTime Clock;
    } cases[] = {
        {"Private", fmt::format(R"({{"a":{{"Free":{},"Premium":0}}}})", later), Start},
        {"Public", R"({"a":{"Free":3000000000000000000,"Premium":0}})", Start},
        {"ReadOnly", fmt::format(R"({{"a":{{"Free":{}}}}})", later), Start + 1h},
        {"ReadOnly",
         fmt::format(R"({{"a":{{"Free":0,"Premium":{}}},"b":{{"Free":{},"Premium":1e300}},"c":5,"d":"x"}})", later,
                     last + 1),
         Start + 1h},
        {"ReadOnly", fmt::format(R"({{"a":{{"Free":{},"Premium":-5}}}})", last), DateTime::MaxValue()},
    };
    for (const auto& [access, sent, clock] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", access, sent));
        for (const std::filesystem::path& file : Server::Database::FilesOf(DatabaseFile())) {
            std::filesystem::remove(file);
        }
        Player("phone").Upload({{"Ints", "{}"}});
        Clients.clear();
        {
            Server::Database older(DatabaseFile());
            older.Execute("DROP TABLE clock");
            older.Execute("PRAGMA user_version = 1");
            older.Execute("INSERT INTO records SELECT player, 'GiftsSentLast', ?1, ?2 FROM records", {access, sent});
        }
        const Reply<DateTime> time = Player("phone").Ask<DateTime>(&IBackend::GetTime);
        EXPECT_EQ(time.Error, Succeeded) << time.Message;
        EXPECT_EQ(time.Value, clock);
        Clients.clear();
    }
}

TEST_F(BackendReliability, ACorruptDatabaseIsLeftAlone)
{
    Player("phone").Upload({{"Ints", "{}"}});
    Clients.clear();
    std::string bytes = Files::Read(DatabaseFile());
    std::fill(bytes.begin() + std::ssize(bytes) / 2, bytes.end(), 'x');
    WriteFile("backend.sqlite", bytes);
    ExpectRefusedAndUntouched("damaged");

    WriteFile("backend.sqlite", std::string(5000, 'x'));
    ExpectRefusedAndUntouched("not a database");
}

// A clock that no request could read is refused when the file is opened, as other damage is, not at each request.
TEST_F(BackendReliability, AClockThatCannotBeReadIsDamage)
{
    Player("phone").Upload({{"Ints", "{}"}});
    Clients.clear();
    Server::Database file(DatabaseFile());
    for (const char* damage : {"date = -5", "date = 3155378976000000000", "date = 'soon'", "ran = 1.5"}) {
        SCOPED_TRACE(damage);
        file.Execute("UPDATE clock SET date = 0, ran = 0, boot = 'b'");
        file.Execute(std::string("UPDATE clock SET ") + damage);
        ExpectRefusedAndUntouched("damaged");
    }
}

TEST_F(BackendReliability, AnUnwritableDatabaseIsLeftAlone)
{
    using std::filesystem::perms;
    Player("phone");
    Clients.clear();
    std::filesystem::permissions(Folder.GetPath(), perms::all);
    std::filesystem::permissions(DatabaseFile(), perms::owner_read | perms::group_read | perms::others_read);
    const pid_t child = Spawn([&] {
        // Root can write to anything.
        constexpr uid_t Nobody = 65534;
        ASSERT_TRUE(geteuid() != 0 || setuid(Nobody) == 0);
        ExpectRefusedAndUntouched("not writable");
    });
    EXPECT_EQ(WaitFor(child), 0);
}

} // namespace
} // namespace Qel::Services
