// The game starts, keeps its save, and gets over every failure on the way.
#include "app/scenes.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/assets/settings.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop.h"
#include "engine/platform/preferences.h"
#include "foundation/bus.h"
#include "foundation/files.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "services/local/local_services.h"
#include "support/expected_errors.h"
#include "support/journey.h"

#include <fmt/format.h>

#include <optional>

namespace Qel {
namespace {

using Services::BackendFault;
using Services::LocalServices;
using testing::HasSubstr;

class StartUp : public Journey, public Owner {
protected:
    /// Starts the game, counting its calls and initialisations.
    void StartWatched(std::function<void()> prepare = [] {})
    {
        Quit();
        Calls.clear();
        Initialisations = 0;
        BeforeFirstScene = [this, prepare] {
            Backend().CallSent.Subscribe(*this, [this](const std::string& call) { ++Calls[call]; });
            Bus::Subscribe<Events::LoadingActionsComplete>(*this, [this] { ++Initialisations; });
            prepare();
        };
        Start();
        BeforeFirstScene = {};
    }

    void ExpectError(std::string_view title)
    {
        Until("ErrorPopup", 15);
        Wait(0.5f);
        EXPECT_EQ(TextOf("ErrorPopup/Title"), title);
    }

    /// Those that are hidden under others too.
    std::ptrdiff_t CountErrors() const
    {
        const auto& popups = Find("PopupRoot").GetChildren();
        return std::ranges::count_if(popups, [](const auto& popup) { return popup->GetName() == "ErrorPopup"; });
    }

    std::map<std::string, int> Calls;
    int Initialisations = 0;
};

TEST_F(StartUp, AFirstStartMakesASaveThatClosingTheWindowKeeps)
{
    StartWatched();
    Wait(0.5f);
    Shot("loading");
    UntilBase();
    Shot("first_base");
    EXPECT_TRUE(SaveData::Instance().IsSaveDataFesh);
    EXPECT_EQ(Application::Instance().GetTargetFrameRate(), 30);

    SaveData::Instance().WriteData("mark", 1);
    Wait(30);
    EXPECT_THAT(Record("Ints"), HasSubstr(R"("mark":1)"));
    EXPECT_THAT(Record("Buildings"), HasSubstr("council_lvl_1"));
    const std::string heroes = Record("Heroes");
    EXPECT_THAT(heroes, HasSubstr(GameData::Configuration().StartingHeroId));

    SaveData::Instance().WriteData("mark", 2);
    Preferences::Instance().SetInt("FPS_KEY", 120);
    Restart();
    UntilBase();
    EXPECT_FALSE(SaveData::Instance().IsSaveDataFesh);
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("mark"), 2);
    EXPECT_EQ(Record("Heroes"), heroes);
    EXPECT_EQ(Application::Instance().GetTargetFrameRate(), 60);
}

// A second copy on the profile is refused for as long as the first plays, past its uploads too, and a closed game lets
// the profile go.
TEST_F(StartUp, TheGameHoldsItsProfileAgainstASecondCopyWhileItPlays)
{
    Start();
    UntilBase();
    Wait(31);
    const std::filesystem::path lock = Launch.GetProfileDir() / "playing.lock";
    EXPECT_FALSE(Files::ExclusiveLock::TryTake(lock)) << "a second copy would play on it";
    Quit();
    EXPECT_TRUE(Files::ExclusiveLock::TryTake(lock)) << "the closed game still holds it";
}

TEST_F(StartUp, EachFailedCallShowsItsErrorAndRetryStartsTheGameOnce)
{
    const struct {
        std::string_view Call;
        std::string_view Title;
        BackendFault::Kind How = BackendFault::Kind::Fail;
    } cases[] = {
        {"LoginWithDeviceId", "Login error"},
        {"CheckForABTests", "Game data load error"},
        {"CheckForABTests", "Game data load error", BackendFault::Kind::Hang},
        {"GetUserData", "Save data load error"},
        {"GetTime", "Time sync error"},
        {"RetrieveGameData", "Game data load error"},
        {"GetCurrentEvents", "Event data load error"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.Call);
        StartWatched([&] { Backend().SetFault(failure.Call, {.What = failure.How, .Times = 1}); });
        ExpectError(failure.Title);
        EXPECT_FALSE(IsShown("ErrorPopup/Button1"));
        Back();
        Tap("ErrorPopup/=Retry");
        UntilBase();
        EXPECT_EQ(Calls["UpdateUserData"], 0);

        Wait(31);
        EXPECT_EQ(Initialisations, 1);
        EXPECT_EQ(Calls["UpdateUserData"], 2) << "one upload is a private and a public request";
        // Once a start, by the start's check or, for the texts, by the loading; a reply that brings them again, and
        // the retry's, read none.
        for (const auto& [key, parser] : GameData::Tables().GetDataParsers()) {
            EXPECT_EQ(parser->GetReadCount(), 1) << key;
        }
        // So is each settings file, by the start's check, however often the game reads it; the local services read
        // theirs for themselves, with the profile's own over it.
        for (const std::filesystem::path& file : Files::List(Content::GetRoot() / "settings", ".json")) {
            if (file.filename() != "services.json") {
                EXPECT_EQ(Settings::GetDecodeCount(file.stem().string()), 1) << file.filename();
            }
        }
    }
}

TEST_F(StartUp, AnAbandonedStartDoesNotGoOnBesideTheNewOne)
{
    StartWatched([&] {
        Backend().SetFault("GetUserData", {.What = BackendFault::Kind::Late, .Times = 1, .Delay = 5s});
        Fail("GetCurrentEvents");
    });
    ExpectError("Event data load error");
    Shot("start_up_error");
    Tap("ErrorPopup/=Retry");
    UntilBase();
    SaveData::Instance().WriteData("mark", 1);
    Wait(6);
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt("mark"), 1);
    EXPECT_EQ(Initialisations, 1);
}

