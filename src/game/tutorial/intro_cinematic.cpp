/*
 * Plays the story's clips one after another and ends it through one way out. Each clip's cues call
 * back into ShowText, CompleteText and ShowTapToContinue, while taps reach ContinueClicked, which
 * either brings the running panel to its end or starts the next. The index moves on as soon as a
 * clip starts, so the running panel is the one before currentAnimationIndex.
 */
#include "game/tutorial/intro_cinematic.h"

#include "engine/motion/clip_player.h"
#include "engine/motion/tweens.h"
#include "engine/ui/text.h"
#include "game/base/map/intro_camera.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/save/save_data.h"
#include "game/ui/animations/text_appear_tween.h"
#include "game/ui/animations/transform_tweens.h"
#include "game/ui/kit/motions.h"

namespace Qel::UI {
namespace {

constexpr const char* InteractionEvent = "intro_interaction";

/// The caption box's own motion, and the one of its words below it.
template <class Visit>
void ForEachTween(SceneObject& box, const Visit& visit)
{
    // A box may lack either tween; a missing one is passed over.
    if (auto* scale = box.GetComponent<Animations::ScaleTween>()) {
        visit(static_cast<Animations::TweenAnimation&>(*scale));
    }
    if (auto* words = box.GetComponentInChildren<Animations::TextAppearTween>()) {
        visit(static_cast<Animations::TweenAnimation&>(*words));
    }
}

} // namespace

void IntroCinematic::Start()
{
    if (!SaveData::Instance().IsSaveDataFesh) {
        DestroyObject();
        return;
    }
    if (CameraIntro) {
        CameraIntro->SkipIntroAnimation();
    }
    ShowNextAnimation();
}

void IntroCinematic::ShowNextAnimation()
{
    // With four clips the fifth call finds the index at 4 and ends the story; with no clips the
    // first call does.
    if (currentAnimationIndex >= static_cast<int>(ClipsToPlay.size())) {
        CinematicFinished();
        return;
    }
    // The blink of the panel before would go on changing the colour if it were not killed first.
    if (TapToContinue) {
        Tweens::Kill(*TapToContinue);
        TapToContinue->SetColor(StartColor);
    }
    // Were the last panel's caption kept here, it would already stand whole, and an early tap
    // would pass over the new panel.
    ShownCaption = -1;
    Cinematic->Play(ClipsToPlay[static_cast<std::size_t>(currentAnimationIndex)]);
    ++currentAnimationIndex;
}

void IntroCinematic::ShowText(int textBoxIndex)
{
    if (!IsValidTextBox(textBoxIndex)) {
        return;
    }
    ShownCaption = textBoxIndex;
    AudioManager::Instance().PlaySfx(SfxType::TutorialPopupOpen);
    ForEachTween(*TextBoxes[static_cast<std::size_t>(textBoxIndex)],
                 [](Animations::TweenAnimation& tween) { tween.StartAnimation(); });
}

void IntroCinematic::CompleteText(int textBoxIndex)
{
    if (!IsValidTextBox(textBoxIndex)) {
        return;
    }
    ForEachTween(*TextBoxes[static_cast<std::size_t>(textBoxIndex)],
                 [](Animations::TweenAnimation& tween) { tween.CompleteAnimation(); });
}

void IntroCinematic::ShowTapToContinue()
{
    // Killing first leaves one blink running, even if the cue comes twice.
    if (TapToContinue) {
        Tweens::Kill(*TapToContinue);
        Kit::Blink(*TapToContinue, StartColor, ActiveColor, FadeDuration);
    }
}

void IntroCinematic::ContinueClicked()
{
    // At index 0 no clip has started, and the lookup below would reach before the list.
    if (Finished || currentAnimationIndex == 0) {
        return;
    }
    const std::string& running = ClipsToPlay[static_cast<std::size_t>(currentAnimationIndex - 1)];
    // Before its caption's cue a playing panel counts as untold, so a tap ends it early. A clip
    // that has stopped lets the tap move on whatever its caption does.
    const bool playing = Cinematic->IsPlaying(running);
    if (playing && !IsCaptionWhole()) {
        LogAnalytics(true);
        Cinematic->JumpToEnd(running);
        return;
    }
    // Logged before the index moves, or the event would name the next panel.
    LogAnalytics(false);
    // The panel comes to rest before the next one starts.
    if (playing) {
        Cinematic->JumpToEnd(running);
    }
    ShowNextAnimation();
}

void IntroCinematic::SkipAllClicked()
{
    CinematicFinished();
}

void IntroCinematic::CinematicFinished()
{
    // The last tap and the skip button both lead here, and the flag lets OnDone run only once.
    if (Finished) {
        return;
    }
    Finished = true;
    if (CameraIntro) {
        CameraIntro->OnDone();
    }
    DestroyObject();
}

// Needs a started clip. "Skip" means a tap that cut a panel short; the skip button sends no event.
void IntroCinematic::LogAnalytics(bool wasSkipped) const
{
    DevToDevManager::SendCustomEvent(InteractionEvent,
                                     {{"scene_name", ClipsToPlay[static_cast<std::size_t>(currentAnimationIndex - 1)]},
                                      {"interaction_type", wasSkipped ? "Skip" : "Continue"}});
}

bool IntroCinematic::IsCaptionWhole() const
{
    if (!IsValidTextBox(ShownCaption)) {
        return false;
    }
    bool moving = false;
    ForEachTween(*TextBoxes[static_cast<std::size_t>(ShownCaption)],
                 [&moving](const Animations::TweenAnimation& tween) { moving = moving || tween.IsPlaying(); });
    return !moving;
}

bool IntroCinematic::IsValidTextBox(int textBoxIndex) const
{
    // The range is tested before the cast, so -1 never becomes a huge index; an empty reference
    // fails too.
    return textBoxIndex >= 0 && textBoxIndex < static_cast<int>(TextBoxes.size()) &&
           TextBoxes[static_cast<std::size_t>(textBoxIndex)];
}

} // namespace Qel::UI
