// The picture of a chapter on which each mission is a marker, joined by the road already walked and the road ahead.
#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "foundation/color.h"
#include "foundation/geometry.h"
#include "foundation/pool.h"
#include "game/missions/rules/mission.h"
#include "game/ui/widgets/generic_floating_text.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel {
class LineRenderer;
class RectTransform;
class ScrollView;
class Skeleton;
} // namespace Qel

namespace Qel::Missions {
class Chapter;
} // namespace Qel::Missions
namespace Qel::Settings {
struct LaterFile;
}

namespace Qel::UI {

class ChapterVisualization;
class ShakeTweener;
class StarWidget;

/// Anything a road passes through. The control points are in its own rectangle's space and shape the leg leaving it.
class ICurveSource {
public:
    virtual bool IsPathDirectionalPointsSet() const = 0;
    virtual void IsPathDirectionalPointsSet(bool value) = 0;
    virtual Vec3 PathDirectionalPoint1() const = 0;
    virtual void PathDirectionalPoint1(Vec3 point) = 0;
    virtual Vec3 PathDirectionalPoint2() const = 0;
    virtual void PathDirectionalPoint2(Vec3 point) = 0;
    virtual RectTransform& GetRectTransform() const = 0;

protected:
    ~ICurveSource() = default;
};

/// How a mission's marker looks: the skin of its kind, or of its chest, open once `completed`.
struct MarkerLook {
    std::string Skin;
    bool HasLootbox = false;
};
MarkerLook GetMarkerLook(const Missions::Mission& mission, bool completed);

/// What the briefing tells the marker of the mission it shows.
class IMissionWidget {
public:
    virtual void Deselect() = 0;
    virtual void SetSelected() = 0;

protected:
    ~IMissionWidget() = default;
};

using CurveSources = std::vector<ICurveSource*>;

class ILineConnector {
public:
    virtual RectTransform& GetTransform() const = 0;
    virtual void SetSource(const CurveSources& sources) = 0;
    /// Starts at `startIndex` and wraps round.
    virtual void SetSource(const CurveSources& sources, int startIndex) = 0;

protected:
    ~ILineConnector() = default;
};

/// Draws the road as one cubic curve for each leg.
class UICurveConnector : public Component, public ILineConnector {
public:
    void OnCreated() override;

    RectTransform& GetTransform() const override;
    void SetSource(const CurveSources& sources) override { SetSource(sources, 0); }
    void SetSource(const CurveSources& sources, int startIndex) override;

private:
    Ref<LineRenderer> Lr;
};

class LineConnectorHolder : public Component {
public:
    void OnCreated() override;
    Ref<ILineConnector> Connector;
};

class MissionWidget : public Component, public ICurveSource, public IMissionWidget {
public:
    static constexpr std::string_view Address = "UI/MissionWidget";
    static constexpr std::string_view IdleAnimation = "Idle";
    static constexpr std::string_view ActiveAnimation = "Active";
    static constexpr std::string_view SelectedAnimation = "Selected";
    static constexpr std::string_view SelectedActiveAnimation = "Selected and Active";

    Ref<StarWidget> starWidget;
    Ref<Skeleton> Animation;
    Ref<SceneObject> lockedImage;
    Ref<SceneObject> lootboxTypeSwitcher;
    bool isPathDirectionalPointsSet = false;
    Vec3 pathDirectionalPoint1{};
    Vec3 pathDirectionalPoint2{};
    Ref<SceneObject> floatingTextRoot;
    Vec3 floatingTextTarget{0, 120, 0};
    Ref<ShakeTweener> lockShakeTweener;
    /// The marker's finish while it is locked, and while it is open.
    SpriteEffect GreyscaleMat = SpriteEffect::Grey;
    SpriteEffect DefaultMat = SpriteEffect::None;

