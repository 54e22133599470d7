/*
 * Reads a rig's JSON into bones, slots, skins and animations, turning names into indices and
 * positions on the canvas into y-up ones around the anchor. ReadRig serves two callers that differ
 * in the picture reader they pass: Load fetches sprites, while PartsOf only notes addresses. Bones
 * come first, then slots, skins and animations, because the later sections look up names in the
 * earlier ones. Errors within a slot, skin or animation gain that entry's name on the way out, and
 * Load puts the file's path in front.
 */
#include "engine/motion/rig.h"

#include "engine/assets/content.h"
#include "engine/motion/keyframe_reader.h"
#include "foundation/json.h"
#include "foundation/singleton.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

namespace Qel {
namespace {

// Holds a share in each rig, so a rig stays loaded after its last user lets go.
struct RigCache {
    std::map<std::string, std::shared_ptr<const Rig>, std::less<>> Rigs;
};

template <class Item>
std::size_t IndexOf(const std::vector<Item>& items, std::string_view name, std::string_view kind)
{
    // The first match wins, so a later item with the same name cannot be reached by it.
    const auto found = std::ranges::find(items, name, &Item::Name);
    if (found == items.end()) {
        throw AssetError(fmt::format("there is no {} \"{}\"", kind, name));
    }
    return static_cast<std::size_t>(found - items.begin());
}

Vec2 ReadPoint(const Json& point)
{
    if (point.Items().size() != 2) {
        throw JsonError("expected two numbers, not " + point.Write());
    }
    return {point.Items()[0].AsFloat(), point.Items()[1].AsFloat()};
}

AnimationCurve ReadCurve(const Json& keys, int channel = 0)
{
    // Rig keys without an ease of their own use InOutSine.
    return ReadKeyframes(keys, Ease::InOutSine, channel);
}

/// The picture of a part, such as "rigs/chest/wood_body"; none for a slot left empty.
std::string PartAddress(std::string_view rig, const Json& part)
{
    const std::string name = part.AsString();
    return name.empty() ? "" : fmt::format("{}/{}", rig, name);
}

/// Gives the picture of a part, at the address that the slot or skin names.
using PartReader = std::function<Sprite(std::string)>;

// An empty name gives an empty sprite without calling the reader, so PartsOf does not list it.
Sprite ReadPart(const Rig& rig, const Json& part, const PartReader& read)
{
    std::string address = PartAddress(rig.Address, part);
    return address.empty() ? Sprite() : read(std::move(address));
}

Rig::Animation ReadAnimation(const Rig& rig, const JsonMember& entry)
{
    Rig::Animation animation{entry.Name, entry.Value.At("duration").AsFloat()};
    for (const auto& [bone, keys] : entry.Value["bones"].Members()) {
        // One list of keys feeds two curves: [0.5, 10, 20] under "move" gives MoveX 10 and MoveY
        // 20 at half a second.
        animation.Bones.push_back({IndexOf(rig.Bones, bone, "bone"), ReadCurve(keys["rotate"]), ReadCurve(keys["move"]),
                                   ReadCurve(keys["move"], 1), ReadCurve(keys["scale"]), ReadCurve(keys["scale"], 1)});
    }
    for (const auto& [slot, keys] : entry.Value["slots"].Members()) {
        animation.Slots.push_back({IndexOf(rig.Slots, slot, "slot"), ReadCurve(keys.At("alpha"))});
    }
    return animation;
}

/// Throws JsonError or AssetError, naming the entry, for what the rig cannot be made of.
Rig ReadRig(std::string_view address, const Json& file, const PartReader& readPart)
{
    const Vec2 size = ReadPoint(file.At("size"));
    const Vec2 anchor = ReadPoint(file.At("anchor"));
    // A canvas of 100 by 80 with its anchor at (50, 70) runs from -50 to 50 across and from -10 to
    // 70 upwards.
    Rig rig{std::string(address), {-anchor.x, anchor.y - size.y, size.x, size.y}};

    for (const Json& bone : file.At("bones").Items()) {
        // Still y down here and negated below: with that anchor, a pivot at (50, 30) ends up at
        // (0, 40).
        const Vec2 pivot = ReadPoint(bone.At("pivot")) - anchor;
        const Json& parent = bone["parent"];
        // The parent is sought among the bones read so far. That rules out cycles and lets
        // Skeleton::PoseBones finish in a single pass.
        rig.Bones.push_back(
            {bone.At("name").AsString(),
             parent.IsNull() ? std::nullopt : std::optional(IndexOf(rig.Bones, parent.AsString(), "earlier bone")),
             {pivot.x, -pivot.y}});
    }

    std::vector<Sprite> commonParts;
    for (const Json& slot : file.At("slots").Items()) {
        try {
            const bool isAdditive = slot.Contains("additive") && slot["additive"].AsBool();
            rig.Slots.push_back({slot.At("name").AsString(), IndexOf(rig.Bones, slot.At("bone").AsString(), "bone"),
                                 slot.Contains("alpha") ? slot["alpha"].AsFloat() : 1,
                                 isAdditive ? BlendMode::Additive : BlendMode::Normal});
            commonParts.push_back(ReadPart(rig, slot["part"], readPart));
        } catch (const std::runtime_error& error) {
            // A slot's part is added last, so the number of parts is the index of the slot that
            // failed.
            throw JsonError(fmt::format("slots/{}", commonParts.size()), error);
        }
    }

    for (const auto& [name, parts] : file["skins"].Members()) {
        // A skin starts with the slots' own parts and replaces only those it names; an empty name
        // hides the slot.
        rig.Skins.push_back({name, commonParts});
        try {
            for (const auto& [slot, part] : parts.Members()) {
                rig.Skins.back().Parts[IndexOf(rig.Slots, slot, "slot")] = ReadPart(rig, part, readPart);
            }
        } catch (const std::runtime_error& error) {
            throw JsonError("skins/" + name, error);
        }
    }
    // Skeleton::SetRig takes the first skin unchecked, so there has to be one.
    if (rig.Skins.empty()) {
        rig.Skins.push_back({"", commonParts});
    }

    for (const JsonMember& entry : file["animations"].Members()) {
        try {
            rig.Animations.push_back(ReadAnimation(rig, entry));
        } catch (const std::runtime_error& error) {
            throw JsonError(entry.Name, error);
        }
    }
    return rig;
}

} // namespace

std::vector<std::string> Rig::PartsOf(std::string_view address, const Json& file)
{
    std::vector<std::string> parts;
    // Only the reader's side effect is wanted; the rig itself is thrown away, so empty sprites
    // will do.
    ReadRig(address, file, [&parts](std::string part) {
        if (std::ranges::find(parts, part) == parts.end()) {
            parts.push_back(std::move(part));
        }
        return Sprite();
    });
    return parts;
}

std::shared_ptr<const Rig> Rig::Load(std::string_view address)
{
    // A reference into the map, which stays valid when other rigs are inserted. If reading throws,
    // the entry stays null and the next call tries again.
    std::shared_ptr<const Rig>& cached = Singleton<RigCache>().Rigs[std::string(address)];
    if (!cached) {
        const std::string path = Content::FileOf(Content::Piece::Rig, address);
        const std::string text = Content::Read(path);
        try {
            cached = std::make_shared<Rig>(
                ReadRig(address, Json::Parse(text), [](const std::string& part) { return Sprite::Load(part); }));
        } catch (const std::runtime_error& error) {
            throw AssetError(fmt::format("{}: {}", path, error.what()));
        }
    }
    return cached;
}

const Rig::Skin& Rig::GetSkin(std::string_view name) const
{
    // The address is part of the kind, so the message reads: there is no rigs/chest skin "gold".
    return Skins[IndexOf(Skins, name, Address + " skin")];
}

const Rig::Animation& Rig::GetAnimation(std::string_view name) const
{
    return Animations[IndexOf(Animations, name, Address + " animation")];
}

} // namespace Qel
