/*
 * Reads the command line into Options and settles where saves are kept. The parser writes most
 * options straight into the caller's object; the profile name and the window's size are checked
 * afterwards, and a bad value becomes an exception whose text says what is accepted. A throw can
 * therefore leave the object partly filled.
 */
#include "app/options.h"

#include "services/local/local_device.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Qel {
namespace {

constexpr int LeastSide = 200;
constexpr int LongestSide = 8192;

// Exactly two conversions must succeed: "1280x720" gives 2, while "1280x720p" gives 3 and is
// refused for its tail. At most five characters are read for each side, so the numbers cannot
// overflow. Both limits are themselves allowed.
Vec2 ParseSize(const std::string& text)
{
    int width = 0;
    int height = 0;
    char excess = 0;
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &width, &height, &excess) != 2 || std::min(width, height) < LeastSide ||
        std::max(width, height) > LongestSide) {
        throw std::invalid_argument(
            fmt::format("--size takes WIDTHxHEIGHT, each from {} to {}, not \"{}\"", LeastSide, LongestSide, text));
    }
    return {width, height};
}

} // namespace

std::filesystem::path Options::GetProfileDir() const
{
    return Services::GetProfileFolder(DataDir, Profile);
}

bool ParseCommandLine(int argc, const char* const* argv, const std::string& description, Options& options,
                      const std::vector<ExtraOption>& extras)
{
    std::string size;
    CLI::App parser(description);
    parser.add_option("--profile", options.Profile, "Play as another device on the same backend")->type_name("NAME");
    parser.add_option("--data-dir", options.DataDir, "Keep saves and preferences here")->type_name("DIR");
    parser.add_option("--content-dir", options.ContentDir, "Read art, sounds and tables from here")->type_name("DIR");
    parser.add_option("--size", size, "The size of the window")->type_name("WxH");
    parser.add_option("--seed", options.Seed, "Seed the random source, to replay a game")->type_name("N");
    for (const ExtraOption& extra : extras) {
        parser.add_option(extra.Name, *extra.Value, extra.Help);
    }
    try {
        parser.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand before the general one.
        fmt::print("{}", parser.help());
        return false;
    } catch (const CLI::ParseError& error) {
        throw std::invalid_argument(fmt::format("{} (see --help)", error.what()));
    }
    if (!Services::IsProfileName(options.Profile)) {
        throw std::invalid_argument(fmt::format("--profile takes up to {} letters, digits, - and _, not \"{}\"",
                                                Services::MaxProfileLength, options.Profile));
    }
    // Without --size the default of 1280x720 stays.
    if (parser.count("--size") > 0) {
        options.Size = ParseSize(size);
    }
    return true;
}

std::filesystem::path DefaultDataDir()
{
    // A relative XDG_DATA_HOME is passed over: "data" falls through to HOME, while "/srv/data"
    // gives "/srv/data/qel".
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "qel";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/qel";
    }
    throw std::runtime_error("there is no home folder to keep saves in; name a folder with --data-dir");
}

} // namespace Qel
