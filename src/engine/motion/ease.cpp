/*
 * Maps a progress between 0 and 1 to an eased one through a table indexed by the value of Ease.
 * Evaluate answers both ends itself and passes only what lies between them to the table; ParseEase
 * searches the same table by name and turns the position back into an Ease. Curves written only in
 * their In form get the other two from the templates Out and InOut.
 */
#include "engine/motion/ease.h"

#include "foundation/easing.h"

#include <cmath>
#include <iterator>
#include <numbers>

namespace Qel {
namespace {

float Step(float /*x*/)
{
    return 0;
}

float InExpo(float x)
{
    constexpr float Doublings = 10;
    return std::exp2(Doublings * (x - 1));
}

float InBack(float x)
{
    constexpr float TenPercentOvershoot = 1.70158f;
    // Negative until x reaches about 0.63, which is the pull backwards before the rise.
    return x * x * ((TenPercentOvershoot + 1) * x - TenPercentOvershoot);
}

float InElastic(float x)
{
    constexpr float Period = 0.3f;
    return InExpo(x) * std::cos((x - 1) * 2 * std::numbers::pi_v<float> / Period);
}

/// Three hops, each twice as long and four times as high as the one before, then the rise to the top of a fourth.
float InBounce(float x)
{
    // At x = 0.5 the position is 5.5; taking off the hops of 1 and 2 leaves 2.5 in the hop of 4,
    // so the result is 2.5 * 1.5 / 16, about 0.23.
    constexpr float Span = 1 + 2 + 4 + 4;
    constexpr float LastHalfHop = 4;
    float position = x * Span;
    float half = 0.5f;
    while (half < LastHalfHop && position > 2 * half) {
        position -= 2 * half;
        half *= 2;
    }
    return position * (2 * half - position) / (LastHalfHop * LastHalfHop);
}

template <Easing::Function In>
float Out(float x)
{
    return 1 - In(1 - x);
}

template <Easing::Function In>
float InOut(float x)
{
    // Both halves meet at 0.5, where In(1) / 2 is one half.
    return x < 0.5f ? In(2 * x) / 2 : 1 - In(2 - 2 * x) / 2;
}

struct NamedEase {
    std::string_view Name;
    Easing::Function Function;
};

/// In the order of the enumeration.
constexpr NamedEase Eases[] = {
    {"Linear", Easing::Linear},
    {"Step", Step},
    {"InSine", Easing::InSine},
    {"OutSine", Easing::OutSine},
    {"InOutSine", Easing::InOutSine},
    {"InQuad", Easing::InQuad},
    {"OutQuad", Easing::OutQuad},
    {"InOutQuad", Easing::InOutQuad},
    {"InCubic", Easing::InCubic},
    {"OutCubic", Easing::OutCubic},
    {"InOutCubic", Easing::InOutCubic},
    {"InQuart", Easing::InQuart},
    {"OutQuart", Easing::OutQuart},
    {"InOutQuart", Easing::InOutQuart},
    {"InQuint", Easing::InQuint},
    {"OutQuint", Easing::OutQuint},
    {"InOutQuint", Easing::InOutQuint},
    {"InCirc", Easing::InCirc},
    {"OutCirc", Easing::OutCirc},
    {"InOutCirc", Easing::InOutCirc},
    {"InExpo", InExpo},
    {"OutExpo", Out<InExpo>},
    {"InOutExpo", InOut<InExpo>},
    {"InBack", InBack},
    {"OutBack", Out<InBack>},
    {"InOutBack", InOut<InBack>},
    {"InElastic", InElastic},
    {"OutElastic", Out<InElastic>},
    {"InOutElastic", InOut<InElastic>},
    {"InBounce", InBounce},
    {"OutBounce", Out<InBounce>},
    {"InOutBounce", InOut<InBounce>},
};
// Compares the count alone: two swapped rows would still compile and give each name and function
// the other's Ease.
static_assert(std::size(Eases) == static_cast<std::size_t>(Ease::InOutBounce) + 1);

} // namespace

float Evaluate(Ease ease, float progress)
{
    // The ends stay out of the table because some functions miss them: InExpo(0) is about 0.001.
    // NaN fails both comparisons and gives 0.
    if (progress > 0 && progress < 1) {
        return Eases[static_cast<std::size_t>(ease)].Function(progress);
    }
    return progress >= 1 ? 1 : 0;
}

std::optional<Ease> ParseEase(std::string_view name)
{
    for (std::size_t i = 0; i < std::size(Eases); ++i) {
        if (Eases[i].Name == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

} // namespace Qel
