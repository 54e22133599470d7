/*
 * Lays a chapter out as a map: a marker for each mission, and two curved roads, one through the
 * missions already open and one through those still to do. ChapterVisualization::Initialize uses
 * the preset markers first and rents further ones from a pool, gives each its mission, then hands
 * both lists to the connectors, which turn marker rectangles into Bezier points. A marker derives
 * its skin, lock and stars from its mission and chapter whenever it is initialised. A tap scrolls
 * to the marker and opens the briefing, or completes an open loot mission on the spot. Scrolling
 * needs InitializeContentRect to have run with usable sizes.
 */
#include "game/missions/screens/chapter_visualization.h"

#include "engine/motion/figure_graphic.h"
#include "engine/motion/skeleton.h"
#include "engine/ui/line_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "foundation/timer.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/team_selection_building.h"
#include "game/core/audio/audio_manager.h"
#include "game/gamedata/chapter_data.h"
#include "game/gamedata/enums/mission_type.h"
#include "game/gamedata/enums/reward_type.h"
#include "game/gamedata/lootbox_data.h"
#include "game/gamedata/mission_data.h"
#include "game/gamedata/mission_rewards_data.h"
#include "game/liveops/timed_events/timed_event_party.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/rewards/aggregated_mission_rewards_data.h"
#include "game/missions/rewards/reward_kinds.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/animations/shake_tweener.h"
#include "game/ui/kit/panels.h"
#include "game/ui/layout/scroll_view_extensions.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/mission_defaults.h"
#include "game/ui/widgets/star_widget.h"

#include <deque>
#include <numbers>