TEST_F(StartUp, NeitherASilentGamesServiceNorAnUnfinishedResetHoldsItForLong)
{
    StartWatched([] {
        LocalServices::Instance().Games.NeverAnswers = true;
        Preferences::Instance().SetInt("WaitForABReset", 1);
    });
    Wait(9.5f);
    EXPECT_EQ(Calls["LoginWithDeviceId"], 0);
    Wait(4);
    EXPECT_EQ(Calls["LoginWithDeviceId"], 1);
    EXPECT_EQ(Calls["CheckForABTests"], 0);
    UntilBase();
    EXPECT_EQ(Preferences::Instance().GetInt("WaitForABReset", 1), 0);
}

TEST_F(StartUp, AnUnreadableRecordIsNeverOverwritten)
{
    Start();
    UntilBase();
    Skip({});
    const Json sound = Backend().ExportRecords(LocalServices::Instance().Device);
    const auto namesIn = [](const std::string& record) {
        std::vector<std::string> names;
        const Json parsed = Json::Parse(record);
        for (const JsonMember& entry : parsed.Members()) {
            names.push_back(entry.Name);
        }
        return names;
    };

    // The first fails as the save is read, the second as the managers are set up. Buildings that read as none beside
    // the heroes are lost ones, not a new game to be uploaded over the rest.
    const std::pair<std::string, std::string> cases[] = {
        {"Ints", "{broken"}, {"Strings", R"({"UnlockedFeatures":"oops"})"}, {"Buildings", "null"}, {"Buildings", "{}"}};
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(key + " " + text);
        const Testing::ExpectedErrors errors("The save cannot be");
        StartWatched([&] {
            Json records = sound;
            records.Find("Private")->Set(key, text);
            Backend().ImportRecords(LocalServices::Instance().Device, records);
        });
        ExpectError("Save data load error");
        Wait(31);
        Skip(1min);
        EXPECT_EQ(Calls["UpdateUserData"], 0);
        EXPECT_EQ(Record(key), text);

        // Once the record is mended, Retry plays the save as it was, and uploads it.
        Backend().ImportRecords(LocalServices::Instance().Device, sound);
        Tap("ErrorPopup/=Retry");
        UntilBase();
        EXPECT_EQ(Initialisations, 1);
        Wait(31);
        for (const char* part : {"Buildings", "Heroes"}) {
            EXPECT_EQ(namesIn(Record(part)), namesIn(sound["Private"][part].AsString())) << part;
        }
    }
}

