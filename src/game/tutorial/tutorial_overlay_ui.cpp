#include "game/tutorial/tutorial_overlay_ui.h"

#include "engine/input/input.h"
#include "engine/motion/tweens.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cut_out_tint.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "engine/world/camera.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/base/building_type.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/building_slot.h"
#include "game/base/map/building_view.h"
#include "game/base/map/camera_control.h"
#include "game/base/map/district_manager.h"
#include "game/combat/managers/combat_manager.h"
#include "game/combat/managers/combat_manager_spawner.h"
#include "game/combat/ui/combat_action_bar_ui.h"
#include "game/combat/view/combat_camera.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/tutorial_events.h"
#include "game/tutorial/dialogue_ui.h"
#include "game/tutorial/guide_placement.h"
#include "game/tutorial/tutorial_arrow.h"
#include "game/tutorial/tutorial_chapter.h"
#include "game/tutorial/tutorial_data.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/ui/animations/text_appear_tween.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/kit/panels.h"
#include "game/ui/layout/canvas_positioning_extensions.h"
#include "game/ui/popups/base_ui.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/floating_ui_root.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace Qel::UI {
namespace {

using Onboarding::TutorialHighlightTypes;

constexpr double HighlightRetrySeconds = 0.1;
/// What comes in with a step, such as the placement bar or a popup, has come to rest after this long.
constexpr double MotionSettleSeconds = 0.5;
/// Canvas units of light round a control that the step points at.
constexpr float LitMargin = 6;
/// Canvas units between the points at which the arrow's tip looks for its target, in from the cut-out's edge.
constexpr float ArrowReachStep = 4;
/// How much farther in than the nearest the tip may rest on another side, in canvas units: about the arrow's bob.
constexpr float ArrowReachSlack = 24;
/// How far out beyond the cut-out's edge the arrow's tip may stand off, in canvas units: clear of a row of charge
/// marks or a fighter's ailments, and still plainly pointing at the light.
constexpr float ArrowStandOff = 48;
/// How far along a side of its target the arrow may slide from the side's middle, as a share of half the side.
constexpr float ArrowSlideShare = 0.75f;
/// A nudge: how much her arrow and her words grow as they spring out, how long they swing and how many times.
constexpr float ArrowNudge = 0.35f;
constexpr float WordsNudge = 0.06f;
constexpr float NudgeSeconds = 0.5f;
constexpr int NudgeSwings = 4;
/// Layouts settle over this many frames before a screen target's place can be read.
constexpr int ScreenTargetSettleFrames = 2;
/// Seconds in which a step's target comes with the screen that holds it.
constexpr float TargetPatience = 1;
/// Seconds between looks at whether what she stands about has come to rest somewhere else than where she was placed,
/// and how far in screen pixels it may lie from there and still be where it was.
constexpr double RestWatchSeconds = 0.25;
constexpr float RestTolerance = 0.5f;

SceneObject* HookOf(const Ref<BaseUI>& source, const Onboarding::TutorialStep& step)
{
    return source ? source->GetObjectForTutorial(step.GetStepID(), step.GetData().HighlightID) : nullptr;
}

} // namespace

bool TutorialOverlayUI::IsOutOfSight(const SceneObject& object)
{
    if (!object.IsActiveInHierarchy()) {
        return true;
    }
    for (const SceneObject* above = &object; above; above = above->GetParent()) {
        const auto* group = above->GetComponent<CanvasGroup>();
        if (group && group->IsEnabled() && group->GetAlpha() <= 0) {
            return true;
        }
    }
    return false;
}

namespace {

/// A button that takes no tap, such as a start that its screen has greyed.
bool IsGreyedOut(const SceneObject& object)
{
    const auto* button = object.GetComponent<PushButton>();
    return button && !button->IsInteractable();
}

SceneObject* ViewOf(const Ref<Base::BuildingView>& view)
{
    return view ? &view->GetObject() : nullptr;
}

/// The places where the guide may stand, as points of the screen for the middle of her rectangle: every
/// TutorialOverlayUI::PlaceSpacing across and up the room that keeps her this many canvas units inside the edges of the
/// safe screen.
constexpr float DialogMargin = 24;

/// These things stand where those stood, within RestTolerance.
bool StandWhereTheyStood(const std::vector<Rect>& these, const std::vector<Rect>& those)
{
    return std::ranges::equal(these, those, [](const Rect& one, const Rect& other) {
        return std::abs(one.X - other.X) < RestTolerance && std::abs(one.Y - other.Y) < RestTolerance &&
               std::abs(one.Width - other.Width) < RestTolerance && std::abs(one.Height - other.Height) < RestTolerance;
    });
}

std::vector<Vec2> DialogCentres(Vec2 dialog, float scale)
{
    const Rect safe = GuidePlacement::SafeScreen();
    const Vec2 low = safe.Min() + Vec2{DialogMargin * scale} + dialog / 2.0f;
    const Vec2 room = glm::max(safe.Max() - safe.Min() - 2.0f * (low - safe.Min()), Vec2{0});
    const auto stepsAcross = [step = TutorialOverlayUI::PlaceSpacing * scale](float length) {
        return static_cast<int>(std::ceil(length / step));
    };
    const int across = stepsAcross(room.x);
    const int up = stepsAcross(room.y);
    std::vector<Vec2> centres;
    for (int row = 0; row <= up; ++row) {
        for (int column = 0; column <= across; ++column) {
            const Vec2 share{across > 0 ? static_cast<float>(column) / static_cast<float>(across) : 0.5f,
                             up > 0 ? static_cast<float>(row) / static_cast<float>(up) : 0.5f};
            centres.push_back(low + share * room);
        }
    }
    return centres;
}

} // namespace

bool TutorialOverlayUI::CheckID(std::string_view stepID) const
{
    return CurrentStep && CurrentStep->GetStepID() == stepID;
}

bool TutorialOverlayUI::CheckChapterID(std::string_view chapterID) const
{
    return CurrentStep && CurrentStep->GetChapterID() == chapterID;
}

bool TutorialOverlayUI::LooksInVain() const
{
    return CurrentStep && !HighlightTarget && SoughtFor > TargetPatience;
}

void TutorialOverlayUI::OnCreated()
{
    // The newest overlay serves: the scene that held the one before is on its way out.
    Singleton<Ref<TutorialOverlayUI>>() = *this;
    if (HighlightArrow) {
        HighlightArrow->HighlightMaskRect = HighlightMaskRect;
    }
    if (Tint) {
        Tint->CutOut = HighlightMaskRect;
    }
    SetTutorialOverlayVisible(false, false);
    SetPlayerInputPause(false);
    // A tap on what she lights that leaves her step as it was, such as a plain tap on a fighter whom she asks to be
    // held, did not do what she asks.
    LitTapped = PointerRouter::Instance().Clicked.Subscribe(*this, [this](SceneObject* clicked) {
        const SceneObject* lit = HighlightTarget.Get();
        if (!clicked || !lit || !HoldsTheScreen() || !(clicked->IsWithin(*lit) || lit->IsWithin(*clicked))) {
            return;
        }
        LitTapSettles = Timer::After(
            *this, TapSettleSeconds,
            [this, step = CurrentStep.get(), lit] {
                const PopupRoot* popups = PopupRoot::Find();
                if (CurrentStep.get() == step && HighlightTarget.Get() == lit && HoldsTheScreen() &&
                    !(popups && popups->IsAnyOpening())) {
                    Nudge();
                }
            },
            TimeMode::Unscaled);
    });
    // The tint takes a press only outside her light.
    TintPressed = PointerRouter::Instance().Pressed.Subscribe(*this, [this](SceneObject* pressed) {
        PressedOnTheTintAt.reset();
        if (Tint && pressed == &Tint->GetObject() && HoldsTheScreen() && !CurrentStep->IsTapAnywhereToContinue()) {
            PressedOnTheTintAt = Time::Elapsed(TimeMode::Unscaled);
        }
    });
}

