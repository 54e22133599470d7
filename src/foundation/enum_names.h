// Enumerations that know the names of their members, for saves, tables and text keys.
#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Declares `enum class Name : int` at namespace scope: QEL_ENUM(Side, Left, Right, None = 99);
/// A member's value, where given, is a plain decimal number.
#define QEL_ENUM(Name, ...) QEL_DETAIL_ENUM([[maybe_unused]], Name, __VA_ARGS__)

/// The same inside a class.
#define QEL_NESTED_ENUM(Name, ...) QEL_DETAIL_ENUM([[maybe_unused]] friend, Name, __VA_ARGS__)

#define QEL_DETAIL_ENUM(Prefix, Name, ...)                                                                             \
    enum class Name : int;                                                                                             \
    Prefix constexpr ::Qel::EnumSource DescribeEnum(Name)                                                              \
    {                                                                                                                  \
        return {#Name, #__VA_ARGS__};                                                                                  \
    }                                                                                                                  \
    enum class Name : int { __VA_ARGS__ }

namespace Qel {

/// An enumeration as it was written down.
struct EnumSource {
    std::string_view Name;
    std::string_view Members;
};

template <class E>
concept NamedEnum = requires(E value) { DescribeEnum(value).Members; };

/// The names and values of one enumeration, in declaration order.
class EnumTable {
public:
    struct Member {
        std::string_view Name;
        int Value = 0;
    };

    explicit EnumTable(EnumSource source);

    template <NamedEnum E>
    static const EnumTable& Of()
    {
        static const EnumTable table(DescribeEnum(E{}));
        return table;
    }

    const std::vector<Member>& GetMembers() const { return Members; }
    std::string NameOf(int value) const;
    std::optional<int> TryParse(std::string_view text) const;
    int Parse(std::string_view text) const;

private:
    std::string_view Name;
    std::vector<Member> Members;
};

/// The member's name, or the decimal number of a value that has none.
template <NamedEnum E>
std::string EnumName(E value)
{
    return EnumTable::Of<E>().NameOf(static_cast<int>(value));
}

/// Reads a member's name (an exact match first, then ignoring case) or the decimal number of a member's value.
template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text)
{
    const std::optional<int> value = EnumTable::Of<E>().TryParse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

/// As TryParseEnum, but throws std::invalid_argument.
template <NamedEnum E>
E ParseEnum(std::string_view text)
{
    return static_cast<E>(EnumTable::Of<E>().Parse(text));
}

/// Every member, in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues()
{
    std::vector<E> values;
    for (const EnumTable::Member& member : EnumTable::Of<E>().GetMembers()) {
        values.push_back(static_cast<E>(member.Value));
    }
    return values;
}

} // namespace Qel

template <Qel::NamedEnum E>
struct fmt::formatter<E> : fmt::formatter<std::string> {
    auto format(E value, fmt::format_context& context) const
    {
        return fmt::formatter<std::string>::format(Qel::EnumName(value), context);
    }
};
