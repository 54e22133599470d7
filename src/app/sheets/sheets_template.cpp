/*
 * Lays out the four sheets from what the local services hold at the moment of opening. Each
 * template hands its content to SheetFrame, which adds the shade, the title and the close button,
 * and it binds the buttons to the sheet's methods. Parts that change later are tied to the sheet's
 * fields with As, so that AdvertSheet::Update and WallSheet::Refresh can reach them. Product and
 * offers are read straight from the service, so the service must have them ready before the sheet
 * opens.
 */
#include "app/sheets/sheets.h"
#include "foundation/format.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "services/local/local_services.h"

namespace Qel::Sheets {

using namespace Kit;
using Services::LocalServices;

namespace {

// Shared by the wall and the page of questions, so that both lists are equally wide.
constexpr float ListWidth = 1200;
constexpr std::string_view Gem = "icons/currency_premium"_picture;

// Builds one line of the wall and records it in the sheet's Rows, where Refresh finds it. The wait
// starts inactive and the button active, which is right only for an offer that is ready; the first
// Refresh corrects the others.
Node OfferRow(WallSheet& sheet, const Services::WallOffer& offer)
{
    // The button and the wait take turns in the same place, so they share one width and the text
    // beside them does not shift when they swap.
    constexpr float ActionWidth = 240;
    WallSheet::OfferRow& row = sheet.Rows.emplace_back(WallSheet::OfferRow{.Offer = &offer});
    return Inset(Row(Amount(Gem, FormatNumber(offer.Coins, "0"), Type::Heading.Size).Width(150),
                     Column(NameLabel(offer.TitleKey).Align(Align::Left),
                            Caption(offer.DescriptionKey).Align(Align::Left))
                         .Gap(0)
                         .Justify(Align::Center)
                         .Grow(),
                     Button("Done")
                         .Label("services.wall.done")
                         .Small()
                         .Width(ActionWidth)
                         .As(row.Button)
                         .OnClick(sheet, [&sheet, &offer] { sheet.Complete(offer); }),
                     Amount("icons/time"_picture)
                         .As("Value", row.WaitText)
                         .Name("Wait")
                         .Width(ActionWidth)
                         .As(row.Waiting)
                         .Inactive())
                     .MinSize(0, Space::Touch))
        .Name(offer.Id);
}

} // namespace

// Cancel, the close button and the back key all end in PurchaseSheet::Dismiss, so the store hears
// of a refusal in one way only. The price is the store's own localized text and is not formatted
// here.
Node BuildTemplate(PurchaseSheet& sheet)
{
    const Services::Product& product = LocalServices::Instance().Store.GetOfferedProduct();
    return SheetFrame(sheet, "services.store.title",
                      Column(Emblem("icons/menu_shop"_picture),
                             Number(product.Metadata.LocalizedPriceString, Type::Damage).Name("Price"),
                             Message("services.store.no_money"),
                             Choices(Button("Cancel", Style::Secondary)
                                         .Label("services.store.cancel")
                                         .OnClick(sheet, &PurchaseSheet::Dismiss),
                                     Button("Buy").Label("services.store.buy").OnClick(sheet, &PurchaseSheet::Buy))));
}

Node BuildTemplate(AdvertSheet& sheet)
{
    // The whole poster acts as the advert's link: a click on it goes to AdvertSheet::Click and
    // leaves the countdown as it is.
    const Node poster = Showcase("backdrops/building_stage"_picture, Picture("buildings/hero_shop_3"_picture))
                            .Size(520, 440)
                            .Name("Poster")
                            .OnClick(sheet, &AdvertSheet::Click);
    return SheetFrame(sheet, "services.advert.title",
                      Column(Row(poster, Column(Heading("services.advert.slogan"), Paragraph("services.advert.text"))
                                             .Width(560)
                                             .Justify(Align::Center))
                                 .Gap(Space::Wide),
                             Bar(BarColor::Gold, 0, 48).As("Fill", sheet.Progress).As("Value", sheet.SecondsLeft),
                             Caption("services.advert.hint")));
}

// The rows are made before the frame because OfferRow also fills the sheet's Rows as it goes. The
// sum earned has no text yet; WallSheet::Start sets it through Refresh.
Node BuildTemplate(WallSheet& sheet)
{
    std::vector<Node> rows;
    for (const Services::WallOffer& offer : LocalServices::Instance().OfferWall.GetOffers()) {
        rows.push_back(OfferRow(sheet, offer));
    }
    return SheetFrame(sheet, "services.wall.title",
                      Column(ScrollList(rows),
                             Row(Label("services.wall.earned"), Amount(Gem).As("Value", sheet.Earned).Name("Earned"))
                                 .Justify(Align::Center))
                          .Width(ListWidth));
}

// The questions are laid out once and nothing is kept in the sheet, since no part of them changes
// while it is open.
Node BuildTemplate(FaqSheet& sheet)
{
    std::vector<Node> entries;
    for (const Services::FaqEntry& entry : LocalServices::Instance().Support.GetFaq()) {
        entries.push_back(
            Inset(Column(NameLabel(entry.QuestionKey).Align(Align::Left), Paragraph(entry.AnswerKey).Align(Align::Left))
                      .Gap(Space::Tight)
                      .Padding(Space::Tight)));
    }
    return SheetFrame(sheet, "services.faq.title", ScrollList(entries).Size(ListWidth, 660));
}

} // namespace Qel::Sheets
