// A regular expression in the Perl dialect, for patterns that content or rules spell out as text.
//
// Matching is case-sensitive, reads UTF-8 (a byte that is not part of a valid sequence matches nothing but itself),
// and "." matches any character but a line feed. A pattern is compiled once, when the object is made; an
// object serves one thread at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Qel {

class Regex {
public:
    /// Gives the text that takes the place of one match.
    using Evaluator = std::function<std::string(std::string_view match)>;

    /// Throws std::invalid_argument, naming the pattern and the place, for one that does not compile.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    /// The first match in `text`, as a view into it.
    std::optional<std::string_view> Match(std::string_view text) const;
    bool IsMatch(std::string_view text) const { return Match(text).has_value(); }
    /// Every match, found left to right in one pass over `text` before any is replaced, so that no replacement is
    /// searched again. Matches do not overlap; after an empty one the search goes on a character later.
    std::string Replace(std::string_view text, const Evaluator& evaluator) const;

private:
    /// The start and end of the first match at or after `from`.
    std::optional<std::pair<std::size_t, std::size_t>> Find(std::string_view text, std::size_t from) const;

    struct Compiled;
    std::unique_ptr<Compiled> Code;
    std::string Pattern;
};

} // namespace Qel
