// The kit's texts. They read well on whatever they are put on: white with an outline, or sepia on parchment.
#pragma once

#include "engine/ui/nodes.h"
#include "game/ui/kit/theme.h"

#include <string>
#include <string_view>

namespace Qel::Kit {

/// What a text says at first: a localisation key, nothing (code fills it in), or Verbatim words.
struct Wording {
    Wording() = default;
    Wording(const char* key) : Value(key) {}
    Wording(std::string_view key) : Value(key) {}
    Wording(std::string key) : Value(std::move(key)) {}

    bool IsEmpty() const { return Value.empty(); }

    std::string Value;
    bool IsKey = true;
};

/// Words that are the same in every language, such as "x2".
Wording Verbatim(std::string_view words);

/// One centred line in any style, which shrinks to fit.
Node Label(const Wording& wording = {}, const TextStyle& style = Type::Body);
Node Heading(const Wording& wording = {});
/// The name of a hero, a building, an item.
Node NameLabel(const Wording& wording = {});
/// These two wrap.
Node Paragraph(const Wording& wording = {});
Node Caption(const Wording& wording = {});
/// A figure, a time or the like. It is not localised.
Node Number(std::string_view value = {}, const TextStyle& style = Type::Counter);

enum class Ground { Dark, Parchment };

/// Tells the texts within `node` what they lie on. The kit's own panels and buttons do this already.
Node OnGround(Ground ground, Node node);

} // namespace Qel::Kit
