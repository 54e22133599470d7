// Runs a content check. To add one, write a function that reports faults and a test that hands it to Verify.
#pragma once

#include "content/world.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace Qel::ContentCheck {

/// A slip that an author could make, and a piece of the fault that it must cause.
struct Mistake {
    std::string File;
    std::string Path;
    Json Value;
    std::string Fault;
};

/// The content must pass the check, and must fail it with each of the mistakes made in turn.
void Verify(void (*check)(World&), std::initializer_list<Mistake> mistakes);

/// The key must be in the localisation table. Where `valueCount` is given, its texts may use no further {n}.
void RequireText(World& world, const Entry& key, std::optional<int> valueCount = {});

/// The address, such as "icons/star" or "fighters/wren[idle]", must be a picture under content/art.
void RequireSprite(const Entry& user, std::string_view address);

/// The numbers n of the placeholders {n} in a text.
std::set<int> PlaceholdersOf(std::string_view text);

/// The values must hold every member of the enumeration but those excused.
template <class E>
void RequireEvery(const Entry& table, const std::vector<Entry>& values, std::set<E> excused = {})
{
    for (const Entry& value : values) {
        excused.insert(value.As<E>());
    }
    for (const E member : EnumValues<E>()) {
        table.Require(excused.contains(member), "nothing uses {}", member);
    }
}

} // namespace Qel::ContentCheck