    bool IsPathDirectionalPointsSet() const override { return isPathDirectionalPointsSet; }
    void IsPathDirectionalPointsSet(bool value) override { isPathDirectionalPointsSet = value; }
    Vec3 PathDirectionalPoint1() const override { return pathDirectionalPoint1; }
    void PathDirectionalPoint1(Vec3 point) override { pathDirectionalPoint1 = point; }
    Vec3 PathDirectionalPoint2() const override { return pathDirectionalPoint2; }
    void PathDirectionalPoint2(Vec3 point) override { pathDirectionalPoint2 = point; }
    RectTransform& GetRectTransform() const override;
    void Deselect() override;
    void SetSelected() override;

    void Initialize(std::shared_ptr<Missions::Mission> mission, std::shared_ptr<Missions::Chapter> chapter,
                    ChapterVisualization& visualization);
    void InitializeState();
    void HandleClick();
    void OpenMission();
    std::string GetMissionID() const;
    Missions::Mission::State GetMissionState() const;
    /// The chapter is open and the mission waits to be played.
    bool IsActive() const;
    const std::shared_ptr<Missions::Mission>& GetMission() const { return MissionRef; }
    bool HasLootboxReward() const { return hasLootboxReward; }

private:
    void InitializeMissionType();
    void InitializeMissionState();
    void ShowNotAvailableMessage();

    std::shared_ptr<Missions::Mission> MissionRef;
    std::shared_ptr<Missions::Chapter> ChapterRef;
    Ref<ChapterVisualization> chapterVisualization;
    FloatingNotice LockedNotice;
    bool hasLootboxReward = false;
};

/// One for each map picture; the missions popup re-initialises it for every chapter that uses that picture.
class ChapterVisualization : public Component {
public:
    /// Markers rented for missions beyond the preset ones.
    class WidgetPool {
    public:
        Template<MissionWidget> Prefab;
        Ref<SceneObject> Parent;

        MissionWidget& RentAndRecord();
        void ReturnAll();

    private:
        Ref<MissionWidget> CreateInstance();
        std::unique_ptr<Qel::Pool<Ref<MissionWidget>>> Markers;
        std::vector<Ref<MissionWidget>> allRentals;
    };

    Ref<LineConnectorHolder> connectorHolder;
    Ref<LineConnectorHolder> completeConnectorHolder;
    std::vector<Ref<MissionWidget>> defaultMissionMarkers;
    /// Over the roads, which take no pointer, so that the markers take their taps; pooled ones go here too.
    Ref<SceneObject> MarkersRoot;
    std::string PrefabKey;

    void Initialize(std::shared_ptr<Missions::Chapter> chapter, Template<MissionWidget> markerTemplate,
                    std::string prefabKey, Ref<ScrollView> contentRect, Ref<RectTransform> missionFocusTarget);
    void InitializeContentRect(RectTransform& contentRoot);
    void OpenInitialMission(const std::shared_ptr<Missions::Mission>& targetMission);
    void FocusMission(const Missions::Mission& mission);
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);
    MissionWidget* GetWidgetByID(std::string_view id);
    MissionWidget* GetFirstUnlockedMission();
    MissionWidget& GetWidgetByIndex(int index, bool& isRepositionNeeded);
    void HideUnusedPresetMarkers(const Missions::Chapter& chapter);
    static void Connect(const CurveSources* sources, ILineConnector* connector);
    const WidgetPool* GetPool() const { return Pool.get(); }

private:
    void PrepareWidgets(const std::shared_ptr<Missions::Chapter>& chapter);
    void CenterOn(MissionWidget& marker);

    std::unique_ptr<WidgetPool> Pool;
    Ref<ScrollView> ContentRect;
    Ref<RectTransform> MissionFocusTarget;
    Ref<RectTransform> ContentRoot;
};

/// The map of the picture at `address`, with a preset marker wherever content/settings/chapter_maps.json puts one.
Template<ChapterVisualization> ChapterMapTemplate(const std::string& address);
/// How content/settings/chapter_maps.json is read, a map at a time.
Settings::LaterFile ChapterMapsFile();
Node BuildTemplate(MissionWidget& marker);
/// A road drawn through markers, dashed unless `dash` is 0; it fills its parent.
Node Road(Ref<LineConnectorHolder>& holder, Color color, float dash);

} // namespace Qel::UI
