#include "game/ui/layout/grow_to_room.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/layout/flow_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Qel {
namespace {

/// Of the card that a list cuts off at its end, at least this share and at most all but this share stands in sight, so
/// that a player sees that there is more to scroll to rather than a card that has slipped past the edge.
constexpr float Peek = 0.3f;

/// The widths of the cards of a row, in order.
std::vector<float> CardWidths(const RectTransform& content)
{
    std::vector<float> widths;
    for (const auto& child : content.GetObject().GetChildren()) {
        RectTransform* card = child->IsActive() ? RectTransform::Of(*child) : nullptr;
        if (card && !card->GetHints().Floating) {
            widths.push_back(card->MeasureWidth().Preferred);
        }
    }
    return widths;
}

/// The scale, no larger than `scale`, at which a row of cards that is wider than `room` cuts the card at its end
/// clearly: a share of it from `Peek` to all but that in sight.
float ShowingThatItScrolls(const RectTransform& content, float room, float scale)
{
    const auto* row = content.GetObject().GetComponent<LayoutGroup>();
    if (!row) {
        return scale;
    }
    const std::vector<float> widths = CardWidths(content);
    const float seen = room / scale;
    float start = row->GetPadding().Left;
    for (std::size_t index = 0; index < widths.size(); ++index) {
        const float width = widths[index];
        if (start + width > seen) {
            const float shown = (seen - start) / width;
            float wanted = seen;
            if (shown < Peek) {
                wanted = start + Peek * width;
            } else if (shown > 1 - Peek) {
                // This card whole, and a part of the next.
                const float next = start + width + row->GetGap().x;
                wanted = index + 1 < widths.size() ? next + Peek * widths[index + 1] : start + width;
            }
            return std::min(scale, room / wanted);
        }
        start += width + row->GetGap().x;
    }
    return scale;
}

/// The largest scale, from `most` down to `least`, at which `content`, laid out across the room's width at that scale,
/// is no taller than `room`; `least` where none is. A list that scrolls down shows all its cards so, a few of them
/// taking a second row or growing rather than leave the foot of a squarer screen empty, and one that must scroll at its
/// own size keeps it; a child taller than the room shrinks so, its lines of cards taking more to a line.
float ShowingAll(RectTransform& content, Vec2 room, float most, float least)
{
    constexpr float Step = 0.02f;
    for (float scale = most; scale > least; scale -= Step) {
        if (content.MeasureHeight(room.x / scale).Preferred * scale <= room.y) {
            return scale;
        }
    }
    return least;
}

/// The size, at the width that lets it grow largest within `inside`, of a child whose cards run on into further lines
/// in `content`: one long line on a wide screen, more and larger ones on a squarer screen.
Vec2 Wrapped(RectTransform& child, RectTransform& content, const FlowLayout& flow, Vec2 inside)
{
    constexpr int Tries = 40;
    // A line more must gain this much to be worth it.
    constexpr float Gain = 1.01f;
    const Extent across = child.MeasureWidth();
    // What the child keeps round its lines, such as a frame's padding.
    const float around = across.Preferred - content.MeasureWidth().Preferred;
    Vec2 best{across.Preferred, child.MeasureHeight(across.Preferred).Preferred};
    float largest = 0;
    for (int i = 0; i <= Tries; ++i) {
        const float width = across.Preferred - (across.Preferred - across.Min) * static_cast<float>(i) / Tries;
        const Vec2 size{flow.MeasureUsedWidth(width - around) + around, child.MeasureHeight(width).Preferred};
        const float scale = std::min(inside.x / size.x, inside.y / size.y);
        // As large, but narrower, the lines are more even.
        const bool even = scale >= largest - 1e-4f && size.y <= best.y + 0.5f;
        if (size.x > 0 && size.y > 0 && (scale > largest * Gain || even)) {
            best = size;
            largest = scale;
        }
    }
    return best;
}

void Rescale(RectTransform& child, float scale)
{
    if (std::abs(child.GetObject().GetLocalScale().x - scale) > 1e-3f) {
        child.GetObject().SetLocalScale(scale);
    }
}

bool ScrollsDown(const RectTransform& child)
{
    const auto* scroll = child.GetObject().GetComponent<ScrollView>();
    return scroll && scroll->Scrolls(Vertical) && !scroll->Scrolls(Horizontal);
}

} // namespace

void GrowToRoom::Arrange()
{
    const Vec2 room = GetRectTransform().GetSize();
    const Vec2 inside = room - Vec2(2 * Margin);
    const auto* flow = Content ? Content->GetObject().GetComponent<FlowLayout>() : nullptr;
    for (RectTransform* child : GetLayoutChildren()) {
        if (flow) {
            const Vec2 size = Wrapped(*child, *Content, *flow, inside);
            const float scale = std::clamp(std::min(inside.x / size.x, inside.y / size.y), 1.0f, MaxScale);
            child->Place({(room.x - size.x) / 2, (room.y - size.y) / 2, size.x, size.y});
            Rescale(*child, scale);
            continue;
        }
        if (Content && ScrollsDown(*child)) {
            const float scale = ShowingAll(*Content, {room.x, inside.y}, MaxScale, 1);
            const Vec2 laid = room / scale;
            child->Place({(room.x - laid.x) / 2, (room.y - laid.y) / 2, laid.x, laid.y});
            Rescale(*child, scale);
            continue;
        }
        if (!Content && MinScale < 1) {
            // Laid out across the room's width at the scale, it stands no wider than it would be.
            if (const float shrunk = ShowingAll(*child, room, 1, MinScale); shrunk < 1) {
                const float width = std::min(child->MeasureWidth().Preferred, room.x / shrunk);
                const Vec2 laid{width, std::min(child->MeasureHeight(width).Preferred, room.y / shrunk)};
                child->Place({(room.x - laid.x) / 2, (room.y - laid.y) / 2, laid.x, laid.y});
                Rescale(*child, shrunk);
                continue;
            }
        }
        // A child wider than the room is given the room, in which a list of its own scrolls; one taller than the room
        // is given its height, to fit into as it would into a plain column, rather than spill out above and below.
        Vec2 size{std::min(child->MeasureWidth().Preferred, room.x), 0};
        size.y = std::min(child->MeasureHeight(size.x).Preferred, room.y);
        // A list's content is as tall as the list; its cards want only their own height.
        const float wanted = Content ? Content->MeasureHeight(Content->GetSize().x).Preferred : size.y;
        const float across = Content ? Content->MeasureWidth().Preferred : 0;
        float scale = 1;
        if (size.x > 0 && wanted > 0) {
            float fits = Content ? inside.y / wanted : std::min(inside.x / size.x, inside.y / size.y);
            if (across > room.x) {
                fits = ShowingThatItScrolls(*Content, room.x, fits);
            } else if (across > 0) {
                // A list that shows all its cards at its own size shows them all grown too, rather than cut one off
                // at the edge as though there were more to scroll to.
                fits = std::min(fits, room.x / across);
            }
            scale = std::clamp(fits, 1.0f, MaxScale);
        }
        Vec2 laid = Content ? room / scale : size;
        if (across > 0) {
            // A list that is all in sight stands in the middle, as a few cards at their own size do, rather than
            // leave the room beyond its last card empty on a wide screen.
            laid.x = std::min(laid.x, across);
        }
        child->Place({(room.x - laid.x) / 2, (room.y - laid.y) / 2, laid.x, laid.y});
        Rescale(*child, scale);
    }
}

} // namespace Qel
