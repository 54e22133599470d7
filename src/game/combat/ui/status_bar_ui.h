// The icons of a fighter's statuses, fanned out on an arc over its health bar: one icon for each stack, from a fixed
// set of icon objects that move between a free stack and the list in use.
#pragma once

#include "engine/scene/component.h"
#include "game/combat/rules/base_status_effect.h"

#include <vector>

namespace Qel {
class Image;
}

namespace Qel::UI {

class StatusBarUI : public Component {
public:
    using StatusType = GameData::StatusType;

    struct StatusView {
        Ref<Image> View;
        StatusType Type{};
    };

    /// Their number caps the icons shown.
    std::vector<Ref<Image>> StatusIcons;
    float SpawnRadiusX = 150;
    float SpawnRadiusY = 40;
    /// In degrees.
    float AnglePerItem = 20;
    Vec2 SpawnCenter{0, 0};
    /// In seconds.
    float FadeDuration = 0.25f;

    /// `effects` is the fighter's own map, which must outlive the bar's use of it.
    void Setup(const Combat::StatusMap& effects);
    void AddStatus(StatusType type, int count);
    void RemoveStatus(StatusType type, int count);
    void Reposition();
    Vec2 GetPosOnEllipsis(float angle, Vec2 center) const;

    const std::vector<StatusView>& GetUsed() const { return UsedStatusImages; }

private:
    const Combat::StatusMap* Effects = nullptr;
    std::vector<Ref<Image>> UnusedStatusImages;
    std::vector<StatusView> UsedStatusImages;
};

/// Over a fighter whose health bar stands `height` world units high.
Node BuildStatusBar();

} // namespace Qel::UI
