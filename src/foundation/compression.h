// Base64, zlib, and the two together: the form in which tables travel and a dungeon run is saved.
// Bytes are held in std::string.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Qel {

/// Damaged or oversized input.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Base64 {
/// The standard alphabet, padded, on one line.
std::string Encode(std::string_view bytes);
/// Ignores white space. Throws DecodeError.
std::string Decode(std::string_view text);
} // namespace Base64

namespace Zlib {
/// Far above any real table, and small enough that a crafted stream cannot exhaust memory.
inline constexpr std::size_t DefaultSizeLimit = std::size_t{16} << 20;

std::string Compress(std::string_view bytes);
/// Throws DecodeError, also when the result would be longer than `sizeLimit`.
std::string Decompress(std::string_view stream, std::size_t sizeLimit = DefaultSizeLimit);
} // namespace Zlib

/// Base64 of the zlib stream of a text.
std::string PackText(std::string_view text);
std::string UnpackText(std::string_view packed, std::size_t sizeLimit = Zlib::DefaultSizeLimit);

} // namespace Qel
