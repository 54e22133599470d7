#include "backend_test.h"
#include "engine/assets/catalogue.h"
#include "engine/platform/application.h"
#include "engine/scene/scenes.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"

namespace Qel {
namespace {

using Services::BackendFault;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr auto Upload = "UpdateUserData";

class Saving : public Testing::BackendTest {
protected:
    Saving()
    {
        Catalogue::Instance().Add("LoadingScene", [] { return Node("LoadingScene"); });
    }

    std::string Stored(std::string_view key)
    {
        return Local->Backend.ExportRecords(Local->Device)["Private"][key].AsString();
    }

    /// Each is two requests.
    std::ptrdiff_t CountSyncs() const { return CountCalls(Upload) / 2; }

    SaveData& Save = SaveData::Instance();
    PersistentGameState& State = PersistentGameState::Instance();
};

TEST_F(Saving, RecordsHaveTheirExactFormAndReadBack)
{
    Save.WriteData("name", "Tañsy \"the lamp\"");
    Save.WriteData("flag", true);
    Save.WriteData("two", 2);
    Save.WriteData("whole", 3.0f);
    Save.WriteData("tenth", 0.1f);
    const UserData::Records records = Save.GenerateDataForUploading();
    EXPECT_THAT(records.Keys(), ElementsAre("Strings", "Ints", "Floats", "Buildings", "Heroes", "Items", "GoalsData"));
    EXPECT_EQ(records["Strings"], R"({"name":"Tañsy \"the lamp\""})");
    EXPECT_EQ(records["Ints"], R"({"flag":1,"two":2})");
    EXPECT_EQ(records["Floats"], R"({"whole":3.0,"tenth":0.1})");
    EXPECT_EQ(records["Buildings"], "{}");

    Save.WriteData("unsaved", 1);
    Save.Load(records);
    EXPECT_EQ(Save.GenerateDataForUploading(), records);
    EXPECT_EQ(Save.ReadDataAsFloat("tenth"), 0.1f);
    EXPECT_EQ(Save.ReadDataAsFloat("two", 0.5f), 0.5f) << "a number kept as a whole one is not a float";
    EXPECT_TRUE(Save.ReadDataAsBool("flag"));
    EXPECT_FALSE(Save.ReadDataAsBool("two", true));
    EXPECT_TRUE(Save.ReadDataAsBool("unsaved", true));

    EXPECT_THAT([&] { Save.Load({{"Ints", R"({"gems":"many"})"}}); },
                testing::ThrowsMessage<JsonError>(HasSubstr("Ints")));
}

TEST_F(Saving, ASaveWithoutBuildingsIsANewGame)
{
    for (const UserData::Records& records :
         {UserData::Records{}, {{"PublicProfile", "{}"}}, {{"Buildings", "{}"}, {"Ints", "{}"}}}) {
        Save.IsSaveDataFesh = false;
        Save.Load(records);
        EXPECT_TRUE(Save.IsSaveDataFesh);
    }
}

TEST_F(Saving, AStoredListOfIdsThatCannotBeReadIsEmpty)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {R"(["aldous",null,"sefa"])", {"aldous", "", "sefa"}},
        {R"(["aldous")", {}},
        {R"({"aldous":1})", {}},
        {R"([["aldous"]])", {}},
    };
    for (const auto& [text, ids] : cases) {
        Save.WriteData("EventParty", text);
        EXPECT_EQ(Save.ReadDataAsIdList("EventParty"), ids) << text;
    }
}

TEST_F(Saving, UploadsRunOnOneRealTimeIntervalAndOnPauseOnceStarted)
{
    State.TriggerSync();
    Application::Instance().SetPaused(true);
    Application::Instance().SetPaused(false);
    EXPECT_EQ(CountSyncs(), 0);

    State.StartAutoSyncProcess();
    State.StartAutoSyncProcess();
    Time::SetScale(0);
    Wait(29);
    EXPECT_EQ(CountSyncs(), 0);
    Wait(2);
    EXPECT_EQ(CountSyncs(), 1);

    Save.WriteData("gems", 5);
    Application::Instance().SetPaused(true);
    EXPECT_EQ(Stored("Ints"), R"({"gems":5})");
}

TEST_F(Saving, RequestsDuringAnUploadWaitForBothRepliesAndBecomeOne)
{
    State.StartAutoSyncProcess();
    Local->Backend.SetFault(Upload, {.What = BackendFault::Kind::Late, .Times = 1, .Delay = TimeSpan::FromSeconds(2)});
    State.TriggerSync();
    Save.WriteData("gems", 5);
    State.TriggerSync();
    State.TriggerSync();
    Wait(1);
    EXPECT_EQ(CountSyncs(), 1);
    Wait(3);
    EXPECT_EQ(CountSyncs(), 2);
    EXPECT_EQ(Stored("Ints"), R"({"gems":5})");
}

