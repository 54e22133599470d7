#include "game/missions/screens/chapters_ui.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "foundation/bus.h"
#include "game/arena/dungeon/dungeon_chapters_gallery_ui_item.h"
#include "game/core/localization/localized_text.h"
#include "game/events/mission_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/chapter_requirements.h"
#include "game/missions/rules/mission_manager.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

using Missions::Chapter;

// A card

void ChaptersGalleryUIItem::Initialize(std::shared_ptr<Chapter> chapter)
{
    ChapterRef = std::move(chapter);
    InitializeText(*ChapterRef);
    InitializeState(ChapterRef->IsUnlocked());
    InitializeIcon(*ChapterRef);
    MissionStateUpdatedListener.Dispose();
    MissionStateUpdatedListener =
        Bus::Subscribe<Events::MissionStateUpdated>(*this, [this] { InitializeState(ChapterRef->IsUnlocked()); });
    HardModeLock->SetActive(!ChapterRef->IsCompleted());
    CheckNewStatus();
}

void ChaptersGalleryUIItem::InitializeText(const Chapter& chapter)
{
    ChapterTitle->ChangeKey(chapter.Data->Title);
    const int missionCount = static_cast<int>(chapter.Missions.size());
    StarsCountWidget->ChangeKeyAndValues("missions.progress", chapter.GetStarCount(), missionCount * 3);
    if (const auto twin = chapter.GetAlternativeChapter()) {
        HardModeStarCount->ChangeKeyAndValues("missions.progress", twin->GetStarCount(),
                                              static_cast<int>(twin->Missions.size()) * 3);
    }
}

void ChaptersGalleryUIItem::InitializeState(bool isUnlocked)
{
    Unlocked = isUnlocked;
    Locked->SetActive(!isUnlocked);
    if (!isUnlocked) {
        const auto requirements = ChapterRef->GetIncompleteRequirements();
        if (requirements.empty()) {
            RequirementText->ChangeKey("chapters.locked");
        } else {
            RequirementText->ChangeKeyAndValues(requirements.front()->GetKey(), requirements.front()->GetValue());
        }
    }
}

void ChaptersGalleryUIItem::InitializeIcon(const Chapter& chapter)
{
    LoadInto(*Icon, chapter.Data->UIChapterIcon);
}

void ChaptersGalleryUIItem::CheckNewStatus()
{
    NewLabel->SetActive(ChapterRef->IsNew());
}

bool ChaptersGalleryUIItem::ShouldEnterAfterCombat()
{
    Missions::MissionManager& missions = Missions::MissionManager::Instance();
    if (!missions.ReturnedFromMission() || !ChapterRef->IsUnlocked() ||
        missions.LastChapterId != ChapterRef->Data->Id) {
        return false;
    }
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
    return ChapterRef->GetType() == GameData::ChapterType::TimedEvent ? TabCategory::Events : TabCategory::Chapters;
}

// The gallery

void ChaptersUI::Open(ChapterCategoryUI tab)
{
    PopupRoot::Instance().Open<ChaptersUI>(
        {[](ChaptersUI& gallery, ChapterCategoryUI shown) { gallery.SelectTab(shown); }, tab}, true);
}

void ChaptersUI::Init()
{
    BasePopupUI::Init();
    SpawnedChapters.clear();
    for (const auto& [id, chapter] : Missions::MissionManager::Instance().Chapters) {
        if (chapter->GetType() != GameData::ChapterType::TimedEvent) {
            AddItem(chapter);
        }
    }
    // TODO(feature): the cards of the arena and of a running event.
    IsInitialized = true;
    SelectTab(TargetTab);
    for (const Ref<ChaptersGalleryUIItem>& card : SpawnedChapters) {
        if (card->ShouldEnterAfterCombat()) {
            break;
        }
    }
}

void ChaptersUI::Show()
{
    BasePopupUI::Show();
    for (const Ref<ChaptersGalleryUIItem>& card : SpawnedChapters) {
        card->InitializeText(*card->GetChapter());
        card->CheckNewStatus();
    }
}

void ChaptersUI::SelectTab(ChapterCategoryUI tab)
{
    TargetTab = tab;
    if (!IsInitialized) {
        return;
    }
    const auto category = tab == ChapterCategoryUI::Events ? ChaptersGalleryUIItem::TabCategory::Events
                                                           : ChaptersGalleryUIItem::TabCategory::Chapters;
    for (const Ref<ChaptersGalleryUIItem>& card : SpawnedChapters) {
        card->SetActive(card->GetTabCategory() == category);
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
    default:
        return;
    }
    Ref<ChaptersGalleryUIItem> card = made.Instantiate(ChapterItemsRoot.Get());
    card->GetObject().SetName("Chapter_" + chapter->Data->Id);
    card->Initialize(std::move(chapter));
    SpawnedChapters.push_back(card);
}

} // namespace Qel::UI
