/*
 * Fills the popup that presents the current event and leads on to its missions. Init hides the
 * resource bar and the base HUD, then writes the title, texts, pictures and rewards and starts the
 * countdown, whose end closes the popup; OnDestroyed undoes the hiding.
 */
#include "game/liveops/timed_events/event_start_popup.h"

#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/core/localization/localized_text.h"
#include "game/events/base_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/timed_events/event_rewards.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {
namespace {

// The image is disabled before the address is checked, so an event without this picture shows none
// rather than an empty image.
void ShowEventImage(std::string_view address, Image& image)
{
    // The layout gives each picture its room, so it keeps the size of its box.
    image.SetEnabled(false);
    if (!address.empty()) {
        LoadInto(image, address);
    }
}

} // namespace

void EventStartPopup::Open()
{
    PopupRoot::Instance().Open<EventStartPopup>({}, true);
}

std::shared_ptr<GameData::TimedEventData> EventStartPopup::CurrentEventData()
{
    return GameData::Tables().TimedEventData.Data;
}

void EventStartPopup::Init()
{
    BasePopupUI::Init();
    // Sent before the check for an event, so that they pair with the opposite messages in
    // OnDestroyed whichever way Init ends.
    Bus::Publish(Events::ShowResourceBar{false});
    Bus::Publish(Events::SetBaseHUDHidden{true});
    const auto event = CurrentEventData();
    if (!event) {
        return;
    }
    // The title comes from the chapter and not from the event, so without a chapter the rest is
    // still filled.
    if (const auto chapter = TimedEventsManager::GetCurrentEventChapter()) {
        EventTitle->ChangeKey(chapter->Data->Title);
    }
    EventDescription->ChangeKey(event->Description);
    ShowEventImage(event->StartImageBackAddress, *EventImageBack);
    ShowEventImage(event->StartImageFrontddress, *EventImageFront);
    SpawnEventRewards(*RewardsRoot, *this, SpawnedRewards);
    StartCountdown();
}

void EventStartPopup::OnDestroyed()
{
    ResetTimeListener.Stop();
    Bus::Publish(Events::ShowResourceBar{true});
    Bus::Publish(Events::SetBaseHUDHidden{false});
}

void EventStartPopup::EnterEvent()
{
    // Closes even when no chapter is found, so the button leaves the popup in either case.
    Close();
    const auto chapter = TimedEventsManager::GetCurrentEventChapter();
    if (!chapter) {
        return;
    }
    PopupRoot::Instance().Open<MissionsPopup>({[](MissionsPopup& popup, std::shared_ptr<Missions::Chapter> shown) {
                                                   popup.Initialize(std::move(shown), nullptr, true);
                                               },
                                               chapter},
                                              true);
}

// Needs a running event, since the event data is read without a check; Init calls this only after
// it has found one.
void EventStartPopup::StartCountdown()
{
    EventTimerText->SetActive(true);
    // The popup closes itself when the event ends.
    ResetTimeListener.Start(*this, *EventTimerText, CurrentEventData()->EndDate, {*this, [this] { Close(); }});
}

} // namespace Qel::UI
