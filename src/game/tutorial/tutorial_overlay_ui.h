// Shows one tutorial step at a time over the game: a dark tint with a cut-out around what the player must touch, an
// arrow beside it, the guide's speech bubble, a catcher for steps that go on at any tap, and a blocker for pauses.
// The tint and the catcher let a held tooltip tile behind them show its tooltip; the blocker stops even that.
// Its gates (CheckID, CheckChapterID, GetCurrentStep) tell every other feature what the tutorial shows right now.
//
// The base and combat scenes each hold one; the scene's overlay registers itself when it is created, so between
// scenes there is none and the gates are false. A step shown when its scene goes stays active in its chapter.
#pragma once

#include "engine/scene/component.h"
#include "foundation/color.h"
#include "foundation/geometry.h"
#include "foundation/singleton.h"
#include "game/tutorial/guide_placement.h"
#include "game/tutorial/tutorial_types.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Qel {
class Canvas;
class CanvasGroup;
class CutOutTint;
class Image;
class RectTransform;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::Onboarding {
class TutorialStep;
struct TutorialDialogPosition;
} // namespace Qel::Onboarding

namespace Qel::Combat {
class CombatCamera;
class CombatManagerSpawner;
} // namespace Qel::Combat

namespace Qel::UI {

class BasePopupUI;
class BaseUI;
class CombatActionBarUI;
class FloatingUIRoot;
class TopBarUI;
class TutorialArrow;
class UINavigationButtons;
namespace Animations {
class TextAppearTween;
}

/// A tap that her step swallows, on her tint or on what she lights that takes it to no end, such as a plain tap on a
/// fighter whom she asks to be held, nudges her arrow and her words, so that the player sees where to look.
class TutorialOverlayUI : public Component {
public:
    /// The guide's picture, and the width of her words beside her or over her head, in canvas units.
    static constexpr Vec2 GuideSize{360.0f * 440 / 520, 360};
    static constexpr float BubbleWidth = 760;
    static constexpr float OverheadBubbleWidth = 360;
    static constexpr float GuideGap = 16;
    /// Her size where the screen leaves her only narrow room, as a share of her own, and the share of their width that
    /// her words keep where the room is narrow for them too, such as the strip beside a dialog.
    static constexpr float SmallGuideShare = 0.6f;
    static constexpr float NarrowBubbleShare = 0.8f;
    /// Her words read as lines, not as a column, where they wrap to no more than this many: a shape of hers whose words
    /// wrap to more is taken only where no shape in which they read so leaves in sight what must be seen, and then the
    /// one with the fewest lines that does. However narrow the room, her lines hold SoundMeasure characters or more on
    /// average: narrower, they stack into a column of single words.
    static constexpr int MostLines = 4;
    static constexpr int SoundMeasure = 12;
    /// The places that she weighs lie this many canvas units apart, across and up the screen: a step as small as the
    /// gaps between a list's cards finds her room where a coarser choice would not.
    static constexpr float PlaceSpacing = 48;
    /// Over her head her words widen, where the room beside her allows, until they read as lines, by steps of this
    /// many canvas units, and never beyond BubbleWidth, the measure of her words beside her.
    static constexpr float WideningStep = 8;

    /// Null in a scene without one.
    static TutorialOverlayUI* Find() { return Singleton<Ref<TutorialOverlayUI>>(); }
    /// These three are false in such a scene.
    static bool IsShowingAnyStep() { return Find() && Find()->GetCurrentStep(); }
    static bool IsShowingStep(std::string_view stepID) { return Find() && Find()->CheckID(stepID); }
    static bool IsShowingChapter(std::string_view chapterID) { return Find() && Find()->CheckChapterID(chapterID); }

    /// Where the highlight looks for its target; the scene sets those it has.
    Ref<FloatingUIRoot> FloatingUI;
    Ref<BaseUI> SelectedBuildingUI;
    Ref<BaseUI> BottomBar;
    Ref<TopBarUI> TopBar;
    Ref<UINavigationButtons> NavigationButtons;
    Ref<CombatActionBarUI> CombatActionBar;
    /// Its fight's manager finds the enemy to highlight.
    Ref<Combat::CombatManagerSpawner> CombatManagerSpawner;
    /// Holds still while an enemy is highlighted.
    Ref<Combat::CombatCamera> CombatCamera;

