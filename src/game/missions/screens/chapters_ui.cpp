/*
 * Fills the chapter gallery with cards, keeps them current and opens a chapter's missions on a
 * click. ChaptersUI::Init spawns a card per chapter through AddItem, hands the list to the tabs,
 * and last lets a card reopen the chapter of the fight just played. The cards in SpawnedChapters
 * are shared state: Show refreshes them, the tabs controller filters and animates them, and
 * OnEventChanged adds, reuses or removes the event's card. The event card builds on the plain
 * card's set-up and then replaces the lock state, the hard mode parts and the click.
 */
#include "game/missions/screens/chapters_ui.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/arena/dungeon/dungeon_chapters_gallery_ui_item.h"
#include "game/arena/pvp/arena_chapters_gallery_ui_item.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/events/liveops_events.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/chapter_requirements.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/animations/gallery_ui_item_animations.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

using Missions::Chapter;

// A card

void ChaptersGalleryUIItem::Initialize(std::shared_ptr<Chapter> chapter)
{
    // The chapter is stored first because the steps below and the listener read it. A card can
    // come here again with another chapter, when a new event takes over the event's card.
    ChapterRef = std::move(chapter);
    InitializeText(*ChapterRef);
    InitializeState(ChapterRef->IsUnlocked());
    InitializeIcon(*ChapterRef);
    // Dropping the former subscription first keeps a card that is initialized again from answering
    // one event twice. The handler reads ChapterRef when the event arrives, so it follows a
    // chapter that was swapped.
    MissionStateUpdatedListener.Dispose();
    MissionStateUpdatedListener =
        Bus::Subscribe<Events::MissionStateUpdated>(*this, [this] { InitializeState(ChapterRef->IsUnlocked()); });
    HardModeLock->SetActive(!ChapterRef->IsHardModeOpen());
    // This call is virtual: for the event's card it already runs the override, so that card's own
    // references must be bound before Initialize.
    CheckNewStatus();
}

void ChaptersGalleryUIItem::InitializeText(const Chapter& chapter)
{
    chapterTitle->ChangeKey(chapter.Data->Title);
    const int missionCount = static_cast<int>(chapter.Missions.size());
    // A mission gives up to three stars, so a chapter of 8 missions with 10 stars reads 10 of 24.
    // The hard mode count does the same sum on the twin chapter, and keeps its text where there is
    // no twin.
    starsCountWidget->ChangeKeyAndValues("missions.progress", chapter.GetStarCount(), missionCount * 3);
    if (const auto twin = chapter.GetAlternativeChapter()) {
        HardModeStarCount->ChangeKeyAndValues("missions.progress", twin->GetStarCount(),
                                              static_cast<int>(twin->Missions.size()) * 3);
    }
}

void ChaptersGalleryUIItem::InitializeState(bool isUnlocked)
{
    // Clicked goes by this flag, not by the chapter, so the shade on the card and its answer to a
    // click change together.
    Unlocked = isUnlocked;
    Locked->SetActive(!isUnlocked);
    if (!isUnlocked) {
        requirementText->SetKeysAndValues(DescribeLock(*ChapterRef));
    }
}

void ChaptersGalleryUIItem::InitializeIcon(const Chapter& chapter)
{
    LoadInto(*Icon, chapter.Data->UIChapterIcon);
}

void ChaptersGalleryUIItem::CheckNewStatus()
{
    const bool isNew = ChapterRef->IsNew();
    NewLabel->SetActive(isNew);
    // The particle is optional, the label is not.
    if (NewParticle) {
        NewParticle->SetActive(isNew);
    }
}

bool ChaptersGalleryUIItem::ShouldEnterAfterCombat()
{
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    // Three things must hold: the player has come back from a mission, this chapter is open, and
    // it is the one last played. Otherwise the flag stays set for the next card that Init asks.
    if (!missions.ReturnedFromMission() || !ChapterRef->IsUnlocked() ||
        missions.LastChapterId != ChapterRef->Data->Id) {
        return false;
    }
    // The flag is used up before the popup opens, so later cards, or the gallery opened again, do
    // not enter the chapter a second time.
    missions.ConsumeMissionStartedFlag();
    Clicked();
    return true;
}

void ChaptersGalleryUIItem::Clicked()
{
    if (!Unlocked) {
        return;
    }
    PopupRoot::Instance().Open<MissionsPopup>({[](MissionsPopup& popup, std::shared_ptr<Chapter> chapter) {
                                                   popup.Initialize(std::move(chapter), nullptr, false);
                                               },
                                               ChapterRef},
                                              true);
}

ChaptersGalleryUIItem::TabCategory ChaptersGalleryUIItem::GetTabCategory() const
{
    // Only a timed event's chapter goes under Events here; a card class that belongs elsewhere
    // overrides this.
    return ChapterRef->GetType() == GameData::ChapterType::TimedEvent ? TabCategory::Events : TabCategory::Chapters;
}

