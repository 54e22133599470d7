// One player on several devices: linking to the games service, and the choice between two saves.
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_profile.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <filesystem>

namespace Qel {
namespace {

class Accounts : public Journey {
protected:
    /// An empty `playerId` is a device that is not signed in to the games service.
    void StartOn(const std::string& device, const std::string& playerId = {})
    {
        Quit();
        Launch.Profile = device;
        const Json games = Json::Object({{"SignedIn", !playerId.empty()}, {"PlayerId", playerId}});
        Files::WriteAtomically(Launch.GetProfileDir() / "services.json", Json::Object({{"Games", games}}).Write());
        Start();
    }

    /// The saves are told apart by their gems.
    void PlayUntilGems(int gems)
    {
        UntilBase();
        SaveData::Instance().WriteData("Premium", gems);
    }

    int GemsOnceLoaded()
    {
        UntilBase();
        return SaveData::Instance().ReadDataAsInt("Premium");
    }

    /// Ada has 111 gems in the cloud, and 222 on the tablet, where she now signs in.
    void PrepareConflict()
    {
        StartOn("phone");
        PlayUntilGems(111);
        StartOn("phone", "ada");
        ASSERT_EQ(GemsOnceLoaded(), 111);
        StartOn("tablet");
        PlayUntilGems(222);
        StartOn("tablet", "ada");
    }
};

// A profile copied to another folder plays as a new device: under its device id the copy would be the same player, and
// the two games would overwrite each other's save; under its device's name the backend would take the one's sends for
// the other's. A profile moved to another folder on purpose plays on as itself.
TEST_F(Accounts, ACopiedProfilePlaysAsANewDeviceAndAMovedOneAsItself)
{
    const auto gateway = []() -> PlayfabManager& { return PlayfabManager::Instance(); };
    StartOn("phone");
    PlayUntilGems(111);
    PersistentGameState::Instance().TriggerSync();
    Wait(1);
    const std::string player = gateway().PlayerProfile->PlayfabId;
    const std::string name = gateway().DeviceName();
    const std::filesystem::path phone = Launch.GetProfileDir();
    Quit();
    std::filesystem::copy(phone, phone.parent_path() / "copy", std::filesystem::copy_options::recursive);

    StartOn("copy");
    EXPECT_NE(GemsOnceLoaded(), 111);
    const std::string copy = gateway().PlayerProfile->PlayfabId;
    const std::string copyName = gateway().DeviceName();
    EXPECT_NE(copy, player);
    EXPECT_NE(copyName, name);
    StartOn("copy");
    UntilBase();
    EXPECT_EQ(gateway().PlayerProfile->PlayfabId, copy) << "the copy stays the new device that it became";
    EXPECT_EQ(gateway().DeviceName(), copyName);

    Quit();
    std::filesystem::rename(phone, phone.parent_path() / "moved");
    StartOn("moved");
    EXPECT_EQ(GemsOnceLoaded(), 111);
    EXPECT_EQ(gateway().PlayerProfile->PlayfabId, player);
    EXPECT_EQ(gateway().DeviceName(), name);
}

TEST_F(Accounts, TheCloudSaveCanBeKept)
{
    PrepareConflict();
    Until("SaveConflictPopup");
    Back();
    Wait(1);
    Shot("save_conflict");
    EXPECT_THAT(TextOf("SaveConflictPopup"), testing::HasSubstr("Which do you want to go on with?"));
    for (const char* words : {"In the cloud", "Lantern Hall level 1", "Last played", "Begun", "Use cloud save"}) {
        EXPECT_THAT(TextOf("Cloud"), testing::HasSubstr(words));
    }
    EXPECT_EQ(TextOf("Cloud/Premium"), "111");
    EXPECT_EQ(TextOf("Device/Premium"), "222");

    Tap("Cloud/Keep");
    EXPECT_EQ(GemsOnceLoaded(), 111);
    Restart();
    EXPECT_EQ(GemsOnceLoaded(), 111);
}

TEST_F(Accounts, TheDeviceSaveCanBeKept)
{
    PrepareConflict();
    Tap("Device/Keep");
    EXPECT_EQ(GemsOnceLoaded(), 222);
    Restart();
    EXPECT_EQ(GemsOnceLoaded(), 222);
    StartOn("phone", "ada");
    EXPECT_EQ(GemsOnceLoaded(), 222);
}

TEST_F(Accounts, NeitherSaveWinsWhenTheyCannotBeCompared)
{
    PrepareConflict();
    for (const char* call : {"GetUserData", "LoginWithCustomId"}) {
        Fail(call);
        Tap("ErrorPopup/=Retry");
    }
    Until("SaveConflictPopup");
    StartOn("phone", "ada");
    EXPECT_EQ(GemsOnceLoaded(), 111);
}

TEST_F(Accounts, AFailedServicesLoginCanGoOnWithTheDeviceAndLinkLater)
{
    StartOn("phone", "ada");
    PlayUntilGems(111);
    StartOn("laptop", "bea");
    PlayUntilGems(333);

    StartOn("phone", "bea");
    Fail("LoginWithCustomId");
    Tap("ErrorPopup/=Continue");
    EXPECT_EQ(GemsOnceLoaded(), 111);

    // The phone's account is Ada's, and Cy has none yet.
    StartOn("phone", "cy");
    Tap("ErrorPopup/=New save");
    EXPECT_EQ(GemsOnceLoaded(), 111);
    StartOn("laptop", "cy");
    EXPECT_EQ(GemsOnceLoaded(), 111);
}

} // namespace
} // namespace Qel
