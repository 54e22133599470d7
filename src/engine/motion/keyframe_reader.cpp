/*
 * Builds a curve from one value column of a list of JSON keys.
 */
#include "engine/motion/keyframe_reader.h"

#include "foundation/json.h"

namespace Qel {

AnimationCurve ReadKeyframes(const Json& keys, Ease defaultEase, int channel)
{
    AnimationCurve curve;
    for (const Json& key : keys.Items()) {
        const std::vector<Json>& fields = key.Items();
        // Field 0 is the time, so channel 1 needs three fields, as in [0.5, 10, 20].
        if (std::ssize(fields) < channel + 2) {
            throw JsonError("too few values in the key " + key.Write());
        }
        // Only a string in the last place is taken for an ease.
        const std::optional<Ease> ease = fields.back().IsString() ? ParseEase(fields.back().AsString()) : defaultEase;
        if (!ease) {
            throw JsonError("unknown ease in the key " + key.Write());
        }
        curve.AddKey({fields[0].AsFloat(), fields[channel + 1].AsFloat(), *ease});
    }
    return curve;
}

} // namespace Qel
