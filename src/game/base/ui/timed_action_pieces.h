// The pieces of which the templates of the hospital, training and workshop screens are made.
#pragma once

#include "foundation/callback.h"
#include "game/ui/kit/texts.h"

#include <optional>
#include <vector>

namespace Qel::UI {

class TimedActionPopup;
class TimedSlotCardUI;

struct TimedActionButtons {
    Callback<> AdSkip;
    Callback<> PremiumSkip;
    /// Its one value is the time that an advert takes off.
    std::string_view AdLabelKey;
};

/// A full screen: the title, the description and, when given, the level cap; then `content`, then the advert and the
/// bulk finish with its discount.
Node TimedActionScreen(TimedActionPopup& popup, const Kit::Wording& title, bool withHeader, const Node& content,
                       const TimedActionButtons& buttons);

struct TimedSlotCardParts {
    /// What the card shows with nobody in the slot.
    Node Empty;
    Callback<> FinishNow;
    Callback<> Claim;
    std::string_view ClaimKey;
    bool WithNextLevel = true;
    /// Beside the finish-now button, such as the training's cancel.
    std::optional<Node> Extra;
    /// Under the progress bar, such as what an item gives.
    std::optional<Node> Details;
    /// The picture and the buttons grow with the width.
    float Width = 280;
    float Height = 390;
};

/// The card of one slot: portrait, level, progress bar with the time left, and the finish-now and claim buttons.
Node TimedSlotCard(TimedSlotCardUI& card, TimedSlotCardParts parts);

/// The look of a slot with nobody in it: a large sign, and a caption under it.
Node EmptySlotLook(std::string_view icon, const Node& caption, float signSize = 160);

/// The size of the cards of a screen with a few places only, such as the training yard's three: as large as the
/// screen has room for at every shape, the way a hero's card stands in the gallery.
inline constexpr float FewPlacesCardWidth = 400;
inline constexpr float FewPlacesSignSize = 240;

/// Those cards in a row, grown with a squarer screen to the room that it leaves above and below them.
Node FewPlaces(const std::vector<Node>& places);

} // namespace Qel::UI
