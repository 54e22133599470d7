/*
 * Builds the node trees for the tooltips and binds their parts to the references that the tooltip
 * classes use at run time. HiddenPanel gives the state in which a tooltip waits, StandardPanel
 * adds the picture and texts, and Floating adds the anchoring that a freely placed tooltip needs.
 * A single tooltip is floated itself, whereas in a group the row floats and its panels do not.
 */
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// Enough to clear a tile, and the finger on it.
constexpr float Rise = 88;
constexpr float TooltipWidth = 640;
constexpr float PictureSize = 128;

// Starts as Hide leaves a panel, transparent and inactive, so the first Show needs no special
// case. Ignoring the pointer keeps the panel from taking the press that holds it open.
Node HiddenPanel(TooltipBaseUI& tooltip, const Node& content)
{
    tooltip.TooltipFadeInDuration = Timing::DialogOut;
    tooltip.TooltipYOffset = Rise;
    tooltip.FitToScreenXOffset = tooltip.FitToScreenYOffset = Space::Wide;
    return Panel(content).Alpha(0).IgnoresPointer().As(tooltip.Canvas).Inactive();
}

// The centre anchor is what the fit into the parent counts on, as it measures from a centre of 0.
// With the pivot at the bottom, a panel that gets taller grows upwards, away from its target.
Node Floating(Node node)
{
    return node.Anchor(Align::Center).Pivot(Align::Bottom).SortingOrder(Layer::HeldTooltips);
}

Node StandardPanel(UITooltip& tooltip)
{
    // Serves twice: as the least height, so that the picture fits with its margins, and as the
    // left padding of the texts, so that they start beside it.
    constexpr float PictureRoom = PictureSize + 2 * Space::Wide;
    tooltip.MinimumHeight = PictureRoom;
    tooltip.MaxTooltipIconWidth = PictureSize - Space::Normal;

    // Portraits are taller than wide, and end at the frame.
    const Node picture = Box()
                             .Size(PictureSize)
                             .Anchor(Align::TopLeft, Space::Wide)
                             .Children(Picture().Fill(Space::Tight / 2).As(tooltip.TooltipBackground),
                                       Box().Fill(Space::Tight).Clip().Child(Picture().As(tooltip.TooltipIcon)),
                                       Picture().Fill().As(tooltip.TooltipBorder));
    // Has to follow the tree above, where As gives this reference its image.
    tooltip.TooltipBackground->Fit = ImageFit::Stretch;

    const Node texts =
        Column(NameLabel().Tint(Palette::Gold.Light).Align(Align::Left).As(tooltip.TooltipTitle),
               Caption().Align(Align::Left).As(tooltip.TooltipSubtitle),
               Label({}, Type::Prose(Type::SmallName.Size)).Wrap().Align(Align::TopLeft).As(tooltip.TooltipDescription),
               Label({}, Type::Prose(Type::SmallName.Size))
                   .Name("Note")
                   .Wrap()
                   .Align(Align::TopLeft)
                   .Tint(Palette::Gold.Light)
                   .As(tooltip.TooltipNote)
                   .Inactive())
            .Gap(Space::Tight / 2)
            .Padding(PictureRoom, Space::Wide, Space::Wide, Space::Wide + Space::Tight)
            .Dock(Align::Top)
            .As(tooltip.TextHolder);
    // The height here is only a start; SizePanel replaces it once the texts are known.
    return HiddenPanel(tooltip, texts).Child(picture).Size(TooltipWidth, tooltip.MinimumHeight);
}

} // namespace

Node TooltipPanel(TooltipBaseUI& tooltip, const Node& content)
{
    return Floating(HiddenPanel(tooltip, content));
}

Node BuildTemplate(UITooltip& tooltip)
{
    return Floating(StandardPanel(tooltip));
}

Node BuildTemplate(UITooltipMultiple& group)
{
    // Holds until SetOffset is called, which replaces both offsets.
    group.OffsetY = Rise;
    group.TooltipTemplate = &StandardPanel;
    return Floating(Row().Gap(Space::Tight).Align(Align::Bottom)).As(group.TooltipRoot);
}

Node Tooltips(StandardTooltipRoot& root, TimeMode clock)
{
    const Node multiple = Embed<UITooltipMultiple>([clock](UITooltipMultiple& group) {
        // The group keeps its clock as a field, while a single tooltip is told its clock with each
        // Show.
        group.UseUnscaledTime = clock == TimeMode::Unscaled;
        return BuildTemplate(group);
    });
    return Box("Tooltips")
        .Fill()
        .IgnoresPointer()
        .Children(Embed<UITooltip>().As(root.Tooltip), Node(multiple).As(root.MultipleTooltip));
}

Node BuildTemplate(ErrorAnimatedTooltip& bubble)
{
    constexpr float WidestText = 440;
    // Hung by its bottom edge from the top of the parent, so it stands above it and grows upwards
    // as the text wraps.
    return Panel(Row(Icon("icons/warning"_picture), Paragraph().MaxWidth(WidestText).As(bubble.ErrorText)))
        .Anchor(Align::Top, Vec2(0, Space::Tight))
        .Pivot(Align::Bottom)
        .SortingOrder(Layer::Tooltips)
        .Alpha(1)
        .IgnoresPointer()
        .As(bubble.AnimationCanvasGroup);
}

} // namespace Qel::UI
