// The dungeon's main screen: the run's floors as an endless path down a shaft, with the run's numbers above it.
// The path is a ring of 30 floor markers that the list moves ten at a time as the player scrolls, so nothing is made
// after it has been laid out. Every position and decoration is drawn from the run's seed and its own index, so the
// same seed always gives the same shaft.
#pragma once

#include "engine/scene/template.h"
#include "foundation/bus.h"
#include "foundation/date_time.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/generic_floating_text.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Qel {
class Image;
class PushButton;
class ScrollView;
class Text;
} // namespace Qel
namespace Qel::Base {
class DungeonBuilding;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class DungeonVirtualListView;
class LockableUIGroup;
class ShakeTweener;

/// One floor: its kind, locked, current, cleared or selected; a loot floor is claimed where it stands.
class DungeonMissionWidget : public Component, public ICurveSource, public IMissionWidget {
public:
    static constexpr std::string_view Address = "UI/DungeonMissionWidget";

    Ref<Skeleton> Animation;
    Ref<SceneObject> LockedImage;
    Ref<SceneObject> LootboxTypeSwitcher;
    Ref<SceneObject> CompletedIcon;
    Ref<Text> FloorNumber;
    Ref<SceneObject> FloatingTextRoot;
    Vec3 FloatingTextTarget{0, 120, 0};
    Ref<ShakeTweener> LockShakeTweener;
    /// The marker's finish while it is locked, and while it is open.
    SpriteEffect GreyscaleMat = SpriteEffect::Grey;
    SpriteEffect DefaultMat = SpriteEffect::None;
    /// The shape of the leg to the next floor, before UpdateConnection bends it.
    Vec3 pathDirectionalPoint1{0, -120, 0};
    Vec3 pathDirectionalPoint2{0, 120, 0};

    void Initialize(std::shared_ptr<Missions::Mission> mission, std::shared_ptr<Base::DungeonBuilding> building,
                    int virtualIndex, DungeonVirtualListView& listView);
    void InitializeState();
    /// `ratio` is the horizontal step to the next floor, from -1 to 1.
    void UpdateConnection(float ratio);
    void HandleClick();
    bool IsActiveFloor() const;
    void SetLockedState(bool isLocked);

    bool IsPathDirectionalPointsSet() const override { return isPathDirectionalPointsSet; }
    void IsPathDirectionalPointsSet(bool value) override { isPathDirectionalPointsSet = value; }
    Vec3 PathDirectionalPoint1() const override { return ajdustedPathDirectionalPoint1; }
    void PathDirectionalPoint1(Vec3 point) override { pathDirectionalPoint1 = point; }
    Vec3 PathDirectionalPoint2() const override { return ajdustedPathDirectionalPoint2; }
    void PathDirectionalPoint2(Vec3 point) override { pathDirectionalPoint2 = point; }
    RectTransform& GetRectTransform() const override;
    void SetSelected() override;
    void Deselect() override;

    int GetVirtualIndex() const { return VirtualIndex; }
    const std::shared_ptr<Missions::Mission>& GetMission() const { return MissionRef; }
    bool HasLootboxReward() const { return HasLootbox; }
    const std::string& GetSkin() const { return Skin; }

private:
    void InitializeMissionType(bool completed);
    void InitializeMissionState(bool completed);
    void ShowLootMissionIsNotAvailableMessage();

    std::shared_ptr<Missions::Mission> MissionRef;
    std::shared_ptr<Base::DungeonBuilding> Building;
    int VirtualIndex = 0;
    Ref<DungeonVirtualListView> ListView;
    bool HasLootbox = false;
    std::string Skin;
    bool isPathDirectionalPointsSet = true;
    Vec3 ajdustedPathDirectionalPoint1{};
    Vec3 ajdustedPathDirectionalPoint2{};
    FloatingNotice LockedNotice;
};

/// The shaft of floors, and the rocks, walls, roots and branches that scroll past it.
class DungeonVirtualListView : public Component {
public:
    static constexpr int ItemsToSpawn = 30;
    static constexpr int ItemGenerationRange = 10;

