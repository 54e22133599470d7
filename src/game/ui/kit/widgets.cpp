/*
 * Assembles small display pieces from pictures, rows and texts, and hands each back as a node that
 * the caller can style further. The parts that code fills in later carry names, so renaming one
 * here breaks whoever looks it up. Pieces with dark art of their own are wrapped in
 * OnGround(Ground::Dark), so that their texts keep the outline even when the piece itself lies on
 * parchment. Stamp, PillRow and ChipOn hold what the round badges, the pills and the chips have in
 * common.
 */
#include "game/ui/kit/widgets.h"

#include "engine/ui/image.h"
#include "game/core/named_content.h"
#include "game/ui/kit/panels.h"

#include <algorithm>

namespace Qel::Kit {
namespace {

constexpr float PillHeight = 60;

/// A figure in the middle of a round piece of art.
Node Stamp(std::string_view art, float size, const Node& figure)
{
    // The figure is held in from each edge by this share of the size: at 48 that is 6.72 a side,
    // which leaves 34.56 for the text.
    constexpr float RimShare = 0.14f;
    return OnGround(Ground::Dark, Icon(art, size).Child(Node(figure).Fill(size * RimShare)));
}

} // namespace

Node Icon(std::string_view address, float size)
{
    return Picture(address).Size(size).AlignSelf(Align::Center);
}

Node Plate(Color color)
{
    return Picture("ui/shape_round"_picture).Tint(color);
}

Node Divider()
{
    constexpr float Thickness = 4;
    return ColorBox(Palette::Plaster.Shade.WithAlpha(0.5f)).Height(Thickness);
}

Node Amount(std::string_view icon, std::string_view value, float size)
{
    constexpr float IconToText = 1.35f;
    return Row(Icon(icon, size * IconToText).Name("Icon"), Number(value, Type::Figures(size)).Name("Value"))
        .Gap(Space::Tight);
}

Node PillRow(Node row)
{
    // The least width equals the least height, so that a pill with hardly anything in it does not
    // become narrower than it is tall.
    row.Background("ui/pill"_picture)
        .Padding(Space::Wide, Space::Tight)
        .Gap(Space::Tight)
        .MinSize(PillHeight, PillHeight);
    return OnGround(Ground::Dark, row.AlignSelf(Align::Center));
}

Node TapHint(const Wording& words)
{
    return Pill(Label(words).Name("TapToContinue")).Name("TapHint");
}

Node Counter(std::string_view icon, std::string_view value)
{
    constexpr float LeastWidth = 220;
    constexpr float IconSize = 76;
    constexpr float Overhang = 24;
    // The icon hangs 24 out over the left end and so covers 76 - 24 = 52 of the pill. With the
    // tight gap of 8, the left padding comes to 60, which keeps the value clear of the icon.
    return Pill(Number(value).Name("Value").Grow(),
                Icon(icon, IconSize).Name("Icon").Anchor(Align::Left, {-Overhang, 0}))
        .Padding(IconSize - Overhang + Space::Tight, Space::Tight, Space::Wide, Space::Tight)
        .MinSize(LeastWidth, PillHeight);
}

namespace {

Node ChipOn(Node ground, const Wording& wording)
{
    constexpr Vec2 LeastSize{132, 48};
    TextStyle style = Type::Figures(30);
    // ParchmentInk only touches outlined texts, so the plain finish also keeps the label's own
    // tint on parchment. That is why a chip needs no ground marker.
    style.Material = Finish::Plain;
    return ground.With<StackLayout>()
        .Child(Label(wording, style).Name("Label"))
        .Padding(Space::Normal, 0)
        .MinSize(LeastSize.x, LeastSize.y)
        .AlignSelf(Align::Center);
}

} // namespace

Node Chip(const Wording& wording, Color color)
{
    return ChipOn(Plate(color), wording);
}

Node Chip(const Wording& wording, std::string_view ground)
{
    return ChipOn(Picture(ground), wording);
}

Node Bar(BarColor color, float amount, float height)
{
    // In the order of BarColor, whose value is the index; a new colour needs its art at the same
    // place here.
    constexpr std::string_view Fills[] = {"ui/bar_fill_progress"_picture, "ui/bar_fill_health"_picture,
                                          "ui/bar_fill_enemy"_picture, "ui/bar_fill_gold"_picture};
    constexpr float LeastWidth = 120;
    constexpr float RimShare = 0.13f;
    constexpr float TextShare = 0.74f;
    Node track = Picture("ui/bar_track"_picture).Height(height).MinSize(LeastWidth, 0);
    Node fill = Picture(Fills[static_cast<int>(color)]).Name("Fill").Fill(height * RimShare);
    // The art is scaled with the bar, so that its ends stay round.
    const float scale = height / track.Get<Image>().GetSprite().GetSize().y;
    // Both take the track's scale, although the fill is inset by the rim and so is less tall.
    track.Get<Image>().BorderScale = fill.Get<Image>().BorderScale = scale;
    fill.Get<Image>().SetFillAmount(amount);
    // The text follows the bar's height but never goes below the small counter's size. A bar of 36
    // gets 26.64 and no overhang; a bar of 20 would get 14.8, so it takes 26 and its text box
    // reaches 11.2 beyond the track above and below.
    const TextStyle style = Type::Figures(std::max(height * TextShare, Type::SmallCounter.Size));
    const float overhang = std::max(0.f, style.Size - height * TextShare);
    return OnGround(Ground::Dark,
                    track.Children(fill, Number({}, style).Name("Value").Fill(0, -overhang, 0, -overhang)));
}

Node Badge(std::string_view count)
{
    constexpr float Size = 48;
    TextStyle style = Type::SmallCounter;
    style.Material = Finish::Plain;
    return Stamp("ui/notification_dot"_picture, Size, Number(count, style).Name("Count"))
        .Name("Badge")
        .Anchor(Align::TopRight, -Space::Tight);
}

Node LevelBadge(std::string_view level, float size)
{
    constexpr float TextShare = 0.42f;
    return Stamp("ui/level_badge"_picture, size, Number(level, Type::Figures(size * TextShare)).Name("Level"));
}

Node StatRow(std::string_view icon, const Wording& wording, std::string_view value, std::string_view gain)
{
    constexpr float Height = 82;
    // The gain goes through Verbatim because a bare string would be taken for a localisation key.
    // Its chip is made even without a gain, so that code can fill it and switch it on later.
    return Inset(Row(Icon(icon).Name("Icon"), Label(wording).Name("Label").Align(Align::Left).Grow(),
                     Number(value).Name("Value"), Chip(Verbatim(gain)).Name("Gain").Inactive(gain.empty())))
        .Padding(Space::Normal, Space::Tight)
        .MinSize(0, Height);
}

Node Portrait(float width, float height, std::string_view face)
{
    constexpr float FullSizeWidth = 256;
    constexpr float ThinnestFrame = 0.55f;
    constexpr float Rim = 10;
    // The frame's border and the rim shrink together with the width, within limits: 200 wide gives
    // 0.78 and a rim of 7.8, 128 wide is held at 0.55 with a rim of 5.5, and beyond 256 both stay
    // at full size.
    const float scale = std::clamp(width / FullSizeWidth, ThinnestFrame, 1.f);
    const auto layer = [&](std::string name, std::string_view art) {
        return Picture(art).Name(std::move(name)).Fill(Rim * scale).With<Image>([](Image& image) {
            image.Fit = ImageFit::Cover;
        });
    };
    const Node frame = Picture("ui/card_frame_common"_picture).Name("Frame").Fill();
    frame.Get<Image>().BorderScale = scale;
    // The frame comes last so that it lies over the edges of the ground and the face.
    return OnGround(Ground::Dark,
                    Box()
                        .Size(width, height)
                        .Children(layer("Ground", "ui/card_ground_common"_picture), layer("Face", face), frame));
}

} // namespace Qel::Kit