void TutorialOverlayUI::Nudge()
{
    const auto spring = [](SceneObject& object, float by) {
        Tweens::Kill(object);
        object.SetLocalScale(Vec3{1});
        Tweens::PunchScale(object, Vec3{by, by, 0}, NudgeSeconds, NudgeSwings, 0.5f).SetUnscaled();
    };
    if (HighlightArrow && HighlightArrow->GetObject().IsActiveInHierarchy()) {
        spring(HighlightArrow->GetObject(), ArrowNudge);
    }
    if (DialogBubbleRect && DialogBubbleRect->GetObject().IsActiveInHierarchy()) {
        spring(DialogBubbleRect->GetObject(), WordsNudge);
    }
}

void TutorialOverlayUI::OnDestroyed()
{
    TintPressed.Dispose();
    LitTapped.Dispose();
    LitTapSettles.Dispose();
    HighlightTimer.Dispose();
    SecondLook.Dispose();
    RestWatch.Dispose();
    Ref<TutorialOverlayUI>& registered = Singleton<Ref<TutorialOverlayUI>>();
    if (registered.Get() == this) {
        registered = {};
    }
}

void TutorialOverlayUI::ShowTutorialStep(const std::shared_ptr<Onboarding::TutorialStep>& tutorialStep)
{
    CurrentStep = tutorialStep;
    const PopupRoot* popups = PopupRoot::Find();
    ShownOver = popups ? popups->GetTop() : nullptr;
    ShownOverAScreen = ShownOver != nullptr;
    SetTutorialOverlayVisible(true, false);
    SetupDialogDisplay(*tutorialStep);
    SetupHighlight(*tutorialStep);
    // Once what came in or went out with the step has come to rest, the arrow and the guide look again for their
    // places: a bar or a popup that slides in moves what they stand about, and the screen that the step closes, such
    // as the build list, keeps the world from a tap until it has gone.
    SecondLook.Dispose();
    SecondLook = Timer::After(*this, MotionSettleSeconds, &TutorialOverlayUI::LookAgain);
    // What takes longer to come to rest, such as a briefing whose rewards grow in one after another, has her look
    // again once it has.
    RestWatch.Dispose();
    LastSeenAround.clear();
    PlacedAround.clear();
    RestWatch = Timer::Every(*this, RestWatchSeconds, &TutorialOverlayUI::LookAgainOnceAtRest);
    AudioManager::Instance().PlaySfx(SfxType::TutorialPopupOpen);
}

void TutorialOverlayUI::SetupDialogDisplay(const Onboarding::TutorialStep& step)
{
    if (!DialogParent) {
        return;
    }
    const Onboarding::TutorialStepData& data = step.GetData();
    DialogParent->GetObject().SetActive(data.RequiresDialog);
    if (!data.RequiresDialog) {
        return;
    }
    const auto& asset = Onboarding::TutorialDataObject::Instance();
    if (const std::string address = asset.GetCharacterSpriteAddress(data.CharacterType);
        !address.empty() && CharacterSprite) {
        LoadInto(*CharacterSprite, address);
    }
    const Onboarding::TutorialDialogPosition place = asset.GetDialogPosition(data.DialogPosition);
    StandAt(place);
    DialogParent->GetObject().SetLocalRotation(place.RootRotation.z);
    if (DialogBubbleRect && data.DialogHeight > 0) {
        DialogBubbleRect->EditHints().Size[1] = data.DialogHeight;
        DialogBubbleRect->MarkLayoutDirty();
    }
    if (DialogText) {
        DialogText->ChangeKey(data.DialogKey);
    }
    if (DialogTween) {
        DialogTween->StartAnimation();
    }
    // Her place is judged once the screen under her has settled, again once the target is lit, and once more when
    // what slides in with the step has come to rest.
    DialogWait.Dispose();
    const auto frames = std::make_shared<int>(0);
    DialogWait = Timer::EveryFrame(*this, [this, frames] {
        if (++*frames < ScreenTargetSettleFrames) {
            return;
        }
        DialogWait.Dispose();
        PlaceDialog();
    });
}

void TutorialOverlayUI::SetupHighlight(const Onboarding::TutorialStep& step)
{
    if (HighlightArrow) {
        HighlightArrow->SetActive(false);
    }
    HighlightTimer.Dispose();
    ScreenTargetWait.Dispose();
    if (step.GetData().RequiresHighlight) {
        UpdateHighlightPosition();
    } else {
        HideHighlight();
    }
}

void TutorialOverlayUI::SetTutorialOverlayVisible(bool isVisible, bool isInputPaused)
{
    const bool blocks = isInputPaused || isVisible;
    if (Base::CameraControl* camera = Base::CameraControl::Find()) {
        camera->SetCameraLock(blocks);
    }
    if (!isVisible) {
        CurrentStep.reset();
        // The next step is looked for afresh.
        TargetHidden = false;
        HighlightTimer.Dispose();
        ScreenTargetWait.Dispose();
        DialogWait.Dispose();
        SecondLook.Dispose();
        RestWatch.Dispose();
        HighlightTarget = {};
        if (Tint) {
            Tint->ReachesOnly = {};
        }
        TargetInTheWorld = false;
        // An enemy's highlight stilled the fight's camera.
        if (CombatCamera) {
            CombatCamera->SetIdleCameraPaused(false);
        }
    }
    // A fight's step that lets the fight go on leaves its input alone, and shows over it through the soft mask,
    // which shades the edges of the screen and leaves the fight in sight.
    const bool letsTheFightGoOn = isVisible && CurrentStep && CurrentStep->GetData().DontBlockCombatInput;
    SetBlocking(blocks && !letsTheFightGoOn);
    if (CombatMask) {
        CombatMask->SetActive(letsTheFightGoOn);
    }
    if (Tint) {
        const bool hidesTint = CurrentStep && (CurrentStep->GetData().HideHighlightTint || letsTheFightGoOn);
        Tint->SetColor(isVisible && hidesTint ? Color{1, 1, 1, 0} : TintColor);
    }
    UpdateAlphas();
}

void TutorialOverlayUI::SetPlayerInputPause(bool isPaused)
{
    InputPaused = isPaused;
    if (isPaused) {
        SetBlocking(true);
    } else if (!CurrentStep) {
        SetBlocking(false);
        if (Base::CameraControl* camera = Base::CameraControl::Find()) {
            camera->SetCameraLock(false);
        }
        if (CombatCamera) {
            CombatCamera->SetIdleCameraPaused(false);
        }
    }
    if (InputPause) {
        InputPause->SetActive(isPaused);
    }
}

