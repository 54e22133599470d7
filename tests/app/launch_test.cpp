// Starts the real program in surroundings where it cannot run.
#include "engine/assets/content.h"
#include "foundation/files.h"
#include "foundation/json.h"
#include "foundation/string_utility.h"
#include "services/backend/database.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace Qel {
namespace {

/// The real program, started in a folder of each case's own.
class Launch : public testing::Test {
protected:
    static constexpr uid_t Nobody = 65534;
    const std::filesystem::path Program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("qel");
    const Files::TemporaryFolder Folder;

    /// A folder of the case's own, in which the program starts and keeps its data: no case meets what another left.
    std::filesystem::path NewCase()
    {
        const std::filesystem::path here = Folder.GetPath() / fmt::format("case_{}", ++Cases);
        std::filesystem::create_directories(here);
        return here;
    }

    /// The same, with a copy of the game's content in it, "content", for the case to take from or damage.
    std::filesystem::path NewCaseWithContent()
    {
        const std::filesystem::path here = NewCase();
        std::filesystem::copy(Content::GetRoot(), here / "content", std::filesystem::copy_options::recursive);
        return here;
    }

    /// Starts the program in the folder `here` with nothing of the test's surroundings but `environment`, and gives
    /// what it printed: it must stop, in one line.
    std::string Start(const std::filesystem::path& here, std::string_view environment, std::string_view arguments) const
    {
        const std::string command = fmt::format("cd '{}' && env -i {} '{}' {} >output 2>&1", here.string(), environment,
                                                Program.string(), arguments);
        SCOPED_TRACE(command);
        const int status = std::system(command.c_str());
        return OutputOf(here, status);
    }

    /// The program as a user whom rights bind can start it: the administrator's own folders, where a build may
    /// stand, are closed to "nobody", so the program and its content are copied once into the case folders' parent.
    std::filesystem::path ProgramForNobody()
    {
        if (ProgramCopy.empty()) {
            ProgramCopy = Folder.GetPath() / "program" / "bin" / "qel";
            std::filesystem::create_directories(ProgramCopy.parent_path());
            std::filesystem::copy_file(Program, ProgramCopy);
            std::filesystem::copy(Content::GetRoot(), Folder.GetPath() / "program" / "content",
                                  std::filesystem::copy_options::recursive);
            for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder.GetPath() / "program")) {
                std::filesystem::permissions(entry.path(),
                                             entry.is_directory() || entry.path() == ProgramCopy
                                                 ? std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec
                                                 : std::filesystem::perms::others_read,
                                             std::filesystem::perm_options::add);
            }
            std::filesystem::permissions(Folder.GetPath() / "program",
                                         std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                         std::filesystem::perm_options::add);
        }
        return ProgramCopy;
    }

    /// The same, started by a user whom rights bind: the system's administrator, whom they do not, gives the case's
    /// folder, as it stands, to "nobody" and starts a copy of the program that this user can reach as that user.
    std::string StartBoundByRights(const std::filesystem::path& here, std::string_view arguments)
    {
        if (geteuid() != 0) {
            return Start(here, "", arguments);
        }
        const std::filesystem::path program = ProgramForNobody();
        std::filesystem::permissions(Folder.GetPath(), std::filesystem::perms::others_exec,
                                     std::filesystem::perm_options::add);
        EXPECT_EQ(lchown(here.c_str(), Nobody, Nobody), 0);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(here)) {
            EXPECT_EQ(lchown(entry.path().c_str(), Nobody, Nobody), 0) << entry.path();
        }
        const std::string command =
            fmt::format("cd '{}' && env -i '{}' {} >output 2>&1", here.string(), program.string(), arguments);
        SCOPED_TRACE(command);
        const pid_t child = fork();
        if (child == 0) {
            if (setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0) {
                execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
            }
            _exit(127);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return OutputOf(here, status);
    }

    /// Every path in `folder`, with the size of each file.
    static std::vector<std::string> Everything(const std::filesystem::path& folder)
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            found.push_back(fmt::format("{} {}", entry.path().string(), entry.is_directory() ? 0 : entry.file_size()));
        }
        std::ranges::sort(found);
        return found;
    }

    static std::string OutputOf(const std::filesystem::path& here, int status)
    {
        const std::string output = Files::Read(here / "output");
        EXPECT_EQ(WEXITSTATUS(status), EXIT_FAILURE);
        EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
        return output;
    }

    /// Starts the program on the content in `here`, which must stop it before it writes anything, and gives its line.
    std::string StartOnBadContent(const std::filesystem::path& here) const
    {
        const std::string output = Start(here, "", "--data-dir data --content-dir content");
        EXPECT_FALSE(std::filesystem::exists(here / "data")) << "something was written";
        return output;
    }