// The gallery

namespace {

/// A card is found by its chapter, also once the next event has taken over the event's card.
void NameAfter(ChaptersGalleryUIItem& card, const Chapter& chapter)
{
    card.GetObject().SetName("Chapter_" + chapter.Data->Id);
}

} // namespace

void ChaptersUI::Open(ChapterCategoryUI tab)
{
    PopupRoot::Instance().Open<ChaptersUI>(
        {[](ChaptersUI& gallery, ChapterCategoryUI shown) { gallery.SelectTab(shown); }, tab}, true);
}

void ChaptersUI::Init()
{
    BasePopupUI::Init();
    // Clearing first keeps cards of an earlier Init out of the list that the tabs filter.
    SpawnedChapters.clear();
    for (const auto& [id, chapter] : Missions::MissionManager::Instance().Chapters) {
        // Event chapters are passed over here, because the current event's chapter gets its card
        // below, after the others.
        if (chapter->GetType() != GameData::ChapterType::TimedEvent) {
            AddItem(chapter);
        }
    }
    TimedEvents::TimedEventsManager& events = TimedEvents::TimedEventsManager::Instance();
    if (events.IsEventActive()) {
        if (auto chapter = TimedEvents::TimedEventsManager::GetCurrentEventChapter()) {
            AddItem(std::move(chapter));
            // AddItem returns nothing, so the new card is taken from the end of the list. The
            // check matters because back() on an empty vector is undefined.
            EventChapterCard = SpawnedChapters.empty() ? Ref<ChaptersGalleryUIItem>{} : SpawnedChapters.back();
        }
        EventChangedListener.Dispose();
        EventChangedListener = Bus::Subscribe<Events::OnEventChanged>(*this, &ChaptersUI::OnEventChanged);
    }
    // The controller needs the gallery before it is initialized: without it, ItemsToFilter returns
    // an empty list.
    TabsController->Gallery = *this;
    TabsController->Initialize();
    // This must be set before SelectTab, which otherwise only remembers the tab. A tab asked for
    // earlier is waiting in targetTab and is applied now.
    IsInitialized = true;
    SelectTab(targetTab);
    // This comes last, when the cards and tabs are ready, and stops at the first card that enters,
    // so at most one chapter opens.
    for (const Ref<ChaptersGalleryUIItem>& card : SpawnedChapters) {
        if (card->ShouldEnterAfterCombat()) {
            break;
        }
    }
}

void ChaptersUI::Show()
{
    BasePopupUI::Show();
    // Stars and the "new" mark may have changed while another popup was on top. The lock is not
    // refreshed here; the cards' own listener does that.
    for (const Ref<ChaptersGalleryUIItem>& card : SpawnedChapters) {
        card->InitializeText(*card->GetChapter());
        card->CheckNewStatus();
    }
}

void ChaptersUI::SelectTab(ChapterCategoryUI tab)
{
    targetTab = tab;
    if (IsInitialized) {
        TabsController->SelectTab(tab, true);
    }
}

std::vector<Ref<ChaptersGalleryUIItem>> ChapterTabsController::ItemsToFilter() const
{
    return Gallery ? Gallery->SpawnedChapters : std::vector<Ref<ChaptersGalleryUIItem>>{};
}

bool ChapterTabsController::IsApplicableToTab(const ChaptersGalleryUIItem& card, const ChapterTabUI& tab) const
{
    return card.GetTabCategory() == tab.TabType;
}

void ChapterTabsController::OnTabSelected(ChapterTabUI& tab)
{
    // The base call applies the filter, and the loop below relies on its result when it asks which
    // cards are active.
    FilteringTabsController::OnTabSelected(tab);
    // Only the cards that the tab shows take a turn: a hidden one does not hold the next back.
    int turn = 1;
    for (const Ref<ChaptersGalleryUIItem>& card : ItemsToFilter()) {
        if (!card->IsActive()) {
            continue;
        }
        card->CheckNewStatus();
        if (card->Animations) {
            card->Animations->ResetOnAppearAnimation();
            // Turns start at 1, so three shown cards wait 0.05, 0.10 and 0.15. A card without
            // animations still uses up its turn.
            card->Animations->ShowAppearAnimation(static_cast<float>(turn) * DelayBetweenAppearAnimations);
        }
        ++turn;
    }
}

void ChaptersUI::AddItem(std::shared_ptr<Chapter> chapter)
{
    Template<ChaptersGalleryUIItem> made;
    switch (chapter->GetType()) {
    case GameData::ChapterType::Normal:
        made = Template<ChaptersGalleryUIItem>::Own();
        break;
    case GameData::ChapterType::Dungeon:
        made = Template<DungeonChaptersGalleryUIItem>::Own();
        break;
    case GameData::ChapterType::TimedEvent:
        made = Template<TimedEventChaptersGalleryUIItem>::Own();
        break;
    case GameData::ChapterType::Arena:
        made = Template<ArenaChaptersGalleryUIItem>::Own();
        break;
    default:
        // A chapter of another type gets no card, and SpawnedChapters stays as it was.
        return;
    }
    Ref<ChaptersGalleryUIItem> card = made.Instantiate(chapterItemsRoot.Get());
    // The name has to be set before the next line, which moves the chapter away.
    NameAfter(*card, *chapter);
    card->Initialize(std::move(chapter));
    SpawnedChapters.push_back(card);
}

