/*
 * Lays out the event start popup as a dialog with the event's pictures on one side and its
 * description, time left, rewards and enter button on the other. The texts and pictures that vary
 * by event are left blank and bound to the popup's fields, which Init fills.
 */
#include "game/core/localization/localized_text.h"
#include "game/liveops/timed_events/event_start_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PictureWidth = 620;
constexpr float PictureHeight = 560;
// Is 60 less than PictureHeight, so the front figure stays inside the back picture.
constexpr float FigureHeight = 500;
constexpr float RewardsHeight = 170;

} // namespace

Node BuildTemplate(EventStartPopup& popup)
{
    const Node pictures =
        Stack(Picture().Name("Back").Fill().As(popup.EventImageBack),
              Picture().Name("Front").Size(FigureHeight).AlignSelf(Align::Center).As(popup.EventImageFront))
            .Size(PictureWidth, PictureHeight);
    const Node rewards = Column(Label("event.start.rewards", Type::SmallName),
                                ScrollRewardRow().Height(RewardsHeight).As("Items", popup.RewardsRoot))
                             .Gap(Space::Tight);
    const Node enter = Button("Enter").Label("event.start.enter").OnClick(popup, &EventStartPopup::EnterEvent);
    const Node about = Column(Paragraph().As(popup.EventDescription),
                              Chip("event.start.time_left", Palette::Night.Shade)
                                  .AlignSelf(Align::Center)
                                  .As("Label", popup.EventTimerText)
                                  .Name("Timer"),
                              rewards, Spacer(), Choices(enter))
                           .Width(760)
                           .Gap(Space::Normal);
    // The dialog gets no title here because the event's own is written later, through the text
    // bound inside the ribbon. The tooltips are a child of the dialog itself, outside the row, so
    // they take no room in it.
    return Dialog(popup, {}, Row(pictures, about).Gap(Space::Wide))
        .As("Ribbon/Title", popup.EventTitle)
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