private:
    int Cases = 0;
    std::filesystem::path ProgramCopy;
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
        {"--data-dir /dev/null/saves", "the data folder /dev/null/saves cannot be written: Not a directory"},
        {"", "--data-dir"},
        {"--fullscreen", "--fullscreen"},
        {"--size 0x0", "--size"},
        {"--size 1280x720p", "--size"},
        {"--seed many", "--seed"},
        {"--profile ../other", "--profile"},
    };
    // Content folders with some of their parts, and an empty settings folder; each case sees them in its folder.
    const std::filesystem::path kinds = Folder.GetPath() / "kinds";
    for (const char* part : {"art", "clips", "events", "sound"}) {
        std::filesystem::create_directories(kinds / "unsettled" / part);
    }
    for (const char* part : {"art", "clips", "events", "settings", "sound", "tables"}) {
        std::filesystem::create_directories(kinds / "unfurnished" / part);
    }
    // The game's own content, but for one of its tables, or for all of them.
    for (const auto& part : std::filesystem::directory_iterator(Content::GetRoot())) {
        if (part.path().filename() != "tables") {
            for (const char* copy : {"untabled", "tableless"}) {
                std::filesystem::create_directories(kinds / copy / "tables");
                std::filesystem::create_directory_symlink(part.path(), kinds / copy / part.path().filename());
            }
        }
    }
    for (const auto& table : std::filesystem::directory_iterator(Content::GetRoot() / "tables")) {
        if (table.path().filename() != "chapters.json") {
            std::filesystem::create_symlink(table.path(), kinds / "untabled" / "tables" / table.path().filename());
        }
    }
    for (const auto& [arguments, complaint] : cases) {
        SCOPED_TRACE(arguments);
        const std::filesystem::path here = NewCase();
        for (const auto& kind : std::filesystem::directory_iterator(kinds)) {
            std::filesystem::create_directory_symlink(kind.path(), here / kind.path().filename());
        }
        EXPECT_THAT(Start(here, "", arguments),
                    testing::AllOf(testing::StartsWith("qel: "), testing::HasSubstr(complaint)));
    }
    // A display that cannot be opened is none.
    EXPECT_THAT(Start(NewCase(), "DISPLAY=:4242", "--data-dir data"),
                testing::AllOf(testing::StartsWith("qel: "), testing::HasSubstr("no display")));
}

// Every settings file that the game reads is there before a window opens: without one the game would stop later, on a
// screen that cannot say why. The services' settings alone may be left out.
TEST_F(Launch, ContentWithoutAnyOneOfItsSettingsNamesItInOneLine)
{
    std::vector<std::filesystem::path> settings;
    for (const auto& file : std::filesystem::directory_iterator(Content::GetRoot() / "settings")) {
        settings.push_back(file.path());
    }
    ASSERT_GT(settings.size(), 10U);
    for (const std::filesystem::path& left : settings) {
        SCOPED_TRACE(left.filename().string());
        const std::filesystem::path here = NewCase();
        const std::filesystem::path content = here / "content";
        std::filesystem::create_directories(content / "settings");
        for (const auto& part : std::filesystem::directory_iterator(Content::GetRoot())) {
            if (part.path().filename() != "settings") {
                std::filesystem::create_directory_symlink(part.path(), content / part.path().filename());
            }
        }
        for (const std::filesystem::path& file : settings) {
            if (file != left) {
                std::filesystem::create_symlink(file, content / "settings" / file.filename());
            }
        }
        if (left.filename() == "services.json") {
            EXPECT_THAT(Start(here, "", "--data-dir data --content-dir content"), testing::HasSubstr("no display"));
        } else {
            EXPECT_EQ(StartOnBadContent(here),
                      fmt::format("qel: the game's content in content is incomplete: Failed to load: settings/{}\n",
                                  left.filename().string()));
        }
    }
}

