/*
 * Ties a component to its object and reports a changed switch to Lifecycle, which decides whether
 * a hook runs.
 */
#include "engine/scene/component.h"

#include "engine/scene/lifecycle.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Qel {

void ThrowEmptyRef()
{
    throw std::logic_error("An empty Ref was used: its target is gone, or the field was never wired");
}

Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::GetObject() const
{
    if (!Life.Object) {
        throw std::logic_error(fmt::format("{} is not on an object yet", GetTypeName()));
    }
    return *Life.Object;
}

void Component::SetEnabled(bool enabled)
{
    Life.Enabled = enabled;
    // Before creation only the flag is kept; Lifecycle refreshes the component after OnCreated, so
    // OnEnabled cannot come first.
    if (Life.Created) {
        Lifecycle::Instance().Refresh(*this);
    }
}

std::string Component::GetTypeName() const
{
    return QualifiedName(typeid(*this));
}

} // namespace Qel