    /// Decoration that repeats down the shaft: a fixed set of pieces redrawn whenever the band moves on.
    struct Band {
        Ref<SceneObject> SpawnRoot;
        std::vector<std::string> Sprites;
        std::vector<Ref<Image>> Pool;
        int LastGenerationIndex = -1;
    };

    float HeightIncreasePerItem = 250;
    float HorizontalSpawnWidth = 350;
    float Offset = -300;
    float RockHeightIncreasePerItem = 180;
    float RockSpawnWidth = 500;
    float WallSpawnPosition = 526;
    float WallSpacing = 181;
    float BranchSpawnPosition = 509;
    float BranchSpacing = 420;
    float BranchRandomOffsetMax = 100;
    float BranchOffset = -300;
    float RootSpawnOffset = 30;
    float MaxRootParentWidth = 1920;
    float RootSpacing = 600;
    float RootRandomOffsetMax = 400;

    Ref<ScrollView> Scroll;
    Ref<LineConnectorHolder> ConnectionLine;
    Ref<LineConnectorHolder> CompleteConnectionLine;
    Ref<Image> Background;
    Band Rocks;
    Band Walls;
    Band Branches;
    Band Roots;
    /// Kept level with the view as the content moves.
    std::vector<Ref<RectTransform>> Sides;
    Template<DungeonMissionWidget> WidgetTemplate;

    void Init();
    void Populate();
    void OnScroll();
    void FocusOnItem(int virtualIndex);
    void UpdateEnvironment();
    void UpdateLine();
    /// Redraws the floor, which must be among the 30 kept.
    void UpdateMission(int virtualIndex);
    /// Null for a floor outside the window.
    DungeonMissionWidget* GetItem(int virtualIndex) const;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);
    int GetLastItemGenerationIndex() const { return LastItemGenerationIndex; }

private:
    void PlaceFloor(DungeonMissionWidget& widget, int virtualIndex);
    void SetContentY(float y);
    float ScrolledDistance() const;
    void DrawRocks(int first);
    void DrawWalls(int first);
    void DrawBranches(int first);
    void DrawRoots(int first);
    std::shared_ptr<Missions::Mission> MissionAt(int virtualIndex) const;

    std::shared_ptr<Base::DungeonBuilding> Building;
    std::array<Ref<DungeonMissionWidget>, ItemsToSpawn> WidgetPool;
    int PoolIndex = 0;
    int LastItemGenerationIndex = 0;
    int NextItemGeneration = 20;
    int PrevItemGeneration = 0;
    Vec2 AccumulatedPosition{0, 0};
    Vec2 ContentOriginPosition{0, 0};
    bool IsPopulated = false;
    Subscription ScrollListener;
};

class DungeonMissionsPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/DungeonMissionsPopup";

    Ref<DungeonVirtualListView> DungeonView;
    Ref<Text> LeaderboardPositionText;
    Ref<Localization::LocalizedText> Title;
    Ref<Localization::LocalizedText> CurrentRun;
    Ref<Localization::LocalizedText> ResetTime;
    Ref<SceneObject> RestartButton;
    Ref<LockableUIGroup> LockOnMissionInfoPopup;
    /// Under the floors; it takes a tap only while a floor's briefing is open beside them.
    Ref<PushButton> ShaftGround;

    /// Over the popup below, which it hides.
    static void Open();

    void Init() override;
    void Update() override;
    void Restart();
    void InfoButtonPressed();
    void ShowLeaderboard();
    /// A tap on the shaft beside a floor's briefing, off every floor, closes it.
    void HideMissionBriefing();
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;

private:
    void OnDungeonRestarted();
    /// A floor's briefing opened beside the shaft, or closed.
    void OnMissionInfoShown();
    void OnMissionInfoHidden();
    void Reopen();

    int ActiveSeed = 0;
    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
    DateTime RefreshTime;
    long long ShownSeconds = 0;
    /// Floors cleared as the header shows them: a chest claimed where it stands clears one without a fight.
    int ShownFloors = 0;
    bool IsCountingDown = false;
    Subscription MissionInfoShowListener;
    Subscription MissionInfoHideListener;
    Subscription RestartedDungeonListener;
};

Node BuildTemplate(DungeonMissionWidget& widget);
Node BuildTemplate(DungeonMissionsPopup& popup);

} // namespace Qel::UI
