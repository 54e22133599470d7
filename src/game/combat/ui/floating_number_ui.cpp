/*
 * Shows short texts that pop up over a point in the world, drift, fade and go back to a pool. The
 * spawner loads the template, then builds the pool, and for each message rents a number and starts
 * its animation with a callback that returns it. A number follows its world point by moving its
 * root each frame, while the drift moves a child, so the two do not overwrite each other. Because
 * numbers are reused, StartAnimation resets what the last run left and OnDisabled stops what is
 * still pending.
 */
#include "game/combat/ui/floating_number_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/effects_random.h"
#include "engine/motion/tweens.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/gamedata/status_effect_data.h"
#include "game/ui/layout/canvas_positioning_extensions.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <cmath>
#include <numbers>

namespace Qel::UI {
namespace {

// Comes to 45 degrees, in radians; the drift uses it to either side of straight up.
constexpr float QuarterTurn = std::numbers::pi_v<float> / 4;

std::optional<Color> ParseColor(const std::string& text)
{
    // An empty text counts as no colour, which lets the callers fall back to their own.
    return text.empty() ? std::nullopt : Color::Parse(text);
}

} // namespace

FloatingNumberUI::FloatingNumberUI() : CombatSettings(GameSettingsHolder::Instance().CombatSettings) {}

void FloatingNumberUI::Init(Qel::Canvas& canvas, Camera* camera)
{
    Canvas = canvas;
    MainCamera = camera ? Ref<Camera>(*camera) : Ref<Camera>();
}

// With Damage set, an effect's own colour wins, or white if it has none; without an effect,
// healing goes before critical, so a critical heal still takes HealColor. Without Damage, the
// effect's colour is used only if the effect was not resisted, and OtherStatusColor covers the
// rest.
Color FloatingNumberUI::ChooseTextColor(const Events::ShowFloatingCombatText& eventData,
                                        const Settings::CombatSettings& settings)
{
    const auto& palette = eventData.Player ? settings.PlayerFloatingTextColor : settings.EnemyFloatingTextColor;
    const std::optional<Color> effect = eventData.EffectData ? ParseColor(eventData.EffectData->Color) : std::nullopt;
    if (eventData.Damage) {
        if (eventData.EffectData) {
            return effect.value_or(Color::White());
        }
        return eventData.Heal       ? settings.HealColor
               : eventData.Critical ? palette.CritDamageTextColorNumbers
                                    : palette.RegularDamageTextColorNumbers;
    }
    if (eventData.EffectData && !eventData.Resisted && effect) {
        return *effect;
    }
    return settings.OtherStatusColor;
}

void FloatingNumberUI::StartAnimation(Vec3 position, const Events::ShowFloatingCombatText& eventData, Callback<> onDone)
{
    SpawnPosition = position;
    // The last run left the child at the end of its drift.
    ChildTransform->SetLocalPosition({0, 0, 0});
    Critical->SetActive(eventData.Critical);
    // Hidden until the new icon has loaded, so a reused number does not show its former one.
    EffectImage->GetObject().SetActive(false);
    DamageText->SetText(eventData.Text);
    const auto& palette =
        eventData.Player ? CombatSettings.PlayerFloatingTextColor : CombatSettings.EnemyFloatingTextColor;
    const Color markerColor = eventData.Damage && !eventData.EffectData ? palette.CritDamageTextColor : Color::White();
    if (!eventData.Damage && eventData.EffectData && !eventData.EffectData->Sprite.empty()) {
        // Bound to Waiting, which OnDisabled clears, so an icon that loads late does not land on a
        // number already returned or in use for another text.
        AddressableLoader::Load<Sprite>(eventData.EffectData->Sprite, {Waiting, [this](Sprite icon) {
                                                                           EffectImage->SetSprite(icon);
                                                                           EffectImage->GetObject().SetActive(true);
                                                                       }});
    }
    FadeGroup->SetAlpha(1);
    DamageText->SetColor(ChooseTextColor(eventData, CombatSettings));
    CriticalText->SetColor(markerColor);
    GetObject().SetLocalScale(0);

    const Vec2 drift = RandomPointOnUnitCircle(CombatSettings.DamageTextMoveRadius, -QuarterTurn, QuarterTurn);
    AnimationSequence.Kill();
    AnimationSequence = Sequence(*this);
    // The steps run one after another: grow from nothing with a slight overshoot, drift, fade.
    // Their lengths must add up to GetDuration, which decides when the number is given back.
    AnimationSequence
        .Append(Tweens::Scale(GetObject(), 1, CombatSettings.CombatTextStartAnimationDuration).SetEase(Ease::OutBack))
        .Append(Tweens::LocalMove(*ChildTransform, {drift.x, drift.y, 0}, CombatSettings.CombatTextAnimationDuration)
                    .SetEase(Ease::OutCubic))
        .Append(Tweens::Fade(*FadeGroup, 0, CombatSettings.CombatTextEndAnimationDuration));
    PositionUpdater.Dispose();
    PositionUpdater = Timer::EveryFrame(*this, &FloatingNumberUI::UpdatePosition);
    // Places the number at once; otherwise it could be drawn where its last run ended until the
    // updater first fires.
    UpdatePosition();
    Timer::After(Waiting, GetDuration(), [onDone] { onDone(); });
}

float FloatingNumberUI::GetDuration() const
{
    // With steps of 0.2, 1 and 0.3 this gives 1.5. A step added to the sequence must be added here
    // too, or the number is returned before it ends.
    return CombatSettings.CombatTextStartAnimationDuration + CombatSettings.CombatTextAnimationDuration +
           CombatSettings.CombatTextEndAnimationDuration;
}

Vec2 FloatingNumberUI::RandomPointOnUnitCircle(float radius, float from, float to)
{
    // Sine gives x and cosine y, so an angle of zero points straight up. With a radius of 100,
    // angle 0 gives (0, 100) and -45 degrees about (-71, 71).
    const float angle = from + (to - from) * EffectsRandom().Value();
    return {std::sin(angle) * radius, std::cos(angle) * radius};
}

void FloatingNumberUI::UpdatePosition()
{
    if (Canvas) {
        // Projected anew each frame from the stored world point, so the text keeps its place over
        // the scene when the camera moves.
        const Vec3 at = CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, SpawnPosition, MainCamera.Get());
        GetRectTransform().SetAnchoredPosition({at.x, at.y});
    }
}

