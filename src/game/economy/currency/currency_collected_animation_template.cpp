/*
 * Builds the nodes of one flying icon and of the overlay it flies in, and fills in the component
 * references that the animation code works with.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/currency/currency_collected_animation.h"
#include "game/ui/kit/kit.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(CollectedCurrencyItem& item)
{
    constexpr float IconSize = 84;
    return Picture()
        .Name("CollectedIcon")
        .Size(IconSize)
        .Anchor(Align::Center)
        .IgnoresPointer()
        .As(item.Image)
        .As(item.Rect);
}

Node BuildTemplate(CurrencyCollectedAnimationRootUI& overlay)
{
    // The settings decide which currencies fly: one without an icon there gets no entry.
    for (const auto& [currency, icon] : GameSettingsHolder::Instance().GameSettings.CurrencyIconAddress) {
        overlay.IconDictionary[currency] = icon;
    }
    // This box fills the canvas, so its rect is the overlay's space.
    const Node room = Box("Icons").Fill().As(overlay.CanvasRect);
    return ScreenCanvas("CollectedCurrency", Layer::Tooltips)
        .With<Canvas>([](Canvas& canvas) { canvas.ReceivesPointer = false; })
        .As(overlay.Canvas)
        .Child(room);
}

} // namespace Qel::UI
