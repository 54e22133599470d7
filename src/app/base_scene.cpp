#include "app/base_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/world/ground_camera.h"
#include "engine/world/world_nodes.h"
#include "game/base/base_back_button_handler.h"
#include "game/base/map/intro_camera.h"
#include "game/core/audio/audio_components.h"
#include "game/core/loading/scene_tracker.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/canvas_blocker.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/popups/settings_popup.h"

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

// TODO(base hud): the bars and the menus.
Node Hud()
{
    const auto openSettings = [] { UI::PopupRoot::Instance().Open<UI::SettingsPopup>(); };
    return ScreenCanvas("Hud", UI::Layer::Hud)
        .Child(SafeArea(Kit::Medallion("SettingsButton", "icons/menu_settings", "settings.title")
                            .OnClick(SceneTracker::Instance(), openSettings)
                            .Anchor(Align::TopRight, {-Kit::Space::Section, -160})));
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
    scene.Child(Node("TutorialOverlay").With<UI::TutorialOverlayUI>());
    scene.Child(Node("Intro").With<Base::IntroCamera>());
    // DailyRewardsManager lifts it once the tutorial has said what it has to say.
    scene.Child(Embed<UI::CanvasBlocker>());
    return scene;
}

} // namespace Qel
