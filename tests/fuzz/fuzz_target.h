// What every fuzz target has: the entry points that libFuzzer calls, and the pieces of an input. With the variable
// QEL_FUZZ_SEEDS naming a folder, a target writes its seeds there and ends.
//
// A target reads one kind of input that comes from outside the code: a save, a table, another player's record or a
// text with markup. The game refuses what it cannot use in the way that it does for that input, with a warning or the
// exception of its kind (a table's ParseError, a save's JsonError), and the target lets only that pass. Anything else
// is a fault of the game: another exception, a logged error, a crash or what the sanitizers see. Each input meets the
// same game, whatever the inputs before it did, so that a fault found is a fault of its input alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace Qel::Fuzz {

/// Between the parts of an input that has several: the ASCII record separator, which JSON text never holds as is.
constexpr char PartSeparator = '\x1e';

/// Each target gives these two. Prepare runs once, before the first input.
void Prepare();
/// Inputs that the game itself would read, for the fuzzer to start from.
std::vector<std::string> Seeds();

/// The input cut at each separator; there is always at least one part.
std::vector<std::string_view> SplitParts(std::string_view input);

/// Prints what went wrong, as a fault of the game, and aborts, which libFuzzer and the stand-in both report.
[[noreturn]] void Fault(std::string_view what);

/// The folder, services and tables of a game, with no scene. Warnings go unprinted, since a refused input may well log
/// one; a logged error is a fault.
void StartGame();

} // namespace Qel::Fuzz
