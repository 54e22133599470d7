// Plays a story dialogue when any feature publishes ShowDialogue: the talkers stand on their sides of the screen, the
// one who speaks steps forward while the others are dimmed, and the line appears letter by letter in that side's
// speech box. A tap completes the line; once it stands whole, a hint invites the next tap, which moves on. Skip ends
// the dialogue at once. Its end always runs
// the request's callback and publishes DialogueCompleted, also for an id that names no dialogue.
//
// A story is drawn over every popup, so it is never told over one that the player must answer first, such as the
// celebration of a level reached: it waits for that to close (and the popup root keeps such a popup that comes while a
// story is told until the story ends). Nor is one that waits told over a screen opened meanwhile, such as the shop
// opened from the celebration that it waits for: it is meant for the screen that it was asked over, and waits until
// that, or the bare scene, is what the player sees again. It begins with DialogueStarted. A dialogue announced as
// coming (DialogueAhead) counts as due from then on, so that what opens in the meantime waits for it too.
#pragma once

#include "engine/motion/ease.h"
#include "engine/scene/component.h"
#include "foundation/callback.h"
#include "foundation/color.h"
#include "foundation/ordered_map.h"
#include "game/events/tutorial_events.h"
#include "game/tutorial/dialogue_manager.h"

#include <optional>
#include <string>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class BasePopupUI;

/// The speech box of one side: the talker's name and the words, which appear letter by letter.
class DialogueUITextBox : public Component {
public:
    Ref<SceneObject> DialogueTransform;
    Ref<Text> Words;
    /// Optional.
    Ref<Localization::LocalizedText> Title;
    Ref<CanvasGroup> Group;

    /// Seconds to reveal 50 characters, and before the reveal begins.
    float TextAppearDuration = 1;
    float TextAppearDelay = 0;
    float DialogueScaleFrom = 0.85f;
    float DialogueScaleTo = 1;
    float DialogueAppearDuration = 0.22f;
    Ease DialogAppearAnimation = Ease::OutBack;

    void InitAnimationParameters(float textAppearDelay, float textAppearDuration, float dialogueScaleFrom,
                                 float dialogueScaleTo, float dialogueAppearDuration, Ease dialogAppearAnimation);
    /// Without `animate` the box and its words are there at once, and `onTextShown` is not called.
    void Show(const std::string& name, const std::string& text, bool animate, Callback<> onTextShown);
    /// Fades out over `duration`; 0 hides at once.
    void Hide(float duration);
    void CleanUp();

private:
    Callback<> OnTextShown;
    Subscription TextReveal;
    Subscription BoxAppear;
    Subscription PendingHide;
};

/// The picture and speech box of one side of the screen.
struct DialogueCharacterUI {
    Ref<DialogueUITextBox> TextBox;
    Ref<Image> Picture;
    /// Empty while nobody stands here.
    std::optional<Dialogue::ProcessedDialogueData> CurrentLine;
    Dialogue::DialogueCharacterSide Side = Dialogue::DialogueCharacterSide::Left;
    float EndCharacterScaleDownDuration = 0;

    void Initialize(Dialogue::DialogueCharacterSide side, float endCharacterScaleDownDuration);
    void ShowCharacter(const Dialogue::ProcessedDialogueData& data, float prefferedHeight, Color color,
                       float fadeInDuration, bool show);
    void SetCharacterScale(float targetScale, bool flip, float animationDuration);
    /// -1 on the right, where pictures are mirrored.
    float GetSignOfUISide() const { return Side == Dialogue::DialogueCharacterSide::Right ? -1.0f : 1.0f; }
    bool IsLineAssigned() const { return CurrentLine.has_value(); }
    /// The line shown on this side; throws while nobody stands here.
    const Dialogue::ProcessedDialogueData& GetCurrentData() const { return CurrentLine.value(); }
    void CleanUp();
};

class DialogueUI : public Component {
public:
    using CharacterSideUIDictionary = OrderedMap<Dialogue::DialogueCharacterSide, DialogueCharacterUI>;

