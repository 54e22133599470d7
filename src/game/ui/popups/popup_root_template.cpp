/*
 * Builds the root's canvas with one dimming box that fills it and passes taps to BackgroundClick.
 */
#include "game/ui/kit/kit.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(PopupRoot& root)
{
    // The box starts inactive until PlaceBackground shows it; OnCreated takes its colour as the
    // default shade.
    return ScreenCanvas("PopupRoot", Layer::Popups)
        .Child(ColorBox(Palette::Dim)
                   .Name("PopupBackground")
                   .Fill()
                   .With<Canvas>()
                   .As(root.Background)
                   .As(root.BackgroundCanvas)
                   .OnClick(root, &PopupRoot::BackgroundClick)
                   .Inactive());
}

} // namespace Qel::UI
