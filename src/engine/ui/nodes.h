// The building blocks of interface templates. Their modifiers are Node's own; see docs/ui.md.
#pragma once

#include "engine/scene/node.h"
#include "engine/text/text_style.h"
#include "engine/ui/align.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"

#include <string>
#include <string_view>

namespace Qel {

/// Between the children of rows, columns and grids, unless Node::Gap says otherwise.
constexpr float DefaultGap = 16;

/// A bare rectangle. Its children hang from their anchors, at first from its centre.
Node Box(std::string name = {});
/// Empty room that takes what a row or column has to spare.
Node Spacer();

/// Each argument of these five is a node or a vector of nodes.
template <class... Nodes>
Node Row(const Nodes&... children)
{
    return Box().With<RowLayout>().Gap(DefaultGap).Children(children...);
}

template <class... Nodes>
Node Column(const Nodes&... children)
{
    return Box().With<ColumnLayout>().Gap(DefaultGap).Children(children...);
}

template <class... Nodes>
Node Stack(const Nodes&... children)
{
    return Box().With<StackLayout>().Children(children...);
}

/// As many columns as fit, unless Node::Columns says otherwise.
template <class... Nodes>
Node Grid(const Nodes&... children)
{
    return Box().With<GridLayout>().Gap(DefaultGap).Children(children...);
}

/// Fills its parent, less the notches and system bars; the children lie over each other.
Node SafeAreaBox();
template <class... Nodes>
Node SafeArea(const Nodes&... children)
{
    return SafeAreaBox().Children(children...);
}

/// The root of an interface: it covers the screen, and its children hang from their anchors. The narrower the
/// screen, the more it scales by width (see AspectRatioCanvasScaler).
Node ScreenCanvas(std::string name, int sortingOrder = 0);

/// A clipped ScrollView over `content`, which is usually a row, column or grid.
Node Scroll(const Node& content, ScrollDirection direction = ScrollDirection::Vertical);

/// An Image. Without an address it shows nothing until it is given a sprite.
Node Picture(std::string_view address = {});
/// An Image of one plain colour.
Node ColorBox(Color color);
/// A Text that shows these very words.
Node Words(std::string_view text, const TextStyle& style);

} // namespace Qel
