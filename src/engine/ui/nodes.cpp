/*
 * Assembles the interface nodes that need no template, each a Box with components hung on it
 * through Node's chained modifiers. The lambdas given to With set up the new component, and they
 * capture arguments by reference.
 */
#include "engine/ui/nodes.h"

#include "engine/ui/aspect_ratio_canvas_scaler.h"
#include "engine/ui/canvas.h"
#include "engine/ui/device_change.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Qel {

Node Box(std::string name)
{
    return Node(std::move(name)).With<RectTransform>();
}

Node Spacer()
{
    return Box().Grow();
}

Node SafeAreaBox()
{
    return Stack().Fill().With<SafeAreaPadding>().With<NotchHandling::UpdateSafePaddingOnDeviceChange>();
}

Node ScreenCanvas(std::string name, int sortingOrder)
{
    return Box(std::move(name)).With<CanvasScaler>().With<AspectRatioCanvasScaler>().With<Canvas>([&](Canvas& canvas) {
        canvas.SortingOrder = sortingOrder;
    });
}

Node Scroll(const Node& content, ScrollDirection direction)
{
    // The content gets a RectTransform here if it has none, so any node can be scrolled.
    return Box().Child(content).With<ScrollView>(
        [&](ScrollView& view) { view.SetContent(content.GetObject().GetOrAddComponent<RectTransform>(), direction); });
}

Node Picture(std::string_view address)
{
    return Box().With<Image>([&](Image& image) {
        // An empty address leaves the Image without a sprite, to be given one later.
        if (!address.empty()) {
            image.SetSprite(address);
        }
    });
}

Node ColorBox(Color color)
{
    return Box().With<Image>([](Image& image) { image.Solid = true; }).Tint(color);
}

Node Words(std::string_view text, const TextStyle& style)
{
    return Box().With<Text>([&](Text& label) {
        label.SetStyle(style);
        label.SetText(text);
    });
}

} // namespace Qel
