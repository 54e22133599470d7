/*
 * Flies currency icons from a spawn point to the place where that currency is counted. FlyFrom
 * finds the live overlay, and SpawnParticles looks up the target, rents icons from the currency's
 * pool and starts each one. An icon moves by timer along its path, then shrinks and fades in Land;
 * only after that does its callback publish CurrencyUpdated and give it back to the pool. Without
 * a live overlay, a pool or a target, no icon flies.
 */
#include "game/economy/currency/currency_collected_animation.h"

#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "foundation/bus.h"
#include "foundation/log.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "foundation/timer.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/core/audio/audio_manager.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/events/economy_events.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/layout/canvas_positioning_extensions.h"

#include <cmath>
#include <numbers>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

// The slot through which Instance finds the overlay. OnDestroyed empties the reference, so
// Instance gives null from then on.
struct LiveOverlay {
    Ref<CurrencyCollectedAnimationRootUI> Overlay;
};

/// On a Catmull-Rom line through the start, the burst point and the target, which the flight covers evenly.
Vec2 AlongPath(Vec2 start, Vec2 burst, Vec2 target, float share)
{
    // Gives p1 at t = 0 and p2 at t = 1; p0 and p3 only bend the curve between them.
    const auto segment = [](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
        const float t2 = t * t;
        const float t3 = t2 * t;
        return 0.5f * ((2.f * p1) + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                       (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
    };
    // Straight distances decide how the share is split between the two segments. With 100 to the
    // burst point and 300 beyond it, a share of 0.25 is the burst point itself, and 0.5 covers
    // 200, which is a third of the second segment.
    const float first = glm::length(burst - start);
    const float second = glm::length(target - burst);
    const float total = first + second;
    const float covered = share * total;
    if (total <= 0) {
        return target;
    }
    // With no radius the burst point is the start and the first length is 0; the second test then
    // skips the division and leaves the whole flight to the second segment. The start is passed
    // twice because no point comes before it, and the target below likewise.
    if (covered <= first && first > 0) {
        return segment(start, start, burst, target, covered / first);
    }
    return second > 0 ? segment(start, burst, target, target, (covered - first) / second) : target;
}

} // namespace

// One icon

void CollectedCurrencyItem::Setup(float minSpeed, float maxSpeed, float circleRadius, float endScale,
                                  float endScaleDuration, const AnimationCurve& pathCurve)
{
    MinSpeed = minSpeed;
    MaxSpeed = maxSpeed;
    CircleRadius = circleRadius;
    EndScale = endScale;
    EndScaleDuration = endScaleDuration;
    PathCurve = pathCurve;
}

void CollectedCurrencyItem::Animate(Vec2 target, Currency::CurrencyType type, Callback<> callback)
{
    Random& random = Random::Shared();
    // The flight starts wherever the icon stands, so the caller has to place it before calling
    // Animate.
    const Vec2 start = Rect->GetAnchoredPosition();
    const float angle = random.Range(0.f, 2 * std::numbers::pi_v<float>);
    // A random point on the circle around the start, so that icons spawned together spread out
    // before they head for the target.
    const Vec2 burst = start + Vec2(std::sin(angle), std::cos(angle)) * CircleRadius;
    const float speed = random.Range(MinSpeed, MaxSpeed);
    // The duration follows from the way: 100 and 300 at a speed of 800 take 0.5. A speed of 0
    // gives a duration of 0 instead of a division by zero.
    const float duration = speed > 0 ? (glm::length(burst - start) + glm::length(target - burst)) / speed : 0;
    GetObject().SetSiblingIndex(0);
    // A pooled icon comes back as Land left it, shrunk and transparent, so scale and alpha are
    // restored here.
    GetObject().SetLocalScale(1);
    Color color = Image->GetColor();
    color.A = 1;
    Image->SetColor(color);
    // Stored before the timer starts, so that a flight of no duration finds it too.
    OnEnd = std::move(callback);
    Flight = Timer::During(*this, duration,
                           [this, start, burst, target](float share) {
                               Rect->SetAnchoredPosition(AlongPath(start, burst, target, PathCurve.Evaluate(share)));
                           },
                           {*this, [this, type] { Land(type); }});
}

void CollectedCurrencyItem::Land(Currency::CurrencyType type)
{
    Bus::Publish(Events::PlayCurrencyUpdateAnimation{type});
    AudioManager::Instance().PlaySfx(NumbersSfx);
    Tweens::Scale(GetObject(), EndScale, EndScaleDuration);
    // Both tweens last equally long, and the fade alone carries the completion, so the icon ends
    // once.
    Tweens::Fade(*Image, 0, EndScaleDuration).OnComplete({*this, [this] {
                                                              Flight.Dispose();
                                                              // OnEnd is emptied before it is called: the callback
                                                              // returns the icon to the pool, and clearing the
                                                              // field afterwards could wipe the callback of its
                                                              // next flight.
                                                              std::exchange(OnEnd, {})();
                                                          }});
}

void CollectedCurrencyItem::OnDestroyed()
{
    Flight.Dispose();
    // Dropped without being called. The callback holds references to the icon itself and to its
    // pool.
    OnEnd = {};
}

// The overlay

CurrencyCollectedAnimationRootUI* CurrencyCollectedAnimationRootUI::Instance()
{
    const auto* live = FindSingleton<LiveOverlay>();
    return live ? live->Overlay.Get() : nullptr;
}

CurrencyCollectedAnimationRootUI::CurrencyCollectedAnimationRootUI()
    : CurrencyTrailSfx{{CurrencyType::Food, SfxType::FoodFlyTrail},
                       {CurrencyType::Materials, SfxType::ScrapFlyTrail},
                       {CurrencyType::Premium, SfxType::GemsFlyTrail},
                       {CurrencyType::CommonDust, SfxType::DustFlyTrail},
                       {CurrencyType::RareDust, SfxType::DustFlyTrail},
                       {CurrencyType::EpicDust, SfxType::DustFlyTrail},
                       {CurrencyType::LegendaryDust, SfxType::DustFlyTrail},
                       {CurrencyType::Trophies, SfxType::TrophyFlyTrail},
                       {CurrencyType::TrainingSupplies, SfxType::SkillBookFlyTrail}}
{
}

void CurrencyCollectedAnimationRootUI::OnCreated()
{
    // The first overlay stays. A later one destroys itself with IsInstance still false, so its
    // OnDestroyed does not clear the slot of the first.
    if (Instance()) {
        DestroyObject();
        return;
    }
    IsInstance = true;
    Singleton<LiveOverlay>().Overlay = *this;
    for (const auto& [currency, icon] : IconDictionary) {
        MakePool(currency, icon);
    }
    // A few a frame, so that no collection has to make its icons.
    Preloading = Timer::EveryFrame(*this, [this] {
        bool done = true;
        for (const auto& [currency, pool] : PoolDictionary) {
            // Adds at most one icon to each pool per frame. With a size of 5 and nothing rented,
            // five frames fill the pools and the sixth finds them full and stops the timer.
            if (pool->Pool.IdleCount() < InitialPoolSize) {
                pool->Pool.Return(pool->Pool.Create());
                done = false;
            }
        }
        if (done) {
            Preloading.Dispose();
        }
    });
}

void CurrencyCollectedAnimationRootUI::OnDestroyed()
{
    if (IsInstance) {
        if (auto* live = FindSingleton<LiveOverlay>()) {
            live->Overlay = {};
        }
    }
}

void CurrencyCollectedAnimationRootUI::MakePool(Currency::CurrencyType currency, const std::string& icon)
{
    // Shared, because the callbacks of flying icons hold the pool as well and keep it alive until
    // they have returned their icon.
    auto pool = std::make_shared<CurrencyIconPool>(CurrencyIconPool{
        .Template = Template<CollectedCurrencyItem>::Own(),
        .Icon = icon,
        .Parent = CanvasRect,
        .Flight = Flight,
    });
    // A raw pointer, since the function is stored in the pool itself: a shared one would make the
    // pool own itself and never be freed.
    pool->Pool.Create = [raw = pool.get()] { return raw->CreateIcon(); };
    pool->Pool.OnRent = [](const Ref<CollectedCurrencyItem>& item) { item->SetActive(true); };
    pool->Pool.OnReturn = [](const Ref<CollectedCurrencyItem>& item) { item->SetActive(false); };
    PoolDictionary[currency] = pool;
}

Ref<CollectedCurrencyItem> CurrencyCollectedAnimationRootUI::CurrencyIconPool::CreateIcon()
{
    Ref<CollectedCurrencyItem> item = Template.Instantiate(*Parent);
    item->Image->SetSprite(Icon);
    item->Setup(Flight.MinMoveSpeed, Flight.MaxMoveSpeed, Flight.SpawnCircleRadius, Flight.EndScale,
                Flight.EndScaleDuration, Flight.PathCurve);
    item->SetActive(false);
    // Rented icons are no longer among the idle ones, so this list is what GetFlyingCount
    // searches. It skips references that have become empty.
    Made.push_back(item);
    return item;
}

int CurrencyCollectedAnimationRootUI::GetIconCount(int count) const
{
    // With a multiplier of 0.5, a count of 4 gives 2.5 and so 3 icons. The added one lets a count
    // of 0 still yield an icon under a positive multiplier; the maximum caps large rewards.
    const int wanted = static_cast<int>(std::ceil(CountMultiplier * static_cast<float>(count + 1)));
    return std::min(wanted, MaxItemsToSpawnAtOnce);
}

int CurrencyCollectedAnimationRootUI::GetFlyingCount() const
{
    int flying = 0;
    for (const auto& [currency, pool] : PoolDictionary) {
        flying += static_cast<int>(std::ranges::count_if(
            pool->Made, [](const Ref<CollectedCurrencyItem>& item) { return item && item->IsFlying(); }));
    }
    return flying;
}

std::optional<Vec2> CurrencyCollectedAnimationRootUI::FindTarget(Currency::CurrencyType currencyType) const
{
    const RectTransform* target = nullptr;
    // A target set for the currency goes before the widget in the resource bar; an entry whose
    // reference is empty falls through to the bar.
    if (const Ref<RectTransform>* set = AnimationTargetDictionary.Find(currencyType); set && *set) {
        target = set->Get();
    } else if (const BaseBuilderRootUI* hud = BaseBuilderRootUI::Find(); hud && hud->TopUI && hud->TopUI->ResourceBar) {
        if (const ResourceWidgetUI* widget = hud->TopUI->ResourceBar->GetWidget(currencyType)) {
            target = RectTransform::Of(widget->GetObject());
        }
    }
    if (!target) {
        return std::nullopt;
    }
    // Goes by way of the screen, as the target need not lie under this overlay's canvas.
    const Rect screen = target->GetScreenRect();
    return CanvasRect->ScreenToLocal(screen.Center());
}

void CurrencyCollectedAnimationRootUI::FlyFrom(const SceneObject& spawnPoint, Currency::CurrencyType currencyType,
                                               int count)
{
    if (CurrencyCollectedAnimationRootUI* overlay = Instance()) {
        overlay->SpawnParticles(spawnPoint, currencyType, count);
    }
}

void CurrencyCollectedAnimationRootUI::SpawnParticles(const SceneObject& spawnPoint,
                                                      Currency::CurrencyType currencyType, int count)
{
    const Vec3 position = CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, spawnPoint.GetPosition());
    SpawnParticles(Vec2(position.x, position.y), currencyType, count);
}

