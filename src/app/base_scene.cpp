#include "app/base_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/world/ground_camera.h"
#include "engine/world/world_nodes.h"
#include "game/base/base_back_button_handler.h"
#include "game/base/map/intro_camera.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/base/ui/placement_bars.h"
#include "game/core/audio/audio_components.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/canvas_blocker.h"
#include "game/ui/popups/popup_root.h"

namespace Qel {
namespace {

// TODO(base map): the districts, the buildings and a camera that the player moves.
Node Map()
{
    constexpr float ViewHeight = 14.4f;
    const Node camera = Node("Camera").With<GroundCamera>();
    return Node("Map").Children(
        WorldSprite("terrain/base_ground", SortingLayer::Ground),
        Node("CameraRig").Position(camera.Get<GroundCamera>().RigPositionFor({0, 0, 0}, ViewHeight)).Child(camera));
}

/// The top bar, and the lower widgets of which one shows at a time.
Node Hud()
{
    return Embed<UI::BaseBuilderRootUI>([](UI::BaseBuilderRootUI& root) {
        using Type = UI::BaseBuilderRootUI::UIType;
        const auto proxy = []<class Proxy>(std::type_identity<Proxy>) {
            return Embed<Proxy>([](Proxy&) { return Box().Fill(); });
        };
        const Node widgets = Box("Widgets").Fill().Children(
            Embed<UI::BottomBarUI>().Inactive().As(root.AllUIWidgets[Type::BottomBar]),
            proxy(std::type_identity<UI::PlaceBuildingUIProxy>{}).As(root.AllUIWidgets[Type::PlaceBuilding]),
            proxy(std::type_identity<UI::MoveBuildingUIProxy>{}).As(root.AllUIWidgets[Type::MoveBuilding]));
        return ScreenCanvas("Hud", UI::Layer::Hud).Children(widgets, Embed<UI::TopBarUI>().As(root.TopUI));
    });
}

Node Sound()
{
    return Node("Sound").With<AudioListener>().With<Audio::RequestMusicAndAmbientOnStart>([](auto& request) {
        request.MusicType = MusicType::Base;
        request.AmbientType = AmbientType::General;
    });
}

} // namespace

Node BuildBaseScene()
{
    // The parts are created, and later started, in this order.
    Node scene("BaseScene");
    scene.Child(Embed<UI::PopupRoot>());
    scene.Child(Map());
    scene.Child(Hud());
    scene.Child(Sound());
    scene.Child(Node("BackKey").With<Base::BaseBackButtonHandler>());
    scene.Child(Embed<UI::TutorialOverlayUI>());
    scene.Child(Node("Intro").With<Base::IntroCamera>());
    // DailyRewardsManager lifts it once the tutorial has said what it has to say.
    scene.Child(Embed<UI::CanvasBlocker>());
    return scene;
}

} // namespace Qel