void TutorialOverlayUI::SetBlocking(bool blocks)
{
    WantsBlocking = blocks;
    // A story told or a screen opened over a shown step takes the taps; a pause blocks them all the same.
    const bool applied = blocks && (InputPaused || !SteppedAside());
    const bool tapOn = CurrentStep && CurrentStep->IsTapAnywhereToContinue() && !SteppedAside();
    for (const Ref<CanvasGroup>& group : {DialogCanvasGroup, HighlightCanvasGroup}) {
        if (group) {
            group->BlocksPointer = applied;
            group->SetInteractable(applied);
        }
    }
    // Where any tap goes on, one on her or her words goes on too: it falls through them to the catcher below.
    if (DialogCanvasGroup && tapOn && !InputPaused) {
        DialogCanvasGroup->BlocksPointer = false;
    }
    if (TapAnywhereRoot) {
        TapAnywhereRoot->SetActive(tapOn);
    }
}

void TutorialOverlayUI::UpdateAlphas()
{
    const float shown = CurrentStep && !IntroAnimationPlaying && !SteppedAside() ? 1.0f : 0.0f;
    for (const Ref<CanvasGroup>& group : {DialogCanvasGroup, HighlightCanvasGroup}) {
        if (group) {
            group->SetAlpha(shown);
        }
    }
}

void TutorialOverlayUI::IntroAnimationStateChange(bool isAnimating)
{
    IntroAnimationPlaying = isAnimating;
    UpdateAlphas();
}

bool TutorialOverlayUI::IsUnderALaterScreen(bool sought) const
{
    const PopupRoot* popups = PopupRoot::Find();
    const BasePopupUI* top = popups ? popups->GetTop() : nullptr;
    // Once the screen that she was shown on has closed, such as a celebration over which her step came, what stands
    // on top was there before the step.
    const bool shownOnAScreenSinceClosed = ShownOverAScreen && (!ShownOver || !popups->Contains(*ShownOver));
    if (!CurrentStep || !top || top == ShownOver.Get() || shownOnAScreenSinceClosed) {
        return false;
    }
    // The screen that holds what she lights, or that may still bring it as it opens, is hers.
    const bool mayHoldTheTarget = sought && CurrentStep->GetData().HighlighType == TutorialHighlightTypes::UI;
    return !mayHoldTheTarget && !(HighlightTarget && HighlightTarget->IsWithin(top->GetObject()));
}

bool TutorialOverlayUI::StandsOnItsOwnScreen() const
{
    const PopupRoot* popups = PopupRoot::Find();
    return CurrentStep && ShownOver && popups && popups->GetTop() == ShownOver.Get();
}

void TutorialOverlayUI::ClickAnywhere()
{
    Bus::Publish(Events::TutorialClickedAnywhere{});
}

void TutorialOverlayUI::LateUpdate()
{
    if (PressedOnTheTintAt && Input::Instance().WasPointerReleased()) {
        const double held = Time::Elapsed(TimeMode::Unscaled) - *std::exchange(PressedOnTheTintAt, std::nullopt);
        if (held < PointerRouter::HoldSeconds && HoldsTheScreen()) {
            Nudge();
        }
    }
    // While a dialogue plays, a shown step stays invisible and out of the way, and comes back when it ends.
    if (const bool told = DialogueUI::IsAnyDialogueShowing(); told != StoryBeingTold) {
        StoryBeingTold = told;
        SetBlocking(WantsBlocking);
        UpdateAlphas();
    }
    // So too while a cover stands over the screen, which takes every tap for what lies under it: her light would reach
    // the lit control through it, unseen in the dark.
    if (const bool covered = Kit::AnyCoverStands(); covered != UnderACover) {
        UnderACover = covered;
        SetBlocking(WantsBlocking);
        UpdateAlphas();
    }
    // So too while a screen opened over the one that holds the lit target, or over the world that holds it (a hold on
    // a lit foe shows its moves; a building's upgrade sheet, which is no popup, freezes the map), which the player
    // must be able to close, and while the control that a step waits for
    // is out of sight, such as the goals' button until the celebration of the level that brings it is over; the
    // target is lit again where it stands once it is back. And so while the target is nowhere to be found for longer
    // than one takes to come with its screen, such as the watchtower's card once another card has closed the list;
    // and while a screen that came after her step stands over the one that she was shown on (IsUnderALaterScreen).
    const PopupRoot* popups = PopupRoot::Find();
    const bool waitsForTheTarget = CurrentStep && !CurrentStep->IsTapAnywhereToContinue();
    const bool covered = HighlightTarget && popups &&
                         (TargetInTheWorld ? popups->IsAnyShowing() || popups->IsWorldCovered()
                                           : popups->IsUnderTheTop(*HighlightTarget));
    // What she lit on a screen has gone from sight while the screen stays, such as a hero's Ready once tapped, or
    // greyed out, such as a briefing's start once the briefing shows a mission not reached yet: she lights what the
    // screen holds for her step now, such as the fight that the claim has freed, or, where it holds nothing, looks for
    // it as when the step began.
    if (waitsForTheTarget && HighlightTarget && !covered && LightsAScreen(*CurrentStep) &&
        (IsOutOfSight(*HighlightTarget) || IsGreyedOut(*HighlightTarget)) && !HighlightTimer.IsActive() &&
        WhatItsScreenHolds(*CurrentStep) != HighlightTarget.Get()) {
        HighlightTarget = {};
        if (Tint) {
            Tint->ReachesOnly = {};
        }
    }
    const bool sought = waitsForTheTarget && CurrentStep->GetData().RequiresHighlight && !HighlightTarget;
    if (sought && !HighlightTimer.IsActive()) {
        // What she lit has gone with its screen: she looks for it again, as when the step began.
        UpdateHighlightPosition();
    }
    SoughtFor = sought ? SoughtFor + Time::UnscaledDelta() : 0;
    // A step that came with a screen of its own and finds nothing to light there, such as the fight's button on the
    // watchtower's party screen, waits for that screen to come again rather than stand aside with nothing to say.
    if (const auto step = CurrentStep; LooksInVain() && !(popups && popups->IsAnyOpening()) &&
                                       Onboarding::TutorialManager::Instance().SendBackToItsScreen(*step)) {
        return;
    }
    if (const bool hidden = (HighlightTarget && ((waitsForTheTarget && IsOutOfSight(*HighlightTarget)) || covered)) ||
                            SoughtFor > TargetPatience || IsUnderALaterScreen(sought);
        hidden != TargetHidden) {
        TargetHidden = hidden;
        SetBlocking(WantsBlocking);
        UpdateAlphas();
        if (!hidden) {
            UpdateHighlightPosition();
        }
    }
    // Another window size or orientation moves every target.
    if (CurrentStep && CurrentStep->GetData().RequiresHighlight && Display::Instance().GetSize() != PlacedForScreen &&
        !HighlightTimer.IsActive()) {
        UpdateHighlightPosition();
    } else if (CurrentStep && CurrentStep->GetData().RequiresDialog &&
               (Display::Instance().GetSize() != DialogPlacedForScreen ||
                (DialogParent && DialogParent->GetObject().GetLocalScale().x != DialogPlacedAtScale)) &&
               !DialogWait.IsActive()) {
        PlaceDialog();
    }
}

