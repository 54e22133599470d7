// A colour that changes from 0 to 1.
#pragma once

#include "foundation/color.h"

#include <vector>

namespace Qel {

/// White unless given otherwise. A plain colour converts to one.
class Gradient {
public:
    struct Stop {
        float Time = 0;
        Color Value;
    };

    Gradient(Color color = Color::White()) : Stops{{0, color}} {}
    Gradient(Color from, Color to) : Stops{{0, from}, {1, to}} {}

    Color Evaluate(float time) const;

private:
    std::vector<Stop> Stops;
};

} // namespace Qel
