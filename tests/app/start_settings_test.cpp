// The start reads every settings file of the content, each through the one reader that the game reads it with.
#include "app/start_settings.h"

#include "engine/assets/content.h"
#include "engine/assets/settings.h"
#include "foundation/files.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace Qel {
namespace {

// A settings file that no reader of the start takes is met only where the game first reads it, after the window has
// opened; one that two take is read twice, or by a reader that is not the game's.
TEST(StartSettings, EachSettingsFileIsReadByExactlyOneReaderOfTheStart)
{
    std::vector<std::string> files;
    for (const std::filesystem::path& file : Files::List(Content::GetRoot() / "settings", ".json")) {
        files.push_back(file.stem().string());
    }
    ASSERT_GT(files.size(), 10U);
    std::map<std::string, std::vector<std::size_t>> readersOf;
    const std::span<const SettingsReader> readers = StartSettingsReaders();
    for (std::size_t reader = 0; reader < readers.size(); ++reader) {
        std::map<std::string, int> before;
        for (const std::string& file : files) {
            before[file] = Settings::GetDecodeCount(file);
        }
        readers[reader]();
        int read = 0;
        for (const std::string& file : files) {
            for (int time = before[file]; time < Settings::GetDecodeCount(file); ++time) {
                readersOf[file].push_back(reader);
                ++read;
            }
        }
        EXPECT_GT(read, 0) << "reader " << reader << " reads no settings file";
    }
    for (const std::string& file : files) {
        EXPECT_EQ(readersOf[file].size(), 1U) << fmt::format("settings/{}.json is read by the start's readers [{}]",
                                                             file, fmt::join(readersOf[file], ", "));
    }
}

} // namespace
} // namespace Qel