TEST_F(Saving, QuittingDuringAnUploadLosesNothing)
{
    State.StartAutoSyncProcess();
    State.TriggerSync();
    Save.WriteData("gems", 5);
    Application::Instance().ShutDown();
    Local.Restart();
    EXPECT_EQ(Stored("Ints"), R"({"gems":5})");
}

TEST_F(Saving, AReloadSavesFirstAndNeverUploadsWhatItsCleanUpsLeave)
{
    State.StartAutoSyncProcess();
    State.TriggerSync();
    FeatureLockManager::Instance().UnlockFeature(LockedFeature::Goals);
    State.TriggerSync();
    State.ReloadGame();
    Wait(40);
    Application::Instance().SetPaused(true);
    EXPECT_TRUE(Scenes::Instance().IsLoaded("LoadingScene"));
    EXPECT_FALSE(FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::Goals));
    EXPECT_EQ(Stored("Strings"), R"({"UnlockedFeatures":"[5]"})");
}

// What waits for a save is told only by a save of the game it waited in. Once saving has stopped, the next save is
// made by a game loaded anew from the backend, which may not hold it: a purchase told then would be confirmed to the
// store ungranted.
TEST_F(Saving, NothingWaitsForASavePastAStopOrAReload)
{
    struct Case {
        const char* Name;
        Services::BackendErrorCode Refusal;
        /// Asked for once the upload has been refused, before the reload.
        bool AskedOnceStopped;
    };
    const Case cases[] = {
        {"another device plays the account", Services::BackendErrorCode::NotAuthenticated, true},
        {"the reload's own upload fails", Services::BackendErrorCode::ConnectionError, false},
    };
    for (const Case& each : cases) {
        int told = 0;
        const auto waitForASave = [&] { State.SyncThen({State, [&told] { ++told; }}); };
        State.StartAutoSyncProcess();
        Local->Backend.SetFault(Upload, {.Error = each.Refusal});
        waitForASave();
        Wait(1);
        if (each.AskedOnceStopped) {
            waitForASave();
        }
        State.ReloadGame();
        Wait(1);
        Local->Backend.ClearFaults();
        // As the loading does.
        State.StartAutoSyncProcess();
        State.TriggerSync();
        Wait(1);
        EXPECT_EQ(told, 0) << each.Name;
        waitForASave();
        Wait(1);
        EXPECT_EQ(told, 1) << each.Name << ": the game loaded anew saves";
        State.StopAutoSyncProcess();
    }
}

TEST_F(Saving, AResetWipesAllButTheAccountChoiceAndHoldsStartUpForTheABTest)
{
    State.StartAutoSyncProcess();
    Save.WriteData("gems", 5);
    SaveData::SetLocalBool("PlyfabDeviceLinked", true);
    SaveData::SetLocalInt("FPS_KEY", 60);
    SaveData::SetLocalFloat("Volume", 0.25f);
    EXPECT_EQ(SaveData::GetLocalFloat("Volume", 1), 0.25f);
    State.TriggerSync();
    State.ResetSaveData();
    EXPECT_EQ(Stored("Ints"), "{}");
    EXPECT_EQ(CountCalls("UpdateLeaderboardStatistics"), 3);
    EXPECT_TRUE(SaveData::GetLocalBool("PlyfabDeviceLinked"));
    EXPECT_EQ(SaveData::GetLocalInt("FPS_KEY", 30), 30);
    EXPECT_EQ(SaveData::GetLocalFloat("Volume", 1), 1);
    Wait(1.5f);
    EXPECT_EQ(SaveData::GetLocalInt("WaitForABReset"), 1);
    Wait(1);
    EXPECT_EQ(SaveData::GetLocalInt("WaitForABReset", 1), 0);

    // As if the emptied records had not arrived.
    Save.Load({{"Ints", R"({"gems":5})"}, {"Buildings", R"({"meadow_0":{}})"}});
    EXPECT_TRUE(Save.IsSaveDataFesh);
    EXPECT_EQ(Save.ReadDataAsInt("gems"), 0);
}

TEST_F(Saving, FeaturesUnlockOnceAndAreKeptInOrder)
{
    std::vector<LockedFeature> announced;
    Bus::Subscribe<Events::FeatureUnlocked>(
        *this, [&](const Events::FeatureUnlocked& unlocked) { announced.push_back(unlocked.feature); });
    FeatureLockManager& locks = FeatureLockManager::Instance();
    Save.WriteData("UnlockedFeatures", "[5,0]");
    locks.Init();
    for (const LockedFeature feature : {LockedFeature::Missions, LockedFeature::Goals, LockedFeature::Missions}) {
        locks.UnlockFeature(feature);
    }
    EXPECT_THAT(announced, ElementsAre(LockedFeature::Missions));
    EXPECT_EQ(Save.ReadDataAsString("UnlockedFeatures"), "[5,0,2]");
    EXPECT_FALSE(locks.IsFeatureUnlocked(LockedFeature::HeroLevelUp));

    Save.WriteData("UnlockedFeatures", "all");
    EXPECT_THROW(locks.Init(), JsonError);
}

} // namespace
} // namespace Qel
