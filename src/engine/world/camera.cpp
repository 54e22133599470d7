/*
 * Keeps the cameras newest first and paints the world through the main one. Every camera registers
 * a painter, but only the one that Main picks, if enabled, draws. Paint lays the background and
 * then the renderers from back to front; a snapshot uses the same path with a draw list of its
 * own.
 */
#include "engine/world/camera.h"

#include "engine/render/display.h"
#include "engine/render/draw_list.h"
#include "engine/world/world_element.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <vector>

namespace Qel {
namespace {

struct CameraList {
    std::vector<Ref<Camera>> NewestFirst;
};

} // namespace

Camera* Camera::Main()
{
    std::vector<Ref<Camera>>& cameras = Singleton<CameraList>().NewestFirst;
    std::erase(cameras, nullptr);
    const auto enabled =
        std::ranges::find_if(cameras, [](const Camera* camera) { return camera->IsActiveAndEnabled(); });
    if (enabled != cameras.end()) {
        return *enabled;
    }
    // With none enabled the newest still serves for conversions, so callers may get a camera that
    // is switched off; null means that there is none.
    return cameras.empty() ? nullptr : cameras.front().Get();
}

Vec2 Camera::WorldToViewportPoint(Vec3 point) const
{
    return WorldToScreenPoint(point) / Display::Instance().GetSize();
}

Vec3 Camera::ViewportToWorldPoint(Vec2 point) const
{
    return ScreenToWorldPoint(point * Display::Instance().GetSize());
}

bool Camera::Sees(const WorldElement& element) const
{
    // Only depth is tested; an element outside the screen's edges still counts as seen.
    return element.GetObject().GetPosition().z <= FarDepth;
}

void Camera::Paint(DrawList& list) const
{
    const WorldView view = GetView();
    list.AddQuad({}, QuadBetween({0, 0}, view.ScreenSize), Background);
    for (const WorldElement* element : WorldElement::BackToFront()) {
        // The list also holds elements that draw nothing, hence the cast.
        if (const auto* renderer = dynamic_cast<const WorldRenderer*>(element); renderer && Sees(*renderer)) {
            renderer->Draw(list, view);
        }
    }
}

std::shared_ptr<const Texture> Camera::TakeSnapshot() const
{
    DrawList list(Display::Instance().GetSize());
    Paint(list);
    return std::make_shared<Texture>(std::move(list));
}

void Camera::OnCreated()
{
    std::vector<Ref<Camera>>& cameras = Singleton<CameraList>().NewestFirst;
    cameras.insert(cameras.begin(), *this);
    Display::Instance().AddPainter(PaintOrder::World, {*this, [this](DrawList& list) {
                                                           // Main may return a disabled camera, so both tests
                                                           // are needed.
                                                           if (IsActiveAndEnabled() && Main() == this) {
                                                               Paint(list);
                                                           }
                                                       }});
}

} // namespace Qel