// A save without buildings is a new game only where it holds no progress: a reset leaves its balances at zero, and an
// older game's reset wrote the first missions' states back, unlocked. Heroes, items, a balance or a mission won without
// buildings are what is left of a game that lost them, and nothing is uploaded over it.
TEST_F(StartUp, ASaveWithoutBuildingsIsPlayedAsANewGameOnlyWhereItHoldsNoProgress)
{
    Start();
    UntilBase();
    Skip({});
    const Json sound = Backend().ExportRecords(LocalServices::Instance().Device);
    // What a reset leaves on the backend, where the new game that follows it never gets to upload.
    SkipTutorial();
    PutOffLoginReward();
    Tap("SettingsButton");
    Tap("ResetSave");
    Tap("Yes");
    Tap("Yes");
    Backend().SetFault("UpdateUserData", {.What = BackendFault::Kind::Hang});
    Wait(3);
    const Json reset = Backend().ExportRecords(LocalServices::Instance().Device);
    ASSERT_EQ(reset["Private"]["Buildings"].AsString(), "{}");
    Backend().ClearFaults();

    const auto with = [](Json records, const std::vector<std::pair<std::string, std::string>>& changes) {
        for (const auto& [key, text] : changes) {
            records.Find("Private")->Set(key, text);
        }
        return records;
    };
    const struct {
        const char* Name;
        Json Records;
        bool Refused;
    } cases[] = {
        {"buildings and heroes lost", with(sound, {{"Buildings", "{}"}, {"Heroes", "{}"}}), true},
        {"and the items", with(sound, {{"Buildings", "{}"}, {"Heroes", "{}"}, {"Items", "{}"}}), true},
        {"a balance left", with(reset, {{"Ints", R"({"Food":0,"Premium":2000})"}}), true},
        {"a mission won left", with(reset, {{"Ints", R"({"Food":0,"mission_state_01_01":3})"}}), true},
        {"a reset", reset, false},
        // As a reset of a game further on leaves it.
        {"a reset with balances at zero", with(reset, {{"Ints", R"({"Food":0,"Materials":0})"}}), false},
        {"an older reset",
         with(reset, {{"Ints", R"({"Food":0,"Materials":0,"mission_state_01_01":-1,"mission_state_h_01_01":-1})"}}),
         false},
        {"a new game", Json::Object({{"Private", Json::Object()}}), false},
    };
    for (const auto& [name, records, refused] : cases) {
        SCOPED_TRACE(name);
        std::optional<Testing::ExpectedErrors> errors;
        if (refused) {
            errors.emplace("it holds progress but no buildings");
        }
        StartWatched([&] { Backend().ImportRecords(LocalServices::Instance().Device, records); });
        if (refused) {
            ExpectError("Save data load error");
            Wait(31);
            EXPECT_EQ(Calls["UpdateUserData"], 0);
            EXPECT_EQ(Backend().ExportRecords(LocalServices::Instance().Device), records) << "nothing is overwritten";
            continue;
        }
        UntilBase();
        Wait(31);
        EXPECT_GT(Calls["UpdateUserData"], 0);
        EXPECT_THAT(Record("Buildings"), HasSubstr("council_lvl_1")) << "a new base";
        EXPECT_THAT(Record("Ints"), HasSubstr(fmt::format(R"("Premium":{})", GameData::Configuration().StartingGems)));
    }
}

TEST_F(StartUp, ABadOrMissingTableStopsIt)
{
    // One in the content that its reader cannot take is named before the game starts.
    ReplaceTable("pvp_bots.json", "7");
    EXPECT_THAT([&] { Start(); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(
                                      "is damaged: tables/pvp_bots.json (expected an array, found 7)")));
    {
        // One that the backend serves damaged, after the start has found the content sound, stops the loading.
        const Testing::ExpectedErrors errors("pvp_bots");
        ReplaceTable("pvp_bots.json", Files::Read(ShippedContent / "tables/pvp_bots.json"));
        StartWatched([this] { Files::WriteAtomically(Launch.ContentDir / "tables/pvp_bots.json", "7"); });
        ExpectError("Game data load error");
        Wait(3);
        EXPECT_EQ(Initialisations, 0);
    }
    // A table missing from the content is named before the game starts, rather than met later as a version that
    // cannot be checked.
    ReplaceTable("_game_version.json", std::nullopt);
    EXPECT_THAT([&] { Start(); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("lacks tables/_game_version.json")));
}

