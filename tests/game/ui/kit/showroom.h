// A scene that shows every piece of the kit and of the interface layer: a full screen, and a dialog over it.
#pragma once

#include "engine/scene/template.h"

#include <string>
#include <vector>

namespace Qel::Testing {

struct Showroom : Component {
    Ref<SceneObject> Dialog;
    Ref<SceneObject> Spotlight;
    /// The names of the buttons that were clicked.
    std::vector<std::string> Clicks;
};

Node BuildTemplate(Showroom& room);

} // namespace Qel::Testing
