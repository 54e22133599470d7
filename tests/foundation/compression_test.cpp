/*
 * Checks that Base64 and zlib data survive the way there and back, and that malformed, cut or
 * oversized input throws DecodeError.
 */
#include "foundation/compression.h"

#include <gtest/gtest.h>

namespace Qel {
namespace {

TEST(Base64, MatchesTheStandard)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xFB\xFF\xFE", "+//+"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes);
    }
    EXPECT_EQ(Base64::Decode(" Zm\r\n8= "), "fo");
    // In turn: padding left out, a single letter that holds too few bits for a byte, data after
    // the padding, and a character outside the alphabet.
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm8*"}) {
        EXPECT_THROW(Base64::Decode(bad), DecodeError) << bad;
    }
}

TEST(Zlib, RoundTripsAndRefusesDamagedOrOversizedStreams)
{
    const std::string text(100000, 'q');
    EXPECT_EQ(UnpackText(PackText(text), text.size()), text);
    EXPECT_THROW(UnpackText(PackText(text), text.size() - 1), DecodeError);

    std::string stream = Zlib::Compress(text);
    for (std::size_t length = 0; length < stream.size(); ++length) {
        EXPECT_THROW(Zlib::Decompress(stream.substr(0, length)), DecodeError);
    }
    // The last byte belongs to the checksum, so the text itself still unpacks whole.
    stream.back() ^= 1;
    EXPECT_THROW(Zlib::Decompress(stream), DecodeError);
}

} // namespace
} // namespace Qel