TEST_F(StartUp, ABaseThatFailsToLoadCanBeTriedAgain)
{
    const Testing::ExpectedErrors errors("BaseScene");
    StartWatched([] { Catalogue::Instance().Add("BaseScene", Template<>()); });
    ExpectError("Scene load failed");
    AddScenes(Catalogue::Instance());
    Wait(3);
    Tap("ErrorPopup/=Retry");
    UntilBase();
    Calls.clear();
    Wait(31);
    EXPECT_EQ(Calls["UpdateUserData"], 2);
}

TEST_F(StartUp, ARaisedMinimumVersionStopsAtTheUpdatePopup)
{
    ReplaceTable("_game_version.json",
                 R"({"AndroidVersion":"9.0.0","iOSVersion":"9.0.0","AndroidStoreURL":"https://qel.example/new"})");
    StartWatched();
    Tap("UpdateGamePopup/Update");
    Back();
    Wait(3);
    Shot("update_popup");
    EXPECT_TRUE(IsShown("UpdateGamePopup"));
    EXPECT_THAT(Desktop::Instance().GetOpenedUrls(), testing::ElementsAre("https://qel.example/new"));
    EXPECT_EQ(Initialisations, 0);
}

TEST_F(StartUp, AFailedUploadIsStoredByRetry)
{
    Start();
    UntilBase();
    SaveData::Instance().WriteData("mark", 1);
    Fail("UpdateUserData");
    Skip({});
    ExpectError("Save sync error");
    Tap("ErrorPopup/=Retry");
    UntilGone("ErrorPopup");
    EXPECT_THAT(Record("Ints"), HasSubstr(R"("mark":1)"));

    // Both requests of each upload fail, and so does every Retry, but one popup tells of them all.
    SaveData::Instance().WriteData("mark", 2);
    Fail("UpdateUserData", BackendFault::Always);
    Wait(65);
    EXPECT_EQ(CountErrors(), 1);
    Tap("ErrorPopup/=Retry");
    Wait(1);
    EXPECT_EQ(CountErrors(), 1);
    Backend().ClearFaults();
    Tap("ErrorPopup/=Retry");
    UntilGone("ErrorPopup");
    EXPECT_THAT(Record("Ints"), HasSubstr(R"("mark":2)"));
}

TEST_F(StartUp, WhenAnEventEndsTheNextIsFetched)
{
    Start();
    UntilBase();
    int updates = 0;
    Bus::Subscribe<Events::EventDataUpdated>(*this, [&updates] { ++updates; });
    const auto runEnd = [] { return GameData::Tables().DungeonRunData.Data.EndTime; };
    const DateTime firstEnd = runEnd();

    Fail("GetCurrentEvents");
    Skip(firstEnd - PlayfabManager::Instance().ServerTime + TimeSpan(1s));
    ExpectError("Failed to refresh event data");
    EXPECT_EQ(updates, 0);
    Tap("ErrorPopup/=Retry");
    Wait(2);
    EXPECT_EQ(updates, 1);
    EXPECT_GT(runEnd(), firstEnd);

    // A backend that still reports the ended event is not asked again at once.
    PlayfabManager::Instance().ServerTime = runEnd();
    Wait(5);
    EXPECT_EQ(updates, 2);
}

TEST_F(StartUp, ARefreshThatFailedIsTriedAgainThoughItsErrorWasSentAway)
{
    Start();
    UntilBase();
    int updates = 0;
    Bus::Subscribe<Events::EventDataUpdated>(*this, [&updates] { ++updates; });
    Fail("GetCurrentEvents", 3);
    Skip(GameData::Tables().DungeonRunData.Data.EndTime - PlayfabManager::Instance().ServerTime + TimeSpan(1s));
    ExpectError("Failed to refresh event data");
    // The guide's first words would take the back key for themselves.
    SkipTutorial();
    Wait(61);
    EXPECT_EQ(CountErrors(), 1);
    Back();
    UntilGone("ErrorPopup");
    Wait(61);
    ExpectError("Failed to refresh event data");
    Back();
    Wait(61);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(CountErrors(), 0);
}

} // namespace
} // namespace Qel
