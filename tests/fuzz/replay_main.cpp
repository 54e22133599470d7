// Stands in for libFuzzer in the builds without it, for ./check: runs each input of the folders and files given, then
// mutates them at random for a few seconds, the same for the same seed.
//
//     qel-fuzz-markup [--seconds S] [--seed N] FOLDER_OR_FILE...
#include "foundation/files.h"
#include "foundation/random.h"
#include "fuzz/fuzz_target.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Qel;

// The target's own seeds come first, so with no places given there is still something to run and
// mutate. A folder is read one level deep, and its entries go straight to Files::Read.
std::vector<std::string> ReadInputs(const std::vector<std::string>& places)
{
    std::vector<std::string> inputs = Fuzz::Seeds();
    for (const std::filesystem::path place : places) {
        if (!std::filesystem::is_directory(place)) {
            inputs.push_back(Files::Read(place));
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(place)) {
            files.push_back(entry.path());
        }
        // directory_iterator gives no fixed order. Sorting keeps each file at the same index,
        // which the seeded picks in main and Mutate rely on to repeat a run.
        std::ranges::sort(files);
        for (const auto& file : files) {
            inputs.push_back(Files::Read(file));
        }
    }
    return inputs;
}

/// A few of libFuzzer's simpler moves: change, insert, remove or repeat bytes, or splice in a piece of another input.
std::string Mutate(std::string input, const std::vector<std::string>& others, Random& random)
{
    // Picked from one character at a time: pieces of markup, JSON and numbers, and the byte 0x1e,
    // which parts the records in the save target's seed.
    constexpr std::string_view Interesting = "<>/=\"{}[],:0-1e9\x1e\\u";
    const int moves = random.Range(1, 8);
    for (int move = 0; move < moves; ++move) {
        // One past the last byte is a valid draw, so inserts can append and an empty input can
        // grow. Only the overwrite below has to rule that position out.
        const std::size_t at = random.Index(input.size() + 1);
        switch (random.Range(0, 5)) {
        case 0:
            if (at < input.size()) {
                input[at] = static_cast<char>(random.NextBits());
            }
            break;
        case 1:
            input.insert(at, 1, random.Pick(Interesting));
            break;
        case 2:
            input.erase(at, random.Index(16));
            break;
        case 3:
            // substr copies the piece before the insert moves the string, and cuts the length
            // short at the end.
            input.insert(at, input.substr(at, random.Index(64)));
            break;
        default: {
            const std::string& other = random.Pick(others);
            const std::size_t from = random.Index(other.size() + 1);
            input.insert(at, other.substr(from, random.Index(256)));
        }
        }
    }
    return input;
}

// The result is dropped because a fault ends the process instead of returning.
void Run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 5;
    std::int64_t seed = 1;
    std::vector<std::string> places;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--seconds" && i + 1 < argc) {
            seconds = std::stod(argv[++i]);
        } else if (argument == "--seed" && i + 1 < argc) {
            seed = std::stoll(argv[++i]);
        } else {
            places.push_back(argument);
        }
    }
    // Has to precede ReadInputs: the tables target, for one, builds its seeds from texts that its
    // Prepare loads.
    LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::string> inputs = ReadInputs(places);
    for (const std::string& input : inputs) {
        Run(input);
    }
    Random random(seed);
    long mutations = 0;
    // The clock is read only between runs, so the last one may overrun. The seed fixes the
    // sequence of mutations, while the machine's speed decides how many of them run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // Each mutation starts from an unchanged input, never from an earlier mutation.
        Run(Mutate(random.Pick(inputs), inputs, random));
        ++mutations;
    }
    fmt::print("{} inputs and {} mutations of them, none of them a fault\n", inputs.size(), mutations);
    return EXIT_SUCCESS;
}
