// The gallery of chapters: a card for each story chapter, which opens its map, and under a tab of their own the
// dungeon's, the arena's and the running event's cards.
#pragma once

#include "foundation/date_time.h"

#include "foundation/owner.h"
#include "game/missions/screens/chapter_category_ui.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tabs.h"

#include <memory>
#include <vector>

namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
class MultiKeyLocalizedText;
} // namespace Qel::Localization

namespace Qel::Missions {
class Chapter;
}

namespace Qel::UI::Animations {
class GalleryUIItemAnimations;
}

namespace Qel::UI {

class ChaptersGalleryUIItem : public Component {
public:
    static constexpr std::string_view Address = "UI/ChaptersGalleryUIItem";
    using TabCategory = UI::ChapterCategoryUI;

    Ref<Localization::LocalizedText> chapterTitle;
    Ref<Localization::LocalizedText> starsCountWidget;
    Ref<Localization::LocalizedText> HardModeStarCount;
    Ref<SceneObject> HardModeLock;
    Ref<Image> Icon;
    Ref<SceneObject> Locked;
    /// What the chapter still waits for, a line for each kind.
    Ref<Localization::MultiKeyLocalizedText> requirementText;
    /// The marker of a new chapter and its sparkle.
    Ref<SceneObject> NewLabel;
    Ref<SceneObject> NewParticle;
    /// The card's entrance when its tab shows it. May be absent.
    Ref<Animations::GalleryUIItemAnimations> Animations;

    virtual void Initialize(std::shared_ptr<Missions::Chapter> chapter);
    void InitializeText(const Missions::Chapter& chapter);
    void InitializeState(bool isUnlocked);
    void InitializeIcon(const Missions::Chapter& chapter);
    /// Also whenever the card is shown again, so that a chapter looked at on its map is no longer new.
    virtual void CheckNewStatus();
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
    Ref<SceneObject> eventActiveParticles;

    void Initialize(std::shared_ptr<Missions::Chapter> chapter) override;
    void CheckNewStatus() override;
    void Clicked() override;
    TabCategory GetTabCategory() const override { return TabCategory::Events; }
    void Update() override;

private:
    void ShowTimeLeft();

    DateTime RefreshTime;
    long long ShownSeconds = -1;
    bool IsCountingDown = false;
};

class ChaptersUI;

/// One of the gallery's two tabs.
using ChapterTabUI = TabUI<ChapterCategoryUI>;

/// The Chapters and Events tabs: each shows the cards of its own kind.
class ChapterTabsController : public FilteringTabsController<ChapterCategoryUI, ChaptersGalleryUIItem> {
public:
    Ref<ChaptersUI> Gallery;

protected:
    std::vector<Ref<ChaptersGalleryUIItem>> ItemsToFilter() const override;
    bool IsApplicableToTab(const ChaptersGalleryUIItem& card, const ChapterTabUI& tab) const override;
    void OnTabSelected(ChapterTabUI& tab) override;

private:
    /// The shown cards come in one after another, this far apart.
    static constexpr float DelayBetweenAppearAnimations = 0.05f;
};

class ChaptersUI : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/ChaptersPopup";

    using ChapterCategoryUI = UI::ChapterCategoryUI;

    Ref<SceneObject> chapterItemsRoot;
    Ref<ChapterTabsController> TabsController;
    std::vector<Ref<ChaptersGalleryUIItem>> SpawnedChapters;

    /// Opens over the top popup, which it hides, on the tab.
    static void Open(ChapterCategoryUI tab);

    void Init() override;
    void Show() override;
    /// At once once the cards are there, else as soon as they are.
    void SelectTab(ChapterCategoryUI tab);

private:
    void AddItem(std::shared_ptr<Missions::Chapter> chapter);
    /// A new event takes over the card, an ended one takes it away.
    void OnEventChanged();
    Ref<ChaptersGalleryUIItem> EventChapterCard;
    Subscription EventChangedListener;

    ChapterCategoryUI targetTab = ChapterCategoryUI::Chapters;
    bool IsInitialized = false;
};

/// The size of a chapter's card, which the arena's and the dungeon's season cards share. The four chapters of the story
/// stand whole side by side across the narrowest screen, a 4:3 one's 1616 units less the margins of the screen and of
/// its list, rather than the last one cut at the edge with what it waits for; a wider screen grows them.
constexpr float ChapterCardWidth = 344;
constexpr float ChapterCardHeight = 458;
/// The shade over a locked card, with what the chapter still waits for.
Node ChapterCardLock(ChaptersGalleryUIItem& card);
/// The dark band at the foot of a chapter's card, which carries `text` over the art.
Node ChapterCardBand(Node text);
/// The ink frame over a chapter's card.
Node ChapterCardFrame();
/// The chapter's name on its card, which reads at one size on every card of the gallery.
Node ChapterCardName(ChaptersGalleryUIItem& card);
/// The "new" chip in the card's corner, which sparkles.
Node ChapterCardNewMarker(ChaptersGalleryUIItem& card);
/// The card grows and fades in when its tab shows it.
Node ChapterCardEntrance(Node card, ChaptersGalleryUIItem& item);
Node BuildTemplate(ChaptersGalleryUIItem& card);
Node BuildTemplate(TimedEventChaptersGalleryUIItem& card);
Node BuildTemplate(ChaptersUI& popup);

} // namespace Qel::UI
