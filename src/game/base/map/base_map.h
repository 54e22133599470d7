// The base map as a tree: the ground, the districts with their slots, the props, the camera and its flight.
#pragma once

#include "engine/scene/component.h"

namespace Qel {
class Catalogue;
}
namespace Qel::Settings {
struct LaterFile;
}

namespace Qel::Base {

/// Registers every slot below it with DistrictManager when the scene starts.
class BuildingSlotsParser : public Component {
public:
    void OnCreated() override;
};

/// Deselects the district and closes the floating controls when a press begins on the map and not on the interface.
class OnClickAnywhere : public Component {
public:
    void OnCreated() override;
};

/// From content/settings/base_layout.json, with the CameraControl on its root.
Node BuildBaseMap();
/// How content/settings/base_layout.json is read, as the base map is built.
Settings::LaterFile BaseLayoutFile();

/// The building views, the construction sites and the effects, which are asked for by address.
void AddBaseMapTemplates(Catalogue& catalogue);

} // namespace Qel::Base
