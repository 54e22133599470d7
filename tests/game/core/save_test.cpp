#include "backend_test.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/platform/application.h"
#include "engine/scene/scenes.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/frame_time.h"
#include "foundation/log.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/events/core_events.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "services/backend/local_backend.h"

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

    std::string Stored(std::string_view key, std::string_view access = "Private")
    {
        return Local->Backend.ExportRecords(Local->Device)[access][key].AsString();
    }

    /// The player's other device signs in to the account, which this game then no longer plays.
    Services::LocalBackend& SignInOnAnotherDevice()
    {
        Phone.emplace(Local.GetDataFolder() / "backend.sqlite", Content::GetRoot(), Services::BackendSettings{},
                      Services::ReplyTiming::NextFrame);
        Phone->LoginWithDeviceId(Local->Device.Identity(), {}, {}, {});
        Step();
        return *Phone;
    }

    /// What the game has said in its popups, which the log shows here.
    std::ptrdiff_t CountSaid(std::string_view line) const
    {
        return std::ranges::count_if(Said,
                                     [&](const std::string& said) { return said.find(line) != std::string::npos; });
    }

    static constexpr std::string_view Told = "This account is now played on another device";
    static constexpr std::string_view SyncFailed = "An error occured when trying to save data";

    /// Each is two requests.
    std::ptrdiff_t CountSyncs() const { return CountCalls(Upload) / 2; }

    SaveData& Save = SaveData::Instance();
    PersistentGameState& State = PersistentGameState::Instance();
    std::optional<Services::LocalBackend> Phone;
    std::vector<std::string> Said;
    const Log::ScopedSink Sink{[this](Log::Level level, std::string_view text) {
        if (level == Log::Level::Error) {
            ADD_FAILURE() << text;
        }
        Said.emplace_back(text);
    }};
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
}

// A record of entries costs only the entry that cannot be read, or that names nothing of the tables: the rest loads,
// the entry is said once and goes up again with its record as it stood, load after load; and a new item
// does not take its key. A record that is no list or map at all still cannot be read.
TEST_F(Saving, AnEntryThatCannotBeReadCostsOnlyItselfAndGoesUpAgainAsItStood)
{
    const std::string item = R"({"l":3,"SL":3,"i":"whetstone","e":false,"n":true,"g":false,"r":0,)"
                             R"("s":{"fr":0.5,"sr":0.25},"up":false})";
    const std::string hero = R"({"Level":2,"Rank":0,"SL":2,"SR":0,"CurrentHealth":120.0,"EquippedItemIds":{},)"
                             R"("ClassSlotUnlocked":false,"IsInHospital":false,"IsInTraining":false,"IsNew":true})";
    const struct {
        std::string_view Record;
        std::string Text;
        std::string_view Told;
    } cases[] = {
        {"Strings", R"({"name":"Ren","title":[1]})", "Strings/title: expected a text"},
        {"Ints", R"({"two":2,"gems":"many"})", "Ints/gems: expected"},
        {"Floats", R"({"half":0.5,"much":{}})", "Floats/much: expected"},
        {"Items", R"({"1":)" + item + R"(,"x":)" + item + R"(,"2":{"i":"lost"}})", "Items/x: "},
        {"Items", R"({"1":)" + item + R"(,"x":)" + item + R"(,"2":{"i":"lost"}})", "Items/2: "},
        {"Items", R"({"1":)" + item + R"(,"2":5})", "Items/2: expected an object"},
        // A number that names no rarity, as an earlier game could pay from server mail.
        {"Items", R"({"1":)" + item + R"(,"2":{"i":"whetstone","r":7}})", "Items/2/r: \"7\" is not a RarityType"},
        {"Heroes", R"({"roadronin":)" + hero + R"(,"lost":{}})", "Heroes/lost: no hero"},
        {"GoalsData", R"({"GoalsCompleted":{"a":1,"b":"x"},"DailiesStartTime":null,"ActiveGoals":[]})",
         "GoalsData/GoalsCompleted/b: expected"},
        {"GoalsData", R"({"GoalsCompleted":{},"DailiesStartTime":null,"ActiveGoals":[5]})",
         "GoalsData/ActiveGoals/0: expected an object"},
    };
    for (const auto& [record, text, told] : cases) {
        SCOPED_TRACE(text);
        std::string written = text;
        for (int load = 0; load < 2; ++load) {
            Said.clear();
            Save.Load({{std::string(record), written}});
            EXPECT_EQ(std::ranges::count_if(Said, [&](const std::string& said) { return said.starts_with(told); }), 1)
                << "said once: " << testing::PrintToString(Said);
            written = Save.GenerateDataForUploading().at(record);
            EXPECT_EQ(written, text) << "the rest as it was read, and the entry as it stood";
        }
    }

    Save.Load({{"Items", R"({"1":)" + item + R"(,"2":{"i":"lost"}})"}});
    EXPECT_EQ(Save.DataItem.size(), 1U);
    Save.WriteData("LastItemId", 1);
    Item::ItemManager::Instance().Init();
    EXPECT_EQ(Item::ItemManager::Instance()
                  .TryCreateAndAddItem("whetstone", 0, GameData::RarityType::Common, "mission")
                  ->GetInstanceId(),
              3)
        << "the key of the entry kept is not taken";

    EXPECT_THAT([&] { Save.Load({{"Ints", R"([1,2])"}}); }, testing::ThrowsMessage<JsonError>(HasSubstr("Ints")));
}

