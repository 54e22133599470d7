/*
 * Plays speech bubbles as one sequence at a time and clears the cover that hides the fight at its
 * start. ShowTaunt and NoTauntFadeIn are the two openings: whichever runs first fades the cover,
 * after waiting for the fight to be drawn. ResetPosition places a folded bubble, AppendLine opens
 * it and holds it, and the typewriter runs beside the sequence on its own timer. All cleanup hangs
 * on the sequence's kill, so EndTaunt or EndReaction also runs when a line is cut short.
 */
#include "game/combat/ui/taunt_ui.h"

#include "engine/input/input.h"
#include "engine/motion/tweens.h"
#include "engine/render/display.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/view/combat_camera.h"
#include "game/core/localization/localized_text.h"
#include "game/events/combat_events.h"
#include "game/ui/layout/canvas_positioning_extensions.h"

#include <utility>

namespace Qel::UI {

bool TauntUI::WaitsForTheFightToBeDrawn(std::function<void()> open, bool replaces)
{
    if (FightDrawn) {
        return false;
    }
    // A wait is already running, so at most the opening it will call changes: a taunt displaces a
    // plain fade, never the other way round.
    if (CoverHold.IsActive()) {
        if (replaces) {
            Opening = std::move(open);
        }
        return true;
    }
    if (!Display::Instance().IsArtOnItsWay()) {
        FightDrawn = true;
        return false;
    }
    Opening = std::move(open);
    CoverHeld = 0;
    CoverHold = Timer::While(*this, [this] {
        // Unscaled time lets the limit run out even while game time is slowed or stopped.
        CoverHeld += Time::UnscaledDelta();
        if (Display::Instance().IsArtOnItsWay() && CoverHeld < LongestCoverHold) {
            return true;
        }
        // Must be set before the opening runs, since the opening asks this method again and would
        // otherwise be told to wait.
        FightDrawn = true;
        std::exchange(Opening, {})();
        return false;
    });
    return true;
}

void TauntUI::NoTauntFadeIn()
{
    if (!InitialFade || WaitsForTheFightToBeDrawn([this] { NoTauntFadeIn(); }, false)) {
        return;
    }
    InitialFade = false;
    // Nothing covers the fight when it was not asked to: the overlay is cleared here.
    Tweens::Fade(*Fade, 0, FadeInDuration).OnKill({*this, &TauntUI::PutTheFadeAway});
}

void TauntUI::ShowTaunt(std::optional<TauntInfo> taunter, std::optional<TauntInfo> responder)
{
    if (InitialFade && WaitsForTheFightToBeDrawn([this, taunter, responder] { ShowTaunt(taunter, responder); }, true)) {
        return;
    }
    // The line that still shows ends first: its end puts the layer away, which this one then brings back.
    TauntSequence.Kill();
    Layer->SetActive(true);
    TauntSequence = Sequence(*this);
    // The HUD gives way to the exchange, which a tap anywhere skips: meanwhile it takes no tap, hidden as it is.
    MainUIGroup->BlocksPointer = false;
    const bool talker = taunter && taunter->Talker && taunter->Talker->IsAlive();
    // The first taunt also has to uncover the fight, so its bubble is placed only after that fade.
    if (InitialFade) {
        TauntSequence.Append(Tweens::Fade(*Fade, 0, FadeInDuration));
        TauntSequence.AppendCallback({*this, &TauntUI::PutTheFadeAway});
        MainUIGroup->SetAlpha(0);
        if (talker) {
            TauntSequence.AppendCallback({*this, [this, taunter] {
                                              // Time has passed since the first check, so the
                                              // talker is tested again.
                                              if (taunter->Talker) {
                                                  ResetPosition(*taunter->Talker);
                                              }
                                          }});
        }
    } else if (talker) {
        ResetPosition(*taunter->Talker);
    }
    if (talker) {
        ListenForTap = Timer::EveryFrame(*this, &TauntUI::TapCheck);
        Tweens::Fade(*MainUIGroup, 0, MainUIFadeInDuration);
        // Makes the action that a line runs as it opens: it sets the text and, where the talker
        // has a view and a follow target, moves the camera there.
        const auto speak = [this](const TauntInfo& info) {
            return [this, info] {
                TauntText->ChangeKey(info.TextKey);
                if (info.Talker && CombatCamera) {
                    if (auto* view = info.Talker->GetView()) {
                        if (SceneObject* follow = view->GetFollowTarget(*info.Talker)) {
                            CombatCamera->Target(*follow);
                        }
                    }
                }
            };
        };
        AppendLine(taunter->Talker->IsPlayer, speak(*taunter), false);
        if (responder && responder->Talker && responder->Talker->IsAlive()) {
            // Queued, so that the bubble moves to the second speaker only when the first line is
            // over.
            TauntSequence.AppendCallback({*this, [this, responder] {
                                              if (responder->Talker) {
                                                  ResetPosition(*responder->Talker);
                                              }
                                          }});
            AppendLine(responder->Talker->IsPlayer, speak(*responder), false);
        }
    }
    // The empty interval gives the sequence a step even when nobody speaks, so that OnTauntsEnded
    // still follows. Ending on the kill makes a skipping tap take the same way out.
    TauntSequence.AppendInterval(0).OnKill({*this, &TauntUI::EndTaunt});
    InitialFade = false;
}

// With the default times a line lasts 0.2 to open, 0.8 + 1.4 to type and read, and 0.3 of pause:
// 2.7 seconds. ResetPosition must have run before it, as the dialog grows from the zero width set
// there.
void TauntUI::AppendLine(bool ally, std::function<void()> onShow, bool reaction)
{
    TauntSequence.AppendCallback({*this, [this, ally, onShow] {
                                      // Keeps the new text from showing whole before the
                                      // typewriter starts.
                                      TextComponent->SetVisibleCharacters(0);
                                      DialogBackground->SetAlpha(0);
                                      onShow();
                                      // The same sign in x as the dialog grows to, -1 for an
                                      // enemy, so that a text nested in the mirrored dialog reads
                                      // the right way round.
                                      Text->SetLocalScale({ally ? 1.f : -1.f, 1, 1});
                                  }});
    TauntSequence.Append(Tweens::Fade(*DialogBackground, 1, DialogExpandDuration));
    TauntSequence.Join(
        Tweens::Scale(*Dialog, ally ? Vec3(1, 1, 1) : Vec3(-1, 1, 1), DialogExpandDuration).SetEase(Ease::OutBack));
    TauntSequence.AppendCallback({*this, &TauntUI::DoTextAppear});
    // The typewriter is not part of the sequence, so its time is included in this wait.
    TauntSequence.AppendInterval(TextAppearDuration + CenterCameraDelay);
    if (!reaction) {
        TauntSequence.AppendCallback({*this, [this] {
                                          if (CombatCamera) {
                                              CombatCamera->Center();
                                          }
                                      }});
    }
    TauntSequence.AppendInterval(NextTauntDelay);
}

void TauntUI::ResetPosition(Combat::CombatCharacter& character)
{
    TauntPopupPositionDisposable.Dispose();
    TauntPivot->SetActive(true);
    // Taken once: the bubble stays at this world point even if the character moves. Only its place
    // on the canvas is worked out anew each frame, as the camera may move.
    LastPosition = character.GetDialogSpawnPosition();
    UpdateDialogPosition();
    Dialog->SetLocalScale({0, 1, 1});
    Text->SetLocalScale({0, 0, 0});
    TauntPopupPositionDisposable = Timer::EveryFrame(*this, &TauntUI::UpdateDialogPosition);
}

void TauntUI::UpdateDialogPosition()
{
    const Vec3 at = CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, LastPosition);
    TauntPivot->RequireComponent<RectTransform>().SetAnchoredPosition({at.x, at.y});
}

