// The gallery of chapters: a card for each story chapter, which opens its map.
#pragma once

#include "foundation/date_time.h"

#include "foundation/owner.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::Missions {
class Chapter;
}

namespace Qel::UI {

class ChaptersGalleryUIItem : public Component {
public:
    enum class TabCategory { Chapters, Events };

    Ref<Localization::LocalizedText> ChapterTitle;
    Ref<Localization::LocalizedText> StarsCountWidget;
    Ref<Localization::LocalizedText> HardModeStarCount;
    Ref<SceneObject> HardModeLock;
    Ref<Image> Icon;
    Ref<SceneObject> Locked;
    Ref<Localization::LocalizedText> RequirementText;
    Ref<SceneObject> NewLabel;

    virtual void Initialize(std::shared_ptr<Missions::Chapter> chapter);
    void InitializeText(const Missions::Chapter& chapter);
    void InitializeState(bool isUnlocked);
    void InitializeIcon(const Missions::Chapter& chapter);
    void CheckNewStatus();
    /// Opens the chapter of the fight just played, once.
    bool ShouldEnterAfterCombat();
    virtual void Clicked();
    virtual TabCategory GetTabCategory() const;
    const std::shared_ptr<Missions::Chapter>& GetChapter() const { return ChapterRef; }
    bool IsUnlocked() const { return Unlocked; }

protected:
    std::shared_ptr<Missions::Chapter> ChapterRef;

private:
    Subscription MissionStateUpdatedListener;
    bool Unlocked = false;
};

/// The running timed event's card: how long the event still runs. It locks when the event is over.
class TimedEventChaptersGalleryUIItem : public ChaptersGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/TimedEventChaptersGalleryUIItem";

    Ref<Localization::LocalizedText> ResetText;
    Ref<SceneObject> EventActiveParticles;

    void Initialize(std::shared_ptr<Missions::Chapter> chapter) override;
    void Clicked() override;
    TabCategory GetTabCategory() const override { return TabCategory::Events; }
    void Update() override;

private:
    void ShowTimeLeft();

    DateTime RefreshTime;
    long long ShownSeconds = -1;
    bool IsCountingDown = false;
};

class ChaptersUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ChaptersPopup";

    enum class ChapterCategoryUI { Chapters, Events };

    Ref<SceneObject> ChapterItemsRoot;
    std::vector<Ref<ChaptersGalleryUIItem>> SpawnedChapters;

    /// Opens over the top popup, which it hides, on the tab.
    static void Open(ChapterCategoryUI tab);

    void Init() override;
    void Show() override;
    void SelectTab(ChapterCategoryUI tab);

private:
    void AddItem(std::shared_ptr<Missions::Chapter> chapter);
    /// A new event takes over the card, an ended one takes it away.
    void OnEventChanged();
    Ref<ChaptersGalleryUIItem> EventChapterCard;
    Subscription EventChangedListener;

    ChapterCategoryUI TargetTab = ChapterCategoryUI::Chapters;
    bool IsInitialized = false;
};

Node BuildTemplate(ChaptersGalleryUIItem& card);
Node BuildTemplate(TimedEventChaptersGalleryUIItem& card);
Node BuildTemplate(ChaptersUI& popup);

} // namespace Qel::UI
