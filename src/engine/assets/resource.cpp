#include "engine/assets/resource.h"

#include "engine/assets/content.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

namespace Qel::Resource {

void ThrowFailedToLoad(std::string_view path)
{
    throw AssetError(fmt::format("Failed to load: {}", path));
}

SceneObject& SpawnThenAttach(const Node& tree, ObjectArg parent, bool worldPositionStays)
{
    // Interface objects are measured in their canvas's units, and would not keep their size outside it.
    if (RectTransform::Of(tree.GetObject())) {
        return tree.Spawn(parent);
    }
    const Vec3 authored = tree.GetObject().GetLocalPosition();
    SceneObject& instance = tree.Spawn();
    if (parent.Get()) {
        instance.SetParent(parent, worldPositionStays);
        instance.SetLocalPosition(authored);
    }
    return instance;
}

} // namespace Qel::Resource