void TauntUI::TapCheck()
{
    if (Input::Instance().WasPointerPressed()) {
        // The kill runs EndTaunt, which also disposes this listener.
        TauntSequence.Kill();
    }
}

void TauntUI::DoTextAppear()
{
    TauntTextAppearListener.Dispose();
    TextAppearTime = 0;
    TauntTextAppearListener = Timer::While(*this, [this] { return AnimateTextAppear(); });
}

bool TauntUI::AnimateTextAppear()
{
    const int count = TextComponent->GetCharacterCount();
    if (TextAppearTime <= TextAppearDuration) {
        TextAppearTime += Time::Delta();
        const float share = TextAppearDuration > 0 ? std::clamp(TextAppearTime / TextAppearDuration, 0.f, 1.f) : 1.f;
        // With 40 characters and 0.2 of 0.8 seconds gone, the share is 0.25 and 10 show.
        TextComponent->SetVisibleCharacters(static_cast<int>(static_cast<float>(count) * share));
        return true;
    }
    TextComponent->SetVisibleCharacters(count);
    return false;
}

void TauntUI::EndTaunt()
{
    ListenForTap.Dispose();
    TauntPopupPositionDisposable.Dispose();
    if (CombatCamera) {
        CombatCamera->Center();
    }
    // Stops a fade-out that a quick tap may have left running, so that it does not work against
    // the fade-in.
    Tweens::Kill(*MainUIGroup);
    // If this fade is itself cut short, the HUD still ends fully visible.
    Tweens::Fade(*MainUIGroup, 1, MainUIFadeInDuration).OnKill({*this, [this] { MainUIGroup->SetAlpha(1); }});
    // A tap can skip the exchange while the cover is still fading, which would leave it half dark.
    PutTheFadeAway();
    TauntPivot->SetActive(false);
    TauntTextAppearListener.Dispose();
    MainUIGroup->BlocksPointer = true;
    Layer->SetActive(false);
    // Published last, once the bubble is away and the HUD takes taps again.
    Bus::Publish(Events::OnTauntsEnded{});
}

void TauntUI::PutTheFadeAway()
{
    Fade->SetAlpha(0);
    Fade->GetObject().SetActive(false);
}

// Shows one waiting reaction at random and drops the rest. If the one picked has no living talker,
// nothing is shown and no other is tried.
void TauntUI::ShowLastReaction()
{
    if (PendingReaction.empty()) {
        return;
    }
    // A copy, because the list is cleared before the line is used.
    const TauntInfo picked =
        PendingReaction[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(PendingReaction.size())))];
    PendingReaction.clear();
    if (!picked.Talker || !picked.Talker->IsAlive()) {
        return;
    }
    TauntSequence.Kill();
    Layer->SetActive(true);
    TauntSequence = Sequence(*this);
    ResetPosition(*picked.Talker);
    AppendLine(picked.Talker->IsPlayer, [this, key = picked.TextKey] { TauntText->ChangeKey(key); }, true);
    TauntSequence.OnKill({*this, &TauntUI::EndReaction});
}

// Unlike EndTaunt it leaves the HUD, the camera and the cover alone and publishes nothing.
void TauntUI::EndReaction()
{
    TauntPopupPositionDisposable.Dispose();
    TauntPivot->SetActive(false);
    TauntTextAppearListener.Dispose();
    Layer->SetActive(false);
}

void TauntUI::OnDisabled()
{
    TauntPopupPositionDisposable.Dispose();
}

void TauntUI::OnDestroyed()
{
    TauntPopupPositionDisposable.Dispose();
    TauntTextAppearListener.Dispose();
    ListenForTap.Dispose();
}

} // namespace Qel::UI
