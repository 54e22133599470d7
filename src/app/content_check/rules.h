// What the content's checks ask of single values: texts that exist, pictures that are drawn, enumerations used whole.
#pragma once

#include "app/content_check/world.h"

#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace Qel::ContentCheck {

/// The key must be in the localisation table. Where `valueCount` is given, its texts may use no further {n}.
void RequireText(World& world, const Entry& key, std::optional<int> valueCount = {});

/// The address, such as "icons/star" or "fighters/wren[idle]", must be a picture under content/art that gives its size.
void RequireSprite(const Entry& user, std::string_view address);

/// The file, such as "sound/music/base.ogg", must be in the content folder. Returns whether it is.
bool RequireFile(const Entry& user, const std::string& file);
/// That the clip of an address is there, and reads as its load will read it.
void RequireClip(World& world, const Entry& user, std::string_view address);

/// Why a picture that is there cannot be loaded, such as "The sprite ui/pip has no size", from no more of its file than
/// the loading needs first; empty when it can be.
std::string WhyUnreadable(std::string_view picture);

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
