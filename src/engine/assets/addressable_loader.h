// Loads assets and makes instances of templates by address, and answers on a later frame.
#pragma once

#include "engine/assets/resource.h"
#include "foundation/callback.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Qel::Loading {

/// Requests complete in the order in which they were made. A failure is logged and `onDone` is not called. A request
/// whose callback's owner or whose parent has gone in the meantime is dropped; an empty callback is no obstacle.
class AddressableLoader {
    /// A component class or SceneObject stands for a template; any other asset type has a static `Load(address)`.
    template <class T>
    static auto LoadNow(std::string_view address)
    {
        if constexpr (std::derived_from<T, RefTarget>) {
            return Resource::Load<T>(address);
        } else {
            return T::Load(address);
        }
    }

public:
    template <class T>
    using Asset = decltype(LoadNow<T>({}));

    /// `Load<Sprite>(address, {*this, [this](Sprite icon) { ... }})`
    template <class T>
    static void Load(std::string_view address, Callback<Asset<T>> onDone)
    {
        Later(address, nullptr, onDone, [onDone](const std::string& at, SceneObject*) { onDone(LoadNow<T>(at)); });
    }

    /// T's own template, not an instance of it.
    template <ResourceAttribute T>
    static void Load(std::type_identity_t<Callback<Template<T>>> onDone)
    {
        Load<T>(T::Address, std::move(onDone));
    }

    /// An instance at the top of the active scene.
    static void GetInstance(std::string_view address, Callback<Ref<SceneObject>> onDone);

    /// Hands over the instance's T, which is empty when it has none. With `setParent` the instance is made at the top
    /// of the scene and then moved under the parent; without it, it is made there.
    template <class T>
    static void GetInstance(std::string_view address, ObjectArg parent, std::type_identity_t<Callback<Ref<T>>> onDone,
                            bool setParent = false, bool worldPositionStays = true)
    {
        Later(address, parent, onDone, [=](const std::string& at, SceneObject* under) {
            const Node tree = Resource::Load<T>(at).Build();
            onDone(Template<T>::RootOf(setParent ? Resource::SpawnThenAttach(tree, under, worldPositionStays)
                                                 : tree.Spawn(under)));
        });
    }

    template <ResourceAttribute T>
    static void GetInstance(ObjectArg parent, std::type_identity_t<Callback<Ref<T>>> onDone, bool setParent = false)
    {
        GetInstance<T>(T::Address, parent, std::move(onDone), setParent, true);
    }

private:
    using Completion = std::function<void(const std::string& address, SceneObject* parent)>;

    struct Requester {
        template <class Result>
        Requester(const Callback<Result>& onDone) : HasCallback(onDone.GetFunction()), Life(onDone.GetLifetime())
        {
        }

        bool HasCallback;
        Lifetime Life;
    };

    static void Later(std::string_view address, ObjectArg parent, const Requester& requester, Completion complete);
};

} // namespace Qel::Loading

namespace Qel {
using Loading::AddressableLoader;
}
