#include "app/scenes.h"
#include "drive/script.h"
#include "engine/assets/catalogue.h"
#include "engine/platform/preferences.h"
#include "engine/ui/nodes.h"
#include "engine/ui/text.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/random.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/daily/daily_rewards_manager.h"
#include "game/social/mail/mail.h"
#include "game/social/mail/mail_manager.h"
#include "services/backend.h"
#include "services/backend_types.h"
#include "services/local/local_services.h"
#include "services/services.h"
#include "support/journey.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sstream>
#include <thread>

namespace Qel {
namespace {

using testing::HasSubstr;

/// Checks what a killed game left by its journal: the check passes where `complaint` is null, and otherwise fails with
/// it.
void ExpectTheCheckOfUploads(Drive::Driver& driver, const char* complaint)
{
    if (!complaint) {
        EXPECT_NO_THROW(driver.CheckUploads(driver.UploadJournal));
        return;
    }
    try {
        driver.CheckUploads(driver.UploadJournal);
        ADD_FAILURE() << "the check missed it";
    } catch (const Drive::DriveError& refused) {
        EXPECT_THAT(refused.what(), HasSubstr(complaint));
    }
}

/// A row of a table of games killed: what was done before the kill, and what the check of the killed game must say of
/// it, nothing for a sound state.
struct KilledCase {
    const char* Name;
    std::function<void()> Then;
    const char* Complaint;
};

/// A whole game in small: it signs in, loads a count, and saves it on pause and on quit.
class Tally : public Component {
public:
    Ref<Text> Shown;

    void Start() override
    {
        Services::Get().Backend.LoginWithDeviceId(Services::Get().Device.Identity(), {.CreateAccount = true},
                                                  {*this, &Tally::Load}, {});
    }

    void OnApplicationPause(bool) override { Save(); }
    void OnApplicationQuit() override { Save(); }

    void Add()
    {
        Shown->SetText(Shown->GetText() + "I");
        Preferences::Instance().SetInt("HasCounted", 1);
    }

private:
    void Load()
    {
        const auto show = [this](const Services::UserData& data) {
            Shown->SetText(data.Find("Count") ? *data.Find("Count") : "");
            Shown->SetActive(true);
        };
        Services::Get().Backend.GetUserData({}, {*this, show}, {});
    }

    void Save() const
    {
        Services::Get().Backend.UpdateUserData({{"Count", Shown->GetText()}}, Services::UserDataPermission::Private, {},
                                               {});
    }
};

Node BuildTemplate(Tally& tally)
{
    return ScreenCanvas("Tally").Child(
        Words("", {}).Name("Count").Size(600, 200).OnClick(tally, &Tally::Add).As(tally.Shown).Inactive());
}

class Driving : public Journey {
protected:
    Driving()
    {
        BeforeFirstScene = [] { Catalogue::Instance().Add(FirstScene, Template<Tally>::Own()); };
    }

