// Starts the real program in surroundings where it cannot run.
#include "engine/assets/content.h"
#include "foundation/files.h"
#include "foundation/json.h"
#include "foundation/string_utility.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace Qel {
namespace {

/// The real program, started in a folder of the test's own.
class Launch : public testing::Test {
protected:
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("qel");
    const Files::TemporaryFolder Folder;

    /// Starts the program in the folder with nothing of the test's surroundings but `environment`, and gives what it
    /// printed: it must stop, in one line.
    std::string Start(std::string_view environment, std::string_view arguments) const
    {
        const std::string command = fmt::format("cd '{}' && env -i {} '{}' {} >output 2>&1", Folder.GetPath().string(),
                                                environment, Program.string(), arguments);
        SCOPED_TRACE(command);
        const int status = std::system(command.c_str());
        const std::string output = Files::Read(Folder.GetPath() / "output");
        EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE);
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        return output;
    }
};

TEST_F(Launch, WhatCannotWorkGivesOneClearLine)
{
    const struct {
        std::string_view Arguments;
        std::string_view Complaint;
    } cases[] = {
        {"--data-dir data", "no display"},
        {"--data-dir data --content-dir nowhere", "content is missing from nowhere"},
        {"--data-dir data --content-dir unsettled", "content in unsettled lacks settings/, tables/"},
        {"--data-dir data --content-dir unfurnished", "unfurnished is incomplete: Failed to load: settings/fonts.json"},
        {"--data-dir data --content-dir untabled", "content in untabled lacks tables/chapters.json"},
        {"--data-dir data --content-dir tableless", "content in tableless has none of its tables"},
        {"--data-dir /dev/null/saves", "nothing can be saved in /dev/null/saves"},
        {"", "--data-dir"},
        {"--fullscreen", "--fullscreen"},
        {"--size 0x0", "--size"},
        {"--size 1280x720p", "--size"},
        {"--seed many", "--seed"},
        {"--profile ../other", "--profile"},
    };
    // Content folders with some of their parts, and an empty settings folder.
    for (const char* part : {"art", "clips", "events", "sound"}) {
        std::filesystem::create_directories(Folder.GetPath() / "unsettled" / part);
    }
    for (const char* part : {"art", "clips", "events", "settings", "sound", "tables"}) {
        std::filesystem::create_directories(Folder.GetPath() / "unfurnished" / part);
    }
    // The game's own content, but for one of its tables, or for all of them.
    const std::filesystem::path untabled = Folder.GetPath() / "untabled";
    for (const auto& part : std::filesystem::directory_iterator(Content::GetRoot())) {
        if (part.path().filename() != "tables") {
            for (const char* copy : {"untabled", "tableless"}) {
                std::filesystem::create_directories(Folder.GetPath() / copy / "tables");
                std::filesystem::create_directory_symlink(part.path(),
                                                          Folder.GetPath() / copy / part.path().filename());
            }
        }
    }
    for (const auto& table : std::filesystem::directory_iterator(Content::GetRoot() / "tables")) {
        if (table.path().filename() != "chapters.json") {
            std::filesystem::create_symlink(table.path(), untabled / "tables" / table.path().filename());
        }
    }
    for (const auto& [arguments, complaint] : cases) {
        SCOPED_TRACE(arguments);
        EXPECT_THAT(Start("", arguments), testing::AllOf(testing::StartsWith("qel: "), testing::HasSubstr(complaint)));
    }
    // A display that cannot be opened is none.
    EXPECT_THAT(Start("DISPLAY=:4242", "--data-dir data"),
                testing::AllOf(testing::StartsWith("qel: "), testing::HasSubstr("no display")));
}

// Every settings file that the game reads is there before a window opens: without one the game would stop later, on a
// screen that cannot say why. The services' settings alone may be left out.
TEST_F(Launch, ContentWithoutAnyOneOfItsSettingsNamesItInOneLine)
{
    const std::filesystem::path content = Folder.GetPath() / "content";
    for (const auto& part : std::filesystem::directory_iterator(Content::GetRoot())) {
        if (part.path().filename() != "settings") {
            std::filesystem::create_directories(content);
            std::filesystem::create_directory_symlink(part.path(), content / part.path().filename());
        }
    }
    std::vector<std::filesystem::path> settings;
    for (const auto& file : std::filesystem::directory_iterator(Content::GetRoot() / "settings")) {
        settings.push_back(file.path());
    }
    ASSERT_GT(settings.size(), 10U);
    for (const std::filesystem::path& left : settings) {
        std::filesystem::remove_all(content / "settings");
        std::filesystem::create_directories(content / "settings");
        for (const std::filesystem::path& file : settings) {
            if (file != left) {
                std::filesystem::create_symlink(file, content / "settings" / file.filename());
            }
        }
        SCOPED_TRACE(left.filename().string());
        const std::string output = Start("", "--data-dir data --content-dir content");
        if (left.filename() == "services.json") {
            EXPECT_THAT(output, testing::HasSubstr("no display"));
        } else {
            EXPECT_THAT(output, testing::AllOf(testing::StartsWith("qel: the game's content in content is incomplete"),
                                               testing::HasSubstr("settings/" + left.filename().string())));
        }
    }
}

