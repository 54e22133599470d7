/*
 * Puts each request off to the next frame through Later, which checks the requester and the parent
 * again before it runs the completion that finds the asset and calls back.
 */
#include "engine/assets/addressable_loader.h"

#include "engine/assets/content.h"
#include "foundation/timer.h"

#include <fmt/format.h>

namespace Qel::Loading {

void AddressableLoader::GetInstance(std::string_view address, Callback<Ref<SceneObject>> onDone)
{
    Later(address, nullptr, onDone, [onDone](const std::string& at, SceneObject*) {
        const Template<> recipe = Catalogue::Instance().Find(at);
        if (!recipe) {
            throw AssetError(fmt::format("Failed to instantiate: {}", at));
        }
        onDone(recipe.Instantiate());
    });
}

void AddressableLoader::Later(std::string_view address, ObjectArg parent, const Requester& requester,
                              Completion complete)
{
    // The address is copied because the caller's view may be gone by then. hasParent tells a
    // request made without a parent, which goes ahead, from one whose parent has gone since.
    Timer::NextFrame(AppOwner(), [address = std::string(address), hasParent = parent.Get() != nullptr,
                                  parent = Ref<SceneObject>(parent.Get()), requester, complete = std::move(complete)] {
        const bool requesterIsGone = requester.HasCallback && !requester.Life.IsAlive();
        if (!requesterIsGone && (parent || !hasParent)) {
            complete(address, parent);
        }
    });
}

} // namespace Qel::Loading