    /// Wired by the template.
    Ref<Canvas> HighlightCanvas;
    Ref<CanvasGroup> DialogCanvasGroup;
    Ref<CanvasGroup> HighlightCanvasGroup;
    Ref<CutOutTint> Tint;
    /// In place of the tint while a step lets the fight go on: a soft shade at the screen's edges only.
    Ref<SceneObject> CombatMask;
    Ref<SceneObject> TapAnywhereRoot;
    Ref<SceneObject> InputPause;
    Ref<RectTransform> HighlightMaskRect;
    Ref<TutorialArrow> HighlightArrow;
    Ref<RectTransform> DialogParent;
    Ref<Image> CharacterSprite;
    Ref<Localization::LocalizedText> DialogText;
    Ref<Animations::TextAppearTween> DialogTween;
    Ref<RectTransform> DialogBubbleRect;
    /// The tint's colour where a step does not hide it.
    Color TintColor{};

    /// Null when no step is shown.
    const Onboarding::TutorialStep* GetCurrentStep() const { return CurrentStep.get(); }
    bool CheckID(std::string_view stepID) const;
    bool CheckChapterID(std::string_view chapterID) const;

    /// The point of the screen at the arrow's tip when it rests: a tap there reaches the lit target wherever one can.
    /// The corner of the screen while no arrow shows.
    Vec2 GetArrowTip() const;
    /// What the step lights, with the arrow at rest beside it, in screen pixels; empty while it lights nothing.
    Rect GetLitArea() const;
    /// The room that the arrow takes, bob and all, in screen pixels; empty while none shows.
    Rect GetArrowArea() const;
    /// Where her step puts her, in one of her shapes, she would leave in sight what it is about
    /// (GuidePlacement::LeavesInSight), whether or not another place hides less of the rest, where she then stands.
    bool IsOwnPlaceClear() const { return OwnPlaceClear; }
    /// The lines that her words wrap to in the shape that she has, and the characters that they hold.
    int CountLinesOfWords();
    int CountCharactersOfWords() const;
    /// Words of so many characters on so many lines read as lines: on two lines at most, or SoundMeasure characters a
    /// line or more.
    static bool ReadsAsLines(int lines, int characters) { return lines <= 2 || characters >= SoundMeasure * lines; }
    /// The same, on MostLines lines at most: what she prefers wherever it leaves all in sight.
    static bool ReadsWell(int lines, int characters) { return lines <= MostLines && ReadsAsLines(lines, characters); }
    /// What the step points at, once found.
    const SceneObject* GetHighlightTarget() const { return HighlightTarget.Get(); }
    /// What must stay in sight on the screens under her, whatever the step (GuidePlacement::FeaturedUnder).
    std::vector<GuidePlacement::Mark> FindFeatured() const { return FindMarks(&GuidePlacement::FeaturedUnder); }
    /// What tells what a thing is on the screens under her, which her arrow leaves in sight
    /// (GuidePlacement::TellingUnder).
    std::vector<GuidePlacement::Mark> FindTelling() const { return FindMarks(&GuidePlacement::TellingUnder); }
    /// What her place must leave in sight now, and the room that she keeps from it.
    GuidePlacement::Sight GetSight() const;

    void ShowTutorialStep(const std::shared_ptr<Onboarding::TutorialStep>& tutorialStep);
    /// Input stays blocked while hidden when `isInputPaused`.
    void SetTutorialOverlayVisible(bool isVisible, bool isInputPaused);
    void SetPlayerInputPause(bool isPaused);
    bool IsInputPaused() const { return InputPaused; }
    /// A step is shown and its layers take the taps: only its cut-out, or a tap anywhere, lets the player on.
    bool HoldsTheScreen() const { return CurrentStep && WantsBlocking && !InputPaused && !SteppedAside(); }
    /// A step is shown, and has stood aside for a screen that came up over what it lights: the player closes that
    /// screen as they would without her.
    bool StandsAsideForAScreen() const { return CurrentStep && TargetHidden; }
    /// What the shown step lights, once found; null before, and for a step that lights nothing.
    SceneObject* GetLitTarget() const { return HighlightTarget.Get(); }
    /// A step is shown that lights something, and has looked for it in vain for longer than it takes to come with
    /// its screen: she stands aside meanwhile.
    bool LooksInVain() const;
    /// The screen on top is the one that stood there as her step was shown: what the step lacks is missing from its
    /// own screen, which has not gone.
    bool StandsOnItsOwnScreen() const;
    /// Inactive, or in a branch faded out of sight.
    static bool IsOutOfSight(const SceneObject& object);
    /// Bound to the tap catcher.
    void ClickAnywhere();
    /// Her arrow and her words spring out and back, as a tap that her step swallows does to them.
    void Nudge();
    /// Seconds after a tap on what she lights at which, her step standing still, the tap is taken to have done
    /// nothing: what it does, such as opening a screen, is under way by then.
    static constexpr double TapSettleSeconds = 0.6;
    /// While the base intro's flight runs, a shown step stays invisible; so it does while a dialogue plays.
    void IntroAnimationStateChange(bool isAnimating);

