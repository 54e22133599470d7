// What every fuzz target has: the entry points that libFuzzer calls, and the pieces of an input. With the variable
// QEL_FUZZ_SEEDS naming a folder, a target writes its seeds there and ends.
//
// A target reads one kind of input that comes from outside the code: a save, a table, another player's record or a
// text with markup. It throws std::exception for input that it refuses; anything else that escapes, and any fault the
// sanitizers see, is a fault of the game.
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

/// The folder, services and tables of a game, with no scene. Warnings and errors go unprinted: a refused input may
/// well log one.
void StartGame();

} // namespace Qel::Fuzz
