#include "engine/ui/nodes.h"
#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/ui/kit/panels.h"
#include "game/ui/kit/theme.h"
#include "game/ui/layers.h"

namespace Qel::Base {

Node BuildTemplate(BaseAfterCombatChecker& checker)
{
    // Over the bars and the screens that the hand-back opens; a level reached is celebrated once it has faded.
    return Node("AfterCombat")
        .Child(ScreenCanvas("Cover", UI::Layer::OverBars)
                   .Child(Kit::ScreenCover(Kit::Palette::Night.Shade).As(checker.Fade))
                   .As(checker.AfterCombatRoot)
                   .Inactive());
}

} // namespace Qel::Base
