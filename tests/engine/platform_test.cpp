#include "engine/platform/application.h"
#include "engine/platform/desktop.h"
#include "engine/platform/preferences.h"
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
