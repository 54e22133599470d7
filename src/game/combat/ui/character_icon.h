// The portrait of any combatant in its frame: a hero's of its rarity, an enemy's or a boss's.
#pragma once

#include "game/ui/widgets/generic_icon.h"

#include <memory>

namespace Qel::Combat {
class ICombatant;
}

namespace Qel::UI {

class CharacterIcon : public GenericLevelRankIcon {
public:
    using GenericLevelRankIcon::Init;
    void Init(std::shared_ptr<Combat::ICombatant> combatant, bool useBossFrame, bool hideRank);
    const std::shared_ptr<Combat::ICombatant>& GetCombatant() const { return Combatant; }

protected:
    void GetFaceImage(Callback<Sprite> faceLoaded) override;

    std::shared_ptr<Combat::ICombatant> Combatant;
};

} // namespace Qel::UI