// A file of the content that is there but that the game cannot read is named before a window opens, with what is
// wrong in it, and nothing is written: met only where the game reads it, it would be taken for a lost connection and
// tried again for ever, or its screen would never come. Whether it is no JSON, no picture, or holds a value of the
// wrong kind, in a table, a settings file, a rig or a clip.
TEST_F(Launch, ContentThatCannotBeReadNamesTheFileAndWhatIsWrongInOneLine)
{
    const struct {
        std::string_view File;
        /// The member, such as "slots/0/part", that becomes `Becomes`, read as JSON; with none, the whole text does.
        std::string_view At;
        std::string_view Becomes;
        std::string_view Line;
    } cases[] = {
        // No JSON at all.
        {"events/pvp.json", "", "{broken", "events/pvp.json (not valid JSON at line 1, column 2"},
        {"tables/_game_version.json", "", "{broken", "tables/_game_version.json (not valid JSON at line 1, column 2"},
        {"settings/audio.json", "", "{\n  \"Music\": [1, 2,,\n",
         "settings/audio.json (not valid JSON at line 2, column"},
        {"tables/localization/abilities.json", "", "", "tables/localization/abilities.json (not valid JSON"},
        {"clips/Combat/Appear.json", "", "{\"a\": \"\xff\"}", "clips/Combat/Appear.json (not valid JSON"},
        {"art/rigs/chest/rig.json", "", "[1] [2]", "art/rigs/chest/rig.json (not valid JSON"},
        // No picture, whether the code names it or a rig's part.
        {"art/ui/button_normal.svg", "", "", "art/ui/button_normal.svg (The sprite ui/button_normal has no size)"},
        {"art/backdrops/loading.svg", "", "not a picture",
         "art/backdrops/loading.svg (The sprite backdrops/loading has no size)"},
        {"art/rigs/chest/wood_body.svg", "", R"(<svg xmlns="http://www.w3.org/2000/svg" data-anchor="1">)",
         "art/rigs/chest/wood_body.svg (The sprite rigs/chest/wood_body has no size)"},
        // Cut short after its root tag, which gives its size: it would draw nothing.
        {"art/ui/button_normal.svg", "",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\">\n  <rect width=\"96\" height=\"9",
         "art/ui/button_normal.svg (The sprite ui/button_normal is cut short: it does not end with </svg>)"},
        // Larger than a texture holds: it would draw nothing.
        {"art/ui/button_normal.svg", "",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\" viewBox=\"0 0 96 96\">\n"
         "  <rect width=\"96\" height=\"96\"/>\n</svg>\n",
         "art/ui/button_normal.svg (The sprite ui/button_normal is 20000 by 20000: no picture may be larger than 4096 "
         "on a side)"},
        // Garbled on its way, though it gives its size and ends as a picture does: the code names the first, a table
        // the second.
        {"art/ui/button_normal.svg", "",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\">\n  <rect width=\"96\" <g>\n</svg>\n",
         "art/ui/button_normal.svg (The sprite ui/button_normal cannot be drawn: XML parse error"},
        {"art/items/straw_hat.svg", "",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\">\n\x01</svg>",
         "art/items/straw_hat.svg (The sprite items/straw_hat cannot be drawn: XML parse error"},
        {"art/items/straw_hat.svg", "",
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"96\" height=\"96\">\n  <x:rect width=\"96\"/>\n</svg>",
         "art/items/straw_hat.svg (The sprite items/straw_hat cannot be drawn: XML parse error on line 2: Namespace "
         "prefix x on rect is not defined)"},
        // A rig of the wrong shape.
        {"art/rigs/chest/rig.json", "", "7", "art/rigs/chest/rig.json (expected an object, found 7)"},
        {"art/rigs/chest/rig.json", "slots", "7", "art/rigs/chest/rig.json (expected an array, found 7)"},
        {"art/rigs/chest/rig.json", "slots/0", "\"rays\"", "art/rigs/chest/rig.json (slots/0: expected an object"},
        {"art/rigs/chest/rig.json", "slots/0/part", "[]", "art/rigs/chest/rig.json (slots/0: expected a text"},
        {"art/rigs/chest/rig.json", "slots/0/bone", "\"nothing\"",
         "art/rigs/chest/rig.json (slots/0: there is no bone \"nothing\")"},
        {"art/rigs/marker/rig.json", "skins", "[\"N_Boss\"]", "art/rigs/marker/rig.json (expected an object"},
        {"art/rigs/marker/rig.json", "skins/N_Boss", "\"normal_boss\"",
         "art/rigs/marker/rig.json (skins/N_Boss: expected an object"},
        {"art/rigs/marker/rig.json", "skins/N_Boss/sign", "{}",
         "art/rigs/marker/rig.json (skins/N_Boss: expected a text"},
        {"art/rigs/marker/rig.json", "skins/N_Boss/nothing", "\"normal_boss\"",
         "art/rigs/marker/rig.json (skins/N_Boss: there is no slot \"nothing\")"},
        // A clip that the code names, of the wrong shape.
        {"clips/intro/panel_1.json", "tracks", "{}", "clips/intro/panel_1.json (expected an array"},
        {"clips/intro/panel_1.json", "tracks/0/keys", "7", "clips/intro/panel_1.json (tracks/0"},
        // A schedule of the wrong shape.
        {"events/pvp.json", "StartTime", "7", "events/pvp.json (StartTime: \"7\" is not a date)"},
        {"events/timed_event.json", "0/Duration", "\"long\"",
         "events/timed_event.json (0/Duration: expected an integer, found \"long\")"},
        {"events/timed_event.json", "0/StartDate", "\"soon\"",
         "events/timed_event.json (0/StartDate: \"soon\" is not a date)"},
        {"events/timed_event.json", "1/Duration", "99999999",
         "events/timed_event.json (1/Duration: an event lasts from 1 to 3652058 days, not 99999999)"},
        {"events/timed_event.json", "1/EventId", "[]", "events/timed_event.json (1/EventId: expected a text"},
        // A table's member of the wrong kind, in the table's file or in the file of its folder that holds it.
        {"tables/ad_settings.json", "Hospital/MaxAds", "\"five\"",
         "tables/ad_settings.json (Hospital/MaxAds: expected an integer"},
        {"tables/heroMain/wren.json", "roadronin/MaxRank", "[]",
         "tables/heroMain/wren.json (roadronin/MaxRank: expected an integer"},
        {"tables/mission_rewards/chapter_2.json", "0/Count", "\"many\"", "tables/mission_rewards/chapter_2.json (0/"},
        // A text of the wrong kind, which the loading would meet only once it knows the player's language.
        {"tables/localization/arena.json", "arena.title", "[1]",
         "tables/localization/arena.json (arena.title: expected an object, found an array)"},
        // A text key that names no text, in a table or a schedule: the game would show the bare key.
        {"tables/buildings/lodge.json", "lodge_1/Title", "\"building.lodge.nam\"",
         "tables/buildings/lodge.json (lodge_1/Title: \"building.lodge.nam\" is not one of the texts)"},
        {"tables/dialogues/chapter_1.json", "01_01_arrival/0/Text", "\"hello\"",
         "tables/dialogues/chapter_1.json (01_01_arrival/0/Text: \"hello\" is not one of the texts)"},
        {"tables/combat_reactions.json", "roadronin/LowHp/0", "\"reaction.wren.low\"",
         "tables/combat_reactions.json (roadronin/LowHp/0: \"reaction.wren.low\" is not one of the texts)"},
        {"events/timed_event.json", "0/Description", "\"event.harvest\"",
         "events/timed_event.json (0/Description: \"event.harvest\" is not one of the texts)"},
        // A text key or a picture that the settings name and that is not there: the game would show the bare key, or
        // nothing. In the settings that every screen leans on, in those read later, and in the services'.
        {"settings/localization_keys.json", "DayKey", "\"day.nothing\"",
         "settings/localization_keys.json (DayKey: \"day.nothing\" is not one of the texts)"},
        {"settings/mission_defaults.json", "missionRewardCountRangeFormatKey", "\"x\"",
         "settings/mission_defaults.json (missionRewardCountRangeFormatKey: \"x\" is not one of the texts)"},
        {"settings/general.json", "CurrencyLocalizationTitleKeys/Food", "\"currency.fod\"",
         "settings/general.json (CurrencyLocalizationTitleKeys/Food: \"currency.fod\" is not one of the texts)"},
        {"settings/player.json", "ExperienceIconAddress", "\"icons/no_such_icon\"",
         "settings/player.json (ExperienceIconAddress: \"icons/no_such_icon\" is not one of the pictures)"},
        {"settings/hero_defaults.json", "BorderAddresses/Rare", "\"cards/border_rar\"",
         "settings/hero_defaults.json (BorderAddresses/Rare: \"cards/border_rar\" is not one of the pictures)"},
        {"settings/tutorial.json", "Chapters/Core/tutorialSteps/0/dialogKey", "\"tutorial.core_0\"",
         "settings/tutorial.json (Chapters/Core/tutorialSteps/0/dialogKey: \"tutorial.core_0\" is not one of the "
         "texts)"},
        {"settings/base_layout.json", "Ground/Art", "\"terrain/ground\"",
         "settings/base_layout.json (Ground/Art: \"terrain/ground\" is not one of the pictures)"},
        {"settings/services.json", "Faq/0/QuestionKey", "\"services.faq.savin\"",
         "settings/services.json (Faq/0/QuestionKey: \"services.faq.savin\" is not one of the texts)"},
        // A settings value of the wrong kind: in the settings that every screen leans on, in those read later, and in
        // the services'.
        {"settings/general.json", "LongHoldDuration", "\"long\"",
         "settings/general.json (LongHoldDuration: expected a number"},
        {"settings/fighter_views.json", "DefaultStyle", "{}",
         "settings/fighter_views.json (DefaultStyle: expected a text"},
        {"settings/base_layout.json", "Districts", "7", "settings/base_layout.json (Districts: expected"},
        {"settings/font_materials.json", "Plain/Face", "\"no colour\"",
         "settings/font_materials.json (Plain: \"no colour\" is not a colour)"},
        {"settings/services.json", "Backend/MaxFriends", "\"thirty\"",
         "settings/services.json (Backend/MaxFriends: expected an integer"},
        // A settings value outside its range, refused by its reader as one of the wrong kind is: a sign-in that lapses
        // at once would have the loading ask to try again for ever, and an offer would take coins or sell for more.
        {"settings/services.json", "Backend/SignInHours", "0",
         "settings/services.json (Backend/SignInHours: expected at least 1, found 0)"},
        {"settings/services.json", "WallOffers/1/Coins", "-10",
         "settings/services.json (WallOffers/1/Coins: expected at least 0, found -10)"},
        {"settings/services.json", "Store/DiscountedShare", "1.5",
         "settings/services.json (Store/DiscountedShare: expected at most 1, found 1.5)"},
        // No tap on the base would count, and the new player could not go on, nor would a tap on a building once she
        // had; a fight would stand still or run back; a tap on a district would reach past its slots; the base would
        // show the dark beside its ground; a marker would lie out of reach; the guide's light would cover what she
        // asks the player to tap.
        {"settings/general.json", "SwipeThresholdForClick", "0",
         "settings/general.json (SwipeThresholdForClick: expected more than 0, found 0)"},
        {"settings/general.json", "HoldToMoveDelay", "0",
         "settings/general.json (HoldToMoveDelay: expected more than 0, found 0)"},
        {"settings/combat.json", "CombatSpeedUpTimescale", "-2",
         "settings/combat.json (CombatSpeedUpTimescale: expected more than 0, found -2)"},
        {"settings/combat.json", "SpeedUpTimescaleOverride", "-1",
         "settings/combat.json (SpeedUpTimescaleOverride: expected at least 0, found -1)"},
        {"settings/tutorial.json", "Chapters/Dungeon/tutorialSteps/0/highlightSize/1", "0",
         "settings/tutorial.json (Chapters/Dungeon/tutorialSteps/0/highlightSize/1: expected more than 0, found 0)"},
        {"settings/base_layout.json", "Districts/0/BigSlotCount", "5",
         "settings/base_layout.json (Districts/0/BigSlotCount: expected at most 4, found 5)"},
        {"settings/base_layout.json", "Ground/Size/1", "0",
         "settings/base_layout.json (Ground/Size/1: expected more than 0, found 0)"},
        {"settings/chapter_maps.json", "",
         R"({"maps/ruins": {"Size": [1000, 1080], "Markers": [{"Position": [1046, 700]}]}})",
         "settings/chapter_maps.json (maps/ruins/Markers/0/Position/0: expected at most 1000, found 1046)"},
        // A format that what the game gives it cannot fill: the store would never open, a text would stay as it was.
        {"settings/services.json", "Store/PriceFormat", R"("${0:0.00")",
         R"(settings/services.json (Store/PriceFormat: Stray brace in "${0:0.00"))"},
        {"settings/services.json", "Store/PriceFormat", R"("{1}")",
         R"(settings/services.json (Store/PriceFormat: Cannot fill {1} of "{1}" from 1 values))"},
        {"settings/services.json", "Store/PriceFormat", R"("{0:%}")",
         R"(settings/services.json (Store/PriceFormat: Unknown number pattern "%"))"},
        {"settings/hero_defaults.json", "HeroStatStringFormat/Speed", R"("x")",
         R"(settings/hero_defaults.json (HeroStatStringFormat/Speed: Unknown number pattern "x"))"},
        {"settings/default_localization.json", "DefaultValues/es/loading.player_id", R"("ID {0")",
         R"(settings/default_localization.json (DefaultValues/es/loading.player_id: Stray brace in "ID {0"))"},
        {"tables/localization/arena.json", "arena.title/en", R"("Arena {x}")",
         R"(tables/localization/arena.json (arena.title/en: Cannot fill {x} of "Arena {x}"))"},
        {"tables/localization/arena.json", "arena.title/es", R"("Arena {0,1000}")",
         R"(tables/localization/arena.json (arena.title/es: Cannot fill {0,1000} of "Arena {0,1000}"))"},
    };
    for (const auto& [file, at, becomes, line] : cases) {
        SCOPED_TRACE(fmt::format("{} {}", file, at));
        const std::filesystem::path here = NewCaseWithContent();
        const std::filesystem::path damaged = here / "content" / file;
        if (at.empty()) {
            Files::WriteAtomically(damaged, becomes);
        } else {
            Json json = Json::Parse(Files::Read(damaged));
            Json* value = &json;
            for (const std::string& step : Split(at, '/')) {
                value = value->IsArray() ? &value->Items().at(static_cast<std::size_t>(ParseInt(step)))
                                         : (value->Contains(step) ? value->Find(step) : &value->Set(step, nullptr));
            }
            *value = Json::Parse(becomes);
            Files::WriteAtomically(damaged, json.Write());
        }
        EXPECT_THAT(StartOnBadContent(here),
                    testing::StartsWith(fmt::format("qel: the game's content in content is damaged: {}", line)));
    }
    // Undamaged, it goes on to the window.
    EXPECT_THAT(Start(NewCaseWithContent(), "", "--data-dir data --content-dir content"),
                testing::HasSubstr("no display"));
}

// Content that reads but is not whole is named at start, in one line that says what is missing or wrong and where,
// before anything is written: the loading would pass over most of it in silence, or stop with no word of why.
TEST_F(Launch, AnIncompleteContentFolderNamesWhatItLacksAndWhereInOneLine)
{
    const struct {
        std::string_view Damage;
        std::function<void(const std::filesystem::path& content)> Make;
        std::string_view Complaint;
    } cases[] = {
        {"a sound gone", [](const auto& content) { std::filesystem::remove(content / "sound/music/base.ogg"); },
         "settings/audio.json: MusicClips/Base/ClipAddresses/0: there is no sound/music/base.ogg"},
        {"a picture gone", [](const auto& content) { std::filesystem::remove(content / "art/items/reed_bow.svg"); },
         "reed_bow/Sprite: there is no art/items/reed_bow.svg"},
        {"a picture that cannot be read",
         [](const auto& content) {
             Files::WriteAtomically(content / "art/items/reed_bow.svg",
                                    R"(<svg width="64" height="64" data-anchor="1">)");
         },
         "tables/items/weapon.json: reed_bow/Sprite: art/items/reed_bow.svg cannot be read (The sprite items/reed_bow "
         "needs two numbers in data-anchor and four in data-slice)"},
        {"a key gone",
         [](const auto& content) {
             Json json = Json::Parse(Files::Read(content / "settings/combat.json"));
             json.Set("StatusEffectSounds", Json());
             Files::WriteAtomically(content / "settings/combat.json", json.Write());
         },
         "settings/combat.json: lacks StatusEffectSounds"},
        {"an id naming nothing",
         [](const auto& content) {
             const std::filesystem::path file = content / "tables/heroMain/wren.json";
             const std::string was = Files::Read(file);
             ASSERT_THAT(was, testing::HasSubstr(R"("Perk": "keen_eye")"));
             Files::WriteAtomically(file, ReplaceAll(was, R"("Perk": "keen_eye")", R"("Perk": "keen_ear")"));
         },
         "tables/heroMain/wren.json: roadronin/Perk: \"keen_ear\" is not in perks"},
        {"a clip that the content names of the wrong shape",
         [](const auto& content) { Files::WriteAtomically(content / "clips/Combat/Appear.json", R"({"tracks": 7})"); },
         "settings/combat.json: CharacterAppearAnimationAddress: clips/Combat/Appear.json cannot be read (expected an "
         "array, found 7)"},
    };
    for (const auto& [damage, make, complaint] : cases) {
        SCOPED_TRACE(damage);
        const std::filesystem::path here = NewCaseWithContent();
        make(here / "content");
        EXPECT_THAT(StartOnBadContent(here),
                    testing::AllOf(testing::StartsWith("qel: the game's content in content is incomplete: "),
                                   testing::HasSubstr(complaint)));
    }
}

// Art, clips and event schedules that the code itself names, rather than the content, are named at start as well, and
// the parts of its rigs: without one a screen never comes, or the loading asks to try again for ever.
TEST_F(Launch, AContentFolderWithoutAPieceThatTheCodeNamesSaysSoInOneLine)
{
    for (const std::string_view piece :
         {"art/ui/button_normal.svg", "art/icons/menu_mail.svg", "art/backdrops/loading.svg", "art/rigs/chest/rig.json",
          "art/rigs/chest/wood_body.svg", "art/rigs/chest/rays.svg", "art/rigs/marker/halo.svg",
          "clips/intro/panel_1.json", "events/timed_event.json", "events/pvp.json", "events/dungeon_run.json"}) {
        SCOPED_TRACE(piece);
        const std::filesystem::path here = NewCaseWithContent();
        std::filesystem::remove(here / "content" / piece);
        EXPECT_EQ(StartOnBadContent(here), fmt::format("qel: the game's content in content lacks {}\n", piece));
    }
}

// A data folder that the game cannot write in, its profile's folder among it, as on a read-only disk, or a file there
// that the game must write and cannot, such as one that another user left, is named in the one line before anything
// is played or written: the backend's database among them would otherwise stop the game at a login that failed for
// ever, and a profile's folder that takes no new file would leave its preferences and purchases unsaved in silence.
TEST_F(Launch, ADataFolderThatCannotBeWrittenSaysSoInOneLine)
{
    namespace fs = std::filesystem;
    const auto folderAt = [](std::string_view file) {
        return [file](const fs::path& data) { fs::create_directories(data / file); };
    };
    const auto readOnlyAt = [](std::string_view file) {
        return [file](const fs::path& data) {
            Files::WriteAtomically(data / file, "");
            fs::permissions(data / file, fs::perms::owner_read);
        };
    };
    const auto lockedProfile = [](bool played) {
        return [played](const fs::path& data) {
            const fs::path profile = data / "profiles" / "default";
            if (played) {
                Files::WriteAtomically(profile / "device_id",
                                       fmt::format("0123456789abcdef\n{}\n", fs::weakly_canonical(profile).string()));
                Files::WriteAtomically(profile / "preferences.json", "{}");
                Files::WriteAtomically(profile / "playing.lock", "");
                Files::WriteAtomically(profile / "events.jsonl", "");
            }
            fs::permissions(profile, fs::perms::owner_read | fs::perms::owner_exec);
        };
    };
    const struct {
        std::function<void(const fs::path& data)> Spoil;
        std::string_view Reason;
    } cases[] = {
        {folderAt("profiles/default/playing.lock"), "data/profiles/default/playing.lock: Is a directory"},
        {folderAt("backend.sqlite"), "data/backend.sqlite: Is a directory"},
        {folderAt("backend.sqlite-wal"), "data/backend.sqlite-wal: Is a directory"},
        {folderAt("profiles/default/events.jsonl"), "data/profiles/default/events.jsonl: Is a directory"},
        {folderAt("profiles/default/purchases.json"), "data/profiles/default/purchases.json: Is a directory"},
        {folderAt("profiles/default/preferences.json"), "data/profiles/default/preferences.json: Is a directory"},
        {readOnlyAt("backend.sqlite"), "data/backend.sqlite: Permission denied"},
        {readOnlyAt("profiles/default/feedback.jsonl"), "data/profiles/default/feedback.jsonl: Permission denied"},
        {lockedProfile(false), "data/profiles/default: Permission denied"},
        {lockedProfile(true), "data/profiles/default: Permission denied"},
        {[](const fs::path& data) { fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec); },
         "Permission denied"},
    };
    for (const auto& [spoil, reason] : cases) {
        SCOPED_TRACE(reason);
        const fs::path here = NewCase();
        fs::create_directories(here / "data" / "profiles" / "default");
        spoil(here / "data");
        const std::vector<std::string> before = Everything(here / "data");
        EXPECT_EQ(
            StartBoundByRights(here, "--data-dir data"),
            fmt::format("qel: the data folder data cannot be written: {}; name another with --data-dir\n", reason));
        EXPECT_EQ(Everything(here / "data"), before) << "something was written";
        fs::permissions(here / "data", fs::perms::owner_all);
        fs::permissions(here / "data" / "profiles" / "default", fs::perms::owner_all);
    }
}

// A backend's database that no request could use, and no Retry mend, is named in the one line too, rather than shown
// as a login that fails for ever, and is left as it was: a file in write-ahead mode keeps its log, with what it holds
// that is not in the file yet, and is given no side file that it did not have.
TEST_F(Launch, ABackendThatCannotBeUsedSaysSoInOneLine)
{
    namespace fs = std::filesystem;
    // As another program leaves its file while it runs, or when it stopped short: the rows in the log alone.
    const auto inWriteAheadMode = [](std::string_view version, bool logged) {
        return [version, logged](const fs::path& file) {
            const fs::path made = file.parent_path().parent_path() / "made.sqlite";
            sqlite3* other = nullptr;
            ASSERT_EQ(sqlite3_open(made.c_str(), &other), SQLITE_OK);
            const std::string script = fmt::format(
                "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; CREATE TABLE notes (id INTEGER, text TEXT); "
                "PRAGMA user_version = {}; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                "200) INSERT INTO notes SELECT i, printf('%.100c', 'x') FROM n;",
                version);
            EXPECT_EQ(sqlite3_exec(other, script.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            if (logged) {
                fs::copy_file(made, file);
                fs::copy_file(made.string() + "-wal", file.string() + "-wal");
            }
            sqlite3_close(other);
            if (!logged) {
                fs::copy_file(made, file);
            }
        };
    };
    const auto ours = [](std::string_view change) {
        return [change](const fs::path& file) {
            Services::Server::Database made(file);
            made.Execute("PRAGMA journal_mode = DELETE");
            made.Execute(change);
        };
    };
    const struct {
        std::function<void(const fs::path& file)> Make;
        std::string_view Reason;
    } cases[] = {
        {ours("PRAGMA user_version = 99"), "it was written by a newer version of the game"},
        {ours("INSERT INTO clock VALUES ('soon', 0, '')"), "it is damaged"},
        {[&ours](const fs::path& file) {
             ours("SELECT 1")(file);
             std::string bytes = Files::Read(file);
             // Every page but the first, which describes the tables.
             std::fill(bytes.begin() + 4096, bytes.end(), 'x');
             Files::WriteAtomically(file, bytes);
         },
         "it is damaged"},
        {[](const fs::path& file) {
             Services::Server::Database foreign(file);
             foreign.Execute("PRAGMA journal_mode = DELETE");
             foreign.Execute("DROP TABLE counters");
             foreign.Execute("PRAGMA user_version = 1");
         },
         "it is not this game's"},
        {[](const fs::path& file) { Files::WriteAtomically(file, std::string(5000, 'x')); }, "file is not a database"},
        {inWriteAheadMode("1", true), "it is not this game's"},
        {inWriteAheadMode("99", true), "it was written by a newer version of the game"},
        {inWriteAheadMode("1", false), "it is not this game's"},
    };
    for (const auto& [make, reason] : cases) {
        SCOPED_TRACE(reason);
        const fs::path here = NewCase();
        fs::create_directories(here / "data" / "profiles" / "default");
        make(here / "data" / "backend.sqlite");
        const auto contents = [&here] {
            std::vector<std::string> found;
            for (const fs::path& file : Services::Server::Database::FilesOf(here / "data" / "backend.sqlite")) {
                found.push_back(fs::exists(file) ? Files::Read(file) : "none");
            }
            return found;
        };
        const std::vector<std::string> bytes = contents();
        const std::vector<std::string> before = Everything(here / "data");
        EXPECT_EQ(Start(here, "", "--data-dir data"),
                  fmt::format("qel: the data folder data cannot be used: data/backend.sqlite: {}; name another with "
                              "--data-dir\n",
                              reason));
        EXPECT_EQ(Everything(here / "data"), before) << "something was written";
        EXPECT_TRUE(contents() == bytes) << "the file or a side file of it was changed";
    }
}

// A file that the game replaces whole, by a draft beside it, needs its folder and not its own rights: one left
// read-only in a profile's folder that the game can write in stops nothing, and is replaced when it is written.
TEST_F(Launch, AFileThatTheGameReplacesWholeNeedsOnlyItsFolder)
{
    for (const std::string_view file :
         {"preferences.json", "device_id", "purchases.json", "offer_wall.json", "events.jsonl.old"}) {
        SCOPED_TRACE(file);
        const std::filesystem::path here = NewCase();
        const std::filesystem::path profile = here / "data" / "profiles" / "default";
        // The device's id as a profile copied from elsewhere holds it, which the start writes anew.
        Files::WriteAtomically(profile / file, file == "device_id" ? "0123456789abcdef\n/elsewhere\n" : "{}");
        std::filesystem::permissions(profile / file, std::filesystem::perms::owner_read);
        EXPECT_THAT(StartBoundByRights(here, "--data-dir data"), testing::HasSubstr("no display"));
        if (file == "device_id") {
            EXPECT_THAT(Files::Read(profile / file), testing::HasSubstr(profile.string()));
        }
    }
}

// A second copy on a profile that one already plays would overwrite its progress: it says so and touches nothing of
// the profile, while another profile or data folder still starts.
TEST_F(Launch, ASecondCopyOnAnOpenProfileSaysSoAndLeavesItAlone)
{
    const std::filesystem::path here = NewCase();
    const std::filesystem::path profile = here / "data" / "profiles" / "default";
    std::filesystem::create_directories(profile);
    const std::optional<Files::ExclusiveLock> firstCopy = Files::ExclusiveLock::TryTake(profile / "playing.lock");
    ASSERT_TRUE(firstCopy);
    EXPECT_THAT(Start(here, "", "--data-dir data"),
                testing::StartsWith("qel: the profile \"default\" in data is open in another copy of the game"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(profile), {}), 1) << "only the lock is there";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(profile.parent_path()), {}), 1);

    // Past the profile, as far as the window that the test has none for.
    for (const std::string_view other : {"--data-dir data --profile second", "--data-dir elsewhere"}) {
        EXPECT_THAT(Start(here, "", other), testing::HasSubstr("no display")) << other;
    }
}

} // namespace
} // namespace Qel
