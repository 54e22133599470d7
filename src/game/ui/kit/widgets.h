// The kit's small pieces for showing things: icons, amounts, bars, badges and rows. Wire a part with Node::As.
#pragma once

#include "game/ui/kit/texts.h"

namespace Qel::Kit {

/// A square Image. Without an address it is empty until code gives it a sprite.
Node Icon(std::string_view address = {}, float size = 64);

/// A rounded Image of one colour: a shade over a card, a plate behind a name.
Node Plate(Color color);

/// A thin line across a column.
Node Divider();

/// The parts "Icon" and "Value", side by side.
Node Amount(std::string_view icon = {}, std::string_view value = {}, float size = Type::Counter.Size);

/// A dark capsule around a row.
Node PillRow(Node row);
template <class... Nodes>
Node Pill(const Nodes&... children)
{
    return PillRow(Row(children...));
}

/// The hint that invites a tap, such as "Tap to continue": its words, the part "TapToContinue", on a dark pill of
/// their own, so that they read over any picture, pale water and dusk alike.
Node TapHint(const Wording& words);

/// A pill with the part "Value", and a large "Icon" over its left end.
Node Counter(std::string_view icon = {}, std::string_view value = {});

/// A coloured capsule with the part "Label": a gain, a tag.
Node Chip(const Wording& wording = {}, Color color = Palette::Green.Shade);
/// The same on a picture of its own, which a screen may change.
Node Chip(const Wording& wording, std::string_view ground);

enum class BarColor { Progress, Health, Enemy, Gold };

/// A track with the Image "Fill", which is moved by its fill amount, and the empty text "Value" over it.
Node Bar(BarColor color = BarColor::Progress, float amount = 1, float height = 36);

/// The red dot, with the part "Count". It hangs on its parent's top right corner.
Node Badge(std::string_view count = "!");

/// The gold star, with the part "Level".
Node LevelBadge(std::string_view level = {}, float size = 96);

/// A row on parchment, with the parts "Icon", "Label", "Value" and the chip "Gain", which is inactive without a gain.
Node StatRow(std::string_view icon, const Wording& wording, std::string_view value = {}, std::string_view gain = {});

/// A face in a rarity's frame: the Images "Ground", "Face" and "Frame". They start out as a common card's.
Node Portrait(float width, float height, std::string_view face = {});

} // namespace Qel::Kit
