/*
 * Shows a localized text that moves and fades out, and reuses such texts through a pool.
 * FloatingNotice rents a text, starts it, and returns it when its time is up; GenericFloatingText
 * runs the two tweens and the timer behind that.
 */
#include "game/ui/widgets/generic_floating_text.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "foundation/timer.h"
#include "game/ui/kit/texts.h"

namespace Qel::UI {

GenericFloatingText::Pool::Pool(Template<GenericFloatingText> textTemplate, Ref<SceneObject> spawnRoot)
{
    // The root is dereferenced whenever the pool makes a text, not only here, so it has to outlive
    // the pool's use.
    Create = [textTemplate, spawnRoot] { return textTemplate.Instantiate(*spawnRoot); };
    OnRent = [](const Ref<GenericFloatingText>& text) { text->SetActive(true); };
    OnReturn = [](const Ref<GenericFloatingText>& text) { text->SetActive(false); };
}

void GenericFloatingText::Show(std::string_view key, Vec3 startPosition, Vec3 finalPosition, Callback<> onDone)
{
    Show(key, startPosition, finalPosition, DefaultDuration, std::move(onDone));
}

void GenericFloatingText::Show(std::string_view key, Vec3 startPosition, Vec3 finalPosition, float duration,
                               Callback<> onDone)
{
    // Finishing the old tweens puts the text at their end values, so this comes before alpha and
    // position are reset; the other way round, the text would start out faded.
    CompleteTweens();
    Text->ChangeKey(key);
    FadeGroup->SetAlpha(1);
    GetObject().SetLocalPosition(startPosition);
    // InExpo holds the text readable for most of the time: halfway through, alpha has dropped only
    // by about 0.03.
    FadeTween = Tweens::Fade(*FadeGroup, 0, duration).SetEase(Ease::InExpo);
    MoveTween = Tweens::LocalMove(GetObject(), finalPosition, duration);
    if (onDone) {
        Timer::Start(onDone, duration, Timer::Repeat::No);
    }
}

void GenericFloatingText::CompleteTweens()
{
    FadeTween.Complete();
    MoveTween.Complete();
}

void FloatingNotice::Show(Owner& owner, const Ref<SceneObject>& root, std::string_view key, Vec3 target)
{
    if (!FloatingTextPool) {
        FloatingTextPool = std::make_unique<GenericFloatingText::Pool>(Template<GenericFloatingText>::Own(), root);
    }
    // The old text is hidden but not returned yet, as its own timer still does that. With a
    // duration of 1.5, a notice at 0 s replaced at 1 s goes back at 1.5 s.
    if (FloatingText) {
        FloatingText->SetActive(false);
    }
    const Ref<GenericFloatingText> text = FloatingTextPool->Rent();
    FloatingText = text;
    text->Show(key, {0, 0, 0}, target, {owner, [this, text] {
                                            if (text) {
                                                text->SetActive(false);
                                            }
                                            // By then a newer notice may be showing, and its
                                            // reference must stay.
                                            if (FloatingText == text) {
                                                FloatingText = {};
                                            }
                                            FloatingTextPool->Return(text);
                                        }});
}

Node BuildTemplate(GenericFloatingText& text)
{
    Node label = Kit::OnGround(Kit::Ground::Dark, Kit::NameLabel()).Anchor(Align::Center).Alpha(1).IgnoresPointer();
    label.With<LocalizedTextGroup>().As(text.Text).As(text.FadeGroup);
    // Comes after the line above, which sets text.Text: the label joins the group's SubTexts.
    return label.As(text.Text->SubTexts);
}

} // namespace Qel::UI
