#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/loading/initialize.h"
#include "game/core/localization/localized_text.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::Loading {

using namespace Kit;

Node BuildTemplate(Initialize& screen)
{
    screen.BaseSceneName = "BaseScene";
    screen.LoadingBarAnimationDuration = Timing::Counter;
    screen.FadeOutDelay = 0.15f;
    screen.FadeOutDuration = Timing::ScreenFade;

    const Node progress = Column(Label("loading.start", Type::Name).As(screen.LoadingText).Name("LoadingText"),
                                 Bar(BarColor::Gold, 0, 52).As("Fill", screen.LoadingBar).Name("LoadingBar"))
                              .Width(1100)
                              .Anchor(Align::Bottom, 72);
    const Node view =
        ScreenCanvas("LoadingScreen", UI::Layer::Popups - 1)
            .Alpha(1)
            .As(screen.LoadingCanvas)
            .BlocksPointer()
            .Children(
                Picture("backdrops/loading").Size(2560, 1440),
                Picture("ui/logo").Size(680, 380).Anchor(Align::Center, {-330, 320}),
                SafeArea(progress, Label({}, Type::Caption).As(screen.PlayfabId).Anchor(Align::BottomLeft, Space::Wide),
                         Label(Verbatim(Application::Version), Type::Caption).Anchor(Align::BottomRight, Space::Wide)));
    return Node().Children(view, Embed<UI::PopupRoot>().As(screen.PopopRoot));
}

} // namespace Qel::Loading
