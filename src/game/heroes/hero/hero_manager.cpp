#include "game/heroes/hero/hero_manager.h"

#include "foundation/singleton.h"
#include "game/heroes/hero/base_hero.h"

namespace Qel::Hero {

HeroManager& HeroManager::Instance()
{
    return Singleton<HeroManager>();
}

// TODO(heroes): the roster follows.
void HeroManager::CleanUp() {}

bool BaseHero::IsLevelMaxed() const
{
    return false;
}

int HeroManager::GetTopHeroesAverageLevel(int) const
{
    return 0;
}

} // namespace Qel::Hero
