/*
 * Plays through the settings popup by taps and the back key, then checks the result in the
 * interface, the audio manager, the application and the save. Language, music, sound, frame rate
 * and a reset have to survive a restart, so those tests check again after one. The reset and the
 * quit are each followed up to the last confirmation, with nothing done before it.
 */
#include "engine/platform/application.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/save/save_data.h"
#include "support/journey.h"

namespace Qel {
namespace {

class SettingsJourney : public Journey {
protected:
    /// A new game's opening story is skipped on the way.
    void OpenSettings()
    {
        // Runs on a new game, after a restart and after a reset, so the steps have to work in all
        // three.
        UntilBase();
        SkipTutorial();
        PutOffLoginReward();
        Tap("SettingsButton");
    }
};

TEST_F(SettingsJourney, EveryChoiceHoldsAtOnceAndAfterARestart)
{
    const auto expectChoices = [this] {
        EXPECT_EQ(TextOf("SettingsPopup/Ribbon"), "Ajustes");
        EXPECT_TRUE(IsShown("Music/Off") && IsShown("SettingsPopup/Sound/Off"));
        EXPECT_FALSE(AudioManager::Instance().MusicEnabled() || AudioManager::Instance().SfxEnabled());
        EXPECT_EQ(Application::Instance().GetTargetFrameRate(), 60);
    };
    Start();
    OpenSettings();
    Shot("settings_over_base");
    // Read before the taps, so that the 60 expected later can only come from the FrameRate
    // control.
    EXPECT_EQ(Application::Instance().GetTargetFrameRate(), 30);
    for (const char* control : {"Language", "Music", "SettingsPopup/Sound", "FrameRate"}) {
        Tap(control);
    }
    expectChoices();

    Restart();
    OpenSettings();
    expectChoices();
}

TEST_F(SettingsJourney, ANewGameSpeaksTheDevicesLanguage)
{
    // Set before Start, so that the language is in place when the new game launches.
    Launch.ScriptedLanguage = "es";
    Start();
    OpenSettings();
    EXPECT_EQ(TextOf("SettingsPopup/Ribbon"), "Ajustes");
    EXPECT_EQ(TextOf("Language"), "Español");
}

TEST_F(SettingsJourney, AResetStartsANewGameOnlyAfterTheLastYes)
{
    const auto mark = [] { return SaveData::Instance().ReadDataAsInt("Mark"); };
    Start();
    OpenSettings();
    SaveData::Instance().WriteData("Mark", 7);
    // The restart makes the 7 come back from the stored save, not from memory.
    Restart();
    OpenSettings();
    Tap("ResetSave");
    Tap("Yes");
    // The first Yes only leads to a second question, so the mark is still there.
    EXPECT_EQ(mark(), 7);
    Tap("Yes");
    UntilGone("SaveResetPopup");
    OpenSettings();
    EXPECT_EQ(mark(), 0);

    // A second restart shows that the old save does not return from storage.
    Restart();
    OpenSettings();
    EXPECT_EQ(mark(), 0);
}

TEST_F(SettingsJourney, TheBackKeyClosesPopupsAndThenAsksBeforeQuitting)
{
    Start();
    OpenSettings();
    Tap("ResetSave");
    // Each Back takes off one layer: the reset question, then the settings, and with no popup left
    // the third asks about quitting.
    Back();
    EXPECT_TRUE(IsShown("SettingsPopup"));
    Back();
    EXPECT_FALSE(IsShown("SettingsPopup"));
    Back();
    Until("GenericTwoButtonPopup/=Quit");
    EXPECT_FALSE(Application::Instance().IsQuitRequested());
    Tap("Button2");
    EXPECT_TRUE(Application::Instance().IsQuitRequested());
}

} // namespace
} // namespace Qel