// A file of the content that cannot be read as JSON is named, with where it goes wrong, before a window opens: met
// only by the loading, it would be taken for a lost connection and tried again for ever.
TEST_F(Launch, ContentWithADamagedFileNamesItAndWhereInOneLine)
{
    const std::filesystem::path content = Folder.GetPath() / "content";
    std::filesystem::copy(Content::GetRoot(), content, std::filesystem::copy_options::recursive);
    const struct {
        std::string_view File;
        std::string_view Text;
        std::string_view Complaint;
    } cases[] = {
        {"events/pvp.json", "{broken", "events/pvp.json (not valid JSON at line 1, column 2"},
        {"tables/_game_version.json", "{broken", "tables/_game_version.json (not valid JSON at line 1, column 2"},
        {"settings/audio.json", "{\n  \"Music\": [1, 2,,\n", "settings/audio.json (not valid JSON at line 2, column"},
        {"tables/localization/abilities.json", "", "tables/localization/abilities.json (not valid JSON"},
        {"clips/Combat/Appear.json", "{\"a\": \"\xff\"}", "clips/Combat/Appear.json (not valid JSON"},
        {"art/rigs/chest/rig.json", "[1] [2]", "art/rigs/chest/rig.json (not valid JSON"},
        // Undamaged, it goes on to the window.
        {"", "", "no display"},
    };
    for (const auto& [file, text, complaint] : cases) {
        SCOPED_TRACE(file);
        const std::filesystem::path damaged = content / file;
        const std::string original = file.empty() ? "" : Files::Read(damaged);
        if (!file.empty()) {
            Files::WriteAtomically(damaged, text);
        }
        const std::string output = Start("", "--data-dir data --content-dir content");
        if (!file.empty()) {
            Files::WriteAtomically(damaged, original);
        }
        if (complaint == "no display") {
            EXPECT_THAT(output, testing::HasSubstr(complaint));
        } else {
            EXPECT_THAT(output, testing::AllOf(testing::StartsWith("qel: the game's content in content is damaged: "),
                                               testing::HasSubstr(complaint)));
        }
    }
}

// Content that reads but is not whole is named at start, in one line that says what is missing or wrong and where,
// before anything is written: the loading would pass over most of it in silence, or stop with no word of why.
TEST_F(Launch, AnIncompleteContentFolderNamesWhatItLacksAndWhereInOneLine)
{
    const std::filesystem::path content = Folder.GetPath() / "content";
    std::filesystem::copy(Content::GetRoot(), content, std::filesystem::copy_options::recursive);
    const auto setIn = [&](std::string_view file, std::string_view member, Json value) {
        Json json = Json::Parse(Files::Read(content / file));
        json.Set(member, std::move(value));
        Files::WriteAtomically(content / file, json.Write());
    };
    const auto replaceIn = [&](std::string_view file, std::string_view text, std::string_view by) {
        const std::string was = Files::Read(content / file);
        ASSERT_NE(was.find(text), std::string::npos) << file;
        Files::WriteAtomically(content / file, ReplaceAll(was, text, by));
    };
    const auto remove = [&](std::string_view file) { std::filesystem::remove(content / file); };
    const struct {
        std::string_view Damage;
        std::string_view File;
        std::function<void()> Make;
        std::string_view Complaint;
    } cases[] = {
        {"a sound gone", "sound/music/base.ogg", [&] { remove("sound/music/base.ogg"); },
         "settings/audio.json: MusicClips/Base/ClipAddresses/0: there is no sound/music/base.ogg"},
        {"a picture gone", "art/items/reed_bow.svg", [&] { remove("art/items/reed_bow.svg"); },
         "reed_bow/Sprite: there is no art/items/reed_bow.svg"},
        {"a key gone", "settings/combat.json", [&] { setIn("settings/combat.json", "StatusEffectSounds", Json()); },
         "settings/combat.json: lacks StatusEffectSounds"},
        {"a wrong kind", "tables/ad_settings.json",
         [&] {
             replaceIn("tables/ad_settings.json", R"("Hospital": {"MaxAds": 5)", R"("Hospital": {"MaxAds": "five")");
         },
         "is damaged: tables/ad_settings/Hospital/MaxAds: expected an integer"},
        {"an id naming nothing", "tables/heroMain/wren.json",
         [&] { replaceIn("tables/heroMain/wren.json", R"("Perk": "keen_eye")", R"("Perk": "keen_ear")"); },
         "tables/heroMain/wren.json: roadronin/Perk: \"keen_ear\" is not in perks"},
        {"nothing", "", [] {}, "no display"},
    };
    for (const auto& [damage, file, make, complaint] : cases) {
        SCOPED_TRACE(damage);
        const std::filesystem::path kept = Folder.GetPath() / "kept";
        if (!file.empty()) {
            std::filesystem::copy_file(content / file, kept);
        }
        make();
        const std::string output = Start("", "--data-dir data --content-dir content");
        if (!file.empty()) {
            std::filesystem::rename(kept, content / file);
        }
        if (complaint == "no display") {
            EXPECT_THAT(output, testing::HasSubstr(complaint));
            continue;
        }
        EXPECT_THAT(output, testing::AllOf(testing::StartsWith("qel: the game's content in content is "),
                                           testing::HasSubstr(complaint)));
        EXPECT_FALSE(std::filesystem::exists(Folder.GetPath() / "data")) << "something was written";
    }
}

