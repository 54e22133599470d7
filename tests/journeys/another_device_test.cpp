// One player on two devices: the device that signed in last plays the account, and the older one, coming back, is
// told so in one word that leads on.
#include "drive/other_game.h"
#include "engine/ui/text.h"
#include "foundation/clock.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/error_popup.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/popups/popup_root.h"
#include "services/local/local_services.h"
#include "support/journey.h"

#include <fmt/format.h>

#include <functional>

namespace Qel {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

/// The title and the words of the one popup that tells it.
constexpr std::string_view Told = "Played on another device: This account is now played on another device. Retry to "
                                  "play here with what was saved there";
/// Longer than any wait of the game's between two tries of a call: the polls' minute, the events' minute.
constexpr float AWhile = 150;

class AnotherDevice : public Journey, public Owner {
protected:
    /// The player's tablet signs in to the account, and saves there what the phone, the game here, does not hold.
    void SignInOnTheTablet()
    {
        Services::LocalBackend::OtherGame tablet(Backend(),
                                                 Services::LocalServices::Instance().Device.Identity().AndroidDeviceId);
        Json ints = Json::Parse(Record("Ints"));
        ints.Set(PlayedOnTheTablet, 1);
        tablet.Upload({{"Ints", ints.Write()}}, Services::UserDataPermission::Private);
    }

    /// The title and words of every error popup of the screen, those hidden under others too.
    std::vector<std::string> ErrorsShown() const
    {
        std::vector<std::string> shown;
        for (const auto& popup : Find("PopupRoot").GetChildren()) {
            if (const auto* error = popup->GetComponent<UI::ErrorPopup>()) {
                shown.push_back(fmt::format("{}: {}", error->Header->GetText(), error->Description->GetText()));
            }
        }
        return shown;
    }

    static constexpr std::string_view PlayedOnTheTablet = "played_on_the_tablet";
    std::vector<std::string> Calls;
};

// The phone, the older device, comes back after a day, once its sign-in has lapsed and the tablet has signed in since.
// Whatever call hears of it first, and however many follow, the player is told in the one word, which nothing covers,
// which the back key leaves, and behind which nothing is tried again; its Retry plays on with what the tablet saved.
TEST_F(AnotherDevice, TheOlderDeviceComingBackAfterADayIsToldInOneWordWhoseRetryPlaysOnWithWhatTheOtherSaved)
{
    struct Moment {
        const char* Name;
        std::function<void()> ComeBack;
    };
    const Moment moments[] = {
        {"at start, asleep a day on the loading screen once signed in",
         [this] {
             Quit();
             Start();
             // The start-up goes on from the login's answer: the device sleeps before its next call.
             while (PlayfabManager::Instance().PlayerProfile->PlayfabId.empty()) {
                 Step();
             }
             Pause();
             SignInOnTheTablet();
             Clock::Advance(25h);
             Resume();
         }},
        {"paused a day, the tablet signing in meanwhile: the time first",
         [this] {
             Pause();
             SignInOnTheTablet();
             Clock::Advance(25h);
             Resume();
         }},
        {"the tablet signs in, then a pause of a day: the pause's upload first, then the time",
         [this] {
             SignInOnTheTablet();
             Skip(25h);
         }},
        {"asleep a day with the game open, woken into its half-minute upload",
         [this] {
             SignInOnTheTablet();
             Clock::Advance(25h);
             Wait(PersistentGameState::AutoSyncInterval + 1);
         }},
    };
    for (std::size_t row = 0; row < std::size(moments); ++row) {
        const Moment& moment = moments[row];
        SCOPED_TRACE(moment.Name);
        Quit();
        StartFrom("after_tutorial");
        Wait(1);
        moment.ComeBack();
        Until("ErrorPopup");
        Wait(2);
        EXPECT_THAT(ErrorsShown(), ElementsAre(Told)) << moment.Name;
        Back();
        Calls.clear();
        Owner watch;
        Backend().CallSent.Subscribe(watch, [this](const std::string& call) { Calls.push_back(call); });
        Wait(AWhile);
        EXPECT_THAT(ErrorsShown(), ElementsAre(Told)) << moment.Name << ": a while later";
        EXPECT_THAT(Calls, testing::IsEmpty()) << moment.Name << ": tried again behind the word";
        Shot(fmt::format("another_device_told_{}", row + 1));

        Tap("ErrorPopup/=Retry");
        UntilBase();
        EXPECT_EQ(SaveData::Instance().ReadDataAsInt(std::string(PlayedOnTheTablet)), 1) << moment.Name;
        EXPECT_THAT(ErrorsShown(), testing::IsEmpty()) << moment.Name;
        SaveData::Instance().WriteData("played_on_the_phone_again", 1);
        Wait(PersistentGameState::AutoSyncInterval + 1);
        EXPECT_THAT(Record("Ints"), HasSubstr(R"("played_on_the_phone_again":1)")) << moment.Name << ": and saves";
    }
}

// Heard where no popup root lives, as between two scenes, the word waits for the next root and is said there: marked
// said unseen, it would never come, the game would play on saving nothing, and every later error would be held back.
TEST_F(AnotherDevice, TheWordHeardWhereNoPopupCanShowIsSaidOnceOneCan)
{
    StartFrom("after_tutorial");
    Wait(1);
    Find("PopupRoot").DestroyAtOnce();
    ASSERT_FALSE(UI::PopupRoot::Find());
    SignInOnTheTablet();
    PersistentGameState::Instance().TriggerSync();
    Wait(2);
    EXPECT_TRUE(PersistentGameState::Instance().IsPlayedElsewhere()) << "heard while no root lived";
    SceneTracker::Instance().LoadScene(SceneTracker::Scene::BaseScene);
    Until("ErrorPopup");
    Wait(2);
    EXPECT_THAT(ErrorsShown(), ElementsAre(Told));
    Tap("ErrorPopup/=Retry");
    UntilBase();
    EXPECT_EQ(SaveData::Instance().ReadDataAsInt(std::string(PlayedOnTheTablet)), 1);
}

} // namespace
} // namespace Qel
