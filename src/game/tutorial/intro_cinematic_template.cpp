/*
 * Builds the cinematic's nodes and fills the lists that it plays from. One pass over the panel
 * table adds the pictures and loads their clips, a second adds the captions, and then the clips'
 * cues and the buttons are bound to the component's methods. Panels and captions are numbered from
 * 1, while the lists count from 0.
 */
#include "engine/motion/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/named_content.h"
#include "game/tutorial/intro_cinematic.h"
#include "game/ui/animations/add_tweens.h"
#include "game/ui/animations/text_appear_tween.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layers.h"

#include <fmt/format.h>

#include <iterator>

namespace Qel::UI {

using namespace Kit;

namespace {

/// Each panel is a picture and the clip that brings it on, of the same address.
struct PanelPieces {
    const char* Picture;
    const char* Clip;
};

// The order here is the play order. A new row also needs a caption text of its number, since
// PanelCount drives both loops.
constexpr PanelPieces Panels[] = {{"intro/panel_1"_picture, "intro/panel_1"_clip},
                                  {"intro/panel_2"_picture, "intro/panel_2"_clip},
                                  {"intro/panel_3"_picture, "intro/panel_3"_clip},
                                  {"intro/panel_4"_picture, "intro/panel_4"_clip}};
constexpr int PanelCount = std::size(Panels);
constexpr float CaptionWidth = 1240;
constexpr float CaptionLift = 120;
constexpr float CaptionPopSeconds = 0.3f;
constexpr float CaptionRevealSeconds = 1.6f;

// Panel(1) reads Panels[0]. It starts fully transparent and waits for its clip.
Node Panel(int number)
{
    return Picture(Panels[number - 1].Picture)
        .Name(fmt::format("Panel{}", number))
        .Fill()
        .Alpha(0)
        .With<Image>([](Image& image) { image.Fit = ImageFit::Cover; });
}

// Neither tween starts by itself: both wait for ShowText, or every caption would come in at once.
Node Caption(IntroCinematic& cinematic, int number)
{
    Node words = Paragraph(fmt::format("intro.caption.{}", number)).Name("Words");
    words.With<Animations::TextAppearTween>([&](Animations::TextAppearTween& reveal) {
        reveal.StartOnEnabled = false;
        reveal.Duration = CaptionRevealSeconds;
        reveal.Target = words.Get<Text>();
    });
    Node box = Kit::Panel(words).Name(fmt::format("Caption{}", number)).Width(CaptionWidth).Alpha(1);
    // Scale 0 hides the box until its cue and matches the value from which the tween below starts;
    // OutBack carries it a little past full size before it settles.
    box.Anchor(Align::Bottom, {0, CaptionLift}).Scale(0);
    Animations::AddScaleTween(box, 0, 1, CaptionPopSeconds, Ease::OutBack).StartOnEnabled = false;
    // ShowText finds the box by its place in this list, so captions must be built in number order:
    // Caption1 is index 0.
    box.As(cinematic.TextBoxes);
    return box;
}

} // namespace

Node BuildTemplate(IntroCinematic& cinematic)
{
    Node story = Node("Story").Fill().With<ClipPlayer>().As(cinematic.Cinematic);
    for (int number = 1; number <= PanelCount; ++number) {
        story.Child(Panel(number));
        cinematic.ClipsToPlay.push_back(Panels[number - 1].Clip);
        // The same string later names the clip to Play, IsPlaying and JumpToEnd.
        story.Get<ClipPlayer>().AddClip(AnimationClip::Load(cinematic.ClipsToPlay.back()));
    }
    // A loop of its own puts the captions after all the full-screen panels among the story's
    // children.
    for (int number = 1; number <= PanelCount; ++number) {
        story.Child(Caption(cinematic, number));
    }
    ClipPlayer& player = story.Get<ClipPlayer>();
    // These names must match the cues in the clips; a renamed one would no longer reach its
    // method.
    player.OnCue("ShowText", {cinematic, &IntroCinematic::ShowText});
    player.OnCue("CompleteText", {cinematic, &IntroCinematic::CompleteText});
    player.OnCue("ShowTapToContinue", {cinematic, [&cinematic] { cinematic.ShowTapToContinue(); }});
    const Node hint = TapHint("intro.tap_to_continue").As("TapToContinue", cinematic.TapToContinue);
    // Dimmed from the start, as ShowNextAnimation leaves it between panels.
    hint.Part("TapToContinue").Tint(cinematic.StartColor);

    // The tap catcher fills the whole canvas, outside the safe area, so a tap at the very edge
    // counts too.
    return ScreenCanvas("IntroCinematic", Layer::Topmost)
        .Children(
            ColorBox(Palette::Night.Shade).Fill(), story,
            Picture().Name("TapCatcher").Fill().BlocksPointer().OnClick(cinematic, &IntroCinematic::ContinueClicked),
            // The panels run from pale water to the dusk.
            SafeArea(Node(hint).Anchor(Align::BottomRight, Space::Section),
                     Button("SkipIntro", Style::Secondary)
                         .Label("intro.skip")
                         .Small()
                         .OnClick(cinematic, &IntroCinematic::SkipAllClicked)
                         .Anchor(Align::TopRight, Space::Wide)));
}

} // namespace Qel::UI
