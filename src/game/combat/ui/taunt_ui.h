// Speech bubbles over fighters. A taunt is a scripted exchange before a wave (a line, perhaps an answer) that hides the
// HUD, closes the camera in on each speaker and is skipped by a tap; its end publishes OnTauntsEnded. A reaction is
// one short line between turns, with no camera move and nothing blocked. One sequence plays at a time.
#pragma once

#include "engine/motion/tween.h"
#include "engine/ui/ui_component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qel {
class Canvas;
class CanvasGroup;
class Image;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Combat {
class CombatCamera;
class CombatCharacter;
} // namespace Qel::Combat

namespace Qel::UI {

struct TauntInfo {
    Ref<Combat::CombatCharacter> Talker;
    std::string TextKey;
};

class TauntUI : public UiComponent {
public:
    /// Shown only while a line is.
    Ref<SceneObject> Layer;
    /// Covers the fight until it begins, and takes the taps meant for it meanwhile: a Kit::Cover.
    Ref<Image> Fade;
    Ref<SceneObject> TauntPivot;
    Ref<SceneObject> Dialog;
    Ref<SceneObject> Text;
    Ref<Localization::LocalizedText> TauntText;
    Ref<Qel::Text> TextComponent;
    Ref<CanvasGroup> DialogBackground;
    Ref<Qel::Canvas> Canvas;
    Ref<Combat::CombatCamera> CombatCamera;
    Ref<CanvasGroup> MainUIGroup;
    // In seconds
    float FadeInDuration = 0.5f;
    float DialogExpandDuration = 0.2f;
    float TextAppearDuration = 0.8f;
    float CenterCameraDelay = 1.4f;
    float NextTauntDelay = 0.3f;
    float MainUIFadeInDuration = 0.3f;
    /// The cover stays over the fight while the window still makes the pictures under it, at most so long: a picture
    /// that cannot be made then shows as missing rather than hold the fight back.
    float LongestCoverHold = 5;

    void NoTauntFadeIn();
    void ShowTaunt(std::optional<TauntInfo> taunter, std::optional<TauntInfo> responder);
    void AddReaction(TauntInfo reaction) { PendingReaction.push_back(std::move(reaction)); }
    void ShowLastReaction();
    bool HasAnyReactions() const { return !PendingReaction.empty(); }
    void ClearReactions() { PendingReaction.clear(); }
    bool IsPlaying() const { return TauntSequence.IsActive(); }

    void OnDisabled() override;
    void OnDestroyed() override;

private:
    /// Appends one bubble to the running sequence.
    void AppendLine(bool ally, std::function<void()> onShow, bool reaction);
    void ResetPosition(Combat::CombatCharacter& character);
    void UpdateDialogPosition();
    void TapCheck();
    /// Starts the typewriter of the line just shown.
    void DoTextAppear();
    /// One frame of it; false once every character shows.
    bool AnimateTextAppear();
    void EndTaunt();
    /// The opening's dark has faded: it no longer covers the fight, nor takes its taps.
    void PutTheFadeAway();
    void EndReaction();
    /// Whether the fight's opening, which fades the cover, must wait for the window to draw all that the cover hides,
    /// so that the fade shows no band of a backdrop still being made: then `open` runs once it has, or once the cover
    /// has stood for LongestCoverHold. An opening that `replaces` takes the place of one that waits; another leaves it.
    bool WaitsForTheFightToBeDrawn(std::function<void()> open, bool replaces);

    bool InitialFade = true;
    /// The window has drawn the fight whole under its cover, or the cover has stood for its longest.
    bool FightDrawn = false;
    Subscription CoverHold;
    std::function<void()> Opening;
    float CoverHeld = 0;
    Sequence TauntSequence;
    Subscription TauntPopupPositionDisposable;
    Subscription TauntTextAppearListener;
    /// Seconds of the typewriter so far.
    float TextAppearTime = 0;
    Subscription ListenForTap;
    Vec3 LastPosition{0, 0, 0};
    std::vector<TauntInfo> PendingReaction;
};

Node BuildTemplate(TauntUI& taunt);

} // namespace Qel::UI
