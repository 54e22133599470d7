#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/generic_button.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float ContentWidth = 760;
constexpr float LineHeight = 96;
/// Room for a shortfall of thousands of gems beside its icon.
constexpr float MissingGemsWidth = 220;

} // namespace

Node BuildTemplate(ContextualOfferResource& line)
{
    return Inset(Label({}, Type::Figures(Type::Heading.Size)).As(line.Resource))
        .Name("MissingResource")
        .MinSize(0, LineHeight);
}

Node BuildTemplate(ContextualContentResources& content)
{
    return Column(Message("offer.resources.text"), Column().Name("Lines").Gap(Space::Tight).As(content.ResourcesRoot))
        .Name("ResourcesContent")
        .Gap(Space::Normal);
}

Node BuildTemplate(ContextualContentGems& content)
{
    // The gems that are short stand beside the words that speak of them, so that the bundles' cards stand whole under
    // them in a dialog that keeps its ribbon under a screen's header.
    const Node missing = Inset(Label({}, Type::Figures(Type::Heading.Size)).As(content.MissingGems))
                             .Name("MissingGems")
                             .MinSize(MissingGemsWidth, LineHeight);
    return Column(Row(Message("offer.gems.text").Grow(), missing).Gap(Space::Wide),
                  Row().Name("Bundles").Gap(Space::Wide).As(content.Content))
        .Name("GemsContent")
        .Gap(Space::Normal);
}

Node BuildTemplate(ContextualOfferPopup& popup)
{
    popup.AllowsCloseOnBackgroundTap = true;
    popup.OverrideBackgroundSorting = true;
    const Node buy = Button("Buy", Style::Premium)
                         .Label()
                         .As(popup.BuyButton)
                         .As("Label", popup.BuyButtonLoc)
                         .As("Label", popup.BuyButtonText)
                         .OnClick(popup, &ContextualOfferPopup::BuyClicked);
    const Node more = Button("MoreOffers", Style::Secondary)
                          .Label("offer.more")
                          .As(popup.MoreOffersButton)
                          .OnClick(popup, &ContextualOfferPopup::MoreOffers)
                          .Inactive();
    return Dialog(popup, "offer.title",
                  Column(Column().Name("Content").As(popup.ContentRoot).Width(ContentWidth), Choices(buy, more))
                      .Gap(Space::Wide));
}

} // namespace Qel::UI
