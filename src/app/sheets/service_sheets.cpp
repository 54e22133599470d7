/*
 * Shows and removes a sheet as its local service opens and closes it. ServiceSheets subscribes
 * once to each of the four services; every opening makes a new view, which is destroyed when the
 * service reports the sheet closed. Dismiss, reached by the close button or the back key, is
 * therefore a request to the service.
 */
#include "app/sheets/service_sheets.h"

#include "app/sheets/sheets.h"
#include "engine/scene/scenes.h"
#include "game/ui/kit/kit.h"
#include "services/local/local_services.h"

namespace Qel::Sheets {

void ServiceSheet::OnCreated()
{
    Input::Instance().OnKey.Subscribe(*this, &ServiceSheet::OnKey);
}

void ServiceSheet::OnKey(Key key)
{
    if (key == Key::Back) {
        // Consumed, so that what lies beneath the sheet does not act on the same key press.
        Input::Instance().ConsumeKey(key);
        Dismiss();
    }
}

Node SheetFrame(ServiceSheet& sheet, std::string_view titleKey, const Node& content)
{
    return Box()
        .Fill()
        .Background(Kit::Palette::Dim)
        .Child(Kit::DialogFrame(titleKey, content, {sheet, &ServiceSheet::Dismiss}));
}

template <class View>
void ServiceSheets::Follow(Services::Sheet& sheet)
{
    sheet.Opened.Subscribe(*this, [this, &sheet] {
        View& view = *Template<View>::Own().Instantiate(*this);
        sheet.Closed.Subscribe(view, [&view] { view.DestroyObject(); });
    });
}

void ServiceSheets::OnCreated()
{
    Scenes::Instance().KeepAcrossLoads(GetObject());
    Services::LocalServices& services = Services::LocalServices::Instance();
    Follow<PurchaseSheet>(services.Store.PurchaseSheet);
    Follow<AdvertSheet>(services.Adverts.AdvertSheet);
    Follow<WallSheet>(services.OfferWall.WallSheet);
    Follow<FaqSheet>(services.Support.FaqSheet);
}

Node BuildTemplate(ServiceSheets&)
{
    // One above Topmost, so that a sheet also covers whatever the game draws on that layer.
    return ScreenCanvas("ServiceSheets", UI::Layer::Topmost + 1);
}

} // namespace Qel::Sheets