    Ref<SceneObject> UIWidget;
    Ref<CanvasGroup> OpenAnimation;
    Ref<SceneObject> DialoguePosition;
    CharacterSideUIDictionary CharacterUIs;
    /// The hint that invites a tap once a line stands whole, and its words, which blink then.
    Ref<SceneObject> TapHint;
    Ref<Text> TapToContinue;
    float HintFadeDuration = 0.6f;
    /// Between blinks the hint rests dimmed, yet plain to read on its ground.
    Color HintRestingColor{1, 1, 1, 0.7f};
    Color HintLitColor{1, 1, 1, 1};

    float PreferredCharacteHeight = 800;
    float TextAppearDuration = 1;
    float TextAppearDelay = 0.1f;
    float DialogueScaleFrom = 0.85f;
    float DialogueScaleTo = 1;
    float DialogueAppearDuration = 0.22f;
    Ease DialogAppearAnimation = Ease::OutBack;
    float InitialDelay = 0.4f;
    float OpenDuration = 0.25f;
    float CharacterScaleDelay = 0.1f;
    float CharacterScaleInDuration = 0.25f;
    float FromScaleCharacter = 0.92f;
    float ToScaleCharacter = 1;
    Color TalkerChangeFadedColor = Color::Hex(0x6A6688);
    Color TalkerChangeShowingColor = Color::Hex(0xFFFFFF);
    float EndCharacterScaleDownDuration = 0.2f;
    float EndDelayBeforeTheNextDialogue = 0.25f;

    /// Bound to a tap anywhere on the screen.
    void Continue();
    /// Bound to the skip button.
    void SkipAll();
    bool IsDialogueActive() const;
    /// A dialogue is on screen in the current scene; the tutorial keeps its next step until it ends.
    static bool IsAnyDialogueShowing();
    /// One is on screen, waits to be told once the popup on top has been answered, or has been announced as coming
    /// (DialogueAhead).
    static bool IsAnyDialogueDue();

    const std::string& GetCurrentDialogueID() const { return CurrentDialogueID; }
    int GetCurrentDialogueLineIndex() const { return CurrentDialogueLineIndex; }

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnDialogueShowRequested(const Events::ShowDialogue& request);
    /// What the player sees on top of the popups, if any, is one of those that stood when the story was asked for
    /// (AskedOver), and not one that they must answer first.
    bool IsTheScreenFree() const;
    void Tell(const Events::ShowDialogue& request);
    void Init();
    void HandleNextLine(bool instant);
    void ShowCharacter(DialogueCharacterUI& character, const Dialogue::ProcessedDialogueData& data, bool show);
    void ShowText(const std::string& name, const std::string& text, Dialogue::DialogueCharacterSide side, bool animate);
    void EndCurrentLine();
    /// Shows the hint to tap, blinking, or hides it.
    void InviteTap(bool invited);
    void TryChangeTalkerAniamtion();
    void Done();
    void Close();
    void CleanUpOnClose();
    void CeanUpSides();

    std::string CurrentDialogueID;
    Callback<> OnDialogueDone;
    /// The request that waits for a free screen.
    std::optional<Events::ShowDialogue> Waiting;
    /// The popups that stood as it was asked for.
    std::vector<Ref<BasePopupUI>> AskedOver;
    /// The dialogue announced and not asked for yet; the next request, whichever, ends the announcement.
    bool Ahead = false;
    Subscription WaitForAFreeScreen;
    std::vector<Dialogue::ProcessedDialogueData> DialogueLines;
    int CurrentDialogueLineIndex = 0;
    std::optional<Dialogue::ProcessedDialogueData> PreviousLine;
    bool SpeechInProgess = false;
    bool IntialAnimationDone = false;
    Subscription FirstTextListener;
    Subscription DelayedNextDialogueListener;
    DisposableGroup InitialScaleIn{*this};
};

/// Fades a part of the interface out while a dialogue plays.
class FadeOnDialogueShow : public Component {
public:
    /// The base's bars stand on the object's own group, which is what an unset one means.
    Ref<CanvasGroup> Group;
    float FadeTime = 0.25f;

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void FadeTo(float alpha);
};

/// A canvas of its own over the base's bars.
Node BuildTemplate(DialogueUI& screen);

} // namespace Qel::UI