void TutorialOverlayUI::UpdateHighlightPosition()
{
    if (!CurrentStep) {
        return;
    }
    const Onboarding::TutorialStep& step = *CurrentStep;
    const std::string& id = step.GetData().HighlightID;
    Base::BuildingManager& buildings = Base::BuildingManager::Instance();
    switch (step.GetData().HighlighType) {
    case TutorialHighlightTypes::Building: {
        const Ref<Base::BuildingView> view = id.empty() ? Ref<Base::BuildingView>() : buildings.GetBuildingViewByID(id);
        if (!view) {
            return;
        }
        buildings.FocusBuildingInteraction(view);
        SetHighlightPosition(ViewOf(view), true);
        return;
    }
    case TutorialHighlightTypes::BuildingType: {
        const auto type = TryParseEnum<Base::BuildingType>(id);
        const auto building = type ? Base::BuildingManager::GetFirstBuildingOfType(*type) : nullptr;
        const Ref<Base::BuildingView> view =
            building ? buildings.GetBuildingView(*building) : Ref<Base::BuildingView>();
        if (!view) {
            return;
        }
        buildings.FocusBuildingInteraction(view);
        SetHighlightPosition(ViewOf(view), true);
        return;
    }
    case TutorialHighlightTypes::BuildingSlot: {
        Base::DistrictManager& districts = Base::DistrictManager::Instance();
        const Ref<Base::BuildingSlot> slot =
            id.empty() ? districts.GetEmptyBuildingSlotForTutorial(Base::BuildingSlotType::Small)
                       : districts.GetBuildingSlotBySaveID(id);
        if (!slot) {
            return;
        }
        buildings.FocusBuildingInteraction({});
        SetHighlightPosition(&slot->GetObject(), true);
        return;
    }
    case TutorialHighlightTypes::CombatEnemy: {
        if (CombatCamera) {
            CombatCamera->SetIdleCameraPaused(true);
        }
        Combat::CombatManager* manager = CombatManagerSpawner ? CombatManagerSpawner->CombatManager.Get() : nullptr;
        SetHighlightPosition(manager ? manager->GetEnemyForTutorial(step.GetStepID(), id) : nullptr, true);
        return;
    }
    case TutorialHighlightTypes::UI:
    case TutorialHighlightTypes::BuildingFloatingUI:
    case TutorialHighlightTypes::SelectedBuildingUI:
        buildings.FocusBuildingInteraction({});
        SetHighlightPosition(WhatItsScreenHolds(step), false);
        return;
    case TutorialHighlightTypes::BottomBar:
        buildings.FocusBuildingInteraction({});
        SetHighlightPosition(HookOf(BottomBar, step), false);
        return;
    case TutorialHighlightTypes::TopBar:
        buildings.FocusBuildingInteraction({});
        SetHighlightPosition(TopBar ? TopBar->GetObjectForTutorial(step.GetStepID(), id) : nullptr, false);
        return;
    case TutorialHighlightTypes::CombatActionBar:
        SetHighlightPosition(CombatActionBar ? CombatActionBar->GetObjectForTutorial(step.GetStepID(), id) : nullptr,
                             false);
        return;
    case TutorialHighlightTypes::NavigationHome:
        SetHighlightPosition(NavigationButtons ? NavigationButtons->HomeButton.Get() : nullptr, false);
        return;
    case TutorialHighlightTypes::NavigationBack:
        SetHighlightPosition(NavigationButtons ? NavigationButtons->BackButton.Get() : nullptr, false);
        return;
    }
}

bool TutorialOverlayUI::LightsAScreen(const Onboarding::TutorialStep& step)
{
    using enum TutorialHighlightTypes;
    const TutorialHighlightTypes type = step.GetData().HighlighType;
    return type == UI || type == BuildingFloatingUI || type == SelectedBuildingUI;
}

SceneObject* TutorialOverlayUI::WhatItsScreenHolds(const Onboarding::TutorialStep& step) const
{
    const std::string& id = step.GetData().HighlightID;
    SceneObject* held = nullptr;
    switch (step.GetData().HighlighType) {
    case TutorialHighlightTypes::UI: {
        const PopupRoot* popups = PopupRoot::Find();
        held = popups ? popups->GetObjectForTutorial(step.GetStepID(), id) : nullptr;
        break;
    }
    case TutorialHighlightTypes::BuildingFloatingUI:
        held = FloatingUI ? FloatingUI->GetObjectForTutorial(step.GetStepID(), id) : nullptr;
        break;
    case TutorialHighlightTypes::SelectedBuildingUI:
        held = HookOf(SelectedBuildingUI, step);
        break;
    default:
        break;
    }
    // A control kept on a screen that has closed, such as the list of a hero's slot or a building's sheet, which come
    // again for the next slot or building, is not held there.
    return held && !IsOutOfSight(*held) ? held : nullptr;
}

void TutorialOverlayUI::SetHighlightPosition(SceneObject* target, bool isWorldObject)
{
    if (!target) {
        if (HighlightTimer.IsActive()) {
            return;
        }
        HideHighlight();
        HighlightTimer = Timer::Every(*this, HighlightRetrySeconds, &TutorialOverlayUI::UpdateHighlightPosition);
        return;
    }
    HighlightTimer.Dispose();
    PlacedForScreen = Display::Instance().GetSize();
    HighlightTarget = *target;
    TargetInTheWorld = isWorldObject;
    // A tap through her light is for what she lights, whatever else hangs over it there, such as another building's
    // bubbles or time over a lit building.
    if (Tint) {
        Tint->ReachesOnly = HighlightTarget;
    }
    if (isWorldObject) {
        Base::CameraControl* control = Base::CameraControl::Find();
        if (control && CurrentStep->GetData().CameraFocusHighlight) {
            control->InstantFocusOnPos(target->GetPosition());
        }
        const Camera* camera = Camera::Main();
        if (camera) {
            PlaceHighlight(camera->WorldToScreenPoint(target->GetPosition()));
        }
        return;
    }
    ScreenTargetWait.Dispose();
    // A target in a list, such as a hero far down the party's, is brought into view: the tint round it would keep the
    // player from scrolling to it.
    if (const RectTransform* box = RectTransform::Of(*target)) {
        for (SceneObject* above = target->GetParent(); above; above = above->GetParent()) {
            if (auto* list = above->GetComponent<ScrollView>(); list && list->IsEnabled()) {
                list->ScrollIntoView(*box);
            }
        }
    }
    const Ref<SceneObject> held(*target);
    const auto frames = std::make_shared<int>(0);
    ScreenTargetWait = Timer::EveryFrame(*this, [this, held, frames] {
        if (++*frames < ScreenTargetSettleFrames) {
            return;
        }
        ScreenTargetWait.Dispose();
        if (!CurrentStep) {
            return;
        }
        const RectTransform* rect = held ? RectTransform::Of(*held) : nullptr;
        if (!rect) {
            SetHighlightPosition(nullptr, false);
            return;
        }
        Rect target = rect->GetScreenRect();
        if (CurrentStep->GetData().HighlightSize == Vec2{0, 0} && HighlightMaskRect && HighlightCanvas) {
            // Without an authored size the cut-out takes the target with all of it that a finger may aim at, such
            // as the name under a button; where the step asks for a tap anywhere, what she shows is all it lights, not
            // the reach of the arrows at a row's ends past the sheet it lies on.
            // The lit area keeps a margin round it, so that its rounded corners cut off no end of a name, and stays
            // on the screen.
            const float scale = HighlightCanvas->GetScaleFactor();
            const Vec2 screen = Display::Instance().GetSize();
            const Rect shown = CurrentStep->IsTapAnywhereToContinue() ? target : PointerRouter::GetPointerBounds(*held);
            target = shown.Expanded(LitMargin * scale).Intersection({0, 0, screen.x, screen.y});
            HighlightMaskRect->SetSizeDelta(target.Size() / scale);
        }
        PlaceHighlight(target.Center());
    });
}

