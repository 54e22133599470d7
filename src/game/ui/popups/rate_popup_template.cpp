/*
 * Builds the two tabs of the rating dialog and stacks them in one place, with only the question
 * active at first. The nodes fill the popup's refs as they are built, and the buttons lead to the
 * popup's own methods.
 */
#include "engine/ui/text_field.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/rate_popup.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr int FeedbackLines = 5;
constexpr int StarCount = 5;
constexpr Vec2 GuideSize{340, 402};
constexpr float TextWidth = 760;

Node Question(RatePopup& popup)
{
    Node stars = Row();
    // The stars are plain icons with no click handler; the answer comes from the two buttons below
    // them.
    for (int star = 0; star < StarCount; ++star) {
        stars.Child(Icon("icons/star"_picture, Space::Touch));
    }
    return Column(stars, Message("rate.question").Grow(),
                  Choices(Button("NotReally", Style::Secondary)
                              .Label("rate.not_really")
                              .OnClick(popup, &RatePopup::RequestReview),
                          Button("Rate").Label("rate.rate").OnClick(popup, &RatePopup::Rate)))
        .As(popup.QuestionTab);
}

Node Review(RatePopup& popup)
{
    const Node input = InputBox("Feedback", "rate.placeholder", FeedbackLines).As(popup.InputField);
    const Node send =
        Button("Send").Label("rate.send").As(popup.SendFeedbackButton).OnClick(popup, &RatePopup::SendFeedback);
    // As has filled both refs by now; above those lines this would go through an empty ref.
    popup.InputField->OnValueChanged.Subscribe(popup, &RatePopup::OnTextEntered);
    popup.SendFeedbackButton->SetInteractable(false);
    return Column(Paragraph("rate.tell_us"), input, send).As(popup.ReviewTab).Inactive();
}

} // namespace

Node BuildTemplate(RatePopup& popup)
{
    const Node guide = Picture("guide/tansy_happy"_picture).Size(GuideSize.x, GuideSize.y).AlignSelf(Align::Bottom);
    // C++ leaves the order of the Question and Review calls open, which does not matter here as
    // each fills refs of its own.
    return Dialog(popup, "rate.title",
                  Row(guide, Stack(Question(popup), Review(popup)).Width(TextWidth)).Gap(Space::Wide));
}

} // namespace Qel::UI
