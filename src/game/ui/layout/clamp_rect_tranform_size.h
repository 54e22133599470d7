// Keeps a stretched rectangle from being smaller than a minimum on a small screen.
#pragma once

#include "engine/ui/ui_component.h"

namespace Qel {

/// Acts once, when it starts. The new offsets replace the old ones.
class ClampRectTranformSize : public UiComponent {
public:
    enum class RectType { Stretched = 0 };
    enum class ClampType { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

    RectType Type = RectType::Stretched;
    ClampType ClampingType = ClampType::None;
    Vec2 MinSize{0, 0};

    void Start() override;
};

} // namespace Qel
