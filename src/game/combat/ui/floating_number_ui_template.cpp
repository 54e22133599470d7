/*
 * Builds the node tree of one floating text: a critical marker centred above a row of icon and
 * value, each bound to its reference in the component.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/nodes.h"
#include "game/combat/ui/floating_number_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(FloatingNumberUI& number)
{
    TextStyle damage = Type::Damage;
    TextStyle critical = Type::Figures(40);
    Node marker = Label("shared.combat.critical", critical).Name("Critical").As(number.CriticalText);
    const Node text = Number({}, damage).Name("Value").As(number.DamageText);
    // The child node is bound as both ChildTransform and FadeGroup, so moving or fading it leaves
    // the root untouched.
    return Node("FloatingNumber")
        .With<RectTransform>()
        .Child(Node("Drift")
                   .With<CanvasGroup>()
                   .As(number.ChildTransform)
                   .As(number.FadeGroup)
                   .Child(Column(marker.As(number.Critical), Row(Icon({}, 64).As(number.EffectImage), text).Gap(8))
                              .Align(Align::Center)));
}

} // namespace Qel::UI