    void OnCreated() override;
    void OnDestroyed() override;
    void LateUpdate() override;

private:
    void SetupDialogDisplay(const Onboarding::TutorialStep& step);
    void SetupHighlight(const Onboarding::TutorialStep& step);
    void UpdateHighlightPosition();
    /// It lights a control of a screen: a popup's, a building's floating controls' or its sheet's.
    static bool LightsAScreen(const Onboarding::TutorialStep& step);
    /// What that screen holds for the step now, as its hook says: nothing once the screen has closed.
    SceneObject* WhatItsScreenHolds(const Onboarding::TutorialStep& step) const;
    /// A screen target is in screen pixels already; a world one goes through the main camera.
    void SetHighlightPosition(SceneObject* target, bool isWorldObject);
    /// Lights the target round this point of the screen, then places the arrow and the guide about it.
    void PlaceHighlight(Vec2 screenPoint);
    /// On the side that the step names, unless the arrow would hide another control there or leave the screen, and
    /// only on a side where its tip rests on the target, where a tap reaches it.
    void PlaceArrow();
    /// Where the step puts her, unless another place hides less of the lit target, of the card or panel that holds
    /// it, and of the screen. Her words stand beside her, or over her head where a side of the screen has a narrow
    /// room only, and she stands smaller where the screen leaves her a narrow band only. Asked to stay where she is
    /// clear, she does so where she leaves in sight all that she must.
    void PlaceDialog(bool staysWhereClear = false);
    using MarksUnder = std::vector<GuidePlacement::Mark> (*)(const SceneObject& root, const SceneObject* target);
    std::vector<GuidePlacement::Mark> FindMarks(MarksUnder under) const;
    static std::vector<Rect> BoundsOf(const std::vector<GuidePlacement::Mark>& marks);
    /// Those of them that stand beside the lit one as its like.
    static std::vector<Rect> BesideOf(const std::vector<GuidePlacement::Mark>& marks);
    /// Her words beside her or over her head, she at her own size or smaller, and how wide her words are, in canvas
    /// units.
    struct GuideShape {
        bool Overhead = false;
        bool Small = false;
        float WordsWidth = BubbleWidth;
        bool operator==(const GuideShape&) const = default;
    };
    /// Beside her and over her head, at her own size, smaller, and smaller with narrower words.
    static constexpr std::array<GuideShape, 6> AllShapes{
        GuideShape{false, false, BubbleWidth},
        GuideShape{true, false, OverheadBubbleWidth},
        GuideShape{false, true, BubbleWidth},
        GuideShape{true, true, OverheadBubbleWidth},
        GuideShape{false, true, (BubbleWidth * NarrowBubbleShare)},
        GuideShape{true, true, (OverheadBubbleWidth * NarrowBubbleShare)}};
    void ShapeDialog(const GuideShape& shape);
    /// Over her head, at her own size or smaller, her words as wide as they need to be to read as lines, and no wider
    /// than her words beside her: none where they read as lines at the width of `shape` already, or take no fewer
    /// lines even at that widest measure. Leaves her in that shape.
    std::optional<GuideShape> WidenedOverhead(const GuideShape& shape, int lines, int characters);
    /// The shape that she has.
    GuideShape Shape = AllShapes[0];
    /// Puts her where the step's own place says that she stands, in the shape that she has.
    void StandAt(const Onboarding::TutorialDialogPosition& place);
    /// The arrow and the guide are placed again, once what came with the step has come to rest.
    void LookAgain();
    /// The same, once the lit area and what is featured have come to rest where she was not placed about them.
    void LookAgainOnceAtRest();
    /// The lit area and what is featured or tells what a thing is, which she and her arrow stand about.
    std::vector<Rect> FindWhatSheStandsAround() const;
    /// Where what she lights stands on the screen now: a control's rectangle, or the point of the screen under a
    /// thing of the world. None while she lights nothing.
    std::vector<Rect> FindWhereTheLitStands() const;
    void HideHighlight();
    void UpdateAlphas();
    void SetBlocking(bool blocks);
    /// A screen has come up over the one that her step was shown on, or over the base, since it was shown, such as the
    /// celebration of a level that the step's own start brought: it takes the screen first, and she waits for it to
    /// close, unless it holds what she lights (or, while she still looks for that, may hold it).
    bool IsUnderALaterScreen(bool sought) const;
    /// Out of sight and out of the way of the taps, until what stands over the step has gone.
    bool SteppedAside() const { return StoryBeingTold || UnderACover || TargetHidden; }