void CurrencyCollectedAnimationRootUI::SpawnParticles(Vec2 spawnPosition, Currency::CurrencyType currencyType,
                                                      int count)
{
    const auto* found = PoolDictionary.Find(currencyType);
    if (!found) {
        Log::Info("Currency type is unsupported: {}", currencyType);
        return;
    }
    // Looked up once for the whole batch and before any icon is rented. The icons keep this point
    // even if the counter moves during the flight.
    const std::optional<Vec2> target = FindTarget(currencyType);
    if (!target) {
        return;
    }
    const std::shared_ptr<CurrencyIconPool> pool = *found;
    for (int i = GetIconCount(count); i > 0; --i) {
        Ref<CollectedCurrencyItem> item = pool->Pool.Rent();
        item->Rect->SetAnchoredPosition(spawnPosition);
        item->Animate(*target, currencyType, {*this, [pool, item, currencyType] {
                                                  // Published by each icon as it finishes, so a batch
                                                  // of five announces the currency five times.
                                                  Bus::Publish(Events::CurrencyUpdated{currencyType, false});
                                                  pool->Pool.Return(item);
                                              }});
    }
    // One sound for the whole batch, not one per icon.
    if (const SfxType* trail = CurrencyTrailSfx.Find(currencyType)) {
        AudioManager::Instance().PlaySfx(*trail);
    }
}

} // namespace Qel::UI
