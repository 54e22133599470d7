/*
 * Wraps PCRE2: the constructor compiles a pattern, Find runs it from an offset, and Match and
 * Replace are built on Find. The compiled code and one block of match data live together for the
 * life of the object. Find overwrites that block although it is const, which is why an object
 * serves one thread at a time. Offsets are copied out before Find returns, so a later search
 * cannot disturb an earlier result.
 */
#include "foundation/regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <fmt/format.h>
#include <pcre2.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

namespace Qel {

struct Regex::Compiled {
    // Match data made from the pattern has room for all its groups, so a successful match cannot
    // run out of offset slots.
    explicit Compiled(pcre2_code* code) : Code(code), MatchData(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~Compiled()
    {
        pcre2_match_data_free(MatchData);
        pcre2_code_free(Code);
    }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;

    pcre2_code* Code;
    pcre2_match_data* MatchData;
};

namespace {

std::string ErrorText(int code)
{
    std::array<PCRE2_UCHAR, 256> buffer{};
    // Negative for a code that PCRE2 does not know or a message that does not fit; the bare number
    // is given then.
    const int length = pcre2_get_error_message(code, buffer.data(), buffer.size());
    return length < 0 ? fmt::format("error {}", code)
                      : std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
}

/// The length of the UTF-8 character that starts at `offset`; 1 for a byte that starts none.
std::size_t CharacterLength(std::string_view text, std::size_t offset)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    // 0xC3 gives 2, while a stray continuation byte such as 0x80 gives 1. The clamp below keeps a
    // sequence cut off by the end of the text from pointing past it.
    const std::size_t wanted = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return std::min(wanted, text.size() - offset);
}

} // namespace

Regex::Regex(std::string_view pattern) : Pattern(pattern)
{
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    // PCRE2's default newline is chosen when the library is built, so it is fixed here to keep "."
    // the same everywhere.
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    int error = 0;
    PCRE2_SIZE errorOffset = 0;
    // With PCRE2_UTF alone, a malformed byte in a searched text would be an error, and Find would
    // throw.
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &errorOffset, context);
    pcre2_compile_context_free(context);
    if (!code) {
        throw std::invalid_argument(
            fmt::format("the pattern \"{}\" does not compile at {}: {}", pattern, errorOffset, ErrorText(error)));
    }
    Code = std::make_unique<Compiled>(code);
}

// Defaulted here rather than in the header, because the unique_ptr can only delete Compiled where
// that type is complete.
Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

std::optional<std::pair<std::size_t, std::size_t>> Regex::Find(std::string_view text, std::size_t from) const
{
    const int result = pcre2_match(Code->Code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, 0,
                                   Code->MatchData, nullptr);
    if (result == PCRE2_ERROR_NOMATCH) {
        return std::nullopt;
    }
    // Running into a matching limit also lands here, so it is not mistaken for "no match".
    if (result < 0) {
        throw std::runtime_error(fmt::format("the pattern \"{}\" failed on a text: {}", Pattern, ErrorText(result)));
    }
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(Code->MatchData);
    return std::pair{offsets[0], offsets[1]};
}

std::optional<std::string_view> Regex::Match(std::string_view text) const
{
    const auto found = Find(text, 0);
    return found ? std::optional(text.substr(found->first, found->second - found->first)) : std::nullopt;
}

std::string Regex::Replace(std::string_view text, const Evaluator& evaluator) const
{
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    // The end of the text is searched too, since an empty match can stand there. "x*" on "axb"
    // matches at 0-0, 1-2, 2-2 and 3-3, so replacing with "-" gives "-a--b-".
    for (std::size_t from = 0; from <= text.size();) {
        const auto found = Find(text, from);
        if (!found) {
            break;
        }
        matches.push_back(*found);
        if (found->second > found->first) {
            from = found->second;
        } else if (found->second < text.size()) {
            from = found->second + CharacterLength(text, found->second);
        } else {
            break;
        }
    }
    std::string replaced;
    std::size_t copied = 0;
    for (const auto& [start, end] : matches) {
        replaced.append(text.substr(copied, start - copied));
        replaced.append(evaluator(text.substr(start, end - start)));
        copied = end;
    }
    replaced.append(text.substr(copied));
    return replaced;
}

} // namespace Qel
