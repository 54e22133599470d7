/*
 * Builds the widget trees of the training screen and of the cancel question. Both use the same
 * card layout, with a cancel button only on the screen. Building a tree also fills the members
 * that the screen code works with, such as the list of cards and the question's text, so it has to
 * happen before either popup is set up.
 */
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/ui/hero_training_ui.h"
#include "game/base/ui/timed_action_pieces.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// As many as the yard has places.
constexpr int PlaceCount = 3;
constexpr float CancelSize = 72;
constexpr float CardHeight = 540;

// The handlers are bound to the card itself, so each place acts on its own entry.
Node Place(HeroTrainingSlotUI& card, bool withCancel)
{
    const Node empty =
        Tappable(EmptySlotLook("icons/training"_picture, Caption("training.choose").Name("Choose"), FewPlacesSignSize))
            .Name("ChooseHero")
            .OnClick(card, &HeroTrainingSlotUI::SlotSelect);
    TimedSlotCardParts parts{.Empty = empty,
                             .FinishNow = {card, &HeroTrainingSlotUI::InstantFinish},
                             .Claim = {card, &HeroTrainingSlotUI::Complete},
                             .ClaimKey = "training.claim",
                             .Width = FewPlacesCardWidth,
                             .Height = CardHeight};
    // Without the button, CancelButton stays unbound on that card.
    if (withCancel) {
        parts.Extra = IconButton("Cancel", "icons/close"_picture, Style::Danger, CancelSize)
                          .OnClick(card, &HeroTrainingSlotUI::CancelTraining)
                          .As(card.CancelButton);
    }
    return TimedSlotCard(card, std::move(parts));
}

} // namespace

Node BuildTemplate(HeroTrainingUI& popup)
{
    std::vector<Node> places;
    for (int index = 0; index < PlaceCount; ++index) {
        places.push_back(Embed<HeroTrainingSlotUI>([&popup](HeroTrainingSlotUI& card) {
                             // The order of this list matters: Setup matches cards to the
                             // building's entries by index, and the guide's steps point at the
                             // front one.
                             popup.Slots.emplace_back(card);
                             // Names count from one, so index 0 becomes Place1.
                             return Place(card, /*withCancel*/ true);
                         }).Name("Place" + std::to_string(index + 1)));
    }
    return TimedActionScreen(popup, "building.training_yard.name", /*withHeader*/ true, FewPlaces(places),
                             {.AdSkip = {popup, &HeroTrainingUI::BulkAdSkip},
                              .PremiumSkip = {popup, &HeroTrainingUI::BulkPremiumSkip},
                              .AdLabelKey = "training.ad_skip"});
}

Node BuildTemplate(CancelTrainingPopup& popup)
{
    // Leaving out the cancel button keeps the question from opening itself again from its own
    // card.
    const Node card =
        Embed<HeroTrainingSlotUI>([](HeroTrainingSlotUI& shown) { return Place(shown, /*withCancel*/ false); })
            .Name("Training")
            .As(popup.HeroUI);
    // Keeping the training only closes the question; neither the entry nor the building is
    // touched.
    const Node keep =
        Button("Keep", Style::Secondary).Label("training.keep").OnClick(popup, [&popup] { popup.Close(); });
    const Node cancel = Button("CancelTraining", Style::Danger)
                            .Label("training.cancel")
                            .OnClick(popup, &CancelTrainingPopup::CancelTraining);
    return Dialog(popup, "training.cancel_title",
                  Column(Row(card, Message("training.cancel_text").As(popup.DescText).Width(560)).Gap(Space::Wide),
                         Choices(keep, cancel))
                      .Gap(Space::Wide));
}

} // namespace Qel::UI
