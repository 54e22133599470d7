// The messages about heroes and items.
#pragma once

#include <memory>
#include <string>

namespace Qel::Hero {
class BaseHero;
}

namespace Qel::Events {

// TODO(heroes): only what the tables listen to is here so far.

struct HeroLeveledUp {
    std::shared_ptr<Qel::Hero::BaseHero> Hero;
};

struct HeroAcquired {
    std::shared_ptr<Qel::Hero::BaseHero> Hero;
    std::string Source;
};

} // namespace Qel::Events
