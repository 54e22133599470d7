#include "game/liveops/timed_events/timed_events_manager.h"

#include "foundation/bus.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/save/save_data.h"
#include "game/events/base_events.h"
#include "game/events/core_events.h"
#include "game/events/game_data_events.h"
#include "game/events/liveops_events.h"
#include "game/events/mission_events.h"
#include "game/events/store_events.h"
#include "game/events/tutorial_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/mission_data.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/liveops/timed_events/event_start_popup.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/popups/popup_root.h"

#include <algorithm>
#include <optional>

namespace Qel::TimedEvents {
namespace {

constexpr int HeroesThatSetTheLevel = 4;

template <class T>
T ReadSaved(std::string_view key)
{
    const std::string text = SaveData::Instance().ReadDataAsString(key);
    return text.empty() ? T{} : ParseJson<T>(text);
}

std::vector<std::string> ReadEventsSeen()
{
    return ReadSaved<std::vector<std::string>>(TimedEventsManager::EventsSeenSaveKey);
}

/// Of the event that the saved progress belongs to; none if there was none. The zero date is a start like any other:
/// the clock's first date, from which a turn that began before it runs.
std::optional<DateTime> ReadEventStartDate()
{
    const std::string text = SaveData::Instance().ReadDataAsString(TimedEventsManager::EventStartDateSaveKey);
    return text.empty() ? std::nullopt : std::optional(ParseJson<DateTime>(text));
}

} // namespace

TimedEventsManager& TimedEventsManager::Instance()
{
    return Singleton<TimedEventsManager>();
}

void TimedEventsManager::Init()
{
    if (!SaveData::Instance().DataInt.contains(DifficultyLevelSaveKey)) {
        // After a reset, the level in memory is that of heroes who are gone.
        DifficultyLevel = NoDifficulty;
    }
    Bus::Subscribe<Events::EventDataUpdated>(*this, &TimedEventsManager::OnEventDataUpdated);
    InitializeEvent();
}

void TimedEventsManager::CleanUp()
{
    CancelCallbacks();
    IsEventStarted = false;
    CurrentEventId.clear();
    EventParty = nullptr;
}

bool TimedEventsManager::AreEventsUnlocked() const
{
    const auto chapter = GetCurrentEventChapter();
    return (chapter && chapter->IsUnlocked()) || IsEventUnlockIAPPurchased();
}

bool TimedEventsManager::IsEventUnlockIAPPurchased()
{
    const auto offer = GameData::Tables().IAPData.Data.GetOr(EventsUnlockIAPID);
    return offer && offer->PurchaseCount() > 0;
}

std::shared_ptr<Missions::Chapter> TimedEventsManager::GetCurrentEventChapter()
{
    const auto& event = GameData::Tables().TimedEventData.Data;
    return event ? Missions::MissionManager::Instance().Chapters.GetOr(event->ChapterId) : nullptr;
}

int TimedEventsManager::GetPlayerHeroLevel()
{
    return Hero::HeroManager::Instance().GetTopHeroesAverageLevel(HeroesThatSetTheLevel);
}

std::shared_ptr<TimedEventParty> TimedEventsManager::GetEventParty(const std::shared_ptr<Missions::Mission>& mission)
{
    RefreshEventParty(mission);
    return EventParty;
}

void TimedEventsManager::RefreshEventParty(const std::shared_ptr<Missions::Mission>& mission)
{
    EventParty = std::make_shared<TimedEventParty>(mission);
}

void TimedEventsManager::InitializeEvent()
{
    EventData = GameData::Tables().TimedEventData.Data;
    if (!EventData) {
        return;
    }
    CurrentEventId = EventData->EventId;
    IsEventStarted = false;
    EventUnlockListeners.Clear();
    if (AreEventsUnlocked()) {
        StartEvent();
        return;
    }
    EventUnlockListeners.Add(Bus::Subscribe<Events::ChapterUpdated>(*this, &TimedEventsManager::OnChapterUpdated));
    EventUnlockListeners.Add(
        Bus::Subscribe<Events::OnIAPPurchasedCountChanged>(*this, &TimedEventsManager::OnIAPPurchased));
}

void TimedEventsManager::OnEventDataUpdated()
{
    const auto& event = GameData::Tables().TimedEventData.Data;
    if (event && event->EventId != CurrentEventId) {
        OnEventChanged();
    } else if (!event && IsEventActive()) {
        OnEventsEnded();
    }
}

void TimedEventsManager::OnEventChanged()
{
    InitializeEvent();
    Bus::Publish(Events::OnEventChanged{});
}

void TimedEventsManager::OnEventsEnded()
{
    CurrentEventId.clear();
    EventUnlockListeners.Clear();
    Bus::Publish(Events::OnEventChanged{});
}

/// A mission unlocks the event during a fight, so its start waits until the player is back in the base.
void TimedEventsManager::OnChapterUpdated()
{
    if (!IntroAnimationListener.IsActive() && AreEventsUnlocked()) {
        IntroAnimationListener =
            Bus::Subscribe<Events::IntroAnimationFinished>(*this, &TimedEventsManager::TryStartEvent);
        EventUnlockListeners.Add(IntroAnimationListener);
    }
}

void TimedEventsManager::OnIAPPurchased()
{
    TryStartEvent();
}

void TimedEventsManager::TryStartEvent()
{
    if (!IsEventStarted && AreEventsUnlocked()) {
        StartEvent();
    }
}

void TimedEventsManager::StartEvent()
{
    // First, since locking the missions again updates their chapter.
    EventUnlockListeners.Clear();
    const bool isNewEvent = HasParticipatedInAnotherEvent();
    if (isNewEvent) {
        ResetSavedEventData();
    }
    if (HasSeenCurrentEvent()) {
        CalculateEventDifficulty(false);
    } else {
        OnEventFirstLogin(isNewEvent);
    }
    RefreshEventParty(nullptr);
    IsEventStarted = true;
}

bool TimedEventsManager::HasParticipatedInAnotherEvent() const
{
    return ReadEventStartDate() != EventData->StartDate;
}

bool TimedEventsManager::HasSeenCurrentEvent() const
{
    return std::ranges::count(ReadEventsSeen(), CurrentEventId) > 0;
}

void TimedEventsManager::ResetSavedEventData()
{
    if (ReadEventStartDate()) {
        const auto chapter = GetCurrentEventChapter();
        if (chapter && chapter->GetType() == GameData::ChapterType::TimedEvent) {
            for (const auto& mission : chapter->Missions) {
                mission->SetLocked();
                mission->RefreshUnlockStatus();
            }
        }
        SaveData::Instance().WriteData(EventsSeenSaveKey, "[]");
    }
    SaveData::Instance().WriteData(EventStartDateSaveKey, WriteJson(EventData->StartDate));
}

/// The event is seen once its announcement shows, which may be at a later start than the first login: the game can
/// close while the announcement waits for the login's popups or for a lesson. The difficulty is fixed at the first
/// login all the same, and a later start reads it back.
void TimedEventsManager::OnEventFirstLogin(bool isFirstLaunch)
{
    if (Onboarding::TutorialManager::Instance().IsInitialized()) {
        TryShowEventStartPopup();
    } else {
        LoginPopupsShownListener.Dispose();
        LoginPopupsShownListener = Bus::Subscribe<Events::LoginPopupsShown>(*this, [this] {
            LoginPopupsShownListener.Dispose();
            TryShowEventStartPopup();
        });
    }
    CalculateEventDifficulty(isFirstLaunch);
}

void TimedEventsManager::TryShowEventStartPopup()
{
    Timer::NextFrame(*this, &TimedEventsManager::ShowEventStartPopup);
}

void TimedEventsManager::ShowEventStartPopup()
{
    TutorialChapterCompleteListener.Dispose();
    if (!IsEventActive() || HasSeenCurrentEvent()) {
        return;
    }
    // The announcement clears every popup away: it waits for the end of a lesson on screen, or of one whose step is
    // due to show as soon as it can, such as the warning of the fallen that a start shows with its lesson.
    if (UI::TutorialOverlayUI::IsShowingAnyStep() || !Onboarding::TutorialManager::Instance().GetQueue().empty()) {
        TutorialChapterCompleteListener =
            Bus::Subscribe<Events::TutorialChapterCompleted>(*this, &TimedEventsManager::TryShowEventStartPopup);
        return;
    }
    if (UI::PopupRoot* popups = UI::PopupRoot::Find()) {
        popups->Clear();
        UI::EventStartPopup::Open();
    }
    std::vector<std::string> seen = ReadEventsSeen();
    seen.push_back(CurrentEventId);
    SaveData::Instance().WriteData(EventsSeenSaveKey, WriteJson(seen));
    Bus::Publish(Events::OnEventFirstLogin{CurrentEventId});
}

/// The enemies' levels live only in memory, so they are raised again at every start.
void TimedEventsManager::CalculateEventDifficulty(bool isFirstLaunch)
{
    if (!isFirstLaunch) {
        DifficultyLevel = SaveData::Instance().ReadDataAsInt(DifficultyLevelSaveKey, NoDifficulty);
    }
    if (DifficultyLevel == NoDifficulty) {
        DifficultyLevel = GetPlayerHeroLevel();
        SaveData::Instance().WriteData(DifficultyLevelSaveKey, DifficultyLevel);
    }
    const auto chapter = GetCurrentEventChapter();
    if (!chapter || DifficultyLevel <= EventData->DifficultyLevel) {
        return;
    }
    for (const auto& mission : chapter->Missions) {
        mission->ChangeAddedEnemyLevel(DifficultyLevel - mission->Data->GetLevelDifficulty(),
                                       GameData::Configuration().MaxHeroLevel - 1);
    }
}

} // namespace Qel::TimedEvents
