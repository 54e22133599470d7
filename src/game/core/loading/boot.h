// The first thing that runs: it applies the device's settings, starts the reporting services and opens the loading
// scene.
#pragma once

#include "engine/scene/component.h"

namespace Qel::Loading {

class Boot : public Component {
public:
    void Start() override;
};

} // namespace Qel::Loading
