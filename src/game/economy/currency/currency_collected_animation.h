// The icons that burst out where currency was collected and fly to its counter, which counts up as each one lands.
// The grant itself is made by the caller, without updating the counter.
#pragma once

#include "engine/motion/curve.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "foundation/ordered_map.h"
#include "foundation/pool.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/currency_type.h"

#include <optional>

namespace Qel {
class Camera;
class Canvas;
class Image;
class RectTransform;
} // namespace Qel

namespace Qel::UI {

/// How the icons of a collection fly: their speed in canvas units a second, drawn from a range; the radius of the burst
/// they fly out to first; the scale they end at and how long it takes; and the easing of the way.
struct CurrencyFlightSettings {
    float MinMoveSpeed = 1400;
    float MaxMoveSpeed = 2000;
    float SpawnCircleRadius = 110;
    float EndScale = 0.6f;
    float EndScaleDuration = 0.15f;
    /// Slow out of the burst, quick on the way, slow into the counter.
    AnimationCurve PathCurve = AnimationCurve::FromEase(Ease::InOutQuad);
};

/// One flying icon: out to a point on a circle around its start, on to the target, then it shrinks and fades there.
class CollectedCurrencyItem : public Component {
public:
    Ref<RectTransform> Rect;
    Ref<Qel::Image> Image;
    SfxType NumbersSfx = SfxType::ClaimResource;

    void Setup(float minSpeed, float maxSpeed, float circleRadius, float endScale, float endScaleDuration,
               const AnimationCurve& pathCurve);
    /// `target` is in the overlay's space. `callback` runs once the icon has faded.
    void Animate(Vec2 target, Currency::CurrencyType type, Callback<> callback);
    bool IsFlying() const { return Flight.IsActive(); }
    void OnDestroyed() override;

private:
    void Land(Currency::CurrencyType type);

    float MinSpeed = 0;
    float MaxSpeed = 0;
    float CircleRadius = 0;
    float EndScale = 1;
    float EndScaleDuration = 0;
    /// The share of the way covered at each share of the flight's time.
    AnimationCurve PathCurve = AnimationCurve::Linear();
    Subscription Flight;
    Callback<> OnEnd;
};

/// One per base scene, over its bars.
class CurrencyCollectedAnimationRootUI : public Component {
public:
    static constexpr int InitialPoolSize = 5;

    using CurrencyIconDictionary = OrderedMap<Currency::CurrencyType, std::string>;
    using CurrencyAnimationTargetDictionary = OrderedMap<Currency::CurrencyType, Ref<RectTransform>>;

    /// Null while no base scene is loaded.
    static CurrencyCollectedAnimationRootUI* Instance();

    /// The currencies that fly; any other is not supported.
    CurrencyIconDictionary IconDictionary;
    /// Where each currency flies to, in screen pixels; empty entries are looked up on the base's resource bar.
    CurrencyAnimationTargetDictionary AnimationTargetDictionary;
    Ref<Qel::Canvas> Canvas;
    Ref<RectTransform> CanvasRect;
    CurrencyFlightSettings Flight;
    float CountMultiplier = 0.5f;
    int MaxItemsToSpawnAtOnce = 10;
    /// Only of the currencies that have one.
    const OrderedMap<Currency::CurrencyType, SfxType> CurrencyTrailSfx;

    CurrencyCollectedAnimationRootUI();

    void OnCreated() override;
    void OnDestroyed() override;

    /// Does nothing outside the base.
    static void FlyFrom(const SceneObject& spawnPoint, Currency::CurrencyType currencyType, int count);

    /// From an object in the world.
    void SpawnParticles(const SceneObject& spawnPoint, Currency::CurrencyType currencyType, int count);
    /// From a point in the overlay's space.
    void SpawnParticles(Vec2 spawnPosition, Currency::CurrencyType currencyType, int count);
    /// How many icons a collection of `count` sends.
    int GetIconCount(int count) const;
    /// The icons in the air.
    int GetFlyingCount() const;

private:
    /// The icons of one currency, each made under `Parent` with the flight that the overlay had when it was created.
    struct CurrencyIconPool {
        Qel::Template<CollectedCurrencyItem> Template;
        std::string Icon;
        Ref<RectTransform> Parent;
        CurrencyFlightSettings Flight;
        Qel::Pool<Ref<CollectedCurrencyItem>> Pool;
        std::vector<Ref<CollectedCurrencyItem>> Made;

        Ref<CollectedCurrencyItem> CreateIcon();
    };

    std::optional<Vec2> FindTarget(Currency::CurrencyType currencyType) const;
    void MakePool(Currency::CurrencyType currency, const std::string& icon);

    OrderedMap<Currency::CurrencyType, std::shared_ptr<CurrencyIconPool>> PoolDictionary;
    Subscription Preloading;
    bool IsInstance = false;
};

Node BuildTemplate(CollectedCurrencyItem& item);
/// A canvas of its own, over the bars.
Node BuildTemplate(CurrencyCollectedAnimationRootUI& overlay);

} // namespace Qel::UI
