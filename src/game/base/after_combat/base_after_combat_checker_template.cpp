#include "engine/ui/nodes.h"
#include "game/base/after_combat/base_after_combat_checker.h"
#include "game/ui/kit/panels.h"
#include "game/ui/kit/theme.h"
#include "game/ui/layers.h"

namespace Qel::Base {

Node BuildTemplate(BaseAfterCombatChecker& checker)
{
    // Over the bars and the screens that the hand-back opens, which take no tap until it has gone, and under the story
    // told as it fades; a level reached is celebrated once it has gone.
    return Node("AfterCombat")
        .Child(ScreenCanvas("Cover", UI::Layer::Covers)
                   .Child(Kit::ScreenCover(Kit::Palette::Night.Shade).As(checker.Fade))
                   .As(checker.AfterCombatRoot)
                   .Inactive());
}

} // namespace Qel::Base
