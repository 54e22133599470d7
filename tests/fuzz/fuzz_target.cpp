/*
 * Holds what the fuzz targets share: startup, writing seeds, cutting inputs into parts and
 * reporting faults. The initializer calls the target's Prepare first, then either writes the seeds
 * and exits or lets fuzzing begin.
 */
#include "fuzz/fuzz_target.h"

#include "engine/assets/content.h"
#include "foundation/files.h"
#include "foundation/log.h"
#include "services/local/local_services.h"
#include "support/game_tables.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Qel::Fuzz {
namespace {

void WriteSeeds(const std::filesystem::path& folder)
{
    const std::vector<std::string> seeds = Seeds();
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        Files::WriteAtomically(folder / fmt::format("seed-{:03}", i), seeds[i]);
    }
}

} // namespace

std::vector<std::string_view> SplitParts(std::string_view input)
{
    std::vector<std::string_view> parts;
    // The parts are views into the input and mustn't outlive it. Two separators in a row give an
    // empty part, and an empty input gives a single empty one.
    for (std::size_t end = input.find(PartSeparator); end != input.npos; end = input.find(PartSeparator)) {
        parts.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    parts.push_back(input);
    return parts;
}

void Fault(std::string_view what)
{
    // A view needn't end in a zero byte, so its length is passed along.
    std::fprintf(stderr, "a fault of the game: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void StartGame()
{
    // They last as long as the process, which ends without tearing them down.
    static Log::ScopedSink faults([](Log::Level level, std::string_view text) {
        if (level == Log::Level::Error) {
            Fault(text);
        }
    });
    static const auto folder = std::make_unique<Files::TemporaryFolder>();
    Services::LocalServices::Start({folder->GetPath(), Content::GetRoot(), Services::DefaultProfile, true});
    Testing::LoadGameTables();
}

} // namespace Qel::Fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Qel::Fuzz::Prepare();
    if (const char* folder = std::getenv("QEL_FUZZ_SEEDS")) {
        Qel::Fuzz::WriteSeeds(folder);
        std::exit(EXIT_SUCCESS);
    }
    return 0;
}
