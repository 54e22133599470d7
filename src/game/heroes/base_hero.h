// One hero that the player owns.
#pragma once

namespace Qel::Hero {

// TODO(heroes): only what the tables ask for is here so far.
class BaseHero {
public:
    bool IsLevelMaxed() const { return false; }
};

} // namespace Qel::Hero
