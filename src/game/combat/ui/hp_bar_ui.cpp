/*
 * Eases the two fills of a health bar to a new health share and fades the bar in or out.
 * SetFillAmount settles any running animation, waits a frame and starts both fills through
 * Animate. The end of the health fill reaches OnComplete, which fades the bar out and deactivates
 * it if the fighter is dead. Show and OnComplete share one fade subscription, so a newer fade
 * replaces the older. The controller gives itself to each bar in Start, and until then a bar's
 * SetSorting does nothing.
 */
#include "game/combat/ui/hp_bar_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/world_canvas.h"
#include "foundation/easing.h"
#include "foundation/timer.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

#include <algorithm>

namespace Qel::UI {
namespace {

float OutQuad(float t)
{
    return Easing::GetEasingFunction(Easing::EasingFunction::OutQuad)(t);
}

} // namespace

HPBarUI::HPBarUI() : CombatSettings(GameSettingsHolder::Instance().CombatSettings) {}

void HPBarUI::OnCreated()
{
    HpFill->SetFillAmount(0);
    DmgFill->SetFillAmount(0);
}

float HPBarUI::GetHealthWidth() const
{
    return HpFill->GetFillAmount() * Width;
}

float HPBarUI::GetDamageWidth() const
{
    return DmgFill->GetFillAmount() * Width;
}

void HPBarUI::SetFillAmount(float value)
{
    KillTween();
    GetObject().SetActive(true);
    // Set at once, ahead of the delayed animation, and read again only when the health fill has
    // arrived.
    IsDead = value <= 0;
    // Of several calls within one frame, only the last one starts its animations.
    NextFrameListener.Dispose();
    NextFrameListener = Timer::NextFrame(*this, [this, value] {
        // A sliver of health stays visible: at 0.01 of a width of 176 the target would be 1.76, so
        // it is raised to 5. At zero the fill may empty entirely.
        const float least = value > 0 ? MinValue : 0;
        const float target = std::max(least, Width * value);
        Fader->SetAlpha(1);
        const float duration = CombatSettings.HpAnimationDuration;
        // The trail waits one full animation length, so it starts to shrink about when the health
        // fill arrives.
        Animate(DmgFill, target, duration, DamageTweenListener, false);
        Animate(HpFill, target, 0, HealthAnimationListener, true);
    });
}

void HPBarUI::Animate(Ref<Image> fill, float target, float delay, Subscription& listener, bool reportDone)
{
    const float duration = CombatSettings.HpAnimationDuration;
    const float end = Width > 0 ? target / Width : 0;
    struct Progress {
        float Time = 0;
        bool Waiting = true;
        float Start = 0;
        bool Finished = false;
    };
    // Shared, because the callback changes it from tick to tick while its own captures are
    // constant.
    const auto progress = std::make_shared<Progress>();
    listener.Dispose();
    (fill == HpFill ? HpTarget : DmgTarget) = end;
    listener = Timer::While(*this, [this, fill, end, delay, duration, reportDone, progress] {
        if (!fill) {
            return false;
        }
        if (progress->Waiting) {
            // Even a delay of 0 passes through here once, as 0 <= 0 holds on the first tick.
            if (progress->Time <= delay) {
                progress->Time += Time::Delta();
                return true;
            }
            progress->Waiting = false;
            progress->Time = 0;
            // Read after the delay, so that the fill starts from what it shows then.
            progress->Start = fill->GetFillAmount();
        }
        if (progress->Time <= duration) {
            progress->Time += Time::Delta();
            // From 1 to 0.5, half the duration gives an eased share of 0.75 and a fill of 0.625. A
            // duration of 0 goes straight to the end.
            const float t = duration > 0 ? std::clamp(OutQuad(progress->Time / duration), 0.f, 1.f) : 1.f;
            fill->SetFillAmount(progress->Start + (end - progress->Start) * t);
            return true;
        }
        // The last eased step need not land on the target, so it is set exactly.
        fill->SetFillAmount(end);
        progress->Finished = true;
        if (reportDone) {
            OnComplete();
        }
        return false;
    });
}

void HPBarUI::OnComplete()
{
    if (!IsDead) {
        return;
    }
    FadeOutListener.Dispose();
    Fade(0, FadeOutDuration, {*this, [this] { GetObject().SetActive(false); }});
}

void HPBarUI::Show(bool show)
{
    FadeOutListener.Dispose();
    Fade(show ? 1.f : 0.f, FastFadeDuration);
}

void HPBarUI::Fade(float target, float duration, Callback<> onDone)
{
    // Starting from the present alpha lets a fade that replaces another go on without a jump.
    const float start = Fader->GetAlpha();
    FadeOutListener = Timer::During(
        *this, duration,
        [this, start, target](float share) {
            Fader->SetAlpha(std::lerp(start, target, std::clamp(OutQuad(share), 0.f, 1.f)));
        },
        std::move(onDone));
}

void HPBarUI::SetHealthBarPosition(float position)
{
    Root->SetLocalPosition({0, position, 0});
}

void HPBarUI::SetSorting(SortingStates state)
{
    if (RenderOrderController) {
        RenderOrderController->SetSorting(*this, state);
    }
}

void HPBarUI::KillTween()
{
    // A fill whose animation is cut short shows its target at once.
    if (DamageTweenListener.IsActive()) {
        DmgFill->SetFillAmount(DmgTarget);
    }
    if (HealthAnimationListener.IsActive()) {
        HpFill->SetFillAmount(HpTarget);
    }
    // OnComplete is not called from here, so a cut animation starts no fade-out.
    DamageTweenListener.Dispose();
    HealthAnimationListener.Dispose();
    FadeOutListener.Dispose();
}

void HPBarUI::OnDisabled()
{
    KillTween();
    // A bar that faded out at death would otherwise still be transparent when it is next
    // activated.
    Fader->SetAlpha(1);
}

void HPBarUI::OnDestroyed()
{
    KillTween();
    NextFrameListener.Dispose();
}

void HPBarsRenderOrderController::Start()
{
    for (const Ref<HPBarUI>& bar : HPBars) {
        if (bar) {
            bar->RenderOrderController = *this;
            SetSorting(*bar, SortingStates::Normal);
        }
    }
}

void HPBarsRenderOrderController::SetSorting(HPBarUI& hpBar, SortingStates sortingState)
{
    // A bar sorts with its fighter, so that one raised above the tint keeps its bar in sight.
    hpBar.Canvas->Order =
        GameSettingsHolder::Instance().CombatSettings.SortingOrders.Item(sortingState, {}).SortingOrder;
}

void HPBarsRenderOrderController::SetCanvasesEnabled(bool isEnabled)
{
    Enabled = isEnabled;
    for (const Ref<HPBarUI>& bar : HPBars) {
        if (bar) {
            bar->Canvas->SetEnabled(isEnabled);
        }
    }
}

} // namespace Qel::UI
