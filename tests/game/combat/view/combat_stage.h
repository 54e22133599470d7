// A combat stage without a fight: the camera, the backdrop, the effects and fighters' views, for the view's tests.
#pragma once

#include "game/combat/rules/combatant.h"
#include "game/combat/view/combat_character_graphic.h"
#include "support/screen_test.h"

#include <memory>
#include <string_view>

namespace Qel::UI {
class HPBarUI;
}

namespace Qel::Combat {

class CombatBackgroundAnimation;
class CombatCamera;

class CombatStage : public Testing::ScreenTest {
protected:
    CombatStage();

    std::shared_ptr<ICombatant> Hero(std::string_view id, int level = 5) const;
    std::shared_ptr<ICombatant> Enemy(std::string_view id, int level = 5) const;

    /// A fighter's view standing at `position`, with a health bar of its own, once its still has arrived.
    Ref<CombatCharacterGraphic> Stand(std::shared_ptr<ICombatant> combatant, Vec3 position);

    Ref<CombatCamera> Camera;
    Ref<CombatBackgroundAnimation> Tint;
    Observable<int> Loaded{0};
};

} // namespace Qel::Combat
