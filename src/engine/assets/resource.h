// Templates and sprites that are needed at once rather than on a later frame.
#pragma once

#include "engine/assets/catalogue.h"
#include "engine/render/sprite.h"

#include <optional>
#include <string_view>

/// What cannot be found throws AssetError.
namespace Qel::Resource {

[[noreturn]] void ThrowFailedToLoad(std::string_view path);

/// T's declared address, if it has one.
template <class T>
constexpr std::optional<std::string_view> GetPath()
{
    if constexpr (ResourceAttribute<T>) {
        return T::Address;
    } else {
        return std::nullopt;
    }
}

template <class T>
Template<T> Load(std::string_view path)
{
    Template<T> found = Catalogue::Instance().Find<T>(path);
    if (!found) {
        ThrowFailedToLoad(path);
    }
    return found;
}

template <ResourceAttribute T>
Template<T> Load()
{
    return Load<T>(T::Address);
}

/// Spawns the tree at the top of the scene, then moves it under `parent`, if any, at the template's local position.
SceneObject& SpawnThenAttach(const Node& tree, ObjectArg parent, bool worldPositionStays);

/// A new instance of T's template, made as a child of `parent`.
template <ResourceAttribute T>
Ref<T> Get(ObjectArg parent = nullptr)
{
    return Load<T>().Instantiate(parent);
}

/// A new instance that is attached to `parent` afterwards, so it keeps its size in the world.
template <class T>
Ref<T> Get(std::string_view path, ObjectArg parent)
{
    return Template<T>::RootOf(SpawnThenAttach(Load<T>(path).Build(), parent, true));
}

inline Sprite GetSprite(std::string_view path)
{
    return Sprite::Load(path);
}

} // namespace Qel::Resource
