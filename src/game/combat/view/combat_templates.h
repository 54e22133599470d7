// The templates of a fight that content names by address: fighters' views, effects and backdrops.
#pragma once

namespace Qel {
class Catalogue;
}

namespace Qel::Combat {

void AddCombatTemplates(Catalogue& catalogue);

} // namespace Qel::Combat
