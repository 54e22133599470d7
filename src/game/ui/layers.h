// The sorting orders of the game's canvases, from the back to the front.
#pragma once

namespace Qel::UI::Layer {

/// What hangs over the buildings of the base.
constexpr int Floating = -10;
constexpr int Hud = 0;
constexpr int Popups = 4;
/// The resource bar and the navigation buttons, which stay in reach over most popups.
constexpr int Bars = 6;
/// A popup that asks to cover those too, with its dimming.
constexpr int OverBars = 10;
/// A cover over the whole screen, such as the dark that the base fades in from after a fight: over every screen and
/// bar, whose taps it takes while it stands.
constexpr int Covers = 12;
/// A story told over the screen, over a cover too, so that its taps and its Skip are the player's at once.
constexpr int Stories = 14;
/// Tooltips and drop-down lists.
constexpr int Tooltips = 20;
constexpr int Tutorial = 30;
/// The tooltip of a held tile, which takes no taps: over the guide too, whose tint lets the hold through.
constexpr int HeldTooltips = 35;
constexpr int InputBlocker = 40;
/// A dialog outside the popup stack.
constexpr int Topmost = 100;

} // namespace Qel::UI::Layer