void TutorialOverlayUI::PlaceHighlight(Vec2 screenPoint)
{
    if (!CurrentStep || !HighlightMaskRect || !HighlightCanvas) {
        return;
    }
    const Onboarding::TutorialStepData& data = CurrentStep->GetData();
    LitFrom = FindWhereTheLitStands();
    LastSeenLit = LitFrom;
    if (data.HighlightSize != Vec2{0, 0}) {
        HighlightMaskRect->SetSizeDelta(data.HighlightSize);
    }
    const Vec3 onCanvas = CanvasPositioningExtensions::ScreenToCanvasPosition(*HighlightCanvas, screenPoint);
    HighlightMaskRect->SetAnchoredPosition(Vec2{onCanvas} + Vec2{data.HighlightPositionOffset});
    PlaceArrow();
    // Lit where it was when she was placed about it, as once a screen that she stood aside for has gone, she stays.
    if (!StandWhereTheyStood(FindWhatSheStandsAround(), PlacedAround)) {
        PlaceDialog();
    }
}

void TutorialOverlayUI::PlaceArrow()
{
    if (!CurrentStep || !HighlightArrow || !HighlightCanvas || !HighlightMaskRect) {
        return;
    }
    const Onboarding::TutorialStepData& data = CurrentStep->GetData();
    HighlightArrow->SetActive(!CurrentStep->IsTapAnywhereToContinue());
    if (!HighlightArrow->GetObject().IsActive()) {
        return;
    }
    Ui::ForceLayout();
    const float scale = HighlightCanvas->GetScaleFactor();
    const auto sides = TutorialArrow::SidesFrom(data.ArrowPosition);
    // The cut-out of a building or a plot is a size that the step gives, and what stands at its edge may be the
    // building beside it: on each side the tip goes in from the edge until a tap there would reach the target. The
    // edge itself is the tint's, which takes the tap.
    const Vec2 room = HighlightMaskRect->GetSizeDelta() / 2.0f;
    std::vector<Vec2> tips;
    std::vector<std::size_t> firstTip;
    for (const auto side : sides) {
        firstTip.push_back(tips.size());
        const bool upright = side == Onboarding::TutorialArrowPositionTypes::Top ||
                             side == Onboarding::TutorialArrowPositionTypes::Bottom;
        for (float inset = ArrowReachStep; inset <= (upright ? room.y : room.x); inset += ArrowReachStep) {
            tips.push_back(HighlightArrow->GetScreenTip(side, inset, scale));
        }
    }
    firstTip.push_back(tips.size());
    const std::vector<PointerRouter::Seen> seen =
        PointerRouter::Instance().FindControlsAndWordsAt(tips, &HighlightCanvas->GetObject());
    std::vector<std::size_t> reaching;
    std::vector<float> insets(sides.size(), 0.0f);
    for (std::size_t side = 0; side < sides.size(); ++side) {
        for (std::size_t tip = firstTip[side]; tip < firstTip[side + 1]; ++tip) {
            if (HighlightTarget && seen[tip].Object && seen[tip].Object->IsWithin(*HighlightTarget)) {
                insets[side] = static_cast<float>(tip - firstTip[side] + 1) * ArrowReachStep;
                reaching.push_back(side);
                break;
            }
        }
    }
    // The sides where the target comes nearest the edge, so that the arrow stands over the light round it rather
    // than over what stands beside it, such as the lumber yard by a plot.
    if (!reaching.empty()) {
        const std::size_t nearest = std::ranges::min(reaching, {}, [&](std::size_t side) { return insets[side]; });
        const float least = insets[nearest];
        std::erase_if(reaching, [&](std::size_t side) { return insets[side] > least + ArrowReachSlack; });
    }
    // A target that no tap reaches, such as a panel, is pointed at from the cut-out's edge.
    if (reaching.empty()) {
        for (std::size_t side = 0; side < sides.size(); ++side) {
            reaching.push_back(side);
        }
    }
    GuidePlacement::Sight sight{
        .Overlay = &HighlightCanvas->GetObject(), .Target = HighlightTarget.Get(), .Telling = BoundsOf(FindTelling())};
    const std::vector<GuidePlacement::Mark> featured = FindFeatured();
    sight.Featured = BoundsOf(featured);
    sight.Beside = BesideOf(featured);
    // On each side, resting on the light, and then standing off from what the target shows at that edge, such as a
    // move's charge or a fighter's ailments, for want of a side where it hides none of that.
    struct Stand {
        std::size_t Side = 0;
        float Inset = 0;
        float Along = 0;
    };
    std::vector<Stand> stands;
    std::vector<std::vector<Rect>> places;
    for (const std::size_t side : reaching) {
        stands.push_back({side, insets[side]});
        places.push_back({HighlightArrow->GetScreenBounds(sides[side], insets[side], scale)});
    }
    std::vector<std::size_t> unkept;
    for (const std::size_t side : reaching) {
        if (GuidePlacement::ArrowLeavesInSight(HighlightArrow->GetScreenBounds(sides[side], insets[side], scale),
                                               sight)) {
            continue;
        }
        bool kept = false;
        for (float inset = insets[side] - ArrowReachStep; inset >= -ArrowStandOff && !kept; inset -= ArrowReachStep) {
            const Rect bounds = HighlightArrow->GetScreenBounds(sides[side], inset, scale);
            kept = GuidePlacement::ArrowLeavesInSight(bounds, sight);
            if (kept) {
                stands.push_back({side, inset});
                places.push_back({bounds});
            }
        }
        if (!kept) {
            unkept.push_back(side);
        }
    }
    // Where neither keeps clear on a side, the arrow slides along it towards either end of the target, still resting
    // where a tap reaches it, nearest the middle first: a card in a row of cards is pointed at by its upper part,
    // clear of the next card's stars.
    for (const std::size_t side : unkept) {
        const bool upright = sides[side] == Onboarding::TutorialArrowPositionTypes::Top ||
                             sides[side] == Onboarding::TutorialArrowPositionTypes::Bottom;
        std::vector<float> alongs;
        for (float along = ArrowReachStep; along <= (upright ? room.x : room.y) * ArrowSlideShare;
             along += ArrowReachStep) {
            alongs.insert(alongs.end(), {along, -along});
        }
        std::vector<Vec2> slid;
        for (const float along : alongs) {
            slid.push_back(HighlightArrow->GetScreenTip(sides[side], insets[side], scale, along));
        }
        const std::vector<PointerRouter::Seen> reached =
            PointerRouter::Instance().FindControlsAndWordsAt(slid, &HighlightCanvas->GetObject());
        for (std::size_t tip = 0; tip < alongs.size(); ++tip) {
            const Rect bounds = HighlightArrow->GetScreenBounds(sides[side], insets[side], scale, alongs[tip]);
            if (reached[tip].Object && reached[tip].Object->IsWithin(*HighlightTarget) &&
                GuidePlacement::ArrowPlaceLeavesInSight(std::span(&bounds, 1), sight)) {
                stands.push_back({side, insets[side], alongs[tip]});
                places.push_back({bounds});
                break;
            }
        }
    }
    const Stand chosen = stands[GuidePlacement::LeastCovering(places, sight, GuidePlacement::ArrowPlaceLeavesInSight)];
    ArrowSide = sides[chosen.Side];
    ArrowInset = chosen.Inset;
    ArrowAlong = chosen.Along;
    HighlightArrow->UpdateArrowPosition(ArrowSide, ArrowInset, ArrowAlong);
}