namespace Qel::UI {

using Missions::Chapter;
using Missions::Mission;
using State = Mission::State;

namespace {

/// The screen position of a point given in the space of `rect`'s own rectangle.
Vec2 ScreenPointOf(const RectTransform& rect, Vec2 local)
{
    const Rect own = rect.GetRect();
    const Rect screen = rect.GetScreenRect();
    // An empty side would divide by zero, so it counts as unscaled. With a rectangle from -50, 100
    // wide, shown from 200 at 50 wide, the scale is 0.5 and local 0 lands at 200 + 50 * 0.5 = 225.
    const Vec2 scale{own.Width > 0 ? screen.Width / own.Width : 1, own.Height > 0 ? screen.Height / own.Height : 1};
    return Vec2{screen.X, screen.Y} + (local - Vec2{own.X, own.Y}) * scale;
}

Vec2 CentreOf(const RectTransform& rect)
{
    const Rect own = rect.GetRect();
    return ScreenPointOf(rect, {own.X + own.Width / 2, own.Y + own.Height / 2});
}

} // namespace

// The road

void UICurveConnector::OnCreated()
{
    Lr = GetObject().GetComponent<LineRenderer>();
}

RectTransform& UICurveConnector::GetTransform() const
{
    return *RectTransform::Of(GetObject());
}

void UICurveConnector::SetSource(const CurveSources& sources, int startIndex)
{
    if (sources.empty() || !Lr) {
        return;
    }
    // The rectangles are read just below, and PrepareWidgets may only now have moved pooled
    // markers, so the layout has to be settled first.
    Ui::ForceLayout();
    const RectTransform& own = GetTransform();
    const auto local = [&own](Vec2 screen) { return own.ScreenToLocal(screen); };
    const int count = static_cast<int>(sources.size());
    // The index must not be negative. With four sources and a start of 3 the order is 3, 0, 1, 2.
    const auto at = [&](int i) -> const ICurveSource& { return *sources[(startIndex + i) % count]; };
    std::vector<Vec2> points{local(CentreOf(at(0).GetRectTransform()))};
    // Each leg adds two control points and an end, which is the next leg's start, so n sources
    // give 1 + 3 * (n - 1) points: four markers make 10. The last source shapes no leg.
    for (int i = 0; i + 1 < count; ++i) {
        const ICurveSource& from = at(i);
        const Vec2 centre = CentreOf(from.GetRectTransform());
        // The origin's own screen position is taken off, so a control point acts as an offset from
        // the marker's centre wherever its pivot lies. Two control points at zero fall on that
        // centre and make the leg a straight line.
        const Vec2 own0 = ScreenPointOf(from.GetRectTransform(), {0, 0});
        const auto control = [&](Vec3 point) {
            return local(centre + (ScreenPointOf(from.GetRectTransform(), {point.x, point.y}) - own0));
        };
        points.push_back(control(from.PathDirectionalPoint1()));
        points.push_back(control(from.PathDirectionalPoint2()));
        points.push_back(local(CentreOf(at(i + 1).GetRectTransform())));
    }
    Lr->Points = std::move(points);
    Lr->Bezier = true;
    Lr->SetEnabled(true);
}

void LineConnectorHolder::OnCreated()
{
    Connector = GetObject().GetComponent<UICurveConnector>();
}

// A marker

RectTransform& MissionWidget::GetRectTransform() const
{
    return *RectTransform::Of(GetObject());
}

void MissionWidget::Initialize(std::shared_ptr<Mission> mission, std::shared_ptr<Chapter> chapter,
                               ChapterVisualization& visualization)
{
    // Both references are needed before InitializeState, which reads them untested. A marker is
    // given a new mission for each chapter, so what it shows has to be set afresh here.
    MissionRef = std::move(mission);
    ChapterRef = std::move(chapter);
    chapterVisualization = visualization;
    InitializeState();
}

void MissionWidget::InitializeState()
{
    InitializeMissionType();
    InitializeMissionState();
}

bool MissionWidget::IsActive() const
{
    // A failed mission counts as open, since it can be tried again. A locked chapter overrides the
    // mission's own state.
    return MissionRef && ChapterRef && ChapterRef->IsUnlocked() &&
           (MissionRef->GetState() == State::Unlocked || MissionRef->GetState() == State::Failed);
}

// The chest of a loot mission comes first, then the hard-mode rescue rule, then the plain skin of
// the type. Completion is an argument and not read from the mission, so a caller can ask for
// either look.
MarkerLook GetMarkerLook(const Mission& mission, bool completed)
{
    const Settings::MissionDefaults& defaults = GameSettingsHolder::Instance().MissionDefaults;
    const bool hard = mission.Data->IsHardMode;
    const auto& skins = hard ? defaults.HardMissionWidgetSkins : defaults.NormalMissionWidgetSkins;
    const GameData::MissionType type = mission.Data->GetType();
    std::shared_ptr<GameData::LootboxData> lootbox;
    if (type == GameData::MissionType::Loot && mission.AggregatedRewardData) {
        for (const auto& line : mission.AggregatedRewardData->Rewards) {
            if (line->GetData().Type == GameData::RewardType::Lootbox) {
                if (const auto* reward = dynamic_cast<const Missions::LootboxMissionReward*>(line->Reward.get())) {
                    lootbox = reward->GetLootbox();
                }
                // The first lootbox line decides, even when its reward turns out to be of another
                // class; the marker then falls back to the skin of its type.
                break;
            }
        }
    }
    MarkerLook look;
    look.HasLootbox = lootbox != nullptr;
    if (lootbox) {
        look.Skin = std::string(hard ? "H_" : "N_") + (completed ? lootbox->SkinOpen : lootbox->SkinClosed);
    } else if (hard && type == GameData::MissionType::Rescue) {
        // One hero still to be won is enough to keep the rescue skin. Once none is left, the hard
        // mission looks like a standard one.
        bool heroStillToWin = false;
        for (const auto& line : mission.AggregatedRewardData->Rewards) {
            if (const auto* hero = dynamic_cast<const Missions::HeroMissionReward*>(line->Reward.get())) {
                heroStillToWin = heroStillToWin || hero->IsApplicable();
            }
        }
        look.Skin = skins[heroStillToWin ? GameData::MissionType::Rescue : GameData::MissionType::Standard];
    } else {
        look.Skin = skins[type];
    }
    return look;
}

void MissionWidget::InitializeMissionType()
{
    const MarkerLook look = GetMarkerLook(*MissionRef, MissionRef->IsCompleted());
    hasLootboxReward = look.HasLootbox;
    if (Animation) {
        Animation->SetSkin(look.Skin);
    }
    if (lootboxTypeSwitcher) {
        lootboxTypeSwitcher->SetActive(hasLootboxReward);
    }
}

void MissionWidget::InitializeMissionState()
{
    // Hidden before anything else, because the locked case returns early and a reused marker could
    // still show the stars of its former mission.
    starWidget->SetActive(false);
    if (Animation) {
        Animation->SetAnimation(0, IsActive() ? ActiveAnimation : IdleAnimation, true);
    }
    const bool locked = !ChapterRef->IsUnlocked() || MissionRef->GetState() == State::Locked;
    lockedImage->SetActive(locked);
    if (auto* graphic = Animation ? Animation->GetObject().GetComponent<FigureGraphic>() : nullptr) {
        graphic->Effect = locked ? GreyscaleMat : DefaultMat;
    }
    if (locked) {
        return;
    }
    // Loot missions show no stars: OpenMission completes them with a fixed 3, which says nothing
    // about play.
    if (MissionRef->IsCompleted() && MissionRef->Data->GetType() != GameData::MissionType::Loot) {
        starWidget->SetActive(true);
        starWidget->SetStarCount(MissionRef->GetStarCount());
    }
}

void MissionWidget::SetSelected()
{
    Animation->SetAnimation(0, IsActive() ? SelectedActiveAnimation : SelectedAnimation, true);
    // The briefing beside it is about this mission: the guide, who speaks of it, leaves its marker in sight.
    Kit::SetFeatured(GetObject(), true);
}

void MissionWidget::Deselect()
{
    // The state is asked again, so a mission completed while it was selected goes back to idle and
    // not to active.
    Animation->SetAnimation(0, IsActive() ? ActiveAnimation : IdleAnimation, true);
    Kit::SetFeatured(GetObject(), false);
}

std::string MissionWidget::GetMissionID() const
{
    return MissionRef ? MissionRef->GetId() : std::string();
}

Mission::State MissionWidget::GetMissionState() const
{
    // Without a mission the marker reads as locked, so GetFirstUnlockedMission does not take it
    // for an open one.
    return MissionRef ? MissionRef->GetState() : State::Locked;
}

void MissionWidget::HandleClick()
{
    if (!MissionRef) {
        return;
    }
    if (chapterVisualization) {
        // Only asks for the scroll, which CenterOn puts off to the next frame; the mission is
        // opened before the map moves.
        chapterVisualization->FocusMission(*MissionRef);
    }
    OpenMission();
}

void MissionWidget::OpenMission()
{
    AudioManager& audio = AudioManager::Instance();
    if (MissionRef->Data->GetType() == GameData::MissionType::Loot) {
        const State state = MissionRef->GetState();
        if (state == State::Locked) {
            ShowNotAvailableMessage();
            audio.PlaySfx(SfxType::InactiveButtonClicked);
        } else if (state == State::Unlocked || state == State::Failed) {
            // Loot has no fight and no briefing: the tap itself completes it. The marker is then
            // redrawn, which swaps the closed chest for the open one and ends the active
            // animation.
            MissionRef->Complete(3, false);
            InitializeState();
            audio.PlaySfx(SfxType::Tap);
        } else {
            audio.PlaySfx(SfxType::Tap);
        }
        return;
    }
    // During this tutorial step a completed mission does not open its briefing. The test precedes
    // the sound, so the tap is silent too.
    if (TutorialOverlayUI::IsShowingStep("Rescue_02") && MissionRef->IsCompleted()) {
        return;
    }
    audio.PlaySfx(SfxType::Tap);
    std::shared_ptr<Base::ICombatParty> party;
    // A timed event fights with a party of its own, looked up by mission; other chapters use the
    // team chosen at the base.
    if (ChapterRef->GetType() == GameData::ChapterType::TimedEvent) {
        party = TimedEvents::TimedEventsManager::Instance().GetEventParty(MissionRef);
    } else {
        party = Base::BuildingManager::Instance().GetTeamSelectionBuilding();
    }
    MissionBriefing::ShowMissionBriefing(
        {[](MissionBriefing& briefing, std::shared_ptr<Mission> mission, std::shared_ptr<Chapter> chapter,
            std::shared_ptr<Base::ICombatParty> combatParty, Ref<MissionWidget> marker) {
             briefing.Initialize(std::move(mission), std::move(chapter), std::move(combatParty), marker);
         },
         MissionRef, ChapterRef, party, Ref<MissionWidget>(*this)});
}

void MissionWidget::ShowNotAvailableMessage()
{
    if (lockShakeTweener) {
        lockShakeTweener->Shake();
    }
    LockedNotice.Show(*this, floatingTextRoot,
                      GameSettingsHolder::Instance().MissionDefaults.missionCannotBeStartedStringKey,
                      floatingTextTarget);
}

// The pool of markers beyond the preset ones

Ref<MissionWidget> ChapterVisualization::WidgetPool::CreateInstance()
{
    return Prefab.Instantiate(Parent.Get());
}

MissionWidget& ChapterVisualization::WidgetPool::RentAndRecord()
{
    if (!Markers) {
        Markers = std::make_unique<Qel::Pool<Ref<MissionWidget>>>();
        // The function keeps a pointer to this pool, so the pool must stay at its address once it
        // has rented. The map holds it through a unique_ptr.
        Markers->Create = [this] { return CreateInstance(); };
        Markers->OnRent = [](const Ref<MissionWidget>& marker) { marker->SetActive(true); };
        Markers->OnReturn = [](const Ref<MissionWidget>& marker) { marker->SetActive(false); };
    }
    Ref<MissionWidget> marker = Markers->Rent();
    // A marker is listed once however often it is rented, so ReturnAll hands it back once.
    if (std::ranges::find(allRentals, marker) == allRentals.end()) {
        allRentals.push_back(marker);
    }
    return *marker;
}

void ChapterVisualization::WidgetPool::ReturnAll()
{
    if (Markers) {
        for (const Ref<MissionWidget>& marker : allRentals) {
            Markers->Return(marker);
        }
    }
    // Without this the next ReturnAll would give back markers that had not been rented again.
    allRentals.clear();
}

// The map

void ChapterVisualization::Initialize(std::shared_ptr<Chapter> chapter, Template<MissionWidget> markerTemplate,
                                      std::string prefabKey, Ref<ScrollView> contentRect,
                                      Ref<RectTransform> missionFocusTarget)
{
    ContentRect = contentRect;
    MissionFocusTarget = missionFocusTarget;
    // Last chapter's rented markers go back before PrepareWidgets rents, so they are hidden and
    // can serve again.
    if (Pool) {
        Pool->ReturnAll();
    }
    PrefabKey = std::move(prefabKey);
    // The template and the parent are fixed by the first call; a template passed later is not
    // used. Without MarkersRoot the road's own object becomes the parent, so the connector must
    // already be there.
    if (!Pool) {
        Pool = std::make_unique<WidgetPool>();
        Pool->Prefab = std::move(markerTemplate);
        Pool->Parent =
            MarkersRoot ? MarkersRoot : Ref<SceneObject>(connectorHolder->Connector->GetTransform().GetObject());
    }
    PrepareWidgets(chapter);
}

MissionWidget& ChapterVisualization::GetWidgetByIndex(int index, bool& isRepositionNeeded)
{
    // With five presets, indices 0 to 4 are preset and 5 is the first to be rented. A call beyond
    // the presets rents another marker each time, so ask once per mission. Initialize must have
    // made the pool.
    isRepositionNeeded = index >= std::ssize(defaultMissionMarkers);
    if (!isRepositionNeeded) {
        return *defaultMissionMarkers[index];
    }
    return Pool->RentAndRecord();
}

void ChapterVisualization::PrepareWidgets(const std::shared_ptr<Chapter>& chapter)
{
    // The road's rectangle sizes the placement of rented markers, so without a connector no marker
    // is prepared either.
    if (!connectorHolder || !connectorHolder->Connector) {
        return;
    }
    const RectTransform& road = connectorHolder->Connector->GetTransform();
    const Vec2 size = road.GetRect().Size();
    const float width = size.x;
    const float height = size.y;
    const int count = static_cast<int>(chapter->Missions.size());
    std::deque<ICurveSource*> frontier;
    CurveSources opened;
    for (int d = 0; d < count; ++d) {
        const std::shared_ptr<Mission>& mission = chapter->Missions[d];
        bool isRepositionNeeded = false;
        MissionWidget& marker = GetWidgetByIndex(d, isRepositionNeeded);
        if (isRepositionNeeded) {
            RectTransform& rect = marker.GetRectTransform();
            const Vec2 own = rect.GetRect().Size();
            // Rented markers follow one full sine wave across the road, with 0 in its middle. For
            // a 1000 by 500 road, ten missions and a marker of 100 by 100, index 5 gives x = 500 -
            // 500 + 100 = 100 and y = 0.5 * sin(0.2 pi) * 400, about 118. Taking the marker's
            // height off keeps a centred one inside the road's height.
            const float x = d * (width / count) - width / 2 + own.x;
            const float y = 0.5f * std::sin(std::numbers::pi_v<float> * x / (width / 2)) * (height - own.y);
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetAnchoredPosition({x, y});
        }
        marker.Initialize(mission, chapter, *this);
        if (mission->IsUnlocked()) {
            opened.push_back(&marker);
            // The open mission goes to the front, so that the road ahead starts where the walked
            // one ends. With A completed, B open and C and D locked, the walked road is A, B and
            // the road ahead B, C, D.
            if (!mission->IsCompleted()) {
                frontier.push_front(&marker);
            }
        } else {
            frontier.push_back(&marker);
        }
    }
    HideUnusedPresetMarkers(*chapter);
    const CurveSources ahead(frontier.begin(), frontier.end());
    Connect(&ahead, connectorHolder->Connector);
    Connect(&opened, completeConnectorHolder ? completeConnectorHolder->Connector : nullptr);
}

void ChapterVisualization::Connect(const CurveSources* sources, ILineConnector* connector)
{
    if (sources && connector) {
        connector->SetSource(*sources);
    }
}

void ChapterVisualization::HideUnusedPresetMarkers(const Chapter& chapter)
{
    // Three missions on five presets hide markers 3 and 4. With more missions than presets the
    // loop does not run.
    for (size_t i = chapter.Missions.size(); i < defaultMissionMarkers.size(); ++i) {
        defaultMissionMarkers[i]->SetActive(false);
    }
}

void ChapterVisualization::InitializeContentRect(RectTransform& contentRoot)
{
    RectTransform& topRect = *RectTransform::Of(GetObject());
    const RectTransform* viewport = contentRoot.GetParentRect();
    const float canvasHeight = viewport ? viewport->GetSize().y : contentRoot.GetSize().y;
    const Vec2 own = topRect.GetRect().Size();
    if (own.y <= 0 || canvasHeight <= 0) {
        return;
    }
    // The map is scaled to fill the viewport's height, and the scrolled content gets the matching
    // width. A 2000 by 1000 map in a viewport 800 high has scale 0.8 and content of 1600 by 800.
    const float scale = canvasHeight / own.y;
    LayoutHints& hints = contentRoot.EditHints();
    hints.Size[0] = own.x * scale;
    hints.Size[1] = canvasHeight;
    contentRoot.MarkLayoutDirty();
    GetObject().SetLocalScale({scale, scale, 1});
    // Set only once the sizes proved usable; until then CenterOn does nothing.
    ContentRoot = contentRoot;
}

void ChapterVisualization::CenterOn(MissionWidget& marker)
{
    if (!ContentRect || !ContentRoot) {
        return;
    }
    // A frame passes before this runs, so the marker, the scroll view and the content are all
    // tested again.
    Timer::NextFrame(*this, [this, target = Ref<MissionWidget>(marker)] {
        if (target && ContentRect && ContentRoot) {
            ScrollViewExtensions::CenterOn(*ContentRect, *ContentRoot, target->GetRectTransform(), 0,
                                           MissionFocusTarget.Get());
        }
    });
}

void ChapterVisualization::OpenInitialMission(const std::shared_ptr<Mission>& targetMission)
{
    // A target without a marker does not fall back to the first open mission. It ends like a
    // finished chapter: a briefing still on screen is closed, since it would belong to no marker
    // picked here.
    MissionWidget* marker = targetMission ? GetWidgetByID(targetMission->GetId()) : GetFirstUnlockedMission();
    if (!marker) {
        if (auto* briefing = PopupRoot::Instance().TryGetPopupOfType<MissionBriefing>()) {
            briefing->Close();
        }
        return;
    }
    CenterOn(*marker);
    // Opening a loot mission would collect it without a tap, so the map only scrolls to it.
    if (marker->GetMission()->Data->GetType() != GameData::MissionType::Loot) {
        marker->OpenMission();
    }
}

void ChapterVisualization::FocusMission(const Mission& mission)
{
    if (MissionWidget* marker = GetWidgetByID(mission.GetId())) {
        CenterOn(*marker);
    }
}

SceneObject* ChapterVisualization::GetObjectForTutorial(std::string_view, std::string_view highlightID)
{
    MissionWidget* marker = GetWidgetByID(highlightID);
    return marker ? &marker->GetObject() : nullptr;
}

MissionWidget* ChapterVisualization::GetWidgetByID(std::string_view id)
{
    // A marker without a mission has an empty id, which an empty search would match.
    if (id.empty()) {
        return nullptr;
    }
    for (const Ref<MissionWidget>& marker : defaultMissionMarkers) {
        if (marker->GetMissionID() == id) {
            return marker.Get();
        }
    }
    return nullptr;
}

MissionWidget* ChapterVisualization::GetFirstUnlockedMission()
{
    for (const Ref<MissionWidget>& marker : defaultMissionMarkers) {
        const State state = marker->GetMissionState();
        if (state == State::Unlocked || state == State::Failed) {
            return marker.Get();
        }
    }
    // With nothing open, an uncompleted first mission still gives the map a place to start, as
    // when all are locked. The comparison relies on the completed states standing last in the
    // enum, from one star up. When the first mission is completed the result is null.
    if (!defaultMissionMarkers.empty() && defaultMissionMarkers.front()->GetMissionState() < State::Completed1Star) {
        return defaultMissionMarkers.front().Get();
    }
    return nullptr;
}

} // namespace Qel::UI
