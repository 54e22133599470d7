// Adds heroes to the player's roster and answers questions about it.
#pragma once

namespace Qel::Hero {

// TODO(heroes): only what the tables ask for is here so far.
class HeroManager {
public:
    static HeroManager& Instance();

    int GetTopHeroesAverageLevel(int topHeroesAmount) const;
};

} // namespace Qel::Hero