void ChaptersUI::OnEventChanged()
{
    TimedEvents::TimedEventsManager& events = TimedEvents::TimedEventsManager::Instance();
    // A null chapter stands for "no event now". Together with EventChapterCard it picks the case:
    // reuse the card, add one, or remove it; with neither, nothing happens.
    const auto chapter = events.IsEventActive() ? TimedEvents::TimedEventsManager::GetCurrentEventChapter() : nullptr;
    if (chapter && EventChapterCard) {
        NameAfter(*EventChapterCard, *chapter);
        EventChapterCard->Initialize(chapter);
    } else if (chapter) {
        AddItem(chapter);
        EventChapterCard = SpawnedChapters.back();
        // The new card shows only under its own tab.
        TabsController->SelectTab(TabsController->ActiveTab, true);
    } else if (EventChapterCard) {
        // The card leaves the list before its object is destroyed, or Show and the tabs would
        // still walk over it. The reference is cleared last because both steps before it need it.
        std::erase(SpawnedChapters, EventChapterCard);
        EventChapterCard->GetObject().Destroy();
        EventChapterCard = {};
    }
}

// The timed event's card

void TimedEventChaptersGalleryUIItem::Initialize(std::shared_ptr<Chapter> chapter)
{
    ChaptersGalleryUIItem::Initialize(std::move(chapter));
    // An event has no hard mode.
    HardModeLock->SetActive(false);
    // The parent is the row that holds the skull and the count, so both vanish together.
    if (SceneObject* hardStars = HardModeStarCount->GetObject().GetParent()) {
        hardStars->SetActive(false);
    }
    // The base has just set the lock from the chapter; for an event the events' own unlocking
    // decides, so this has to come after it.
    InitializeState(TimedEvents::TimedEventsManager::Instance().AreEventsUnlocked());
    const auto& event = GameData::Tables().TimedEventData.Data;
    IsCountingDown = event != nullptr;
    if (event) {
        RefreshTime = event->EndDate;
    }
    // Until the countdown's first step, the time left to the second.
    ShownSeconds = 0;
    ResetText->ChangeValues(StringFormat::TimeSpanFormatted{
        TimeSpan::FromSeconds(static_cast<double>(PlayfabManager::Instance().SecondsUntil(RefreshTime))), false, false,
        StringFormat::AllUnits}
                                .ToString());
    ShowTimeLeft();
    CheckNewStatus();
}

void TimedEventChaptersGalleryUIItem::CheckNewStatus()
{
    ChaptersGalleryUIItem::CheckNewStatus();
    // The glow sits in the same corner as the "new" marker, so it shows only once the chapter is
    // no longer new, and only while it is unlocked.
    eventActiveParticles->SetActive(!ChapterRef->IsNew() && ChapterRef->IsUnlocked());
}

void TimedEventChaptersGalleryUIItem::ShowTimeLeft()
{
    if (!IsCountingDown) {
        return;
    }
    const long long seconds = PlayfabManager::Instance().SecondsUntil(RefreshTime);
    // Stopping the countdown makes the lock happen once instead of on every update. Initialize
    // starts it again when the next event arrives.
    if (seconds < 1) {
        // The event is over: the card locks until the next one takes it over.
        IsCountingDown = false;
        InitializeState(false);
        return;
    }
    // Update runs far more often than once a second, so the text is rebuilt only when the whole
    // second has changed.
    if (seconds == ShownSeconds) {
        return;
    }
    ShownSeconds = seconds;
    // Days and hours while it runs.
    ResetText->ChangeValues(StringFormat::TimeSpanFormatted{TimeSpan::FromSeconds(static_cast<double>(seconds)), true,
                                                            true, StringFormat::AllUnits}
                                .ToString());
}

void TimedEventChaptersGalleryUIItem::Update()
{
    ShowTimeLeft();
}

void TimedEventChaptersGalleryUIItem::Clicked()
{
    if (!IsUnlocked()) {
        return;
    }
    // The chapter is asked from the events manager at the moment of the click, not taken from
    // ChapterRef, and the last argument of Initialize is true where a plain card passes false.
    PopupRoot::Instance().Open<MissionsPopup>({[](MissionsPopup& popup, std::shared_ptr<Chapter> shown) {
                                                   popup.Initialize(std::move(shown), nullptr, true);
                                               },
                                               TimedEvents::TimedEventsManager::GetCurrentEventChapter()},
                                              true);
}

} // namespace Qel::UI