    std::shared_ptr<Onboarding::TutorialStep> CurrentStep;
    /// The screen on top as the step was shown; none over the base.
    Ref<BasePopupUI> ShownOver;
    /// ShownOver was a screen, which an empty Ref no longer tells once that screen has gone.
    bool ShownOverAScreen = false;
    bool InputPaused = false;
    bool IntroAnimationPlaying = false;
    bool WantsBlocking = false;
    bool StoryBeingTold = false;
    /// A cover stands over the screen (Kit::Cover), such as the dark that the base fades in from after a fight.
    bool UnderACover = false;
    /// The lit target's screen lies hidden under another, such as the celebration of a new level, or the target has
    /// been looked for in vain too long.
    bool TargetHidden = false;
    /// Seconds for which the step's target has been looked for in vain.
    float SoughtFor = 0;
    Subscription HighlightTimer;
    Subscription ScreenTargetWait;
    Subscription DialogWait;
    /// The arrow's and the guide's look again once the step's motion has settled.
    Subscription SecondLook;
    /// Hears the taps that reach what she lights, and waits to see whether one did anything.
    Subscription LitTapped;
    Subscription LitTapSettles;
    /// Hears the presses that her tint takes: one let go before it is held, which would be a look at a tooltip
    /// beneath, is a tap that her step swallows. When it began, in seconds of the clock that no pause stops.
    Subscription TintPressed;
    std::optional<double> PressedOnTheTintAt;
    /// Looks now and then for what she stands about at rest elsewhere than where she was placed about it.
    Subscription RestWatch;
    std::vector<Rect> PlacedAround;
    std::vector<Rect> LastSeenAround;
    /// Where what she lights stood as her light was placed about it, and at the watch's last look.
    std::vector<Rect> LitFrom;
    std::vector<Rect> LastSeenLit;
    /// The screen the highlight was placed for; another size places it again.
    Vec2 PlacedForScreen{0, 0};
    /// The same for the guide, and the size that she was shown at: a screen of another shape shows her at another
    /// size a moment after it comes, which places her again.
    Vec2 DialogPlacedForScreen{0, 0};
    float DialogPlacedAtScale = 1;
    bool OwnPlaceClear = false;
    /// From the middle of her feet to the middle of her and her words, in the shape that she has, in canvas units.
    Vec2 FeetToMiddle{0, 0};
    Onboarding::TutorialArrowPositionTypes ArrowSide = Onboarding::TutorialArrowPositionTypes::Top;
    /// How far in from the cut-out's edge the arrow's tip rests, in canvas units.
    float ArrowInset = 0;
    /// How far along the cut-out's edge from its middle, in canvas units.
    float ArrowAlong = 0;
    /// What the step points at, once found.
    Ref<SceneObject> HighlightTarget;
    /// It is a thing of the world, a building, a plot or a fighter, over which every popup stands.
    bool TargetInTheWorld = false;
};

/// The overlay's canvas, over the popups and under the input blocker.
Node BuildTemplate(TutorialOverlayUI& overlay);

} // namespace Qel::UI
