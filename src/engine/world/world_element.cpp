/*
 * Keeps the elements' tree order in one shared list and sorts the active ones for drawing and
 * picking. Enabling or moving an element just marks the list stale; the next BackToFront call
 * walks the tree again.
 */
#include "engine/world/world_element.h"

#include "engine/scene/scenes.h"
#include "engine/world/world_view.h"
#include "foundation/singleton.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Qel {
namespace {

/// The elements in the order of the tree. Finding them means walking the interface too, so it is done only on a change.
struct TreeOrder {
    std::vector<Ref<WorldElement>> Elements;
    bool IsStale = true;
};

} // namespace

std::vector<WorldElement*> WorldElement::BackToFront()
{
    TreeOrder& tree = Singleton<TreeOrder>();
    if (std::exchange(tree.IsStale, false)) {
        tree.Elements.clear();
        for (const SceneObject* top : Scenes::Instance().GetTopLevelObjects()) {
            std::ranges::copy(top->GetComponentsInChildren<WorldElement>(), std::back_inserter(tree.Elements));
        }
    }

    std::vector<WorldElement*> sorted;
    for (WorldElement* element : tree.Elements) {
        // Disabling does not mark the list stale, so the state is checked on each call.
        if (element && element->IsActiveAndEnabled()) {
            sorted.push_back(element);
        }
    }
    // A stable sort keeps the tree order among equals. Depth is negated to put the farther first:
    // z 5 gives -5, ahead of z 2 at -2.
    std::ranges::stable_sort(sorted, {}, [](const WorldElement* element) {
        return std::tuple(element->Layer, element->Order, -element->GetObject().GetPosition().z);
    });
    return sorted;
}

void WorldElement::OnEnabled()
{
    Singleton<TreeOrder>().IsStale = true;
}

void WorldElement::OnParentChanged()
{
    Singleton<TreeOrder>().IsStale = true;
}

Transform WorldRenderer::PixelsToScreen(const WorldView& view) const
{
    return view.ToScreen(GetObject().GetWorldTransform()) * Transform::From(Vec3(0), 0, Vec3(1 / ArtPixelsPerUnit));
}

} // namespace Qel
