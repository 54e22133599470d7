#include "game/ui/kit/panels.h"

#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "foundation/singleton.h"
#include "game/core/named_content.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/buttons.h"
#include "game/ui/kit/motions.h"
#include "game/ui/kit/widgets.h"
#include "game/ui/layout/flow_layout.h"
#include "game/ui/layout/grow_to_room.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "game/ui/layout/shrink_to_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

namespace Qel::Kit {

void MakesRoomForNavigation::OnCreated()
{
    Navigation = !UI::UINavigationButtons::AreAnyShown();
    Follow();
}

void MakesRoomForNavigation::LateUpdate()
{
    Follow();
}

void MakesRoomForNavigation::Follow()
{
    const bool navigation = UI::UINavigationButtons::AreAnyShown();
    if (navigation == std::exchange(Navigation, navigation)) {
        return;
    }
    Covered->SetActive(!navigation);
    if (Room) {
        Room->SetActive(navigation);
    }
}

namespace {

/// Sets one side of a layout's padding, unless it is that already: half a unit either way is no change, so that
/// rounding cannot lay the row out again in every frame.
void PadSide(LayoutGroup& layout, float Margins::* side, float value)
{
    constexpr float Slack = 0.5f;
    Margins padding = layout.GetPadding();
    if (std::abs(padding.*side - value) > Slack) {
        padding.*side = value;
        layout.SetPadding(padding);
    }
}

} // namespace

void ClearsNavigation::LateUpdate()
{
    const RectTransform* rect = RectTransform::Of(GetObject());
    float left = 0;
    if (const SceneObject* back = UI::UINavigationButtons::FindShownBackButton()) {
        const Rect button = RectTransform::Of(*back)->GetScreenRect();
        const Vec2 corner = rect->ScreenToLocal({button.Max().x, button.Y});
        if (rect->GetRect().Max().y > corner.y - Depth) {
            left = std::max(0.0f, corner.x - rect->GetRect().X + Room);
        }
    }
    PadSide(*GetObject().GetComponent<LayoutGroup>(), &Margins::Left, left);
}

void ClearsBalances::LateUpdate()
{
    const RectTransform* rect = RectTransform::Of(GetObject());
    float right = Margin;
    if (const std::optional<float> edge = UI::ResourcesBarUI::FindShownLeftEdge()) {
        const float local = rect->ScreenToLocal({*edge, rect->GetScreenRect().Y}).x;
        right = std::max(Margin, rect->GetRect().X + rect->GetRect().Width - local + Margin);
    }
    PadSide(*GetObject().GetComponent<LayoutGroup>(), &Margins::Right, right);
}

SceneObject* WayBackOnScreen(SceneObject* ownBack)
{
    SceneObject* navigation = UI::UINavigationButtons::FindShownBackButton();
    return navigation ? navigation : ownBack;
}

namespace {

/// From the edge of the parchment's art to where content can start.
constexpr float SheetMargin = 56;
/// How far a sheet's title ribbon stands out of its top.
constexpr float RibbonRise = 46;
/// How far the room of a sheet over a screen stands from the screen's edges, clear of a full screen's header at its
/// top.
constexpr float SheetSide = Space::Section;
constexpr float SheetTop = Space::Header + Space::Tight;

/// The padding keeps badges and shadows that overhang an item from being clipped.
Node ScrollOver(Node items, ScrollDirection direction)
{
    return Scroll(items.Name("Items").Padding(Space::Tight), direction).Grow();
}

Node HeaderBand()
{
    // It reaches under any notch, out to the edges of the screen.
    constexpr float Bleed = 400;
    constexpr float LineHeight = 5;
    constexpr float BandAlpha = 0.92f;
    return ColorBox(Palette::Night.Shade.WithAlpha(BandAlpha))
        .Name(std::string(HeaderBandName))
        .Fill(-Bleed, -Bleed, -Bleed, 0)
        .Child(ColorBox(Palette::Gold.Base).Height(LineHeight).Dock(Align::Bottom));
}

} // namespace

Node Panel(const Node& content)
{
    return OnGround(Ground::Dark, Stack(content).Background("ui/panel_dark"_picture).Padding(Space::Wide));
}

Node Parchment(const Node& content)
{
    return OnGround(Ground::Parchment, Stack(content).Background("ui/panel_dialog"_picture).Padding(SheetMargin))
        .With<Framed>();
}

Node Inset(const Node& content)
{
    return OnGround(Ground::Parchment,
                    Stack(content).Background("ui/panel_inset"_picture).Padding(Space::Wide, Space::Normal));
}

Node Shelf(const Node& content)
{
    Node shelf = Stack(content).Background("ui/panel_dock"_picture).Anchor(Align::Bottom);
    return OnGround(Ground::Dark, shelf.Padding(Space::Section, Space::Wide, Space::Section, Space::Normal));
}

Node GrowingRoom(const Node& child, const Node* content)
{
    Node room = Box("Room").Grow().With<GrowToRoom>([content](GrowToRoom& grow) {
        grow.Margin = Space::Section;
        if (content) {
            // A list stands as it is on a wide screen, with a band of room above and below its cards.
            grow.Margin = 2 * Space::Section;
            grow.Content = content->Get<RectTransform>();
        }
    });
    // Grown about its middle.
    return room.Child(Node(child).Pivot(Align::Center));
}

namespace {

struct LiveCovers {
    std::vector<Ref<Cover>> All;
};

} // namespace

void Cover::OnCreated()
{
    Singleton<LiveCovers>().All.emplace_back(*this);
}

void Cover::OnDestroyed()
{
    if (auto* covers = FindSingleton<LiveCovers>()) {
        std::erase(covers->All, this);
    }
}

bool AnyCoverStands()
{
    const auto* covers = FindSingleton<LiveCovers>();
    return covers && std::ranges::any_of(covers->All, [](const Ref<Cover>& cover) {
               return cover && cover->GetObject().IsActiveInHierarchy();
           });
}

bool IsUnderACover(const SceneObject& object)
{
    // What lies on no canvas, such as the world, is under every cover.
    const int order = Ui::SortingOrderOf(object).value_or(std::numeric_limits<int>::min());
    const auto* covers = FindSingleton<LiveCovers>();
    return covers && std::ranges::any_of(covers->All, [order](const Ref<Cover>& cover) {
               return cover && cover->GetObject().IsActiveInHierarchy() &&
                      Ui::SortingOrderOf(cover->GetObject()).value_or(order) > order;
           });
}

Node ScreenCover(Color color)
{
    return ColorBox(color).Fill().BlocksPointer().With<Cover>();
}

void SetFeatured(SceneObject& object, bool featured)
{
    if (auto* mark = object.GetComponent<Featured>()) {
        mark->SetEnabled(featured);
    } else if (featured) {
        object.AddComponent<Featured>();
    }
}

Node Showcase(std::string_view scene, const Node& content)
{
    constexpr float Rim = 6;
    const Node backdrop = Picture(scene).Name("Scene").Fill();
    backdrop.Get<Image>().Fit = ImageFit::Cover;
    return OnGround(Ground::Dark,
                    Stack(Stack(backdrop, content).Clip(), Picture("ui/frame_picture"_picture).Fill()).Padding(Rim));
}

Node Ribbon(const Wording& title)
{
    constexpr Vec2 LeastSize{560, 120};
    constexpr float Tail = 128;
    constexpr float Fold = 28;
    return OnGround(Ground::Dark, Stack(Label(title, Type::DialogTitle).Name("Title"))
                                      .Name(std::string(RibbonName))
                                      .With<Featured>()
                                      .Background("ui/title_ribbon"_picture)
                                      .Padding(Tail, Space::Tight, Tail, Fold)
                                      .MinSize(LeastSize.x, 0)
                                      .Height(LeastSize.y)
                                      .AlignSelf(Align::Center));
}

Node ScrollList(const std::vector<Node>& items)
{
    return ScrollOver(Column(items), ScrollDirection::Vertical);
}

Node FlowRow(const std::vector<Node>& items)
{
    return Box().With<FlowLayout>().Gap(Space::Normal).Child(items);
}

Node Fitted(const Node& child)
{
    // Scaled about its middle.
    return Box().With<ShrinkToFit>().Child(Node(child).Pivot(Align::Center));
}

Node ScrollRow(const std::vector<Node>& items)
{
    return ScrollOver(Row(items), ScrollDirection::Horizontal);
}

Node ScrollGrid(const std::vector<Node>& items)
{
    return ScrollOver(Grid(items), ScrollDirection::Vertical);
}

Node RewardGrid(const std::vector<Node>& items)
{
    return Grid(items).CentresShortRows();
}

Node ScrollRewardGrid()
{
    return ScrollOver(RewardGrid(), ScrollDirection::Vertical);
}

Node ScrollRewardRow()
{
    return ScrollRow().CentresShortContent();
}

Node MarkedScrollRow(const Node& row)
{
    constexpr float ArrowSize = 48;
    // What takes an arrow's tap reaches a little into the row, over the end of a cut card...
    constexpr float ReachInside = ArrowSize * 0.3f;
    // ...and runs the row's height and a finger's breadth out past the end: a tap beside the arrow, on the end of a cut
    // card or over the row's edge, moves the row too.
    constexpr float ReachOutside = PointerRouter::MinTouchSize;
    // The arrow itself stands wholly out past the end, so that it covers no card, also a whole one that the row has
    // brought to its end. The arrow back is the same art mirrored: turned about its anchored edge, it would land on
    // the row.
    const auto end = [](std::string name, Align edge, bool mirrored) {
        Node arrow = Icon("icons/arrow_next"_picture, ArrowSize)
                         .Anchor(edge == Align::Left ? Align::Right : Align::Left, ReachInside);
        arrow.Get<Image>().Mirrored = mirrored;
        // Paging changes nothing but what is in sight, so it goes on under the guide's tint too.
        return Box(std::move(name))
            .Width(ReachInside + ReachOutside)
            .Dock(edge, -ReachOutside)
            .Child(arrow)
            .With<BringsIntoSight>();
    };
    Node(row).Fill();
    Node before = end("MoreBefore", Align::Left, /*mirrored*/ true);
    Node after = end("MoreAfter", Align::Right, /*mirrored*/ false);
    return Box().Children(row, before, after).With<UI::HorizontalScrollViewSideMarker>([&](auto& marker) {
        marker.Target = row.Get<ScrollView>();
        marker.LeftMarker = before.GetObject();
        marker.RightMarker = after.GetObject();
        before.OnClick(marker, &UI::HorizontalScrollViewSideMarker::ShowMoreBefore);
        after.OnClick(marker, &UI::HorizontalScrollViewSideMarker::ShowMoreAfter);
    });
}

Node TitledParchment(const Wording& title, const Node& content)
{
    // The ribbon is part of the column, so that a long title widens the sheet.
    return Parchment(Column(Stack(Ribbon(title)).Padding(Space::Section, 0), Node(content).Grow()).Gap(Space::Normal))
        .Padding(SheetMargin, -RibbonRise, SheetMargin, SheetMargin);
}

bool CoversPartOfTheFrameOf(const SceneObject& upper, const SceneObject& lower)
{
    // Less than this much of a mark under the sheet on top, a gold rim's edge on a corner, covers nothing of it.
    constexpr float Touch = 4;
    const auto rectOf = [](const Component& part) { return RectTransform::Of(part.GetObject())->GetScreenRect(); };
    // Its ribbon and its close button: those of what is on top stand out of its sheet's room, those of what is beneath
    // are what must be left whole or hidden.
    const auto marksOf = [&](const SceneObject& popup) {
        std::vector<Rect> marks;
        for (const RectTransform* box : popup.GetComponentsInChildren<RectTransform>()) {
            const std::string& name = box->GetObject().GetName();
            if (name == RibbonName || name == CloseButtonName) {
                marks.push_back(rectOf(*box));
            }
        }
        return marks;
    };
    // What hides a mark wholly: a sheet, or a ribbon or button of the same place and size, as one dialog over another
    // of its own kind has.
    std::vector<Rect> pieces = marksOf(upper);
    std::vector<Rect> grounds = pieces;
    for (const Framed* sheet : upper.GetComponentsInChildren<Framed>()) {
        grounds.push_back(rectOf(*sheet));
    }
    for (const InSheetRoom* held : upper.GetComponentsInChildren<InSheetRoom>()) {
        pieces.push_back(rectOf(*held));
    }
    return std::ranges::any_of(marksOf(lower), [&](const Rect& mark) {
        const bool hidden = std::ranges::any_of(grounds, [&](const Rect& ground) { return ground.Contains(mark); });
        return !hidden && std::ranges::any_of(pieces, [&](const Rect& piece) {
            const Rect both = piece.Intersection(mark);
            return both.Width > Touch && both.Height > Touch;
        });
    });
}

Node SheetRoom(const Node& sheet, float foot)
{
    // The sheet stands between two spaces that share what it leaves of the room, and the one over it is never less
    // than its ribbon's rise: a sheet with room to spare stands in the middle, a taller one lower, with its ribbon
    // still under the band, and only one taller than the room less that rise is squeezed.
    const Node over = Box("OverTheSheet").MinSize(0, RibbonRise).Grow();
    const Node under = Box("UnderTheSheet").Grow();
    return Box().Fill().Child(SafeArea(Column(over, Node(sheet).With<InSheetRoom>(), under).Gap(0))
                                  .Padding(SheetSide, SheetTop, SheetSide, foot));
}

Node ResultFrame(const Node& sheet)
{
    // Over the foot of the screen, where a result may show its Skip in the bottom right corner; one that shows none
    // stands where one that does stands.
    constexpr float Foot = Space::Wide + LeastButtonSize.y + Space::Tight;
    return SheetRoom(Node(sheet).AlignSelf(Align::Center), Foot);
}

namespace {

/// How far a dialog's sheet stands from the screen's bottom edge.
constexpr float DialogBottom = Space::Wide;

/// A parchment at `place` of the screen, at least `width` wide (as large as its content where that is zero).
Node PlacedDialogFrame(const Wording& title, const Node& content, const Callback<>& onClose, Align place, float width)
{
    constexpr Vec2 LeastSize{880, 360};
    /// How far the close button stands out of the sheet.
    constexpr float CloseOverhang = 24;

    // Most content is a column of sections, which want more air between them than a column has by itself.
    if (auto* column = content.GetObject().GetComponent<ColumnLayout>(); column && column->GetGap().y == DefaultGap) {
        column->SetGap(Vec2(Space::Wide));
    }

    Node sheet = TitledParchment(title, content)
                     .Name("Sheet")
                     .MinSize(std::max(LeastSize.x, width), LeastSize.y)
                     .AlignSelf(place)
                     .With<PopIn>();
    if (width > 0) {
        sheet.Width(width);
    }
    if (onClose) {
        // The way out stays in sight of a player whom the guide speaks to.
        sheet.Child(CloseButton().Anchor(Align::TopRight, -CloseOverhang).OnClick(onClose).With<Featured>());
    }
    return SheetRoom(sheet, DialogBottom);
}

} // namespace

Node DialogFrame(const Wording& title, const Node& content, const Callback<>& onClose)
{
    return PlacedDialogFrame(title, content, onClose, Align::Center, 0);
}

Node DialogFrameBeside(const Wording& title, const Node& content, const Callback<>& onClose)
{
    return PlacedDialogFrame(title, content, onClose, Align::Right, BesideSheetWidth);
}

Node SheetBesidePicture(const Node& picture, const Node& sheet)
{
    return SheetRoom(
        Row(picture, sheet).Name("SheetBesidePicture").Gap(Space::Wide).Align(Align::Center).AlignSelf(Align::Center),
        DialogBottom);
}

Node RoomBesideDialog()
{
    return SafeArea().Name("RoomBesideDialog").IgnoresPointer().Padding(0, 0, SheetSide + BesideSheetWidth, 0);
}

Node ScreenFrame(const Wording& title, const Node& content, const Callback<>& onBack)
{
    Node back = BackButton().OnClick(onBack);
    const float backWidth = back.Get<RectTransform>().GetSize().x;
    const Node backOrGap = onBack ? back : Box().Width(backWidth);
    // The home and back buttons do what the header's own back does; the title starts after them.
    const Node room = Box("NavigationRoom").Width(Space::NavigationRoom - 2 * Space::Wide);
    const Node lead = Row(backOrGap, room, Label(title, Type::ScreenTitle).Name("Title").Wrap())
                          .Name("Lead")
                          .Gap(Space::Wide)
                          .With<MakesRoomForNavigation>([&](MakesRoomForNavigation& clear) {
                              Node(backOrGap).As(clear.Covered);
                              Node(room).As(clear.Room);
                          });
    const Node header = Row(HeaderBand(), lead)
                            .Name("Header")
                            .Height(Space::Header)
                            .Padding(Space::Wide, 0)
                            .Gap(Space::Wide)
                            .Align(Align::Left)
                            .With<ClearsBalances>([](ClearsBalances& clear) { clear.Margin = Space::Wide; })
                            // What the screen is about, and the way back from it.
                            .With<Featured>();
    const Node body = Stack(content).Padding(Space::Section, Space::Wide).Grow().With<FadeIn>();
    return OnGround(Ground::Dark, Box().Fill().With<HidesWhatIsBeneath>().Children(
                                      Box("Backdrop").Fill().Background("backdrops/menu_night"_picture),
                                      SafeArea(Column(header, body).Gap(0))));
}

} // namespace Qel::Kit
