// The look of the base map, laid out from content/settings/base_layout.json.
#include "engine/assets/catalogue.h"
#include "engine/assets/settings.h"
#include "engine/render/display.h"
#include "engine/ui/pointer_router.h"
#include "engine/world/ground_camera.h"
#include "engine/world/hit_area.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_nodes.h"
#include "foundation/json_convert.h"
#include "game/base/map/base_layout.h"
#include "game/base/map/base_map.h"
#include "game/base/map/building_construction.h"
#include "game/base/map/building_particles.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district.h"
#include "game/base/map/district_building_slots.h"
#include "game/base/map/district_manager.h"
#include "game/base/map/map_geometry.h"
#include "game/core/named_content.h"

#include <algorithm>
#include <map>

namespace Qel::Base {
namespace {

using MapGeometry::FromPainting;

/// The height of the ground seen, in units, at each end of the zoom and where the base opens. The farthest is where
/// the flight in starts.
constexpr float FarthestViewHeight = 21;
constexpr float DefaultViewHeight = 16.5f;
constexpr float NearestViewHeight = 8.5f;
/// Of a rubble picture's width, what the heap takes up.
constexpr float RubbleShare = 0.8f;
/// Of a plot mark's picture's width, what its diamond takes up, small and big: the rest is room for its outline.
constexpr float SmallMarkShare = 256.0f / 304;
constexpr float BigMarkShare = 552.0f / 600;
/// How far beyond a focused building the view's middle lies, along z.
constexpr float FocusLead = 2.4f;
/// Of half the farthest view, how far in from the painting's edges the volumes that hold the zoom reach.
constexpr float EdgeBandShare = 0.95f;

float DollyFor(const GroundCamera& eye, float viewHeight)
{
    // The dolly runs along the view, towards the ground, and shortens the distance by as much.
    return (FarthestViewHeight - viewHeight) / eye.HeightPerDistance;
}

/// On the upright plane of an object at the world's origin, where its hit area is drawn.
Vec2 OnOriginPlane(Vec2 pixel)
{
    const Vec3 point = FromPainting(pixel);
    return {point.x, point.z * GroundCamera::DepthRise};
}

Node Picture(const BaseLayout::Picture& picture, SortingLayer layer = SortingLayer::Default, int order = 0)
{
    Node node = WorldSprite(picture.Art, layer, order).Position(FromPainting(picture.Position)).Scale(picture.Scale);
    node.Get<SpriteRenderer>().FlipX = picture.Mirrored;
    return node;
}

Node Slot(const BaseLayout::Slot& slot)
{
    const bool isSmall = IsSmallSlot(slot.Type);
    Node node = WorldSprite(isSmall ? "terrain/slot_mark_small"_picture : "terrain/slot_mark_big"_picture,
                            SortingLayer::Ground, MapGeometry::SlotMarkOrder)
                    .Name(slot.SaveId)
                    .Position(FromPainting(slot.Position))
                    .With<HitArea>([](HitArea& area) {
                        area.Layer = SortingLayer::Ground;
                        area.Order = MapGeometry::SlotMarkOrder;
                    })
                    .With<BuildingSlot>([&](BuildingSlot& built) {
                        built.Type = slot.Type;
                        built.SaveId = slot.SaveId;
                    });
    // The plot takes the taps on its diamond, not on its picture's box, which reaches over the plots beside it.
    const float width = node.Get<SpriteRenderer>().GetLocalBounds().Width * (isSmall ? SmallMarkShare : BigMarkShare);
    node.Get<HitArea>().Outline = HitArea::Plot(width);
    BuildingSlot& built = node.Get<BuildingSlot>();
    built.MeshRenderer = node.Get<SpriteRenderer>();
    built.Collider = node.Get<HitArea>();
    return node;
}

Node DistrictNode(const BaseLayout::District& layout, std::map<std::string, Ref<District>>& byId)
{
    Node node = Node(layout.Id).With<District>().With<DistrictBuildingSlots>();
    District& district = node.Get<District>();
    DistrictBuildingSlots& slots = node.Get<DistrictBuildingSlots>();
    district.Id = layout.Id;
    district.SaveId = layout.SaveId;
    district.Centre = FromPainting(layout.Position);
    district.BuildingSlots = slots;
    slots.BigSlotCount = layout.BigSlotCount;
    for (const std::string& neighbour : layout.Neighbors) {
        district.Neighbors.push_back(byId.at(neighbour));
    }
    byId[layout.Id] = district;

    if (!layout.Overgrowth.empty()) {
        node.Child(WorldSprite(layout.Overgrowth, SortingLayer::Ground, MapGeometry::OvergrowthOrder)
                       .Name("Overgrowth")
                       .Position(district.Centre)
                       .As(district.MainRenderer));
    }
    if (!layout.Outline.empty()) {
        Node outline = WorldSprite(layout.Outline, SortingLayer::Ground, MapGeometry::OutlineOrder)
                           .Name("Outline")
                           .Position(district.Centre)
                           .As(district.SelectedVisuals);
        outline.Get<SpriteRenderer>().SetEnabled(false);
        node.Child(outline);
    }
    if (!layout.Corners.empty()) {
        // Taps on the locked ground, and on its rubble.
        std::vector<Vec2> corners;
        for (const Vec2 corner : layout.Corners) {
            corners.push_back(OnOriginPlane(corner));
        }
        node.With<HitArea>([&](HitArea& area) {
            area.Outline = corners;
            area.Layer = SortingLayer::Ground;
            area.Order = MapGeometry::DistrictTapOrder;
        });
        district.Collider = node.Get<HitArea>();
    }
    if (!layout.Rubble.empty()) {
        Node rubble("Rubble");
        for (const BaseLayout::Picture& piece : layout.Rubble) {
            // The heap itself takes taps, not its picture's box, which would reach over the buildings around it.
            Node heap = Picture(piece);
            const Rect bounds = heap.Get<SpriteRenderer>().GetLocalBounds();
            const float width = bounds.Width * RubbleShare;
            heap.With<HitArea>([&](HitArea& area) { area.Outline = HitArea::Plot(width, bounds.Max().y - width / 4); });
            rubble.Child(heap);
        }
        node.Child(rubble.As(district.RubbleParent));
    }
    for (const BaseLayout::Slot& slot : layout.Slots) {
        Node slotNode = Slot(slot);
        slots.BuildingSlots.push_back(slotNode.Get<BuildingSlot>());
        node.Child(slotNode);
    }
    return node;
}

Node Camera(const BaseLayout& layout, CameraControl& control)
{
    Node camera = Node("Camera").With<GroundCamera>().With<PhysicsRaycaster>();
    GroundCamera& eye = camera.Get<GroundCamera>();
    control.MainCamera = eye;
    control.DefaultZoom = DollyFor(eye, DefaultViewHeight);
    control.MinZoom = 0;
    control.MaxZoom = DollyFor(eye, NearestViewHeight);

    const Vec3 offset = eye.RigPositionFor({0, 0, 0}, FarthestViewHeight);
    // A focused building stands below the middle, under its ring of controls.
    control.OffsetForBuildingFocus = offset + Vec3(0, 0, FocusLead);
    // The rig may take the middle of the view to the painting's edges; the view's own size then keeps it further in.
    const Vec3 farLeft = FromPainting({0, 0});
    const Vec3 nearRight = FromPainting(layout.Ground.Size);
    control.MinBoundX = farLeft.x + offset.x;
    control.MaxBoundX = nearRight.x + offset.x;
    // Painting y runs down, world z away from the player.
    control.MinBoundY = nearRight.z + offset.z;
    control.MaxBoundY = farLeft.z + offset.z;
    control.Painting = Rect::FromCorners({farLeft.x, nearRight.z * GroundCamera::DepthRise},
                                         {nearRight.x, farLeft.z * GroundCamera::DepthRise});

    const Vec3 start = FromPainting(layout.CameraStart) + offset;
    return Node("CameraRig").Position(start).Child(camera).As(control.Rig);
}

/// Over each edge of the painting, a volume holds the camera at the default zoom once it would go farther out: by
/// the edges, zooming out stops there. The bands reach as far in as the farthest view on this screen leaves its middle
/// from the edges, or a little less, so that a camera zoomed fully out is never caught.
Node CameraBounds(const CameraControl& control, const GroundCamera& eye)
{
    const Rect painting = control.Painting;
    const Vec2 screen = Display::Instance().GetSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 16.0f / 9;
    const float farthestView = std::min({FarthestViewHeight, painting.Height, painting.Width / aspect});
    const Vec2 half = Vec2(farthestView * aspect, farthestView) * (EdgeBandShare / 2);
    const Vec3 offset = eye.RigPositionFor({0, 0, 0}, FarthestViewHeight);
    // Over the band, from the eye's height at the default zoom up to its height at the farthest.
    const auto volume = [&](std::string name, Vec2 low, Vec2 high) {
        const float floor = GroundCamera::EyeOnRig(offset, control.DefaultZoom).y;
        const float ceiling = GroundCamera::EyeOnRig(offset, control.MinZoom).y;
        const Vec3 from(low.x, floor, low.y / GroundCamera::DepthRise);
        const Vec3 to(high.x, ceiling, high.y / GroundCamera::DepthRise);
        return Node(std::move(name)).Position((from + to) / 2.0f).With<CameraBoundsFix>([&](CameraBoundsFix& fix) {
            fix.AllowedZoomLevel = control.DefaultZoom;
            fix.Size = glm::abs(to - from);
        });
    };
    const Vec2 min = painting.Min();
    const Vec2 max = painting.Max();
    return Node("CameraBounds")
        .Child(volume("Left", min, {min.x + half.x, max.y}))
        .Child(volume("Right", {max.x - half.x, min.y}, max))
        .Child(volume("Near", min, {max.x, min.y + half.y}))
        .Child(volume("Far", {min.x, max.y - half.y}, max));
}

} // namespace

void BuildingSlotsParser::OnCreated()
{
    std::vector<SceneObject*> pending{&GetObject()};
    while (!pending.empty()) {
        SceneObject* object = pending.back();
        pending.pop_back();
        if (!object->IsActive()) {
            continue;
        }
        if (auto* slot = object->GetComponent<BuildingSlot>()) {
            DistrictManager::Instance().RegisterBuildingSlot(*slot);
        }
        for (const auto& child : object->GetChildren()) {
            pending.push_back(child.get());
        }
    }
}

void OnClickAnywhere::OnCreated()
{
    PointerRouter::Instance().Pressed.Subscribe(*this, [](SceneObject*) {
        if (!PointerRouter::Instance().DidPressStartOverUi()) {
            DistrictManager::Instance().DeselectActive();
        }
    });
}

void BaseLayout::District::CheckRanges() const
{
    // Each big slot comes with small ones of its own, after all of the big ones.
    RequireWithin("BigSlotCount", BigSlotCount, 0,
                  static_cast<int>(Slots.size()) / (1 + DistrictBuildingSlots::SmallSlotsPerBig));
}

void BaseLayout::GroundArt::CheckRanges() const
{
    // The camera keeps within the ground: with none it would show the dark beside it.
    RequireAbove("Size/0", Size.x, 0.0f);
    RequireAbove("Size/1", Size.y, 0.0f);
}

namespace {

constexpr std::string_view LayoutName = "base_layout";

} // namespace

Settings::LaterFile BaseLayoutFile()
{
    return Settings::ReadLater<BaseLayout>(LayoutName);
}

Node BuildBaseMap()
{
    const auto layout = Settings::Read<BaseLayout>(LayoutName);
    Node map("Map");
    map.With<CameraControl>().With<BuildingSlotsParser>().With<OnClickAnywhere>();
    CameraControl& control = map.Get<CameraControl>();

    Node ground = WorldSprite(layout.Ground.Art, SortingLayer::Ground, MapGeometry::PaintingOrder)
                      .Name("Ground")
                      .With<HitArea>([](HitArea& area) { area.Layer = SortingLayer::Ground; });
    map.Child(ground);

    std::map<std::string, Ref<District>> byId;
    Node districts("Districts");
    for (const BaseLayout::District& district : layout.Districts) {
        districts.Child(DistrictNode(district, byId));
    }
    map.Child(districts);

    Node props("Props");
    for (const BaseLayout::Picture& prop : layout.Props) {
        props.Child(Picture(prop));
    }
    map.Child(props);

    Node rig = Camera(layout, control);
    map.Child(CameraBounds(control, *control.MainCamera));
    map.Child(rig);
    map.Child(Node("Particles").With<BuildingParticles>());
    return map;
}

void AddBaseMapTemplates(Catalogue& catalogue)
{
    catalogue.AddFamily("buildings/", [](std::string_view address) -> Template<> {
        const std::string name(address);
        if (address.starts_with("buildings/scaffold")) {
            return [name] { return BuildConstructionSite(name); };
        }
        return [name] { return BuildBuildingView(name); };
    });
    catalogue.AddFamily("Effects/", [](std::string_view address) { return FindEffectTemplate(address); });
}

} // namespace Qel::Base
