/*
 * Turns bytes into Base64 text and back, and deflates and inflates them with zlib. Both Base64
 * directions push bits through a small integer buffer and take out a group as soon as enough have
 * gathered. PackText compresses before it encodes, and UnpackText undoes the two steps in reverse.
 * Damaged input ends in a DecodeError, while a failure of zlib to compress or to start inflating
 * becomes std::bad_alloc.
 */
#include "foundation/compression.h"

#include "foundation/string_utility.h"

#include <fmt/format.h>

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Qel {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char Padding = '=';
constexpr int DigitBits = 6;
constexpr int ByteBits = 8;
constexpr std::size_t GroupLength = 4;
constexpr std::size_t InflateChunkSize = 16384;

// The reverse of Alphabet, built at compile time: the value 0 to 63 for a digit, and -1 for any
// other byte.
constexpr auto DigitValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < Alphabet.size(); ++i) {
        values[static_cast<unsigned char>(Alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}();

} // namespace

std::string Base64::Encode(std::string_view bytes)
{
    std::string text;
    unsigned buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        // Old bits run off the top of the unsigned buffer harmlessly, since only the lowest `bits`
        // bits are still to be written.
        buffer = buffer << ByteBits | static_cast<unsigned char>(byte);
        for (bits += ByteBits; bits >= DigitBits; bits -= DigitBits) {
            text += Alphabet[(buffer >> (bits - DigitBits)) % Alphabet.size()];
        }
    }
    // The last digit is filled up with zero bits: "A" is 01000001, which gives 010000 and 010000,
    // so "QQ" and then "==".
    if (bits > 0) {
        text += Alphabet[(buffer << (DigitBits - bits)) % Alphabet.size()];
    }
    while (text.size() % GroupLength != 0) {
        text += Padding;
    }
    return text;
}

std::string Base64::Decode(std::string_view text)
{
    std::string bytes;
    unsigned buffer = 0;
    int bits = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;
    for (const char character : text) {
        const int value = DigitValues[static_cast<unsigned char>(character)];
        // A digit after padding matches no branch below but the last, so it is refused as a stray
        // character.
        if (value >= 0 && padding == 0) {
            ++digits;
            buffer = buffer << DigitBits | static_cast<unsigned>(value);
            bits += DigitBits;
            if (bits >= ByteBits) {
                bits -= ByteBits;
                bytes += static_cast<char>(buffer >> bits);
            }
        } else if (character == Padding) {
            ++padding;
        } else if (!IsBlank({&character, 1})) {
            throw DecodeError("not valid Base64: a stray character");
        }
    }
    if (padding > 2 || (digits + padding) % GroupLength != 0) {
        throw DecodeError("not valid Base64: the length is wrong");
    }
    return bytes;
}

std::string Zlib::Compress(std::string_view bytes)
{
    // compressBound gives the worst case, so the output fits; compress2 then sets `size` to the
    // length really used.
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
        throw std::bad_alloc();
    }
    stream.resize(size);
    return stream;
}

std::string Zlib::Decompress(std::string_view stream, std::size_t sizeLimit)
{
    z_stream state{};
    if (inflateInit(&state) != Z_OK) {
        throw std::bad_alloc();
    }
    // Frees the state of inflate on every way out, the throws below included.
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> release(&state, inflateEnd);
    state.next_in = reinterpret_cast<const Bytef*>(stream.data());
    state.avail_in = static_cast<uInt>(stream.size());

    std::string bytes;
    std::array<char, InflateChunkSize> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        state.next_out = reinterpret_cast<Bytef*>(chunk.data());
        state.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&state, Z_NO_FLUSH);
        // When the input runs out before the end of the stream, inflate can make no progress and
        // returns Z_BUF_ERROR, which ends the loop here.
        if (status != Z_OK && status != Z_STREAM_END) {
            throw DecodeError(fmt::format("not a valid zlib stream: {}", state.msg ? state.msg : "it is cut short"));
        }
        bytes.append(chunk.data(), chunk.size() - state.avail_out);
        // Checked after each chunk, so the result never grows more than one chunk past the limit.
        // Exactly `sizeLimit` bytes are still accepted.
        if (bytes.size() > sizeLimit) {
            throw DecodeError(fmt::format("the data inflates to more than {} bytes", sizeLimit));
        }
    }
    return bytes;
}

std::string PackText(std::string_view text)
{
    return Base64::Encode(Zlib::Compress(text));
}

std::string UnpackText(std::string_view packed, std::size_t sizeLimit)
{
    return Zlib::Decompress(Base64::Decode(packed), sizeLimit);
}

} // namespace Qel
