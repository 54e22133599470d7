#include "engine/ui/canvas.h"
#include "engine/ui/cut_out_tint.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/animations/text_appear_tween.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layers.h"
#include "game/ui/screen/ui_aspect_ratio_scaler.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float GuideHeight = TutorialOverlayUI::GuideSize.y;
constexpr float GuideWidth = TutorialOverlayUI::GuideSize.x;
constexpr float ArrowSize = 112;
/// Up to twice as wide as it is high, a screen leaves narrow rooms beside its dialogs, and a squarer one draws its
/// controls larger: the guide is shown smaller there, to find room clear of what she speaks of.
constexpr float NarrowScreenShape = 2.0f;
constexpr float NarrowGuideScale = 0.85f;
/// Seconds to reveal the bubble's words.
constexpr float RevealSeconds = 0.9f;

Node Highlight(TutorialOverlayUI& overlay)
{
    overlay.TintColor = Palette::Dim;
    return Node("Highlight")
        .Fill()
        .With<CanvasGroup>()
        .As(overlay.HighlightCanvasGroup)
        .Children(
            // What is lit is to be tapped; the rest may still be held to read its tooltip.
            Node("Tint").Fill().With<CutOutTint>().LetsLooksThrough().As(overlay.Tint),
            Picture("backdrops/vignette"_picture)
                .Name("CombatMask")
                .Fill()
                .IgnoresPointer()
                .As(overlay.CombatMask)
                .Inactive(),
            Box("Cutout").Anchor(Align::Center).Size(0, 0).As(overlay.HighlightMaskRect),
            Icon("icons/pointer"_picture, ArrowSize)
                .Name("Arrow")
                .Anchor(Align::Center)
                .Pivot(Align::Bottom)
                .With<TutorialArrow>()
                .As(overlay.HighlightArrow)
                .Inactive());
}

Node Bubble(TutorialOverlayUI& overlay)
{
    const Node words =
        Paragraph().Name("Words").As(overlay.DialogText).With<Animations::TextAppearTween>([](auto& tween) {
            tween.StartOnEnabled = false;
            tween.Duration = RevealSeconds;
        });
    words.Get<Animations::TextAppearTween>().Target = words.Get<Text>();
    overlay.DialogTween = words.Get<Animations::TextAppearTween>();
    // She stands with her words beside her; the overlay moves them over her head where that hides less.
    return Node("Guided").Fill().Children(
        Picture().Name("Guide").Size(GuideWidth, GuideHeight).Anchor(Align::BottomLeft).As(overlay.CharacterSprite),
        Parchment(words)
            .Name("Bubble")
            .Width(TutorialOverlayUI::BubbleWidth)
            .Anchor(Align::BottomRight)
            .As(overlay.DialogBubbleRect));
}

} // namespace

Node BuildTemplate(TutorialOverlayUI& overlay)
{
    Node root = ScreenCanvas("TutorialOverlay", Layer::Tutorial);
    overlay.HighlightCanvas = root.Get<Canvas>();
    return root
        .Children(
            Highlight(overlay),
            Picture()
                .Name("TapAnywhere")
                .Fill()
                .LetsLooksThrough()
                .OnClick(overlay, &TutorialOverlayUI::ClickAnywhere)
                .As(overlay.TapAnywhereRoot)
                .Inactive(),
            Node("Dialog")
                .Fill()
                .IgnoresPointer()
                .With<CanvasGroup>()
                .As(overlay.DialogCanvasGroup)
                .Child(Box("DialogParent")
                           .Anchor(Align::Center)
                           .Size(GuideWidth + TutorialOverlayUI::GuideGap + TutorialOverlayUI::BubbleWidth, GuideHeight)
                           .Child(Bubble(overlay).Fill())
                           .With<UIAspectRatioHandlerScale>([](UIAspectRatioHandlerScale& handler) {
                               handler.LowScale = NarrowGuideScale;
                               handler.HighScale = 1;
                           })
                           .As(overlay.DialogParent)),
            Picture().Name("InputPause").Fill().BlocksPointer().As(overlay.InputPause).Inactive())
        .With<UIAspectRatioScaler>([&](UIAspectRatioScaler& scaler) {
            root.As(scaler.Target);
            root.Part("Dialog/DialogParent").As(scaler.Handlers);
            scaler.AspectRatioThreshold = NarrowScreenShape;
        });
}

} // namespace Qel::UI