// A key that a hand wrote otherwise than the game writes it, such as "02" for 2, names the same entry: one that names
// nothing of the tables is kept under the key as it stood, like any other.
TEST_F(Saving, AnEntryUnderAKeyWrittenByHandIsKeptAsItStood)
{
    const std::string item = R"({"l":3,"SL":3,"i":"whetstone","e":false,"n":true,"g":false,"r":0,)"
                             R"("s":{"fr":0.5,"sr":0.25},"up":false})";
    for (const std::string key : {"2", "02", " 2", "+2"}) {
        SCOPED_TRACE(key);
        const std::string text = R"({"1":)" + item + R"(,")" + key + R"(":{"i":"lost"}})";
        Said.clear();
        Save.Load({{"Items", text}});
        EXPECT_EQ(std::ranges::count_if(Said, [&](const std::string& said) { return said.starts_with("Items/"); }), 1)
            << "said once: " << testing::PrintToString(Said);
        EXPECT_EQ(Save.GenerateDataForUploading().at("Items"), text) << "the entry as it stood";
    }
    // Two keys of one entry: the second is kept as it stood, rather than taking the first one's place.
    const std::string twice = R"({"1":)" + item + R"(,"01":)" + item + "}";
    Save.Load({{"Items", twice}});
    EXPECT_EQ(Save.GenerateDataForUploading().at("Items"), twice);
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
        {"another device plays the account", Services::BackendErrorCode::SignedInElsewhere, true},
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

// The backend tells a login that only ran out from one that another device has made since, by the account's latest
// sign-in. Where it only ran out the game signs in again unseen and saves what it had; where the player has signed in
// elsewhere it is told, whenever its own login lapsed, and saves nothing.
TEST_F(Saving, ALoginThatLapsedSignsInAgainUnseenAndOnlyAnotherDevicesSignInStopsTheUploads)
{
    struct Case {
        const char* Name;
        /// The sign-in outlives its hours.
        bool Lapses;
        /// The backend forgets the session, as one that restarts does.
        bool SessionEnds;
        bool SignedInElsewhere;
    };
    const Case cases[] = {
        {"the sign-in lapsed", true, false, false},
        {"the backend's session ended", false, true, false},
        {"another device signed in", false, false, true},
        {"another device signed in, and the sign-in lapsed since", true, false, true},
        {"the session ended after another device signed in", false, true, true},
    };
    int gems = 0;
    for (const Case& each : cases) {
        SignIn(Local->Device);
        Said.clear();
        Save.WriteData("gems", ++gems);
        State.StartAutoSyncProcess();
        State.TriggerSync();
        Wait(1);
        const std::string before = Stored("Ints");
        ASSERT_EQ(before, fmt::format(R"({{"gems":{}}})", gems)) << each.Name;

        if (each.SignedInElsewhere) {
            SignInOnAnotherDevice();
        }
        if (each.Lapses) {
            Clock::Advance(std::chrono::hours(25));
        }
        if (each.SessionEnds) {
            Local->Backend.SetFault(Upload, {.Times = 1, .Error = Services::BackendErrorCode::NotAuthenticated});
        }
        int told = 0;
        Save.WriteData("gems", ++gems);
        State.SyncThen({State, [&told] { ++told; }});
        Wait(1);
        const std::string had = fmt::format(R"({{"gems":{}}})", gems);
        if (each.SignedInElsewhere) {
            EXPECT_EQ(Stored("Ints"), before) << each.Name;
            EXPECT_EQ(told, 0) << each.Name;
            EXPECT_EQ(CountSaid(Told), 1) << each.Name;
        } else {
            EXPECT_EQ(Stored("Ints"), had) << each.Name << ": the game saves what it had";
            EXPECT_EQ(told, 1) << each.Name;
            EXPECT_EQ(CountSaid(Told), 0) << each.Name << ": a game that plays on is told of another device";
            Save.WriteData("gems", ++gems);
            State.TriggerSync();
            Wait(1);
            EXPECT_EQ(Stored("Ints"), fmt::format(R"({{"gems":{}}})", gems)) << each.Name << ": and plays on";
        }
        EXPECT_EQ(CountSaid(SyncFailed), 0) << each.Name;
        State.StopAutoSyncProcess();
        Local->Backend.ClearFaults();
    }
}

// Every call of a game that another device has taken the account over from is refused, and the player hears so as the
// first comes back, in one line however many follow. The calls carry what must not be stored apart from the records,
// and none of it is stored: the records, the public ones with them, stay as the other device left them.
TEST_F(Saving, EveryCallRefusedForAnotherDevicesSignInIsHeardAtOnceAndStoresNothingOfWhatItCarried)
{
    Local->Backend.PlaceServerMail("", Json::Object({{"HK", "gems"}}));
    struct Case {
        const char* Name;
        std::function<void(int& answered)> Send;
    };
    const auto ignored = [](const Services::BackendError&) {};
    const Case cases[] = {
        {"the save that a purchase waits for",
         [&](int& answered) { State.SyncThen({State, [&answered] { ++answered; }}); }},
        {"a gift sent with the records",
         [&](int& answered) {
             State.CallWithRecords("AddGiftToFriend",
                                   Json::Object({{"friendId", "0000000000000001"}, {"gift", "{}"}, {"sendId", "s1"}}),
                                   {State, [&answered] { ++answered; }}, {State, ignored});
         }},
        {"a removal of mail that the upload carries",
         [&](int& answered) {
             State.CarryInEveryWrite("RemoveParsedMail",
                                     Json::Object({{"mailCount", 1},
                                                   {"taken", Json::Array({"1"})},
                                                   {"removalId", "r1"},
                                                   {"kept", Json::Array({"r1"})}}),
                                     std::string(SaveData::SaveDataKeyInt), {State, [&answered] { ++answered; }},
                                     {State, ignored});
             State.TriggerSync();
         }},
    };
    for (const Case& each : cases) {
        SignIn(Local->Device);
        Said.clear();
        State.StartAutoSyncProcess();
        State.TriggerSync();
        Wait(1);
        const Json before = Local->Backend.ExportRecords(Local->Device);
        Services::LocalBackend& phone = SignInOnAnotherDevice();

        int answered = 0;
        Save.WriteData("gems", 7);
        each.Send(answered);
        Step();
        Step();
        EXPECT_EQ(CountSaid(Told), 1) << each.Name << ": heard as the call comes back";
        State.TriggerSync();
        Application::Instance().SetPaused(true);
        Application::Instance().SetPaused(false);
        Wait(31);
        EXPECT_EQ(CountSaid(Told), 1) << each.Name << ": and once";
        EXPECT_EQ(CountSaid(SyncFailed), 0) << each.Name;
        EXPECT_EQ(answered, 0) << each.Name;
        const Json after = Local->Backend.ExportRecords(Local->Device);
        EXPECT_EQ(after["Private"].Write(), before["Private"].Write()) << each.Name;
        EXPECT_EQ(after["Public"].Write(), before["Public"].Write()) << each.Name;
        EXPECT_EQ(after["ReadOnly"].Write(), before["ReadOnly"].Write())
            << each.Name << ": the sends and removals taken";

        std::string mail;
        phone.GetUserData(
            {.PlayFabId = {}, .Keys = {"ServerMail"}},
            {State, [&mail](const Services::UserData& records) { mail = records.GetOr("ServerMail", ""); }}, {});
        Step();
        EXPECT_THAT(mail, HasSubstr(R"("HK":"gems")")) << each.Name << ": the mail waits for the device that plays";
        State.ForgetCarriedCall();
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

    // One that names no feature, as a later game may save, is said and kept as it stood.
    Save.WriteData("UnlockedFeatures", "[5,99,0]");
    Said.clear();
    locks.Init();
    locks.UnlockFeature(LockedFeature::Missions);
    EXPECT_EQ(Save.ReadDataAsString("UnlockedFeatures"), "[5,0,2,99]");
    EXPECT_EQ(CountSaid("UnlockedFeatures/1: \"99\" is not a LockedFeature"), 1) << testing::PrintToString(Said);

    Save.WriteData("UnlockedFeatures", "all");
    EXPECT_THROW(locks.Init(), JsonError);
}

} // namespace
} // namespace Qel
