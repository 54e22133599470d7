// A finished building as it stands on the base map.
#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace Qel::Audio {
enum class AmbientType : int;
}

namespace Qel::Base {

class BaseBuilding;
class BuildingSlot;

// TODO(base-map): only what the building rules call is here so far.
class BuildingView : public Component {
public:
    /// On another slot than before, frees the one that it leaves.
    void Setup(std::shared_ptr<BaseBuilding> building, BuildingSlot& parentSlot, bool showAppearAnimation);
    Ref<BuildingSlot> GetSlot() const { return ParentSlot; }
    Audio::AmbientType GetAmbientType() const;

    void SetSelected(bool /*selected*/) {}
    void ShowBuildingUI() {}
    void DestroyMoveUI() {}
    void OnBeforeUpgrade() {}
    /// Goes that deep into the ground, and is then destroyed.
    void SinkAndDestroy(float /*depth*/, float /*seconds*/) { DestroyObject(); }

    void OnDestroyed() override;

    std::shared_ptr<BaseBuilding> Building;

private:
    Ref<BuildingSlot> ParentSlot;
};

} // namespace Qel::Base
