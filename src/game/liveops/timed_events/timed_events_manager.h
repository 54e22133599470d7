// Follows the timed event that the backend names: starts it once it is unlocked, fits it to the player's heroes, and
// keeps the party for its missions.
#pragma once

#include "foundation/owner.h"

#include <memory>
#include <string>
#include <string_view>

namespace Qel::GameData {
struct TimedEventData;
}
namespace Qel::Missions {
class Chapter;
class Mission;
} // namespace Qel::Missions

namespace Qel::TimedEvents {

class TimedEventParty;

class TimedEventsManager : public Owner {
public:
    static constexpr std::string_view EventsSeenSaveKey = "EventsSeen";
    static constexpr std::string_view DifficultyLevelSaveKey = "EventDiff";
    static constexpr std::string_view EventStartDateSaveKey = "EventStartDate";
    /// The offer whose purchase unlocks every event.
    static constexpr std::string_view EventsUnlockIAPID = "heroesBundle";
    static constexpr int NoDifficulty = -1;

    static TimedEventsManager& Instance();

    void Init();
    void CleanUp();

    bool IsEventActive() const { return !CurrentEventId.empty(); }
    bool AreEventsUnlocked() const;
    static bool IsEventUnlockIAPPurchased();
    /// Null while no event runs.
    static std::shared_ptr<Missions::Chapter> GetCurrentEventChapter();
    /// The level that the player's best heroes have on average, to which events are fitted.
    static int GetPlayerHeroLevel();

    /// Builds the party anew, with that mission's event heroes.
    std::shared_ptr<TimedEventParty> GetEventParty(const std::shared_ptr<Missions::Mission>& mission);
    /// Without a mission, it is built for the first one not yet completed.
    void RefreshEventParty(const std::shared_ptr<Missions::Mission>& mission);

    /// Null until the event starts.
    std::shared_ptr<TimedEventParty> EventParty;
    /// A hero level, fixed when the player first meets the event.
    int DifficultyLevel = NoDifficulty;

private:
    void InitializeEvent();
    void OnEventDataUpdated();
    void OnEventChanged();
    void OnEventsEnded();
    void OnChapterUpdated();
    /// A purchase may be what unlocks the events.
    void OnIAPPurchased();
    void TryStartEvent();
    void StartEvent();

    bool HasParticipatedInAnotherEvent() const;
    bool HasSeenCurrentEvent() const;
    void ResetSavedEventData();
    /// `isFirstLaunch` is false where an earlier start met the event but closed before its announcement showed.
    void OnEventFirstLogin(bool isFirstLaunch);
    void TryShowEventStartPopup();
    void ShowEventStartPopup();
    void CalculateEventDifficulty(bool isFirstLaunch);

    std::shared_ptr<GameData::TimedEventData> EventData;
    /// Empty while no event runs.
    std::string CurrentEventId;
    bool IsEventStarted = false;

    DisposableGroup EventUnlockListeners;
    Subscription IntroAnimationListener;
    Subscription LoginPopupsShownListener;
    Subscription TutorialChapterCompleteListener;
};

} // namespace Qel::TimedEvents

namespace Qel {
using TimedEvents::TimedEventsManager;
}
