/*
 * Builds the node tree of the story screen and, while building, writes references to its parts
 * into the DialogueUI that is passed in. The two helpers each make one piece for one side, a
 * speech box or a talker's picture, and store it in that side's entry of CharacterUIs.
 * BuildTemplate then arranges the pieces over a dimming shade, binds the taps to Continue and
 * SkipAll, and returns the canvas that holds it all.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layers.h"

namespace Qel::UI {

using namespace Kit;
using Dialogue::DialogueCharacterSide;

namespace {

constexpr float TalkerHeight = 700;
// The left and right boxes are shifted by a quarter of this, 215 each way, so their centres stand
// 430 apart and the boxes overlap by half their width.
constexpr float BoxWidth = 860;
constexpr float NarratorWidth = 1100;
/// Where the talkers' feet stand, from the bottom corners.
constexpr float StandInset = 330;
// Counted from the same bottom edge as HintLift, so a box is anchored 84 above the hint; the
// narrator's box is centred and does not use it.
constexpr float BoxLift = 96;
/// The hint to tap stands under the boxes.
constexpr float HintLift = 12;

Node SpeechBox(std::string name, DialogueCharacterUI& side, bool hasTitle, bool onParchment)
{
    Node words = Paragraph().Name("Words");
    Node content = hasTitle ? Column(NameLabel().Name("Title"), words).Gap(Space::Tight) : Column(words);
    Node box = (onParchment ? Parchment(content) : Panel(content)).Name(std::move(name));
    // The group is added before the text box, since the callback fetches it from the same object.
    box.With<CanvasGroup>().With<DialogueUITextBox>([&](DialogueUITextBox& textBox) {
        textBox.DialogueTransform = box.GetObject();
        textBox.Words = words.Get<Text>();
        textBox.Group = box.Get<CanvasGroup>();
        if (hasTitle) {
            // Found by the name given to the label above, so the two strings must stay equal.
            // Without a title the reference stays unset.
            textBox.Title = content.Part("Title").Get<Localization::LocalizedText>();
        }
        side.TextBox = textBox;
    });
    return box.Inactive();
}

// The holder has no size, so the picture is centred on the anchor point itself. A corner on the
// right needs a negative inset to move inwards.
Node Talker(std::string name, DialogueCharacterUI& side, Align corner, float inset)
{
    Node picture = Picture().Name("Picture").Anchor(Align::Center);
    side.Picture = picture.Get<Image>();
    // Nothing is drawn here until the image is enabled.
    picture.Get<Image>().SetEnabled(false);
    return Box(std::move(name)).Anchor(corner, {inset, 0}).Size(0, 0).Child(picture);
}

} // namespace

Node BuildTemplate(DialogueUI& screen)
{
    // Replaces the component's default of 800.
    screen.PreferredCharacteHeight = TalkerHeight;
    // References, not copies: the helpers below fill these very entries. The narrator's gets a box
    // but no picture.
    DialogueCharacterUI& left = screen.CharacterUIs[DialogueCharacterSide::Left];
    DialogueCharacterUI& right = screen.CharacterUIs[DialogueCharacterSide::Right];
    DialogueCharacterUI& centre = screen.CharacterUIs[DialogueCharacterSide::Center];
    DialogueCharacterUI& narrator = screen.CharacterUIs[DialogueCharacterSide::Narrator];

    // The layer whose opening fades in, and that a tap during the opening brings to its end.
    const Node root =
        Node("DialogueUIRoot")
            .Fill()
            .With<CanvasGroup>()
            .As(screen.OpenAnimation)
            .Children(
                ColorBox(Palette::Dim).Name("Shade").Fill(), Talker("LeftTalker", left, Align::BottomLeft, StandInset),
                Talker("RightTalker", right, Align::BottomRight, -StandInset),
                Talker("CenterTalker", centre, Align::Bottom, 0),
                SpeechBox("LeftBox", left, true, true).Width(BoxWidth).Anchor(Align::Bottom, {-BoxWidth / 4, BoxLift}),
                SpeechBox("RightBox", right, true, true).Width(BoxWidth).Anchor(Align::Bottom, {BoxWidth / 4, BoxLift}),
                SpeechBox("CenterBox", centre, true, true).Width(BoxWidth).Anchor(Align::Bottom, {0, BoxLift}),
                SpeechBox("NarratorBox", narrator, false, false).Width(NarratorWidth).Anchor(Align::Center),
                Box("LinePosition").Inactive().As(screen.DialoguePosition));
    // Skip and the hint are siblings of the root, not children, so fading its group leaves them as
    // they are; coming after it, they are also drawn over the shade.
    const Node widget = Node("DialogueWidget")
                            .Fill()
                            .OnClick(screen, &DialogueUI::Continue)
                            .Child(root)
                            .Child(SafeArea(Button("Skip", Style::Secondary)
                                                .Label("dialogue.skip")
                                                .Small()
                                                .OnClick(screen, &DialogueUI::SkipAll)
                                                .Anchor(Align::TopRight, Space::Wide),
                                            // Under the speech boxes, between the talkers' feet: the fights' grounds
                                            // run from pale stone to the dark of the marsh.
                                            TapHint("dialogue.tap_to_continue")
                                                .As(screen.TapHint)
                                                .As("TapToContinue", screen.TapToContinue)
                                                .Anchor(Align::Bottom, {0, HintLift})))
                            .As(screen.UIWidget);
    return ScreenCanvas("DialogueScreen", Layer::Stories).Child(widget);
}

} // namespace Qel::UI
