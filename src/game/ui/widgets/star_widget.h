// A row of stars, of which some are earned.
#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/node.h"

#include <vector>

namespace Qel::UI {

/// Sits beside an Image.
class StarObject : public Component {
public:
    Sprite ActiveSprite;
    Sprite InactiveSprite;

    bool IsEarned() const { return Earned; }
    void SetEarned(bool earned);

private:
    bool Earned = false;
};

class StarWidget : public Component {
public:
    static constexpr int UsualStarCount = 3;
    /// A hero's ranks, a star each: room for the most that any hero can reach, of which a hero shows its own.
    static constexpr int HeroRankCount = 5;

    std::vector<Ref<StarObject>> StarObjects;

    /// How many are earned.
    int GetStarCount() const { return StarCount; }
    void SetStarCount(int count);
    void SetMaxStarCount(int count);

    void UpdateUIState();

private:
    int StarCount = 0;
    int MaxStarCount = 0;
};

/// A StarWidget with this many empty stars, each this large.
Node Stars(int count = StarWidget::UsualStarCount, float size = 48);

} // namespace Qel::UI
