/*
 * Gives callers one shared HeroManager, reached through Instance and held by Singleton.
 */
#include "game/heroes/hero_manager.h"

#include "foundation/singleton.h"

namespace Qel::Hero {

HeroManager& HeroManager::Instance()
{
    return Singleton<HeroManager>();
}

int HeroManager::GetTopHeroesAverageLevel(int) const
{
    return 0;
}

} // namespace Qel::Hero
