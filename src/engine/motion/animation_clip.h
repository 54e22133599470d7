// A keyframed animation of an object and of what lies below it, with cues that call into the game.
#pragma once

#include "engine/motion/curve.h"
#include "foundation/enum_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace Qel {

class Json;

/// X and Y are the anchored position of an interface object, and the local position of any other. Alpha goes to the
/// object's canvas group, or else, like the colour channels, to its graphic or world renderer. Overlay is a sprite's
/// flash. An object is Active from 0.5 up. A Custom track's target names a value bound on the player.
QEL_ENUM(ClipProperty, X, Y, Z, Scale, ScaleX, ScaleY, Rotation, Alpha, Red, Green, Blue, Overlay, Active, Custom);

/// Built in a template, or read from content/clips (see docs/motion.md). The default value is "no clip".
///
///     AnimationClip("Intro").Key("Title", ClipProperty::Alpha, {{0, 0}, {0.3f, 1}}).Cue(2, "Finished")
struct AnimationClip {
    struct Track {
        /// A path for SceneObject::Find; empty for the player's own object.
        std::string Target;
        ClipProperty Property;
        AnimationCurve Curve;
    };

    struct CuePoint {
        float Time;
        std::string Name;
        int Argument;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name, bool loop = false) : Name(std::move(name)), Loop(loop) {}

    /// "fighters/hit" is clips/fighters/hit.json; the address becomes its name. Throws AssetError.
    static AnimationClip Load(std::string_view address);
    /// The clip of that address from its file's value. Throws JsonError, without the file's name.
    static AnimationClip Read(std::string_view address, const Json& file);

    /// Both lengthen the clip to hold what they add.
    AnimationClip& Key(std::string target, ClipProperty property, AnimationCurve curve);
    AnimationClip& Cue(float time, std::string name, int argument = 0);

    explicit operator bool() const { return !Name.empty(); }

    std::string Name;
    bool Loop = false;
    /// In seconds.
    float Length = 0;
    std::vector<Track> Tracks;
    /// In the order of their times.
    std::vector<CuePoint> Cues;
};

} // namespace Qel
