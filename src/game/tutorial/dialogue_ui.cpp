/*
 * Plays a story dialogue on screen, from the request to the message that it has ended. A request
 * is told at once or waits until no popup stands in its way; Tell then loads the lines, Init sets
 * the pictures out, and HandleNextLine plays the line at the current index. Continue answers taps
 * by cutting the opening short, completing a line or moving on, and SpeechInProgess tells the last
 * two apart. Whether it runs out, is skipped or is replaced, a dialogue that was told ends in
 * Done, which closes the screen before it reports. Text boxes and pictures run their own timers
 * and tweens, which have to be stopped when a line is cut short or the screen closes.
 */
#include "game/tutorial/dialogue_ui.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/frame_time.h"
#include "foundation/numbers.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/events/tutorial_events.h"
#include "game/ui/kit/motions.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/widgets/image_loading.h"

#include <algorithm>
#include <cmath>

namespace Qel::UI {
namespace {

using Dialogue::DialogueCharacterSide;
using Dialogue::ProcessedDialogueData;

/// The reveal's pace is given for this many characters.
constexpr float CharactersPerDuration = 50;

} // namespace

// The speech box

void DialogueUITextBox::InitAnimationParameters(float textAppearDelay, float textAppearDuration,
                                                float dialogueScaleFrom, float dialogueScaleTo,
                                                float dialogueAppearDuration, Ease dialogAppearAnimation)
{
    // DialogueUI::OnCreated hands these over, and Show reads them when it animates. The text
    // duration is the time for CharactersPerDuration characters, not for a whole line.
    TextAppearDelay = textAppearDelay;
    TextAppearDuration = textAppearDuration;
    DialogueScaleFrom = dialogueScaleFrom;
    DialogueScaleTo = dialogueScaleTo;
    DialogueAppearDuration = dialogueAppearDuration;
    DialogAppearAnimation = dialogAppearAnimation;
}

// Animated, the box grows while its text is revealed, and `onTextShown` runs at the end of the
// reveal. Otherwise everything stands there at once and the callback is not run, so the caller has
// to do that work itself. The instant way does not stop a reveal in progress either: call CleanUp
// first, as Continue does through CeanUpSides.
void DialogueUITextBox::Show(const std::string& name, const std::string& text, bool animate, Callback<> onTextShown)
{
    OnTextShown = std::move(onTextShown);
    if (Title) {
        Title->ChangeKey(name);
    }
    Words->SetText(Localization::LocalizationManager::Instance().GetText(text));
    SceneObject& box = *DialogueTransform;
    if (animate) {
        // Stops the timers of the former line, which would go on driving the same box and text.
        CleanUp();
        box.SetLocalScale(DialogueScaleFrom);
        box.SetActive(true);
        BoxAppear = Timer::While(*this, [this, elapsed = 0.0f]() mutable {
            elapsed += Time::Delta();
            if (elapsed > DialogueAppearDuration) {
                // The box settles at 1, whatever DialogueScaleTo is, so a larger target gives an
                // overshoot.
                DialogueTransform->SetLocalScale(1);
                return false;
            }
            const float share = Evaluate(DialogAppearAnimation, elapsed / DialogueAppearDuration);
            // From 0.5 to 1.1, an eased share of 0.5 gives a scale of 0.8.
            DialogueTransform->SetLocalScale(DialogueScaleFrom + share * (DialogueScaleTo - DialogueScaleFrom));
            return true;
        });
        Words->SetVisibleCharacters(0);
        TextReveal = Timer::While(*this, [this, waited = 0.0f, elapsed = 0.0f]() mutable {
            // The reveal does not begin on the frame that ends the wait, so even a delay of zero
            // costs a frame.
            if (waited <= TextAppearDelay) {
                waited += Time::Delta();
                return true;
            }
            const int count = Words->GetCharacterCount();
            // Longer texts take longer at the same pace: with a duration of 2, a text of 100
            // characters takes 4 seconds and shows 25 of them after one.
            const float duration = TextAppearDuration * static_cast<float>(count) / CharactersPerDuration;
            if (elapsed <= duration) {
                elapsed += Time::Delta();
                // An empty text has a duration of zero and must not be divided by it; it counts as
                // fully shown.
                const float share = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
                Words->SetVisibleCharacters(static_cast<int>(std::floor(static_cast<float>(count) * share)));
                return true;
            }
            Words->SetVisibleCharacters(Text::AllCharacters);
            // A copy is run, because a callback that led to another Show would replace OnTextShown
            // while it was still running.
            const Callback<> shown = OnTextShown;
            shown();
            return false;
        });
    } else {
        box.SetLocalScale(1);
        Words->SetVisibleCharacters(Text::AllCharacters);
        box.SetActive(true);
    }
    // A hide that is still fading would otherwise switch the box off under the new text, and its
    // fade would go on lowering the alpha.
    PendingHide.Dispose();
    Tweens::Kill(*Group);
    Group->SetAlpha(1);
}

// With a duration it fades first and then calls itself with zero to switch the box off. A reveal
// in progress goes on during the fade and is stopped at the end.
void DialogueUITextBox::Hide(float duration)
{
    if (duration <= 0) {
        DialogueTransform->SetActive(false);
        CleanUp();
        return;
    }
    Tweens::Kill(*Group);
    Tweens::Fade(*Group, 0, duration);
    PendingHide.Dispose();
    PendingHide = Timer::After(*this, duration, [this] { Hide(0); });
}

// Stops the timers but leaves the scale and the visible characters where they stood, and does not
// run OnTextShown. Whoever cuts a line short has to show or hide the box afterwards.
void DialogueUITextBox::CleanUp()
{
    TextReveal.Dispose();
    BoxAppear.Dispose();
    PendingHide.Dispose();
}

// One side of the screen

void DialogueCharacterUI::Initialize(DialogueCharacterSide side, float endCharacterScaleDownDuration)
{
    Side = side;
    EndCharacterScaleDownDuration = endCharacterScaleDownDuration;
}

void DialogueCharacterUI::ShowCharacter(const ProcessedDialogueData& data, float prefferedHeight, Color color,
                                        float fadeInDuration, bool show)
{
    // The line is remembered even on a side without a picture.
    CurrentLine = data;
    if (!Picture) {
        return;
    }
    Image& picture = *Picture;
    // The size depends on the loaded sprite, so the rest waits for the load. The callback carries
    // its own reference to the picture and copies of the values, and does not use this object.
    const Ref<Image> held = Picture;
    LoadInto(picture, data.Sprite, {picture, [held, prefferedHeight, color, fadeInDuration, show] {
                                        Image& image = *held;
                                        RectTransform& rect = image.GetRectTransform();
                                        const Sprite& sprite = image.GetSprite();
                                        // Scaling keeps the picture's own anchor, its feet, where it stands.
                                        RectTransformExtensions::SetPivotToSprite(rect, sprite);
                                        const Vec2 size = sprite.GetSize();
                                        // The height is fixed and the width follows the sprite's
                                        // proportions: 400 by 800 at a height of 600 becomes 300
                                        // wide.
                                        rect.SetSizeDelta({size.x / size.y * prefferedHeight, prefferedHeight});
                                        // With `show` false the picture is loaded and sized but
                                        // stays hidden, ready for TryChangeTalkerAniamtion to
                                        // reveal.
                                        image.SetEnabled(show);
                                        if (show) {
                                            Tweens::Tint(image, color, fadeInDuration);
                                        }
                                    }});
}

void DialogueCharacterUI::SetCharacterScale(float targetScale, bool flip, float animationDuration)
{
    if (!Picture) {
        return;
    }
    SceneObject& object = Picture->GetObject();
    // A side with a negative sign mirrors its picture, and `flip` reverses whichever way the side
    // would have it.
    Picture->Mirrored = (GetSignOfUISide() < 0) != flip;
    const Vec3 target{targetScale, targetScale, 1};
    if (animationDuration > 0) {
        Tweens::Kill(object);
        Tweens::Scale(object, target, animationDuration);
    } else {
        object.SetLocalScale(target);
    }
}

void DialogueCharacterUI::CleanUp()
{
    if (Picture) {
        // The scale runs on the object and the tint on the image, so both have to be stopped.
        Tweens::Kill(Picture->GetObject());
        Tweens::Kill(*Picture);
        Picture->SetEnabled(false);
    }
    if (TextBox) {
        TextBox->Hide(0);
    }
    // Init fills a side only while no line is assigned to it, so a line left here would keep out
    // the next dialogue's opening picture.
    CurrentLine.reset();
}

// The screen

void DialogueUI::OnCreated()
{
    // Lets the static questions below find the screen without a reference to it.
    Singleton<Ref<DialogueUI>>() = *this;
    Bus::Subscribe<Events::ShowDialogue>(*this, &DialogueUI::OnDialogueShowRequested);
    // Announces a dialogue that has not been asked for yet. The next request clears the flag.
    Bus::Subscribe<Events::DialogueAhead>(*this, [this] { Ahead = true; });
    UIWidget->SetActive(false);
    InviteTap(false);
    for (auto& [side, character] : CharacterUIs) {
        character.Initialize(side, EndCharacterScaleDownDuration);
        if (character.TextBox) {
            character.TextBox->InitAnimationParameters(TextAppearDelay, TextAppearDuration, DialogueScaleFrom,
                                                       DialogueScaleTo, DialogueAppearDuration, DialogAppearAnimation);
        }
    }
}

void DialogueUI::OnDestroyed()
{
    CleanUpOnClose();
    Ref<DialogueUI>& registered = Singleton<Ref<DialogueUI>>();
    // Another screen may have registered since, and its entry must stay.
    if (registered.Get() == this) {
        registered = {};
    }
}

bool DialogueUI::IsDialogueActive() const
{
    return UIWidget && UIWidget->IsActive();
}

bool DialogueUI::IsAnyDialogueShowing()
{
    const Ref<DialogueUI>& registered = Singleton<Ref<DialogueUI>>();
    return registered && registered->IsDialogueActive();
}

// Wider than IsAnyDialogueShowing: it also counts a dialogue held back by a popup and one that has
// merely been announced.
bool DialogueUI::IsAnyDialogueDue()
{
    const Ref<DialogueUI>& registered = Singleton<Ref<DialogueUI>>();
    return registered && (registered->IsDialogueActive() || registered->Waiting || registered->Ahead);
}

void DialogueUI::OnDialogueShowRequested(const Events::ShowDialogue& request)
{
    Ahead = false;
    // One that still plays, or still waits, ends first, so that its asker hears of it.
    if (Waiting) {
        // Taken out, and its timer dropped, before the callback runs, so that the callback does
        // not find it still waiting.
        const Events::ShowDialogue ended = std::move(*Waiting);
        Waiting.reset();
        WaitForAFreeScreen.Dispose();
        ended.OnDone();
        Bus::Publish(Events::DialogueCompleted{.Id = ended.Id});
    } else if (IsDialogueActive()) {
        Done();
    }
    const PopupRoot* popups = PopupRoot::Find();
    // Remembers the popups that were open at the moment of asking. The story may play over these,
    // while one opened later holds it back. Taken after the former dialogue has ended, so popups
    // opened by its callback count as present.
    AskedOver = popups ? popups->GetTopDown() : std::vector<Ref<BasePopupUI>>{};
    if (IsTheScreenFree()) {
        Tell(request);
        return;
    }
    Waiting = request;
    WaitForAFreeScreen = Timer::While(*this, [this] {
        // Nor while a screen is on its way, such as the shop opened from the celebration that the story waits for:
        // the popup that it comes in place of is hidden meanwhile, and the one beneath would seem to be on top.
        const PopupRoot* popups = PopupRoot::Find();
        if (!IsTheScreenFree() || (popups && popups->IsAnyOpening())) {
            return true;
        }
        // Emptied before Tell, since a dialogue that ends at once runs its callback, and that may
        // put a new request in Waiting.
        const Events::ShowDialogue request = std::move(*Waiting);
        Waiting.reset();
        Tell(request);
        return false;
    });
}

// The topmost active popup alone decides: the screen is free if it was open at the time of asking
// and does not demand an answer. With no popup showing, the screen is free.
bool DialogueUI::IsTheScreenFree() const
{
    const PopupRoot* popups = PopupRoot::Find();
    if (!popups) {
        return true;
    }
    // The highest that shows: one hidden on top waits for the story, and one hidden beneath is out of sight.
    for (const Ref<BasePopupUI>& popup : popups->GetTopDown()) {
        if (popup->IsActive()) {
            return !popup->MustBeAnswered() && std::ranges::find(AskedOver, popup) != AskedOver.end();
        }
    }
    return true;
}

void DialogueUI::Tell(const Events::ShowDialogue& request)
{
    CurrentDialogueID = request.Id;
    OnDialogueDone = request.OnDone;
    if (!Dialogue::DialogueManager::Intance().IsValidDialogueId(CurrentDialogueID)) {
        // An unknown id still runs the asker's callback and publishes DialogueCompleted, so that
        // nobody waits for a story that cannot play.
        Done();
        return;
    }
    DialogueLines = Dialogue::DialogueManager::Intance().GetProcessedDialogueData(CurrentDialogueID);
    UIWidget->SetActive(true);
    // Set up before Init, because Init ends an empty dialogue through Done, and that has to find
    // this timer in order to stop it.
    FirstTextListener = Timer::After(*this, InitialDelay, [this] {
        IntialAnimationDone = true;
        HandleNextLine(false);
    });
    if (OpenAnimation) {
        OpenAnimation->SetAlpha(0);
        Tweens::Fade(*OpenAnimation, 1, OpenDuration);
    }
    // Published with the screen already active, so a listener that asks whether a dialogue is
    // showing hears yes.
    Bus::Publish(Events::DialogueStarted{.Id = CurrentDialogueID});
    Init();
}

// Sets out the pictures before anyone speaks, giving each side the first line there that has a
// sprite. If the narrator opens the dialogue, they are loaded hidden and appear when the first
// character takes over.
void DialogueUI::Init()
{
    if (DialogueLines.empty()) {
        Done();
        return;
    }
    const bool show = !DialogueLines.front().IsNarrator;
    for (const ProcessedDialogueData& line : DialogueLines) {
        DialogueCharacterUI* character = CharacterUIs.Find(line.Side);
        if (!character || character->IsLineAssigned()) {
            continue;
        }
        ShowCharacter(*character, line, show);
        character->SetCharacterScale(FromScaleCharacter, line.FlipSprite(), 0);
        const bool flip = line.FlipSprite();
        // After the delay the picture jumps to full size and eases to FromScaleCharacter, the size
        // of those who are not speaking. InitialScaleIn owns the timers, so closing the screen
        // stops them.
        Timer::After(InitialScaleIn, CharacterScaleDelay, [this, character, flip] {
            character->SetCharacterScale(1, flip, 0);
            character->SetCharacterScale(FromScaleCharacter, flip, CharacterScaleInDuration);
        });
    }
}

void DialogueUI::ShowCharacter(DialogueCharacterUI& character, const ProcessedDialogueData& data, bool show)
{
    // A line without a sprite leaves the side's picture and its remembered line as they were.
    if (data.Sprite.empty()) {
        return;
    }
    character.ShowCharacter(data, PreferredCharacteHeight, TalkerChangeShowingColor, CharacterScaleInDuration, show);
}

// Plays the line at the current index, which Continue has already moved on. With `instant` the
// text box reports nothing back, so the caller has to clear SpeechInProgess and invite the tap.
void DialogueUI::HandleNextLine(bool instant)
{
    SpeechInProgess = true;
    InviteTap(false);
    const ProcessedDialogueData& line = DialogueLines.at(static_cast<std::size_t>(CurrentDialogueLineIndex));
    if (DialogueCharacterUI* character = CharacterUIs.Find(line.Side)) {
        ShowCharacter(*character, line, true);
        const bool sameTalker = line.IsSameTalker(PreviousLine ? &*PreviousLine : nullptr);
        // EndCurrentLine drops a talker who goes on speaking to the resting size at once, so the
        // return to speaking size is immediate too. For a new talker it is eased.
        character->SetCharacterScale(ToScaleCharacter, line.FlipSprite(),
                                     instant || sameTalker ? 0 : CharacterScaleInDuration);
    }
    ShowText(line.NameKey, line.Text(), line.Side, !instant);
}

void DialogueUI::ShowText(const std::string& name, const std::string& text, DialogueCharacterSide side, bool animate)
{
    for (auto& [boxSide, character] : CharacterUIs) {
        if (!character.TextBox) {
            continue;
        }
        if (boxSide == side) {
            // Runs when the reveal ends by itself; from then on a tap moves to the next line
            // instead of completing this one.
            character.TextBox->Show(name, text, animate, {*this, [this] {
                                                              SpeechInProgess = false;
                                                              InviteTap(true);
                                                          }});
        } else {
            character.TextBox->Hide(0);
        }
    }
}

// A tap means one of three things: during the opening it starts the first line early, after a
// finished line it moves on or ends the dialogue, and during a line it shows the whole text.
void DialogueUI::Continue()
{
    if (!IsDialogueActive() || DialogueLines.empty()) {
        return;
    }
    // On a tap during the opening this is the very line about to play, so HandleNextLine takes it
    // for the same talker and sets the size without easing.
    PreviousLine = DialogueLines.at(static_cast<std::size_t>(CurrentDialogueLineIndex));
    if (!IntialAnimationDone) {
        FirstTextListener.Dispose();
        IntialAnimationDone = true;
        if (OpenAnimation) {
            Tweens::Complete(*OpenAnimation);
        }
        Timer::NextFrame(*this, [this] { HandleNextLine(false); });
        return;
    }
    if (!SpeechInProgess) {
        ++CurrentDialogueLineIndex;
        if (CurrentDialogueLineIndex < static_cast<int>(DialogueLines.size())) {
            EndCurrentLine();
        } else {
            Done();
        }
        return;
    }
    // The reveal has to stop before the line is shown whole, or it would go on hiding characters.
    CeanUpSides();
    // The tap may also fall in the pause between two talkers. The index already points to the
    // coming line, so that line is shown whole without the wait.
    DelayedNextDialogueListener.Dispose();
    HandleNextLine(true);
    // HandleNextLine has just set this to true, so it can be cleared only afterwards.
    SpeechInProgess = false;
    InviteTap(true);
}

void DialogueUI::InviteTap(bool invited)
{
    if (TapToContinue) {
        // Back to the resting colour first, so that a stopped blink leaves no half-lit hint and a
        // new one starts from rest.
        Tweens::Kill(*TapToContinue);
        TapToContinue->SetColor(HintRestingColor);
        if (invited) {
            Kit::Blink(*TapToContinue, HintRestingColor, HintLitColor, HintFadeDuration);
        }
    }
    if (TapHint) {
        TapHint->SetActive(invited);
    }
}

// Leads from the line just finished to the current one. Continue has already raised the index, so
// it is at least 1 here and the line before it exists.
void DialogueUI::EndCurrentLine()
{
    // Counts the pause as speech, so that a tap during it brings the coming line forward instead
    // of stepping past it.
    SpeechInProgess = true;
    InviteTap(false);
    DelayedNextDialogueListener.Dispose();
    const ProcessedDialogueData& previous = DialogueLines.at(static_cast<std::size_t>(CurrentDialogueLineIndex - 1));
    const ProcessedDialogueData& next = DialogueLines.at(static_cast<std::size_t>(CurrentDialogueLineIndex));
    if (DialoguePosition) {
        DialoguePosition->SetActive(false);
    }
    DialogueCharacterUI* speaker = CharacterUIs.Find(previous.Side);
    if (next.IsSameTalker(&previous)) {
        if (speaker) {
            speaker->SetCharacterScale(FromScaleCharacter, previous.FlipSprite(), 0);
        }
        // The same talker goes on without a pause; a change of talker first shrinks the old one
        // and waits.
        HandleNextLine(false);
    } else {
        if (speaker) {
            speaker->SetCharacterScale(FromScaleCharacter, previous.FlipSprite(), EndCharacterScaleDownDuration);
        }
        DelayedNextDialogueListener =
            Timer::After(*this, EndDelayBeforeTheNextDialogue, [this] { HandleNextLine(false); });
    }
    TryChangeTalkerAniamtion();
}

void DialogueUI::TryChangeTalkerAniamtion()
{
    // The fades last as long as the pause between talkers, so they are due to end as the next line
    // starts.
    const float fade = EndDelayBeforeTheNextDialogue;
    const ProcessedDialogueData& previous = DialogueLines.at(static_cast<std::size_t>(CurrentDialogueLineIndex - 1));
    const ProcessedDialogueData& next = DialogueLines.at(static_cast<std::size_t>(CurrentDialogueLineIndex));
    const auto isShown = [](const DialogueCharacterUI& character) {
        return character.Picture && character.Picture->IsEnabled();
    };
    // When the narrator speaks, the visible pictures are dimmed and the characters' text boxes
    // fade out, while the narrator's own box is left alone.
    if (next.IsNarrator) {
        for (auto& [side, character] : CharacterUIs) {
            if (isShown(character)) {
                Tweens::Tint(*character.Picture, TalkerChangeFadedColor, fade);
            }
            if (character.TextBox && side != DialogueCharacterSide::Narrator) {
                character.TextBox->Hide(fade);
            }
        }
    } else if (!previous.IsNarrator) {
        // Between two characters, a picture is dimmed if the next talker is about to take it over
        // from someone else.
        DialogueCharacterUI* side = CharacterUIs.Find(next.Side);
        if (side && side->Picture && side->IsLineAssigned() && !next.IsSameTalker(&side->GetCurrentData())) {
            Tweens::Tint(*side->Picture, TalkerChangeFadedColor, fade);
        }
    } else {
        for (auto& [side, character] : CharacterUIs) {
            if (character.Picture && character.IsLineAssigned() && !character.GetCurrentData().Sprite.empty()) {
                // After the narrator the pictures come back, including those that Init loaded
                // hidden. Sides whose line has no sprite stay as they are.
                character.Picture->SetEnabled(true);
                Tweens::Tint(*character.Picture, TalkerChangeShowingColor, fade);
            }
        }
        if (DialogueCharacterUI* narrator = CharacterUIs.Find(previous.Side); narrator && narrator->TextBox) {
            narrator->TextBox->Hide(fade);
        }
    }
}

// Ends the dialogue that is on screen. One still waiting for a free screen is left waiting.
void DialogueUI::SkipAll()
{
    if (IsDialogueActive()) {
        Done();
    }
}

void DialogueUI::Done()
{
    // The screen is closed before anyone hears of the end, so that a dialogue asked for by the callback or by a
    // listener of DialogueCompleted opens on a clean screen and plays.
    const std::string id = CurrentDialogueID;
    // Taken out like the id: Close clears the id, and a dialogue told from the callback stores its
    // own OnDialogueDone.
    const Callback<> onDone = std::move(OnDialogueDone);
    OnDialogueDone = {};
    Close();
    onDone();
    Bus::Publish(Events::DialogueCompleted{.Id = id});
}

void DialogueUI::Close()
{
    CleanUpOnClose();
    UIWidget->SetActive(false);
}

// Brings the screen back to the state that Tell expects, with the index at 0 and no line assigned.
// It also runs on destruction, where nobody is told of an end. A request in Waiting is not
// touched.
void DialogueUI::CleanUpOnClose()
{
    FirstTextListener.Dispose();
    DelayedNextDialogueListener.Dispose();
    InitialScaleIn.Clear();
    CeanUpSides();
    IntialAnimationDone = false;
    SpeechInProgess = false;
    InviteTap(false);
    CurrentDialogueID.clear();
    CurrentDialogueLineIndex = 0;
    PreviousLine.reset();
    for (auto& [side, character] : CharacterUIs) {
        character.SetCharacterScale(FromScaleCharacter, false, 0);
        if (character.Picture) {
            // SetCharacterScale has just set the mirroring by side, so it is cleared after that
            // call.
            character.Picture->Mirrored = false;
        }
        character.CleanUp();
    }
}

// Stops the text boxes' timers without hiding the boxes, which lets Continue show the full line in
// a box that is still open.
void DialogueUI::CeanUpSides()
{
    for (auto& [side, character] : CharacterUIs) {
        if (character.TextBox) {
            character.TextBox->CleanUp();
        }
    }
}

// Fading the rest of the interface

void FadeOnDialogueShow::OnCreated()
{
    // Without a group of its own choosing it fades the object it stands on.
    if (!Group) {
        Group = GetComponent<CanvasGroup>();
    }
    // A request that names no dialogue ends at once and never starts, and so leaves the interface as it is.
    Bus::Subscribe<Events::DialogueStarted>(*this, [this] { FadeTo(0); });
    // Also arrives for a dialogue that never started; the interface is then simply faded to the
    // full alpha.
    Bus::Subscribe<Events::DialogueCompleted>(*this, [this] { FadeTo(1); });
}

void FadeOnDialogueShow::OnDestroyed()
{
    if (Group) {
        // The group may belong to another object that outlives this one, so its fade is stopped
        // here.
        Tweens::Kill(*Group);
    }
}

void FadeOnDialogueShow::FadeTo(float alpha)
{
    if (Group) {
        // A dialogue may end while the interface is still fading out. The old fade is stopped so
        // that the two do not pull the alpha in opposite directions.
        Tweens::Kill(*Group);
        Tweens::Fade(*Group, alpha, FadeTime);
    }
}

} // namespace Qel::UI