std::vector<GuidePlacement::Mark> TutorialOverlayUI::FindMarks(MarksUnder under) const
{
    std::vector<GuidePlacement::Mark> marks;
    for (const SceneObject* root : Scenes::Instance().GetTopLevelObjects()) {
        if (!HighlightCanvas || &HighlightCanvas->GetObject() != root) {
            std::ranges::copy(under(*root, HighlightTarget.Get()), std::back_inserter(marks));
        }
    }
    // What a full screen hides is nothing that she or her arrow could hide, nor is what stands over her, such as the
    // question whether to quit: it comes and goes without her moving.
    if (const PopupRoot* popups = PopupRoot::Find()) {
        std::erase_if(
            marks, [popups](const GuidePlacement::Mark& mark) { return popups->IsHiddenUnderAScreen(*mark.Object); });
    }
    if (HighlightCanvas) {
        // Nor is anything of her own, such as the gold-cornered sheet of her words.
        std::erase_if(marks, [this](const GuidePlacement::Mark& mark) {
            return mark.Object->IsWithin(HighlightCanvas->GetObject());
        });
        const std::optional<int> hers = Ui::SortingOrderOf(HighlightCanvas->GetObject());
        std::erase_if(marks, [hers](const GuidePlacement::Mark& mark) {
            const std::optional<int> order = Ui::SortingOrderOf(*mark.Object);
            return hers && order && *order > *hers;
        });
    }
    return marks;
}

GuidePlacement::Sight TutorialOverlayUI::GetSight() const
{
    const std::vector<GuidePlacement::Mark> featured = FindFeatured();
    return {.Overlay = HighlightCanvas ? &HighlightCanvas->GetObject() : nullptr,
            .Clearance = HighlightCanvas ? GuidePlacement::ClearanceUnits * HighlightCanvas->GetScaleFactor() : 0.0f,
            .ScreenMargin =
                HighlightCanvas ? GuidePlacement::ScreenMarginUnits * HighlightCanvas->GetScaleFactor() : 0.0f,
            .Lit = GetLitArea(),
            .Named = GuidePlacement::NamedArea(HighlightTarget.Get()),
            .Featured = BoundsOf(featured),
            .Beside = BesideOf(featured),
            .Telling = BoundsOf(FindTelling()),
            .Sheets = BoundsOf(FindMarks(&GuidePlacement::SheetsUnder)),
            .Frame = HighlightCanvas ? GuidePlacement::FrameUnits * HighlightCanvas->GetScaleFactor() : 0.0f,
            .Near = HighlightCanvas ? GuidePlacement::NearUnits * HighlightCanvas->GetScaleFactor() : 0.0f};
}

std::vector<Rect> TutorialOverlayUI::BoundsOf(const std::vector<GuidePlacement::Mark>& marks)
{
    std::vector<Rect> bounds;
    std::ranges::transform(marks, std::back_inserter(bounds), &GuidePlacement::Mark::Bounds);
    return bounds;
}

std::vector<Rect> TutorialOverlayUI::BesideOf(const std::vector<GuidePlacement::Mark>& marks)
{
    std::vector<Rect> bounds;
    for (const GuidePlacement::Mark& mark : marks) {
        if (mark.Beside) {
            bounds.push_back(mark.Bounds);
        }
    }
    return bounds;
}

Rect TutorialOverlayUI::GetArrowArea() const
{
    if (!CurrentStep || !HighlightTarget || !HighlightArrow || !HighlightCanvas ||
        !HighlightArrow->GetObject().IsActive()) {
        return {};
    }
    return HighlightArrow->GetScreenBounds(ArrowSide, ArrowInset, HighlightCanvas->GetScaleFactor(), ArrowAlong);
}

Vec2 TutorialOverlayUI::GetArrowTip() const
{
    if (!HighlightArrow || !HighlightCanvas || !HighlightArrow->GetObject().IsActive()) {
        return {0, 0};
    }
    return HighlightArrow->GetScreenTip(ArrowSide, ArrowInset, HighlightCanvas->GetScaleFactor(), ArrowAlong);
}

Rect TutorialOverlayUI::GetLitArea() const
{
    if (!CurrentStep || !CurrentStep->GetData().RequiresHighlight || !HighlightTarget || !HighlightMaskRect ||
        !HighlightCanvas) {
        return {};
    }
    Rect lit = HighlightMaskRect->GetScreenRect();
    if (const Rect arrow = GetArrowArea(); !arrow.IsEmpty()) {
        lit = lit.United(arrow);
    }
    return lit;
}

void TutorialOverlayUI::ShapeDialog(const GuideShape& shape)
{
    Shape = shape;
    RectTransform& guide = *RectTransform::Of(CharacterSprite->GetObject());
    RectTransform& bubble = *DialogBubbleRect;
    const bool overhead = shape.Overhead;
    const Vec2 figure = GuideSize * (shape.Small ? SmallGuideShare : 1.0f);
    const float wordsWidth = shape.WordsWidth;
    // Beside her, her words stand level with her feet; over her head, both are centred on one upright line.
    const Vec2 feet = overhead ? Vec2{0.5f, 0} : Vec2{0, 0};
    const Vec2 words = overhead ? Vec2{0.5f, 1} : Vec2{1, 0};
    guide.SetAnchors(feet, feet);
    guide.SetPivot(feet);
    guide.SetAnchoredPosition({0, 0});
    guide.SetSizeDelta(figure);
    bubble.SetAnchors(words, words);
    bubble.SetPivot(words);
    bubble.SetAnchoredPosition({0, 0});
    bubble.EditHints().Size[0] = wordsWidth;
    bubble.MarkLayoutDirty();
    Ui::ForceLayout();
    const Vec2 size = overhead ? Vec2{std::max(figure.x, wordsWidth), figure.y + GuideGap + bubble.GetSize().y}
                               : Vec2{figure.x + GuideGap + wordsWidth, std::max(figure.y, bubble.GetSize().y)};
    DialogParent->SetSizeDelta(size);
    FeetToMiddle = size / 2.0f - Vec2{overhead ? size.x / 2 : figure.x / 2, 0};
    Ui::ForceLayout();
}

