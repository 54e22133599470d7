/*
 * Builds clips from JSON or by chained calls. Both ways go through Key and Cue, which keep Length
 * at or past the last key and cue, and Cues sorted. For JSON errors, Read adds the index of the
 * entry and Load the path of the file.
 */
#include "engine/motion/animation_clip.h"

#include "engine/assets/content.h"
#include "engine/motion/keyframe_reader.h"
#include "foundation/json_convert.h"

#include <fmt/format.h>

#include <algorithm>

namespace Qel {

AnimationClip AnimationClip::Load(std::string_view address)
{
    const std::string path = Content::FileOf(Content::Piece::Clip, address);
    const std::string text = Content::Read(path);
    try {
        return Read(address, Json::Parse(text));
    } catch (const JsonError& error) {
        throw AssetError(fmt::format("{}: {}", path, error.what()));
    }
}

AnimationClip AnimationClip::Read(std::string_view address, const Json& file)
{
    AnimationClip clip(std::string(address), file.Contains("loop") && file["loop"].AsBool());
    // Only a lower bound: with a length of 1 and a last key at 1.5, Key raises it to 1.5.
    clip.Length = file.Contains("length") ? file["length"].AsFloat() : 0;
    for (const Json& track : file["tracks"].Items()) {
        try {
            clip.Key(track["target"].AsString(), FromJson<ClipProperty>(track.At("property")),
                     ReadKeyframes(track.At("keys"), Ease::Linear));
        } catch (const JsonError& error) {
            // Key appends as its last step, so the size is still the index of the track that
            // failed.
            throw JsonError(fmt::format("tracks/{}", clip.Tracks.size()), error);
        }
    }
    for (const Json& cue : file["cues"].Items()) {
        try {
            clip.Cue(cue.At("time").AsFloat(), cue.At("name").AsString(),
                     cue.Contains("argument") ? cue["argument"].AsInt() : 0);
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("cues/{}", clip.Cues.size()), error);
        }
    }
    return clip;
}

AnimationClip& AnimationClip::Key(std::string target, ClipProperty property, AnimationCurve curve)
{
    Length = std::max(Length, curve.GetEndTime());
    Tracks.push_back({std::move(target), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Cue(float time, std::string name, int argument)
{
    Length = std::max(Length, time);
    // Goes after cues of the same time, so those are called in the order added. ClipPlayer walks
    // the list forward and stops at the first later cue.
    Cues.insert(std::ranges::upper_bound(Cues, time, {}, &CuePoint::Time), {time, std::move(name), argument});
    return *this;
}

} // namespace Qel
