// The bones, skins and animations of a cut-out figure, as read from content/art/rigs/NAME/rig.json.
#pragma once

#include "engine/motion/curve.h"
#include "engine/render/draw_list.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {

class Json;

/// Every part is drawn on one shared canvas, in its place at rest. The file counts pixels from the canvas's top left;
/// here they count from its anchor, y up. docs/motion.md describes the file.
struct Rig {
    struct Bone {
        std::string Name;
        /// Always an earlier bone.
        std::optional<std::size_t> Parent;
        Vec2 Pivot;
    };

    /// A place for a part. Later slots are drawn over earlier ones.
    struct Slot {
        std::string Name;
        std::size_t Bone;
        float Alpha;
        BlendMode Blend;
    };

    struct Skin {
        std::string Name;
        /// For each slot; an empty sprite shows nothing.
        std::vector<Sprite> Parts;
    };

    /// As in the file: y down and clockwise. An empty curve leaves its value at rest.
    struct BoneTrack {
        std::size_t Bone;
        AnimationCurve Rotate, MoveX, MoveY, ScaleX, ScaleY;
    };

    struct SlotTrack {
        std::size_t Slot;
        AnimationCurve Alpha;
    };

    struct Animation {
        std::string Name;
        float Duration;
        std::vector<BoneTrack> Bones;
        std::vector<SlotTrack> Slots;
    };

    /// "rigs/chest", at once and cached. Throws AssetError, naming the file and the fault.
    static std::shared_ptr<const Rig> Load(std::string_view address);

    /// The pictures that the slots and skins of a rig's file name, such as "rigs/chest/wood_body", each once. The file
    /// is read whole, as Load reads it: what Load would refuse, but for a picture, throws as it does there (a JsonError
    /// or an AssetError, without the file's name).
    static std::vector<std::string> PartsOf(std::string_view address, const Json& file);

    /// These two throw AssetError for an unknown name.
    const Skin& GetSkin(std::string_view name) const;
    const Animation& GetAnimation(std::string_view name) const;

    std::string Address;
    Rect Canvas;
    std::vector<Bone> Bones;
    std::vector<Slot> Slots;
    /// Never empty; the first is the default.
    std::vector<Skin> Skins;
    std::vector<Animation> Animations;
};

} // namespace Qel