std::optional<TutorialOverlayUI::GuideShape> TutorialOverlayUI::WidenedOverhead(const GuideShape& shape, int lines,
                                                                                int characters)
{
    if (!shape.Overhead || ReadsWell(lines, characters) || shape.WordsWidth >= BubbleWidth) {
        return std::nullopt;
    }
    GuideShape widest = shape;
    widest.WordsWidth = BubbleWidth;
    ShapeDialog(widest);
    const int fewest = CountLinesOfWords();
    if (fewest >= lines) {
        return std::nullopt;
    }
    // The narrowest width at which they take as few lines as they read in, or else as few as at the widest: the
    // lines shorten as the words widen.
    const int wanted = ReadsWell(fewest, characters) ? MostLines : fewest;
    float tooNarrow = shape.WordsWidth;
    float wideEnough = BubbleWidth;
    while (wideEnough - tooNarrow > WideningStep) {
        GuideShape tried = shape;
        tried.WordsWidth = std::round((tooNarrow + wideEnough) / 2 / WideningStep) * WideningStep;
        ShapeDialog(tried);
        const int taken = CountLinesOfWords();
        (taken <= wanted && ReadsAsLines(taken, characters) ? wideEnough : tooNarrow) = tried.WordsWidth;
    }
    widest.WordsWidth = wideEnough;
    ShapeDialog(widest);
    return widest;
}

int TutorialOverlayUI::CountCharactersOfWords() const
{
    const Text* words = DialogText ? DialogText->GetObject().GetComponent<Text>() : nullptr;
    return words ? words->GetCharacterCount() : 0;
}

int TutorialOverlayUI::CountLinesOfWords()
{
    Text* words = DialogText ? DialogText->GetObject().GetComponent<Text>() : nullptr;
    const int count = words ? words->GetCharacterCount() : 0;
    if (count == 0) {
        return 0;
    }
    const Rect first = words->GetCaret(0);
    return static_cast<int>(std::lround((first.Y - words->GetCaret(count - 1).Y) / first.Height)) + 1;
}

void TutorialOverlayUI::StandAt(const Onboarding::TutorialDialogPosition& place)
{
    // A step's place is where she stands, whichever shape she takes: her words go beside her or over her head from
    // there, so that one place keeps her in the same room of the screen at every shape of it.
    DialogParent->SetAnchors(place.RootAnchorMin, place.RootAnchorMax);
    DialogParent->SetAnchoredPosition(place.RootAnchoredPosition +
                                      FeetToMiddle * DialogParent->GetObject().GetLocalScale().x);
    Ui::ForceLayout();
}

void TutorialOverlayUI::LookAgain()
{
    // A target still being looked for is placed about when it is found.
    if (CurrentStep && CurrentStep->GetData().RequiresHighlight && HighlightTarget && !HighlightTimer.IsActive()) {
        PlaceArrow();
    }
    // The guide stands about the arrow.
    PlaceDialog();
}

std::vector<Rect> TutorialOverlayUI::FindWhatSheStandsAround() const
{
    std::vector<Rect> around = BoundsOf(FindFeatured());
    std::ranges::copy(BoundsOf(FindTelling()), std::back_inserter(around));
    around.push_back(GetLitArea());
    return around;
}

std::vector<Rect> TutorialOverlayUI::FindWhereTheLitStands() const
{
    if (!HighlightTarget) {
        return {};
    }
    if (TargetInTheWorld) {
        const Camera* camera = Camera::Main();
        if (!camera) {
            return {};
        }
        const Vec2 point = camera->WorldToScreenPoint(HighlightTarget->GetPosition());
        return {Rect{point.x, point.y, 0, 0}};
    }
    const RectTransform* rect = RectTransform::Of(*HighlightTarget);
    return rect ? std::vector{rect->GetScreenRect()} : std::vector<Rect>{};
}

void TutorialOverlayUI::LookAgainOnceAtRest()
{
    // Out of sight she is not placed: what stands over her meanwhile, such as a screen that she stands aside for, is
    // gone by the time she is back.
    if (!CurrentStep || SteppedAside() || DialogWait.IsActive() || ScreenTargetWait.IsActive() ||
        SecondLook.IsActive()) {
        return;
    }
    // What she lights has come to rest elsewhere than where she lit it, such as a control of a screen that lays itself
    // out again a while after the window changed its shape: her light, what lets a tap through it, her arrow and she
    // go with it, as where the step had begun there.
    if (CurrentStep->GetData().RequiresHighlight && HighlightTarget && !HighlightTimer.IsActive()) {
        std::vector<Rect> lit = FindWhereTheLitStands();
        const bool litAtRest = StandWhereTheyStood(lit, LastSeenLit);
        LastSeenLit = std::move(lit);
        if (litAtRest && !StandWhereTheyStood(LastSeenLit, LitFrom)) {
            // Lit again where it stands, and nothing more: a camera that the player has moved stays where it is.
            if (TargetInTheWorld) {
                PlaceHighlight(LastSeenLit.front().Min());
            } else {
                SetHighlightPosition(HighlightTarget.Get(), false);
            }
            return;
        }
    }
    std::vector<Rect> around = FindWhatSheStandsAround();
    const bool atRest = StandWhereTheyStood(around, LastSeenAround);
    LastSeenAround = std::move(around);
    if (!atRest || StandWhereTheyStood(LastSeenAround, PlacedAround)) {
        return;
    }
    // She and her arrow move only where they now stand over what must be seen: a thing that changes its shape back
    // and forth, such as one that pulses, would otherwise have them jump between two places.
    if (CurrentStep->GetData().RequiresHighlight && HighlightTarget && !HighlightTimer.IsActive() &&
        !GuidePlacement::ArrowLeavesInSight(GetArrowArea(), GetSight())) {
        PlaceArrow();
    }
    PlaceDialog(/*staysWhereClear*/ true);
    PlacedAround = LastSeenAround;
}

