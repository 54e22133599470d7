// An area of the base map, whose slots can be built on once it has been cleared.
#pragma once

#include "engine/scene/component.h"

namespace Qel::Base {

// TODO(base-map): only what the buildings call is here so far.
class District : public Component {
public:
    /// For free.
    void Clear() {}
};

} // namespace Qel::Base
