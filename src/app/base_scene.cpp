/*
 * Builds the node tree of the base scene: popups, map, hud, sound, dialogue, tutorial and the
 * intro. Components find one another through references that are set here, while the tree is put
 * together, so a part that others need is kept in a local node until they have been given it. Hud
 * and Sound build their own branches, and BuildBaseScene joins them and does the wiring between
 * branches.
 */
#include "app/base_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/world/ground_camera.h"
#include "engine/world/hit_area.h"
#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/base/base_back_button_handler.h"
#include "game/base/map/base_map.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/clear_ui.h"
#include "game/base/map/intro_camera.h"
#include "game/base/map/render_and_disable_camera.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/base/ui/placement_bars.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/core/audio/audio_components.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/intro_cinematic.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/canvas_blocker.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/floating_ui_root.h"

namespace Qel {
namespace {

/// The top bar, and the lower widgets of which one shows at a time.
Node Hud()
{
    // The callback receives the root component itself, so the widgets made inside it can be stored
    // straight into its fields. BuildBaseScene later reads those fields to wire the tutorial
    // overlay.
    return Embed<UI::BaseBuilderRootUI>([](UI::BaseBuilderRootUI& root) {
        using Type = UI::BaseBuilderRootUI::UIType;
        // Makes a widget of the given type over an empty box that fills its parent. The type is
        // deduced from the std::type_identity argument, which spares the callers the awkward
        // syntax for naming a lambda's template argument.
        const auto proxy = []<class Proxy>(std::type_identity<Proxy>) {
            return Embed<Proxy>([](Proxy&) { return Box().Fill(); });
        };
        // Each widget is filed under its UIType. The overlay's wiring looks up BottomBar and
        // SelectedBuilding with at(), so those two entries must be made here.
        const Node widgets = Box("Widgets").Fill().Children(
            Embed<UI::BottomBarUI>().Inactive().As(root.AllUIWidgets[Type::BottomBar]),
            proxy(std::type_identity<UI::PlaceBuildingUIProxy>{}).As(root.AllUIWidgets[Type::PlaceBuilding]),
            proxy(std::type_identity<UI::MoveBuildingUIProxy>{}).As(root.AllUIWidgets[Type::MoveBuilding]),
            proxy(std::type_identity<UI::SelectedBuildingUIProxy>{}).As(root.AllUIWidgets[Type::SelectedBuilding]));
        return ScreenCanvas("Hud", UI::Layer::Hud).Children(widgets, Embed<UI::TopBarUI>().As(root.TopUI));
    });
}

// The listener and the request for the base's music and ambient sound share one node.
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
    Node map = Base::BuildBaseMap();
    Node hud = Hud().Alpha(1);
    // The same CanvasGroup is handed to the IntroCamera below, so the hider and the intro both act
    // on the hud as a whole.
    hud.With<Base::HideBaseHUD>([&](Base::HideBaseHUD& hider) { hider.HUDCanvasGroup = hud.Get<CanvasGroup>(); });
    scene.Child(map);
    Node freezer = Embed<Base::RenderAndDisableCamera>();
    // The map's "Camera" part carries both the GroundCamera used here and the PhysicsRaycaster
    // that the intro needs; renaming that part would break both lookups.
    freezer.Get<Base::RenderAndDisableCamera>().TargetCamera = map.Part("Camera").Get<GroundCamera>();
    scene.Child(freezer);
    // Added ahead of the hud to keep its place in the order, although its lists of covers can only
    // be filled once the hud has been built.
    const Node floating = Embed<UI::FloatingUIRoot>();
    scene.Child(floating);
    scene.Child(Embed<UI::ClearUIProxy>());
    scene.Child(hud);
    scene.Child(Embed<UI::CurrencyCollectedAnimationRootUI>());
    scene.Child(Sound());
    const Node dialogue = Embed<UI::DialogueUI>();
    scene.Child(dialogue);
    scene.Child(Node("BackKey").With<Base::BaseBackButtonHandler>(
        [&](Base::BaseBackButtonHandler& backKey) { backKey.DialogueUI = dialogue.Get<UI::DialogueUI>(); }));
    // The bubbles over the map keep out from under the menus and bars.
    UI::FloatingUIRoot& floatingRoot = floating.Get<UI::FloatingUIRoot>();
    // Parts are found by name within the hud, so these strings must match the names given inside
    // the bars.
    for (const char* cover : {"PlayerLevelDisplay", "Shelf"}) {
        floatingRoot.Covers.push_back(hud.Part(cover).Get<SceneObject>());
    }
    // These go into a list of their own, apart from the single covers above. A slash leads down a
    // level: "ResourceBar/Counters" is the Counters part under ResourceBar.
    for (const char* group : {"LeftMenus", "RightMenus", "ResourceBar/Counters"}) {
        floatingRoot.CoveringGroups.push_back(hud.Part(group).Get<SceneObject>());
    }
    scene.Child(Embed<UI::TutorialOverlayUI>().With<UI::TutorialOverlayUI>([&](UI::TutorialOverlayUI& overlay) {
        // Where its steps find what they highlight.
        const auto& root = hud.Get<UI::BaseBuilderRootUI>();
        using Type = UI::BaseBuilderRootUI::UIType;
        // All of these come from the floating root and the hud, so both must be built before the
        // overlay.
        overlay.FloatingUI = floating.Get<UI::FloatingUIRoot>();
        overlay.TopBar = root.TopUI;
        overlay.BottomBar = root.AllUIWidgets.at(Type::BottomBar);
        overlay.SelectedBuildingUI = root.AllUIWidgets.at(Type::SelectedBuilding);
        overlay.NavigationButtons = hud.Part("Navigation").Get<UI::UINavigationButtons>();
    }));
    // Takes its pieces from the map and the hud, and is in turn given to the after-combat checker
    // and the cinematic, which is why it is built between them.
    const Node intro = Node("Intro").With<Base::IntroCamera>([&](Base::IntroCamera& camera) {
        camera.CameraControl = map.Get<Base::CameraControl>();
        camera.PhysicsRaycaster = map.Part("Camera").Get<PhysicsRaycaster>();
        camera.RootUI = hud.Get<CanvasGroup>();
    });
    scene.Child(intro);
    // The checker and the cinematic are both given the intro camera, and the checker needs the
    // cinematic too, so that last reference is set once the cinematic exists.
    const Node afterCombat = Embed<Base::BaseAfterCombatChecker>().With<Base::BaseAfterCombatChecker>(
        [&](Base::BaseAfterCombatChecker& c) { c.IntroCamera = intro.Get<Base::IntroCamera>(); });
    // A new save opens with the story, whose end is the end of the intro.
    const Node cinematic = Embed<UI::IntroCinematic>().With<UI::IntroCinematic>(
        [&](UI::IntroCinematic& story) { story.CameraIntro = intro.Get<Base::IntroCamera>(); });
    scene.Child(cinematic);
    // After a fight it takes the entry over from both.
    afterCombat.Get<Base::BaseAfterCombatChecker>().IntroCinematic = cinematic.Get<SceneObject>();
    // Built before the cinematic but added after it, so it is also created and started after it.
    scene.Child(afterCombat);
    // DailyRewardsManager lifts it once the tutorial has said what it has to say.
    scene.Child(Embed<UI::CanvasBlocker>());
    return scene;
}

} // namespace Qel
