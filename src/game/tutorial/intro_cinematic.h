// The short story that opens a new save, told in panels with captions and advanced by taps. A tap while a caption is
// still being told completes its panel; once the caption stands whole, a tap moves on, though the panel's slow motion
// may still run. Skip ends it at once. Its end is the end of the base scene's intro, which starts the
// tutorial. On any other entry to the base it removes itself at once and leaves the intro alone.
#pragma once

#include "engine/scene/component.h"
#include "foundation/color.h"

#include <string>
#include <vector>

namespace Qel {
class ClipPlayer;
class Text;
} // namespace Qel

namespace Qel::Base {
class IntroCamera;
}

namespace Qel::UI {

class IntroCinematic : public Component {
public:
    /// Addressed by index from the clips' cues.
    std::vector<Ref<SceneObject>> TextBoxes;
    /// One clip a panel, in play order.
    std::vector<std::string> ClipsToPlay;
    Ref<ClipPlayer> Cinematic;
    Ref<Base::IntroCamera> CameraIntro;
    Ref<Text> TapToContinue;
    float FadeDuration = 0.6f;
    /// Between blinks the hint rests dimmed, yet plain to read on its ground.
    Color StartColor{1, 1, 1, 0.7f};
    Color ActiveColor{1, 1, 1, 1};

    void ContinueClicked();
    void SkipAllClicked();
    /// The clips' cues.
    void ShowText(int textBoxIndex);
    void CompleteText(int textBoxIndex);
    void ShowTapToContinue();

    void Start() override;

private:
    void ShowNextAnimation();
    void CinematicFinished();
    void LogAnalytics(bool wasSkipped) const;
    bool IsValidTextBox(int textBoxIndex) const;

    int currentAnimationIndex = 0;
    bool Finished = false;
    /// Whether the running panel's caption has come in and stands whole.
    bool IsCaptionWhole() const;

    /// The caption that the running panel has shown; -1 before its cue.
    int ShownCaption = -1;
};

/// Over everything else in the base, even the input blocker.
Node BuildTemplate(IntroCinematic& cinematic);

} // namespace Qel::UI