void TutorialOverlayUI::PlaceDialog(bool staysWhereClear)
{
    if (!CurrentStep || !CurrentStep->GetData().RequiresDialog || !DialogParent || !DialogBubbleRect ||
        !CharacterSprite || !HighlightCanvas) {
        return;
    }
    // Nor while she stands aside: she is placed once she is back, where she has not been placed yet.
    if (SteppedAside()) {
        DialogPlacedForScreen = {0, 0};
        return;
    }
    const Onboarding::TutorialStepData& data = CurrentStep->GetData();
    const Onboarding::TutorialDialogPosition place =
        Onboarding::TutorialDataObject::Instance().GetDialogPosition(data.DialogPosition);
    const Vec2 screen = Display::Instance().GetSize();
    DialogPlacedForScreen = screen;
    DialogPlacedAtScale = DialogParent->GetObject().GetLocalScale().x;
    OwnPlaceClear = false;
    const GuidePlacement::Sight sight = GetSight();
    PlacedAround = FindWhatSheStandsAround();
    // Where she stands now, which she keeps if asked to while it leaves in sight all that it must, near what she
    // lights, and her words there read as well as they may.
    const GuideShape stoodAs = Shape;
    const std::array stoodAt{DialogParent->GetAnchorMin(), DialogParent->GetAnchorMax(),
                             DialogParent->GetAnchoredPosition()};
    const std::array stood{RectTransform::Of(CharacterSprite->GetObject())->GetScreenRect(),
                           DialogBubbleRect->GetScreenRect()};
    const bool stays = staysWhereClear && DialogParent->GetObject().IsActiveInHierarchy() &&
                       GuidePlacement::LeavesCornersInSight(stood, sight) &&
                       GuidePlacement::DistanceFrom(stood, sight.Lit) <= sight.Near;

    // The step's own place first, with her words beside her or over her head, and she at her own size or smaller,
    // whichever leaves in sight what must be seen; then the others in those six shapes: over her head for a side
    // of the screen that leaves a narrow room only, smaller for a screen full of cards that leaves her only the bands
    // between their names and their descriptions, smaller with her words over her head for a narrow room that is
    // short too, such as the map's beside a briefing above the briefed marker, and smaller with narrower words for a
    // strip that is narrow for them too, such as the one beside the hall's picture or under a briefing's buttons;
    // and over her head with wider words where those would not read as lines at their width. Of the others, those
    // where she herself stands nearest her own place come first.
    struct Place {
        GuideShape Shape;
        std::optional<Vec2> Centre;
        int Lines = 0;
    };
    std::vector<Place> chosenFrom;
    std::vector<std::vector<Rect>> places;
    std::vector<Place> othersFrom;
    std::vector<std::vector<Rect>> others;
    std::optional<Vec2> ownGuide;
    const int characters = CountCharactersOfWords();
    std::vector<GuideShape> shapes(AllShapes.begin(), AllShapes.end());
    for (std::size_t shaped = 0; shaped < shapes.size(); ++shaped) {
        const GuideShape shape = shapes[shaped];
        ShapeDialog(shape);
        const int lines = CountLinesOfWords();
        // Over her head, where her words would not read as lines, they may also take more of the room beside her,
        // such as the room across a dialog from the strip at its side: that shape is weighed next, unless it is
        // weighed already (smaller, her narrower words widen as her others do).
        if (const std::optional<GuideShape> widened = WidenedOverhead(shape, lines, characters)) {
            if (std::ranges::find(shapes, *widened) == shapes.end()) {
                shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(shaped) + 1, *widened);
            }
            ShapeDialog(shape);
        }
        StandAt(place);
        // She fills her own picture and her words; the room between them hides nothing.
        const Rect here = DialogParent->GetScreenRect();
        const std::vector<Rect> filled{RectTransform::Of(CharacterSprite->GetObject())->GetScreenRect(),
                                       DialogBubbleRect->GetScreenRect()};
        OwnPlaceClear = OwnPlaceClear || GuidePlacement::LeavesInSight(filled, sight);
        if (!ownGuide) {
            ownGuide = filled[0].Center();
        }
        chosenFrom.push_back({shape, std::nullopt, lines});
        places.push_back(filled);
        std::vector<Vec2> centres = DialogCentres(here.Size(), HighlightCanvas->GetScaleFactor());
        const Vec2 guide = filled[0].Center() - here.Center();
        std::ranges::stable_sort(centres, {}, [&](Vec2 centre) { return glm::length(centre + guide - *ownGuide); });
        // Where her words there meet a sheet's corner, the places just clear of it come first of the others.
        std::vector<Vec2> besideCorners;
        for (const Vec2 move : GuidePlacement::MovesOffCorners(filled[1], sight)) {
            besideCorners.push_back(here.Center() + move);
        }
        centres.insert(centres.begin(), besideCorners.begin(), besideCorners.end());
        for (const Vec2 centre : centres) {
            const Vec2 by = centre - here.Center();
            othersFrom.push_back({shape, centre / screen, lines});
            others.push_back({filled[0].Moved(by), filled[1].Moved(by)});
        }
    }
    std::ranges::move(othersFrom, std::back_inserter(chosenFrom));
    std::ranges::move(others, std::back_inserter(places));
    // Keeps the places for which `keeps` holds, in their order, in one pass: there are hundreds of them.
    const auto keepOnly = [&](const auto& keeps) {
        std::size_t kept = 0;
        for (std::size_t index = 0; index < places.size(); ++index) {
            if (!keeps(index)) {
                continue;
            }
            if (kept != index) {
                chosenFrom[kept] = chosenFrom[index];
                places[kept] = std::move(places[index]);
            }
            ++kept;
        }
        chosenFrom.resize(kept);
        places.resize(kept);
    };
    // Wherever she can stand whole on the screen, a place partly off it is none, however little it would hide.
    const auto whole = [&](const std::vector<Rect>& filled) { return GuidePlacement::StandsWhole(filled, sight); };
    if (std::ranges::any_of(places, whole)) {
        keepOnly([&](std::size_t index) { return whole(places[index]); });
    }
    // Her words read as lines wherever a shape in which they do leaves in sight what must be seen, such as the
    // watchtower's long line over the base, which the narrow room at the screen's edge would stack into a column;
    // a room that is narrow for all else, such as the strip beside a briefing, takes the fewest lines that it can.
    const auto reads = [&](const Place& shaped) { return ReadsWell(shaped.Lines, characters); };
    int fewest = std::numeric_limits<int>::max();
    bool readsWhereClear = false;
    for (std::size_t index = 0; index < places.size(); ++index) {
        if (GuidePlacement::LeavesInSight(places[index], sight)) {
            fewest = std::min(fewest, chosenFrom[index].Lines);
            readsWhereClear = readsWhereClear || reads(chosenFrom[index]);
        }
    }
    keepOnly([&](std::size_t index) {
        return readsWhereClear ? reads(chosenFrom[index]) : chosenFrom[index].Lines <= fewest;
    });
    // She stays where she is clear in a shape that still may be taken.
    if (stays && std::ranges::any_of(chosenFrom, [&](const Place& shaped) { return shaped.Shape == stoodAs; })) {
        ShapeDialog(stoodAs);
        DialogParent->SetAnchors(stoodAt[0], stoodAt[1]);
        DialogParent->SetAnchoredPosition(stoodAt[2]);
        return;
    }
    // Of the places that read as well, one whose words keep off a sheet's corners, wherever one does.
    const auto offCorners = [&](const std::vector<Rect>& filled) {
        return GuidePlacement::LeavesCornersInSight(filled, sight);
    };
    const GuidePlacement::Rule keeps =
        std::ranges::any_of(places, offCorners) ? GuidePlacement::LeavesCornersInSight : GuidePlacement::LeavesInSight;
    const Place chosen = chosenFrom[GuidePlacement::LeastCovering(places, sight, keeps)];
    ShapeDialog(chosen.Shape);
    if (chosen.Centre) {
        DialogParent->SetAnchors(*chosen.Centre, *chosen.Centre);
        DialogParent->SetAnchoredPosition({0, 0});
    } else {
        StandAt(place);
    }
}

void TutorialOverlayUI::HideHighlight()
{
    if (HighlightMaskRect) {
        HighlightMaskRect->SetSizeDelta({0, 0});
        HighlightMaskRect->SetAnchoredPosition({0, 0});
    }
}

} // namespace Qel::UI
