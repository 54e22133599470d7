#include "engine/platform/application.h"
#include "engine/platform/desktop.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "foundation/files.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

TEST(Preferences, AreSavedOnPauseAndKeepTheirKinds)
{
    const Files::TemporaryFolder folder;
    const auto file = folder.GetPath() / "preferences.json";
    Preferences& first = Preferences::Instance();
    first.Open(file);
    first.SetInt("rate", 60);
    first.SetFloat("volume", 0.1f);
    first.SetString("language", "7");
    Application::Instance().SetPaused(true);

    Preferences second;
    second.Open(file);
    EXPECT_EQ(second.GetInt("rate"), 60);
    EXPECT_EQ(second.GetFloat("volume"), 0.1f);
    EXPECT_EQ(second.GetString("language"), "7");
    EXPECT_EQ(second.GetInt("language", -1), -1);

    second.DeleteAll();
    second.Save();
    first.Open(file);
    EXPECT_FALSE(first.HasKey("rate"));
}

TEST(Preferences, ADamagedFileIsSetAsideRatherThanOverwritten)
{
    const Files::TemporaryFolder folder;
    for (const std::string_view damaged : {R"({"rate": 6)", "[1]"}) {
        Files::WriteAtomically(folder.GetPath() / "p", damaged);
        Preferences preferences;
        preferences.Open(folder.GetPath() / "p");
        EXPECT_EQ(preferences.GetInt("rate", 30), 30);
        EXPECT_EQ(Files::Read(folder.GetPath() / "p.damaged"), damaged);
    }
}

// A frame sleeps until the next one is due, and no longer than a frame however the steady clock moved: set back, as a
// tool that fakes it can, it would otherwise hold the window asleep until its time came again, deaf to the quit.
TEST(Window, SleepsNoLongerThanAFrameAfterOne)
{
    using namespace std::chrono_literals;
    const std::chrono::steady_clock::time_point began(100h);
    const std::chrono::steady_clock::duration period = 33ms;
    EXPECT_EQ(Window::SleepAfterFrame(began, began + 10ms, period), 23ms);
    EXPECT_EQ(Window::SleepAfterFrame(began, began + 50ms, period), 0ms) << "a late frame";
    EXPECT_EQ(Window::SleepAfterFrame(began, began - 1h, period), period) << "the steady clock set back";
}

TEST(Desktop, OpensOnlyWebAddresses)
{
    Desktop desktop;
    for (const char* url : {"file:///etc/passwd", "--help", "/bin/sh", "https://a.example/ --flag", ""}) {
        EXPECT_FALSE(desktop.OpenUrl(url)) << url;
    }
    EXPECT_TRUE(desktop.OpenUrl("https://a.example/?q=1&r=2"));
    EXPECT_EQ(desktop.GetOpenedUrls().size(), 1u);
}

} // namespace
} // namespace Qel
