/*
 * Builds the node tree for a fighter's spoken line: a full-screen cover, and a layer that holds a
 * speech bubble on a small pivot box. As ties the nodes to fields of the component passed in,
 * which is how its code reaches them.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/combat/ui/taunt_ui.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(TauntUI& taunt)
{
    Node text = Paragraph().Name("Line").As(taunt.TauntText).As(taunt.TextComponent).Width(520);
    const Node bubble = Stack(Stack(text).Name("Text").As(taunt.Text))
                            .Name("Bubble")
                            .Background("ui/panel_dialog"_picture)
                            .Padding(Space::Wide, Space::Normal)
                            .With<CanvasGroup>()
                            .As(taunt.DialogBackground)
                            .As(taunt.Dialog)
                            .Anchor(Align::Bottom, {0, 0})
                            .Pivot(Align::Bottom);
    // Pivot and layer both start inactive, so the bubble stays hidden until both are switched on.
    const Node pivot =
        Box("TauntPivot").Size(1, 1).As(taunt.TauntPivot).Child(OnGround(Ground::Parchment, bubble)).Inactive();
    // The dark that the fight opens under takes the taps meant for the fight until it has faded.
    return Stack(ScreenCover(Color::Hex(0x1B1839)).Name("Fade").As(taunt.Fade),
                 Box("Layer").Fill().As(taunt.Layer).Child(pivot).Inactive())
        .Name("Taunts")
        .Fill();
}

} // namespace Qel::UI
