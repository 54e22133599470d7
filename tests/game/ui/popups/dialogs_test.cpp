/*
 * Works the dialogs as a player does, by taps, typing and the back key, and then reads what they
 * did from the singletons and files they act on: opened pages, the clipboard, the quit request,
 * the frame rate and stored settings. The back key closes the popup on top; with none open it
 * tells the base or the fight, or else asks whether to quit. A dialog may take some frames to
 * arrive or to go, which is why Until and UntilGone stand between opening, looking and closing.
 */
#include "drive/paths.h"
#include "engine/platform/application.h"
#include "engine/platform/desktop.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "foundation/files.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/loading/scene_tracker.h"
#include "game/core/save/save_data.h"
#include "game/events/ui_events.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/popups/back_button_handler.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/rate_popup.h"
#include "game/ui/popups/settings_popup.h"
#include "services/device_info.h"
#include "services/services.h"
#include "support/expected_errors.h"
#include "support/screen_test.h"

namespace Qel::UI {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Dialogs : public Testing::ScreenTest {
protected:
    // Set before a test opens a popup, as the copied id and the feedback file are compared with
    // this value.
    Dialogs() { PlayfabManager::Instance().PlayerProfile->PlayfabId = "5F3A9C0D17B2E846"; }

    Ref<BackButtonHandler> BackKey = Template<BackButtonHandler>::Own().Instantiate();
};

TEST_F(Dialogs, AConfirmationRunsTheChosenActionAndCloses)
{
    int agreed = 0;
    // The agreeing button comes last, so that the check at the head of each round proves that the
    // two before it ran nothing.
    for (const char* button : {"Button1", "CloseButton", "Button2"}) {
        EXPECT_EQ(agreed, 0);
        // The 3 fills the place in the text, which gives Filters (3).
        GenericTwoButtonPopup::Create({"filters.none", "filters.some", "common.no", "common.yes"}, {},
                                      {*this, [&] { ++agreed; }}, {}, false, {3});
        Until("Message");
        EXPECT_EQ(TextOf("Message"), "Filters (3)");
        Tap(button);
        EXPECT_FALSE(Popups->IsAnyShowing());
    }
    EXPECT_EQ(agreed, 1);
}

TEST_F(Dialogs, AnAnswerThatLosesSomethingWearsTheWarningAndTheOtherTheLookOfTheOneToTake)
{
    const auto art = [this](std::string_view button) {
        return Find(button).RequireComponent<Image>().GetSprite().GetAddress();
    };
    struct Case {
        LosingAnswer Loses;
        std::string_view First;
        std::string_view Second;
    };
    // With no loss the second button is the one to take; a loss on the second moves that look to
    // the first.
    for (const auto& [loses, first, second] : {Case{LosingAnswer::Neither, "ui/button_secondary", "ui/button_normal"},
                                               Case{LosingAnswer::First, "ui/button_danger", "ui/button_normal"},
                                               Case{LosingAnswer::Second, "ui/button_normal", "ui/button_danger"}}) {
        GenericTwoButtonPopup::Create({.Title = "mail.delete_confirm.title",
                                       .Description = "mail.delete_confirm.text",
                                       .Btn1Title = "mail.delete",
                                       .Btn2Title = "common.cancel",
                                       .Loses = loses},
                                      {}, {});
        Until("GenericTwoButtonPopup/Button1");
        EXPECT_EQ(art("GenericTwoButtonPopup/Button1"), first) << EnumName(loses);
        EXPECT_EQ(art("GenericTwoButtonPopup/Button2"), second) << EnumName(loses);
        Tap("GenericTwoButtonPopup/CloseButton");
        // The next round looks for the same paths and could otherwise find the buttons of the
        // dialog that is closing.
        UntilGone("GenericTwoButtonPopup");
    }
    // Quitting leaves what is under way, a fight that the guide leads among others.
    Back();
    Until("GenericTwoButtonPopup/Button2");
    Shot("quit_question_warns");
    EXPECT_EQ(art("GenericTwoButtonPopup/Button1"), "ui/button_normal") << "staying is the answer to take";
    EXPECT_EQ(art("GenericTwoButtonPopup/Button2"), "ui/button_danger");
}

TEST_F(Dialogs, TheBackKeyClosesPopupsAndThenAsksBeforeQuitting)
{
    InfoPopup::Create("reset.title", "reset.confirm");
    Shot("info_popup");
    Back();
    EXPECT_FALSE(Popups->IsAnyShowing());

    BackKey->OnBackButtonClicked();
    // A second press, right after the first, must not bring a second question; the count below
    // stays at one.
    BackKey->OnBackButtonClicked();
    Open<SettingsPopup>();
    Shot("quit_question");
    EXPECT_EQ(Drive::FindAll("GenericTwoButtonPopup").size(), 1u);
    // The settings were opened after the question was asked, yet the question lies over them, so
    // their button is out of reach.
    EXPECT_FALSE(CanTap("ResetSave"));
    Back();
    UntilGone("GenericTwoButtonPopup");
    EXPECT_TRUE(Popups->IsAnyShowing());
    EXPECT_FALSE(Application::Instance().IsQuitRequested());

    Back();
    Back();
    Tap("Button2");
    EXPECT_TRUE(Application::Instance().IsQuitRequested());
}

TEST_F(Dialogs, TheBaseAndTheFightAnswerTheBackKeyThemselves)
{
    const auto& inBase = Record<Events::BaseBackButtonClicked>();
    const auto& inFight = Record<Events::CombatBackButtonClicked>();
    // One press in each scene: each record gets its own scene's message and not the other's, hence
    // one and one.
    for (const auto scene : {SceneTracker::Scene::BaseScene, SceneTracker::Scene::CombatScene}) {
        SceneTracker::Instance().ActiveScene = scene;
        Back();
    }
    EXPECT_EQ(inBase.size(), 1u);
    EXPECT_EQ(inFight.size(), 1u);
    EXPECT_FALSE(IsShown("GenericTwoButtonPopup"));
}

TEST_F(Dialogs, AQuitQuestionThatFailedToLoadCanBeAskedAgain)
{
    const Testing::ExpectedErrors errors("Test/Missing");
    BackKey->AppCloseConfirmationSettings.CustomPopupAddress = "Test/Missing";
    Back();
    // Gives the load time to fail before the address is cleared for the second try, which must not
    // be held off by the first.
    Step(2);
    BackKey->AppCloseConfirmationSettings.CustomPopupAddress.clear();
    Back();
    Until("GenericTwoButtonPopup");
}

// The frame rate's switch shows the rate that the start applies from the preference, also from one that the game
// never stores.
TEST_F(Dialogs, SettingsChangeAtOnce)
{
    for (const auto& [stored, shown] : {std::pair(0, "30"), std::pair(45, "60"), std::pair(120, "60")}) {
        SCOPED_TRACE(stored);
        SaveData::SetLocalInt(SettingsPopup::FPSSettingKey, stored);
        Open<SettingsPopup>();
        EXPECT_EQ(TextOf("FrameRate"), shown);
        // Closed and stepped, so that the next round opens a new popup, which reads the newly
        // stored value.
        Popups->Clear();
        Step();
    }
    SaveData::SetLocalInt(SettingsPopup::FPSSettingKey, 45);
    Open<SettingsPopup>();
    for (const int rate : {30, 60}) {
        // The stored 45 is shown as 60, so the first tap goes to 30 and the second back to 60;
        // both are applied and stored at once.
        Tap("FrameRate");
        EXPECT_EQ(Application::Instance().GetTargetFrameRate(), rate);
        EXPECT_EQ(SaveData::GetLocalInt(SettingsPopup::FPSSettingKey), rate);
    }
    Tap("Music");
    EXPECT_FALSE(AudioManager::Instance().MusicEnabled());
    EXPECT_TRUE(AudioManager::Instance().SfxEnabled());
    Tap("Privacy");
    EXPECT_THAT(Desktop::Instance().GetOpenedUrls(), ElementsAre(HasSubstr("privacy")));
    Shot("settings");

    Tap("Language");
    EXPECT_EQ(TextOf("Ribbon"), "Ajustes");
    Tap("CopyId");
    Shot("settings_spanish");
    EXPECT_EQ(Desktop::Instance().GetClipboard(), "5F3A9C0D17B2E846");
    Tap("CopyId");
    // Counted from the second tap, the word still stands after 0.6 seconds and is gone after 1.1.
    Wait(0.6f);
    EXPECT_TRUE(IsShown("=¡Copiado!"));
    Wait(0.5f);
    EXPECT_FALSE(IsShown("=¡Copiado!"));
}

TEST_F(Dialogs, AResetAsksTwiceAndCanBeCalledOff)
{
    Open<SettingsPopup>();
    Tap("ResetSave");
    Shot("save_reset");
    // The first Yes only brings the second question, and the No there leads back to the settings.
    Tap("Yes");
    EXPECT_THAT(TextOf("Message"), HasSubstr("cannot be undone"));
    Tap("No");
    EXPECT_TRUE(CanTap("ResetSave"));
}

TEST_F(Dialogs, RatingOpensTheStoreAndFeedbackNeedsWords)
{
    Open<RatePopup>();
    Shot("rate");
    Tap("Rate");
    EXPECT_EQ(Desktop::Instance().GetOpenedUrls().size(), 1u);

    const Ref<RatePopup> popup = Open<RatePopup>();
    Tap("NotReally");
    EXPECT_FALSE(popup->SendFeedbackButton->IsInteractable());
    Tap("Feedback");
    // The quotes are there to show that the comment is escaped in the file.
    Type("More \"owls\"");
    Shot("rate_feedback");
    Tap("Send");
    EXPECT_FALSE(Popups->IsAnyShowing());

    std::string kept;
    for (const auto& file : std::filesystem::recursive_directory_iterator(Local.GetDataFolder())) {
        // All matching files are joined, so a second report would add text that the whole-string
        // match below refuses.
        if (file.path().filename().string().starts_with("feedback")) {
            kept += Files::Read(file.path());
        }
    }
    // Every member in its place, and the date as month, day, year and the time of day.
    const Services::DeviceInfo& device = Services::Get().Device;
    // fmt halves the doubled braces, so [0-9]{{2}} becomes [0-9]{2}, and it fills the two single
    // pairs with the version and the platform in turn.
    EXPECT_THAT(kept, testing::MatchesRegex(fmt::format(
                          R"(\{{"playfab_id":"5F3A9C0D17B2E846","current_population":"\?","app_version":"{}",)"
                          R"("platform":"{}","current_session":"\?","extra_info":"","comment":"More \\"owls\\"",)"
                          R"("environment":"release","date":"[0-9]{{2}}/[0-9]{{2}}/[0-9]{{4}} [0-9:]{{8}}",)"
                          R"("stars":"\?"\}})"
                          "\n",
                          device.AppVersion, device.Platform)));
}

} // namespace
} // namespace Qel::UI
