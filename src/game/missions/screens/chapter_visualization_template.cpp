/*
 * Builds the widget tree of a chapter's scrolling map from a picture address and a layout read
 * from settings. ChapterMapTemplate captures the address, and when its template runs it looks up
 * the layout, embeds one MissionWidget per marker, and lays picture, roads and markers in one box
 * of the layout's size. Layout points are picture pixels with y down, while the widgets take y up,
 * so each y changes sign on the way. ChapterMapsFile reads the same settings file as a dictionary
 * by address, under the one name that both share.
 */
#include "engine/assets/settings.h"
#include "engine/motion/figure_graphic.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/line_renderer.h"
#include "foundation/serializable_dictionary.h"
#include "game/core/named_content.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/ui/animations/shake_tweener.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/star_widget.h"

#include <fmt/format.h>

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float MarkerWidth = 200;
constexpr float MarkerHeight = 220;
constexpr float RoadThickness = 14;

/// A map picture's size and its markers, in its pixels from the top left, y down.
struct ChapterMapLayout {
    // A control point left at (0, 0) counts as not given, so a road cannot bend through the exact
    // top left pixel.
    struct Marker {
        Vec2 Position{0, 0};
        Vec2 Control1{0, 0};
        Vec2 Control2{0, 0};
        QEL_JSON(Position, Control1, Control2)
    };
    // This size stands when the file has no entry for the address, or an entry without a size.
    Vec2 Size{3200, 1080};
    std::vector<Marker> Markers;
    QEL_JSON(Size, Markers)

    /// The map scrolls over its size alone: a marker outside it could not be reached.
    void CheckRanges() const
    {
        // The size is checked before the markers because it is their upper limit. With the default
        // size, a marker at x 3300 is out of range, as 3300 exceeds 3200. The control points are
        // not checked: a road may bend outside the picture.
        RequireAbove("Size/0", Size.x, 0.0f);
        RequireAbove("Size/1", Size.y, 0.0f);
        for (std::size_t index = 0; index < Markers.size(); ++index) {
            const Vec2 at = Markers[index].Position;
            const std::string place = fmt::format("Markers/{}/Position", index);
            RequireWithin(place + "/0", at.x, 0.0f, Size.x);
            RequireWithin(place + "/1", at.y, 0.0f, Size.y);
        }
    }
};

constexpr std::string_view LayoutsName = "chapter_maps";

ChapterMapLayout ReadLayout(const std::string& address)
{
    // An address without an entry leaves this object as it is, which gives a map of 3200 by 1080
    // with no markers.
    ChapterMapLayout layout;
    Settings::ReadFile(LayoutsName, [&](const Json& json) {
        if (const Json* entry = json.Find(address)) {
            ReadJson(*entry, layout);
        }
    });
    return layout;
}

} // namespace

Settings::LaterFile ChapterMapsFile()
{
    return Settings::ReadLater<SerializableDictionary<std::string, ChapterMapLayout>>(LayoutsName);
}

Node Road(Ref<LineConnectorHolder>& holder, Color color, float dash)
{
    return Box("Road")
        .Fill()
        .IgnoresPointer()
        .With<LineRenderer>([&](LineRenderer& line) {
            line.Thickness = RoadThickness;
            line.Bezier = true;
            // Dash and gap share one length: the open road passes 18 for both, the completed one
            // 0.
            line.DashLength = dash;
            line.GapLength = dash;
            line.SetColor(color);
        })
        .With<UICurveConnector>()
        .With<LineConnectorHolder>()
        .As(holder);
}

Node BuildTemplate(MissionWidget& marker)
{
    return Tappable(Box("Marker")
                        .Size(MarkerWidth, MarkerHeight)
                        .Children(UiSkeleton("rigs/marker"_rig).Fill().As(marker.Animation),
                                  Icon("icons/lock"_picture, 64).Anchor(Align::Center, {0, 10}).As(marker.lockedImage),
                                  Box("Chest").Inactive().As(marker.lootboxTypeSwitcher),
                                  Stars(3, 44).Anchor(Align::Bottom, {0, -24}).As(marker.starWidget),
                                  Box("FloatingTexts").Anchor(Align::Top).Size(400, 80).As(marker.floatingTextRoot)))
        .With<ShakeTweener>([](ShakeTweener& shake) { shake.Target = shake.GetObject(); })
        .As(marker.lockShakeTweener)
        .OnClick(marker, &MissionWidget::HandleClick);
}

Template<ChapterVisualization> ChapterMapTemplate(const std::string& address)
{
    return [address](ChapterVisualization& map) {
        const ChapterMapLayout layout = ReadLayout(address);
        Node markers = Box("Markers").Fill();
        for (size_t i = 0; i < layout.Markers.size(); ++i) {
            const ChapterMapLayout::Marker& at = layout.Markers[i];
            Node node = Embed<MissionWidget>();
            MissionWidget& marker = node.Get<MissionWidget>();
            // The controls are where the road bends on the picture; the marker keeps them in its own space.
            const Vec2 next = i + 1 < layout.Markers.size() ? layout.Markers[i + 1].Position : at.Position;
            // Without controls the first point falls on the marker itself and the second on the
            // next marker. The last marker has no next one and uses its own position, so both its
            // offsets become zero.
            const Vec2 control1 = at.Control1 == Vec2{0, 0} ? at.Position : at.Control1;
            const Vec2 control2 = at.Control2 == Vec2{0, 0} ? next : at.Control2;
            marker.IsPathDirectionalPointsSet(true);
            // A marker at (500, 300) with its first control at (600, 250) gets the offset (100,
            // 50, 0): 100 to the right and 50 up.
            marker.PathDirectionalPoint1({control1.x - at.Position.x, at.Position.y - control1.y, 0});
            marker.PathDirectionalPoint2({control2.x - at.Position.x, at.Position.y - control2.y, 0});
            markers.Child(node.Name("Marker" + std::to_string(i + 1))
                              .Anchor(Align::TopLeft, {at.Position.x, -at.Position.y})
                              .Pivot(Align::Center)
                              .As(map.defaultMissionMarkers));
        }
        map.PrefabKey = address;
        // Later children lie over earlier ones, so the markers come last and stay above both
        // roads.
        return Box("Map")
            .Size(layout.Size.x, layout.Size.y)
            .Children(Picture(address).Fill(), Road(map.completeConnectorHolder, Palette::Gold.Base, 0),
                      Road(map.connectorHolder, Palette::Plaster.Light, 18), markers.As(map.MarkersRoot));
    };
}

} // namespace Qel::UI
