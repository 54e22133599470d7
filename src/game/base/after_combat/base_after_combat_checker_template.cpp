#include "engine/ui/nodes.h"
#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/ui/kit/theme.h"
#include "game/ui/layers.h"

namespace Qel::Base {

Node BuildTemplate(BaseAfterCombatChecker& checker)
{
    // Over the bars, under the popups that the hand-back opens above them.
    return Node("AfterCombat")
        .Child(ScreenCanvas("Cover", UI::Layer::OverBars)
                   .Child(ColorBox(Kit::Palette::Night.Shade).Fill().IgnoresPointer().As(checker.Fade))
                   .As(checker.AfterCombatRoot)
                   .Inactive());
}

} // namespace Qel::Base
