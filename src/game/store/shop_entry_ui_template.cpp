#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/store/shop_entry_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(ShopEntryUI& entry)
{
    constexpr float Width = 300;
    constexpr float PictureSize = 180;
    const Node buy = Button("Buy", Style::Premium)
                         .Label("shared.buy")
                         .Small()
                         .AlignSelf(Align::Center)
                         .OnClick(entry, &ShopEntryUI::BuyClicked);
    return Panel(Column(NameLabel().As(entry.Title),
                        Picture().Size(PictureSize).AlignSelf(Align::Center).As(entry.Icon),
                        Amount("icons/currency_premium").As("Value", entry.Amount).AlignSelf(Align::Center), buy)
                     .Gap(Space::Tight)
                     .Padding(Space::Normal))
        .Name("ShopEntry")
        .Width(Width);
}

} // namespace Qel::UI
