// Presents a timed event when the player first meets it: its title, pictures, rewards and the time it has left.
#pragma once

#include "game/core/localization/localized_text.h"
#include "game/liveops/timed_events/event_countdown.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
}
namespace Qel::GameData {
struct TimedEventData;
}

namespace Qel::UI {

class RewardItemUISmall;

class EventStartPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/Popups/EventStartPopup";

    Ref<LocalizedText> EventTitle;
    Ref<LocalizedText> EventDescription;
    /// Its text has one value, the time left.
    Ref<LocalizedText> EventTimerText;
    Ref<Image> EventImageBack;
    Ref<Image> EventImageFront;
    Ref<SceneObject> RewardsRoot;

    /// Opens over the top popup, which it hides.
    static void Open();

    void Init() override;
    void OnDestroyed() override;
    /// Leaves for the event's chapter map.
    void EnterEvent();

    /// Null while no event runs.
    static std::shared_ptr<GameData::TimedEventData> CurrentEventData();

private:
    void StartCountdown();

    std::vector<Ref<RewardItemUISmall>> SpawnedRewards;
    TimedEvents::EventCountdown ResetTimeListener;
};

Node BuildTemplate(EventStartPopup& popup);

} // namespace Qel::UI
