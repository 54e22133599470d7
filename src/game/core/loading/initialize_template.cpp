/*
 * Builds the node tree of the loading screen and fills in the settings and references that
 * Initialize works with. The loading canvas, the audio listener and the popup root are siblings,
 * so the popup root can be destroyed while the canvas is still fading.
 */
#include "engine/audio/audio_source.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_components.h"
#include "game/core/loading/initialize.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Loading {

using namespace Kit;

Node BuildTemplate(Initialize& screen)
{
    // Must be set before Start runs, which hands a copy of the name to the scene step.
    screen.BaseSceneName = "BaseScene";
    screen.LoadingBarAnimationDuration = Timing::Counter;
    screen.FadeOutDelay = 0.15f;
    screen.FadeOutDuration = Timing::ScreenFade;

    // The base's ground takes seconds to rasterise. Drawn here, out of sight, it is ready when the base appears.
    const Node ground = Picture("terrain/base_ground"_picture).Fill();
    const Node backdrop =
        Picture("backdrops/loading"_picture).Fill().With<Image>([](Image& image) { image.Fit = ImageFit::Cover; });
    // The text and the empty bar stand until the first step reports; from then on Initialize
    // changes both through these references.
    const Node progress = Column(Label("loading.start", Type::Name).As(screen.LoadingText).Name("LoadingText"),
                                 Bar(BarColor::Gold, 0, 52).As("Fill", screen.LoadingBar).Name("LoadingBar"))
                              .Width(1100)
                              .Anchor(Align::Bottom, 72);
    // One layer below the popups, so that start-up errors can be seen and answered.
    // OnBaseSceneLoaded raises the canvas later. Children listed later are drawn on top, which is
    // how the backdrop hides the ground.
    const Node view =
        ScreenCanvas("LoadingScreen", UI::Layer::Popups - 1)
            .Alpha(1)
            .As(screen.LoadingCanvas)
            .BlocksPointer()
            .Children(
                ground, backdrop, Picture("ui/logo"_picture).Size(612, 342).Anchor(Align::Center, {-300, 320}),
                SafeArea(progress, Label({}, Type::Caption).As(screen.PlayfabId).Anchor(Align::BottomLeft, Space::Wide),
                         Label(Verbatim(Application::Version), Type::Caption).Anchor(Align::BottomRight, Space::Wide)));
    Node ears = Node("Listener").With<AudioListener>();
    ears.With<Audio::AudioListenerDisable>([&ears](auto& disable) { ears.As(disable.Listener); });
    return Node().Children(view, ears, Embed<UI::PopupRoot>().As(screen.PopopRoot));
}

} // namespace Qel::Loading