// Also runs when the pool takes the number back, since OnReturn deactivates the object.
void FloatingNumberUI::OnDisabled()
{
    PositionUpdater.Dispose();
    AnimationSequence.Kill();
    Waiting.Clear();
}

void CombatDamageNumberSpawner::OnCreated()
{
    AddressableLoader::Load<FloatingNumberUI>(
        {*this, [this](Template<FloatingNumberUI> recipe) {
             Recipe = recipe;
             // Built only once the template is here, so an empty NumberPool also means that
             // nothing can be shown yet.
             NumberPool = std::make_unique<FloatingNumberPool>();
             NumberPool->Create = [this] {
                 // Counts the numbers created, not those rented again.
                 ++Made;
                 const Ref<FloatingNumberUI> number = Recipe.Instantiate(SpawnRoot ? SpawnRoot : GetObject());
                 number->Init(*Canvas, MainCamera.Get());
                 return number;
             };
             // The object has to be active before StartAnimation, as going inactive stops its
             // timers and tweens.
             NumberPool->OnRent = [](const Ref<FloatingNumberUI>& number) { number->GetObject().SetActive(true); };
             NumberPool->OnReturn = [](const Ref<FloatingNumberUI>& number) { number->GetObject().SetActive(false); };
         }});
    Bus::Subscribe<Events::ShowFloatingCombatText>(*this, &CombatDamageNumberSpawner::OnTextRequested);
}

void CombatDamageNumberSpawner::OnDestroyed()
{
    NumberPool.reset();
}

void CombatDamageNumberSpawner::OnTextRequested(const Events::ShowFloatingCombatText& message)
{
    // A text asked for before the template has arrived is dropped.
    if (!NumberPool) {
        return;
    }
    const Ref<FloatingNumberUI> number = NumberPool->Rent();
    number->StartAnimation(message.Position, message, {*this, [this, number] {
                                                           // The pool is gone once OnDestroyed has run, and a
                                                           // number that ends later has nowhere to return to.
                                                           if (NumberPool) {
                                                               NumberPool->Return(number);
                                                           }
                                                       }});
}

} // namespace Qel::UI
