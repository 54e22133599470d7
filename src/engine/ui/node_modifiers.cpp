// The modifiers of Node that concern layout and widgets.
#include "engine/scene/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"

namespace Qel {
namespace {

// A modifier that comes this way gives the object a rectangle if it has none yet.
RectTransform& RectOf(const Node& node)
{
    return node.GetObject().GetOrAddComponent<RectTransform>();
}

/// The interface component T, added behind the rectangle that it needs.
template <class T>
T& Ensure(const Node& node)
{
    RectOf(node);
    return node.GetObject().GetOrAddComponent<T>();
}

} // namespace

Node& Node::Size(float width, float height)
{
    return Width(width).Height(height);
}

Node& Node::Width(float width)
{
    // `Dock` writes the same size delta along its edge, so a `Width` after docking to the top
    // replaces the margins there.
    RectOf(*this).SetSizeDelta(Horizontal, width);
    return *this;
}

Node& Node::Height(float height)
{
    RectOf(*this).SetSizeDelta(Vertical, height);
    return *this;
}

Node& Node::MinSize(float width, float height)
{
    RectOf(*this).EditHints().MinSize = {width, height};
    return *this;
}

Node& Node::MaxWidth(float width)
{
    RectOf(*this).EditHints().MaxSize.x = width;
    return *this;
}

Node& Node::MaxHeight(float height)
{
    RectOf(*this).EditHints().MaxSize.y = height;
    return *this;
}

Node& Node::Grow(float weight)
{
    RectOf(*this).EditHints().Grow = weight;
    return *this;
}

Node& Node::AlignSelf(Qel::Align place)
{
    RectOf(*this).EditHints().AlignSelf = place;
    return *this;
}

Node& Node::Stretch()
{
    // Takes back `AlignSelf`. The child fills its room again if its group stretches children and
    // it has no size of its own on that axis.
    RectOf(*this).EditHints().AlignSelf.reset();
    return *this;
}

Node& Node::Padding(float left, float top, float right, float bottom)
{
    // `LayoutGroup` is abstract and can't be added by `Ensure`, so the object needs its row,
    // column, stack or grid beforehand.
    Get<LayoutGroup>().SetPadding({left, top, right, bottom});
    return *this;
}

Node& Node::Gap(float horizontal, float vertical)
{
    Get<LayoutGroup>().SetGap({horizontal, vertical});
    return *this;
}

Node& Node::Align(Qel::Align place)
{
    // Text comes first: on an object that has it, a layout group is left untouched.
    if (Text* text = Object->GetComponent<Text>()) {
        text->SetAlignment(place);
        return *this;
    }
    // Children that stretch would leave little to align, so they go back to the size they prefer.
    // `Justify` alone keeps the stretching and only moves what room is left.
    Get<LayoutGroup>().SetStretchChildren(false);
    return Justify(place);
}

Node& Node::Justify(Qel::Align place)
{
    Get<LayoutGroup>().SetAlignment(place);
    return *this;
}

Node& Node::Columns(int count)
{
    Get<GridLayout>().SetColumnCount(count);
    return *this;
}

Node& Node::CellSize(float width, float height)
{
    Get<GridLayout>().SetCellSize(Vec2(width, height));
    return *this;
}

Node& Node::CentresShortRows()
{
    Get<GridLayout>().SetCentresShortRows(true);
    return *this;
}

Node& Node::CentresShortContent()
{
    Get<ScrollView>().SetCentresShortContent(true);
    return *this;
}

Node& Node::Anchor(Qel::Align place, Vec2 offset)
{
    RectTransform& rect = RectOf(*this);
    // Anchors and pivot share one point, so `offset` runs from a corner of the parent to the same
    // corner of this object. It replaces the anchors of an earlier `Fill` or `Dock`.
    rect.SetAnchors(ToAnchor(place), ToAnchor(place));
    rect.SetPivot(ToAnchor(place));
    rect.SetAnchoredPosition(offset);
    return *this;
}

Node& Node::Anchor(Qel::Align place, float margin)
{
    // Turns the margin inwards from either side: an anchor of 0 gives plus the margin, 1 gives
    // minus the margin, and the middle gives 0. The top right with a margin of 10 is moved by
    // (-10, -10).
    return Anchor(place, (1.f - 2.f * ToAnchor(place)) * margin);
}

Node& Node::Pivot(Qel::Align place)
{
    // Comes after `Anchor` in a chain, since `Anchor` sets the pivot too.
    RectOf(*this).SetPivot(ToAnchor(place));
    return *this;
}

Node& Node::Dock(Qel::Align edge, float margin)
{
    const Vec2 anchor = ToAnchor(edge);
    // The top and bottom edges have their anchor in the middle of x and run horizontally; the left
    // and right edges run vertically.
    const Axis along = anchor.x == ToAnchor(Qel::Align::Center).x ? Horizontal : Vertical;
    Vec2 min = anchor;
    Vec2 max = anchor;
    min[along] = 0;
    max[along] = 1;
    // `Anchor` first sets the pivot and the distance from the edge. The anchors are spread only
    // afterwards, because `Anchor` would draw them together again.
    RectTransform& rect = RectOf(Anchor(edge, margin));
    rect.SetAnchors(min, max);
    // Between spread anchors the delta is added to the span, so a margin of 10 takes off 20, 10 at
    // either end. The size across the edge is left as it was.
    rect.SetSizeDelta(along, -2 * margin);
    return *this;
}

Node& Node::Fill(float left, float top, float right, float bottom)
{
    RectTransform& rect = RectOf(*this);
    rect.SetAnchors({0, 0}, {1, 1});
    // Anchors run upwards, so the bottom belongs to the lower corner. Right and top are negated to
    // point inwards: 8 on the right becomes -8.
    rect.SetOffsets({left, bottom}, {-right, -top});
    return *this;
}

Node& Node::Background(std::string_view address)
{
    Image& image = Ensure<Image>(*this);
    image.SetSprite(address);
    // Crops a sprite of another shape where `Contain` would leave bare strips.
    image.Fit = ImageFit::Cover;
    image.BlocksPointer = true;
    return *this;
}

Node& Node::Background(Color color)
{
    Image& image = Ensure<Image>(*this);
    // This counts only while the image has no sprite. One set earlier still shows, tinted with the
    // colour.
    image.Solid = true;
    image.SetColor(color);
    image.BlocksPointer = true;
    return *this;
}

Node& Node::Tint(Color color)
{
    // Changes this one graphic, while `Alpha` works through a group and fades what is under it as
    // well.
    Get<Graphic>().SetColor(color);
    return *this;
}

Node& Node::Alpha(float alpha)
{
    Ensure<CanvasGroup>(*this).SetAlpha(alpha);
    return *this;
}

Node& Node::Clip()
{
    RectOf(*this).ClipsChildren = true;
    return *this;
}

Node& Node::SortingOrder(int order)
{
    Canvas& canvas = Ensure<Canvas>(*this);
    canvas.OverrideSorting = true;
    canvas.SortingOrder = order;
    return *this;
}

Node& Node::FontSize(float size)
{
    Get<Text>().SetFontSize(size);
    return *this;
}

Node& Node::Wrap()
{
    Get<Text>().SetWrap(true);
    return *this;
}

Node& Node::NoMarkup()
{
    Get<Text>().SetRichText(false);
    return *this;
}

Node& Node::BlocksPointer()
{
    // Any graphic already there will do. Otherwise an image is added that has no sprite or texture
    // and is not solid, so it draws nothing and only catches the pointer.
    Graphic* graphic = Object->GetComponent<Graphic>();
    (graphic ? *graphic : Ensure<Image>(*this)).BlocksPointer = true;
    return *this;
}

Node& Node::LetsLooksThrough()
{
    BlocksPointer();
    // `BlocksPointer` has made sure that there is a graphic, so the pointer is not null. The flag
    // also has a meaning only on one that blocks.
    Object->GetComponent<Graphic>()->LetsLooksThrough = true;
    return *this;
}

Node& Node::IgnoresPointer()
{
    // Set on the group; the `BlocksPointer` of the object's own graphic keeps its value.
    Ensure<CanvasGroup>(*this).BlocksPointer = false;
    return *this;
}

Node& Node::OnClick(const Callback<>& callback)
{
    // A second call finds the same button and subscribes to it, so no second one is added.
    Ensure<PushButton>(*this).OnClick.Subscribe(callback);
    return *this;
}

} // namespace Qel