    std::string Run(std::initializer_list<std::string_view> lines)
    {
        std::ostringstream output;
        for (const std::string_view line : lines) {
            Drive::RunLine(*this, line, output);
        }
        return output.str();
    }
};

TEST_F(Driving, ARestartKeepsWhatWasSavedAndNothingElse)
{
    Start();
    const float firstDraw = Random::Shared().Value();
    Tap("Count");
    const DateTime quitAt = Clock::UtcNow();
    Restart({.after = 2h});
    Until("Count");
    EXPECT_EQ(TextOf("Count"), "I");
    EXPECT_EQ(Preferences::Instance().GetInt("HasCounted"), 1);
    EXPECT_EQ(Random::Shared().Value(), firstDraw);
    EXPECT_NEAR((Clock::UtcNow() - quitAt).TotalSeconds(), 7200, 1);

    Launch.Profile = "tablet";
    Restart();
    Until("Count");
    EXPECT_EQ(TextOf("Count"), "");
}

TEST_F(Driving, ASaveCarriesRecordsPreferencesAndTimeToAnotherBackend)
{
    const Files::TemporaryFolder elsewhere;
    const auto file = elsewhere.GetPath() / "save.json";
    Start();
    Tap("Count");
    Skip(48h);
    WriteSave(file);
    const DateTime savedAt = Clock::UtcNow();

    Launch.DataDir = elsewhere.GetPath();
    Clock::Advance(1h);
    StartFrom(file.string());
    Until("Count");
    EXPECT_EQ(TextOf("Count"), "I");
    EXPECT_TRUE(Preferences::Instance().HasKey("HasCounted"));
    EXPECT_NEAR((Clock::UtcNow() - savedAt).TotalSeconds(), 0, 1);
    Quit();
}

TEST_F(Driving, AScriptPlaysAndReachesBehindTheBackend)
{
    Start();
    EXPECT_EQ(Run({"# twice", "tap Count", "", "hold \"=I\" 0.1", "tree", "pause", "record Count", "resume"}),
              "Tally\n  Count [tap] \"II\"\nII\n");
    EXPECT_EQ(Run({"tap Count", "fail UpdateUserData -1", "skip 60", "record Count"}), "II\n");
    EXPECT_THAT(Run({R"(mail {"Title": "Hello there"})", "restart", "until Count", "record ServerMail"}),
                HasSubstr("Hello there"));
    Run({"monkey 10"});
    EXPECT_THAT(TextOf("Count"), HasSubstr("III"));

    for (const std::string_view bad :
         {"dance", "tap", "wait soon", "wait 1e30", "back twice", "record Nothing", "until Nothing 1"}) {
        EXPECT_THROW(Run({bad}), Drive::DriveError) << bad;
    }
}

// A monkey's faults meet every kind of call that the game makes, by the backend's own name for it, and the tally
// names each kind, with how often it was made to fail.
TEST_F(Driving, RandomPlayFailsEveryKindOfCallThatTheGameMakesAndTalliesEach)
{
    constexpr int Moves = 1500;
    Start();
    Monkey(Moves);
    const std::string byCall = DescribeFailedCalls();
    const std::string byFault = DescribeFailuresByKind();
    for (const auto& [tally, kind] : {std::pair{byCall, "*"},
                                      {byCall, "LoginWithDeviceId"},
                                      {byCall, "GetUserData"},
                                      {byCall, "UpdateUserData"},
                                      {byFault, "Fail"},
                                      {byFault, "Unanswered"}}) {
        const auto at = tally.find(fmt::format(" {} ", kind));
        ASSERT_NE(at, std::string::npos) << kind << " is not in" << tally;
        EXPECT_GT(std::stoi(tally.substr(at + std::string_view(kind).size() + 2)), 0)
            << kind << " was never failed:" << tally;
    }
}

// An upload whose private records fail while its public ones go through leaves the backend with the private records
// of the upload before, which are a moment of the game: the check of what a killed game left holds them so.
TEST_F(Journey, TheCheckOfAKilledGameTakesAFailedUploadForOneThatNeverReachedTheBackend)
{
    const Files::TemporaryFolder journal;
    UploadJournal = journal.GetPath() / "uploads";
    StartFrom("after_tutorial");
    Skip(std::chrono::minutes(1));
    SaveData::Instance().WriteData("Premium", SaveData::Instance().ReadDataAsInt("Premium") + 1);
    Fail("UpdateUserData");
    Skip(std::chrono::minutes(1));
    Kill();
    EXPECT_NO_THROW(CheckUploads(UploadJournal));
}

// The check holds the private records to one moment of the game. A claim whose upload never came back, with its mail
// stored as claimed beside the balances of the moment before, as an upload split in two would leave them, is of no
// moment; and a record with a text that no upload sent has lost what was saved.
TEST_F(Journey, TheCheckOfAKilledGameRefusesAClaimStoredApartFromWhatItPaid)
{
    const struct {
        const char* Profile;
        /// The mail as the claim left it, or a text that no upload sent.
        bool AsClaimed;
        const char* Complaint;
    } cases[] = {
        {"apart", true, "holds private records of different moments"},
        {"unsent", false, "has lost the record \"Mail\" that was saved"},
    };
    for (const auto& [profile, asClaimed, complaint] : cases) {
        SCOPED_TRACE(profile);
        const Files::TemporaryFolder journal;
        Quit();
        UploadJournal = journal.GetPath() / "uploads";
        Launch.Profile = profile;
        StartFrom("after_tutorial");
        MailSystem::MailManager& box = MailSystem::MailManager::Instance();
        const auto gems = std::make_shared<GameData::MissionRewardsSet>();
        gems->AddItem({.RewardId = "Premium", .Type = GameData::RewardType::Resources, .Count = 50});
        box.SendMail({.HeaderKey = "mail.goalheader", .DescriptionKey = "mail.goalbody", .Rewards = gems});
        Skip(std::chrono::minutes(1));
        const std::string before = Record("Mail");

        // The claim's upload is sent and never answered.
        Backend().SetFault("UpdateUserData", {.What = Services::BackendFault::Kind::Hang});
        box.CurrentMail.back()->MarkAsRead();
        Step();
        std::string mail = PersistentGameState::GeneratePrivateRecords().at("Mail");
        ASSERT_NE(mail, before) << "the claim changed the mail";
        if (!asClaimed) {
            mail = before + " ";
        }
        // The backend's records as they stand, but for the mail.
        const Services::DeviceInfo& device = Services::LocalServices::Instance().Device;
        Json held = Backend().ExportRecords(device);
        held.Find("Private")->Set("Mail", mail);
        Backend().ImportRecords(device, held);
        Kill();
        try {
            CheckUploads(UploadJournal);
            ADD_FAILURE() << "the check took the records for a moment of the game";
        } catch (const std::exception& refused) {
            EXPECT_THAT(refused.what(), HasSubstr(complaint));
        }
    }
}

// A claim that a kill meets stands after it as it was before, with what the player owned then, or as made, with what it
// paid, once. The check of a killed game starts the game on what the backend holds, and finds a claim whose record went
// up without the claim while its pay went up, and one that paid twice.
TEST_F(Journey, TheCheckOfAKilledGameFindsAClaimThatWentUpApartFromItsPayOrPaidTwice)
{
    const auto store = [this] { Skip(std::chrono::minutes(1)); };
    const KilledCase cases[] = {
        {"killed-at-once", [] {}, nullptr},
        {"stored", store, nullptr},
        {"day-stored-unclaimed",
         [&] {
             const auto key = DailyRewards::DailyRewardSaveData::LastDayClaimedKey;
             SaveData::Instance().WriteData(key, SaveData::Instance().ReadDataAsInt(key) - 1);
             store();
         },
         "it is there to claim again with what it paid"},
        {"paid-twice",
         [&] {
             CurrencyManager::Instance().AddCurrency(Currency::CurrencyType::CommonDust, 1,
                                                     Currency::GainType::DailyReward, true);
             store();
         },
         "what it paid is lost or paid twice"},
    };
    for (const KilledCase& row : cases) {
        SCOPED_TRACE(row.Name);
        const Files::TemporaryFolder journal;
        Quit();
        UploadJournal = journal.GetPath() / "uploads";
        Launch.Profile = row.Name;
        StartFrom("established");
        Claim("daily");
        row.Then();
        Kill();
        ExpectTheCheckOfUploads(*this, row.Complaint);
    }
}

// An arena result that a saved upload kept is, after a kill, either kept on the backend still or taken by it, and
// counts once: the check of a killed game finds one that the game forgot before the backend had taken it, and a score
// above what the reports taken give.
TEST_F(Journey, TheCheckOfAKilledGameFindsAnArenaResultForgottenOrCountedTwice)
{
    const Files::TemporaryFolder journal;
    UploadJournal = journal.GetPath() / "uploads";
    StartFrom("after_tutorial");
    const auto keep = [](std::string_view match) {
        SaveData::Instance().WriteData(
            PlayfabManager::PendingMatchResultsSaveKey,
            fmt::format(R"([{{"DefendingUserId": "bot", "Result": "-1", "Points": "20", "MatchId": "{}"}}])", match));
    };
    const KilledCase cases[] = {
        {"still kept", [] {}, nullptr},
        {"taken", [] { PlayfabManager::Instance().SendPendingMatchResults(); }, nullptr},
        {"counted twice",
         [] {
             PlayfabManager::Instance().SendPendingMatchResults();
             // As a report taken again would leave the board: 20 more than the three reports give.
             LeaderboardsManager::Instance().SubmitScore(LeaderboardTypes::PvP, 80, false, true);
         },
         "a report has counted twice"},
        {"forgotten",
         [] { SaveData::Instance().DataString.erase(std::string(PlayfabManager::PendingMatchResultsSaveKey)); },
         "has neither reached the backend nor stayed kept"},
    };
    int match = 1;
    for (const KilledCase& row : cases) {
        SCOPED_TRACE(row.Name);
        keep(Services::ArenaMatchId{.Line = "00000000000000aa", .Count = match++}.Write());
        Skip(std::chrono::minutes(1));
        row.Then();
        Skip(std::chrono::minutes(1));
        Kill();
        ExpectTheCheckOfUploads(*this, row.Complaint);
        Start();
        UntilBase();
    }
}

/// The highest number of an update that the journal saw sent, 0 for none.
int LastSent(const std::filesystem::path& journal)
{
    int last = 0;
    std::istringstream lines(Files::ReadIfExists(journal).value_or(""));
    std::string what;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        if (std::istringstream(line) >> what >> number && what == "sent") {
            last = std::max(last, number);
        }
    }
    return last;
}

// SIGTERM, as a system that shuts down sends it, ends the driver's verbs as a quit ends the game: it uploads what it
// holds after the signal, and the backend holds that, where the signal alone would end it at once and lose what
// changed since the upload before.
TEST_F(Journey, ASignalToQuitEndsTheGameWithItsLastUpload)
{
    const Files::TemporaryFolder folder;
    const std::filesystem::path journal = folder.GetPath() / "uploads";
    const std::filesystem::path output = folder.GetPath() / "output";
    Files::WriteAtomically(folder.GetPath() / "script", "wait 100000\n");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("qel-drive");
    const std::string data = folder.GetPath() / "data";
    const std::string script = folder.GetPath() / "script";
    const std::string uploads = journal;
    const char* arguments[] = {program.c_str(), "--data-dir",    data.c_str(),   "--from", "after_tutorial",
                               "--uploads",     uploads.c_str(), script.c_str(), nullptr};
    posix_spawn_file_actions_t streams;
    posix_spawn_file_actions_init(&streams);
    posix_spawn_file_actions_addopen(&streams, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&streams, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&streams, STDOUT_FILENO, STDERR_FILENO);
    pid_t game = 0;
    const int spawned =
        posix_spawn(&game, program.c_str(), &streams, nullptr, const_cast<char* const*>(arguments), environ);
    posix_spawn_file_actions_destroy(&streams);
    ASSERT_EQ(spawned, 0) << program;

    // Waits for the game, and ends it for good where it outstays `seconds`.
    const auto waitFor = [game](double seconds, const auto& until) {
        constexpr auto Look = std::chrono::milliseconds(100);
        for (double waited = 0; waited < seconds; waited += 0.1) {
            if (until()) {
                return true;
            }
            std::this_thread::sleep_for(Look);
        }
        kill(game, SIGKILL);
        return false;
    };
    int status = 0;
    bool gone = false;
    const auto ended = [&] { return gone = gone || waitpid(game, &status, WNOHANG) == game; };
    // Under way once an upload of its own has been answered.
    const bool playing = waitFor(300, [&] {
        return Files::ReadIfExists(journal).value_or("").find("\nsaved ") != std::string::npos || ended();
    });
    ASSERT_TRUE(playing && !gone) << Files::ReadIfExists(output).value_or("");
    const int before = LastSent(journal);
    kill(game, SIGTERM);
    // Within the bound of a quit's upload, and the time that the sanitizers take.
    ASSERT_TRUE(waitFor(60, ended)) << "the game went on after the signal";
    ASSERT_TRUE(WIFEXITED(status)) << "the signal ended the game at once";
    EXPECT_THAT(Files::Read(output), HasSubstr("asked to quit by a signal"));
    const int last = LastSent(journal);
    ASSERT_GT(last, before) << "nothing was uploaded after the signal";

    // The game had gone before the backend could answer its last upload: held as answered, its records must be those
    // that the backend keeps.
    for (int number = before + 1; number <= last; ++number) {
        Files::Append(journal, fmt::format("saved {}\n", number));
    }
    Launch.DataDir = folder.GetPath() / "data";
    EXPECT_NO_THROW(CheckUploads(journal));
}

} // namespace
} // namespace Qel