// Art, clips and event schedules that the code itself names, rather than the content, are named at start as well, and
// the parts of its rigs: without one a screen never comes, or the loading asks to try again for ever.
TEST_F(Launch, AContentFolderWithoutAPieceThatTheCodeNamesSaysSoInOneLine)
{
    const std::filesystem::path content = Folder.GetPath() / "content";
    std::filesystem::copy(Content::GetRoot(), content, std::filesystem::copy_options::recursive);
    for (const std::string_view piece :
         {"art/ui/button_normal.svg", "art/icons/menu_mail.svg", "art/backdrops/loading.svg", "art/rigs/chest/rig.json",
          "art/rigs/chest/wood_body.svg", "art/rigs/chest/rays.svg", "art/rigs/marker/halo.svg",
          "clips/intro/panel_1.json", "events/timed_event.json", "events/pvp.json", "events/dungeon_run.json"}) {
        SCOPED_TRACE(piece);
        const std::filesystem::path kept = Folder.GetPath() / "kept";
        std::filesystem::rename(content / piece, kept);
        const std::string output = Start("", "--data-dir data --content-dir content");
        std::filesystem::rename(kept, content / piece);
        EXPECT_EQ(output, fmt::format("qel: the game's content in content lacks {}\n", piece));
        EXPECT_FALSE(std::filesystem::exists(Folder.GetPath() / "data")) << "something was written";
    }
}

// A picture that is there but cannot be read, cut short or not a picture at all, is named at start as a missing one is:
// its screen would never come. Whether the code names it, a rig's part or a table.
TEST_F(Launch, AContentFolderWithAPictureThatCannotBeReadNamesItInOneLine)
{
    const std::filesystem::path content = Folder.GetPath() / "content";
    std::filesystem::copy(Content::GetRoot(), content, std::filesystem::copy_options::recursive);
    const struct {
        std::string_view Picture;
        std::string_view Text;
        std::string_view Line;
    } cases[] = {
        {"art/ui/button_normal.svg", "",
         "is damaged: art/ui/button_normal.svg (The sprite ui/button_normal has no size)"},
        {"art/backdrops/loading.svg", "not a picture",
         "is damaged: art/backdrops/loading.svg (The sprite backdrops/loading has no size)"},
        {"art/rigs/chest/wood_body.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" data-anchor="1">)",
         "is damaged: art/rigs/chest/wood_body.svg (The sprite rigs/chest/wood_body has no size)"},
        {"art/items/reed_bow.svg", R"(<svg width="64" height="64" data-anchor="1">)",
         "is incomplete: tables/items/weapon.json: reed_bow/Sprite: art/items/reed_bow.svg cannot be read (The sprite "
         "items/reed_bow needs two numbers in data-anchor and four in data-slice)"},
    };
    for (const auto& [picture, text, line] : cases) {
        SCOPED_TRACE(picture);
        const std::string kept = Files::Read(content / picture);
        Files::WriteAtomically(content / picture, std::string(text));
        const std::string output = Start("", "--data-dir data --content-dir content");
        Files::WriteAtomically(content / picture, kept);
        EXPECT_EQ(output, fmt::format("qel: the game's content in content {}\n", line));
        EXPECT_FALSE(std::filesystem::exists(Folder.GetPath() / "data")) << "something was written";
    }
}

// A second copy on a profile that one already plays would overwrite its progress: it says so and touches nothing of
// the profile, while another profile or data folder still starts.
TEST_F(Launch, ASecondCopyOnAnOpenProfileSaysSoAndLeavesItAlone)
{
    const std::filesystem::path profile = Folder.GetPath() / "data" / "profiles" / "default";
    std::filesystem::create_directories(profile);
    const std::optional<Files::ExclusiveLock> firstCopy = Files::ExclusiveLock::TryTake(profile / "playing.lock");
    ASSERT_TRUE(firstCopy);
    EXPECT_THAT(Start("", "--data-dir data"),
                testing::StartsWith("qel: the profile \"default\" in data is open in another copy of the game"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(profile), {}), 1) << "only the lock is there";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(profile.parent_path()), {}), 1);

    // Past the profile, as far as the window that the test has none for.
    for (const std::string_view other : {"--data-dir data --profile second", "--data-dir elsewhere"}) {
        EXPECT_THAT(Start("", other), testing::HasSubstr("no display")) << other;
    }
}

} // namespace
} // namespace Qel
