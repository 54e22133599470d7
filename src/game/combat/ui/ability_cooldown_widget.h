// A cooldown shown as one marker a turn, beside an ability wherever it is described.
#pragma once

#include "engine/scene/component.h"
#include "foundation/pool.h"

#include <vector>

namespace Qel::UI {

class AbilityCooldownWidget : public Component {
public:
    /// One marker.
    Template<SceneObject> cooldownImage;

    AbilityCooldownWidget();

    int GetCooldown() const { return static_cast<int>(Items.size()); }
    /// Hides the widget at 0; otherwise shows exactly that many markers, made once and used again.
    void SetCooldown(int value);

private:
    /// Markers made under the widget, hidden while they rest.
    using CooldownImagePool = Pool<Ref<SceneObject>>;

    Ref<SceneObject> CreateInstance();

    CooldownImagePool Markers;
    std::vector<Ref<SceneObject>> Items;
};

/// A row of markers.
Node BuildTemplate(AbilityCooldownWidget& widget);

} // namespace Qel::UI
