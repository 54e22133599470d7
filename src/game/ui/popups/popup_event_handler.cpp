#include "game/ui/popups/popup_event_handler.h"

#include "foundation/singleton.h"
#include "game/events/base_events.h"
#include "game/heroes/screens/hero_gallery_ui.h"

namespace Qel::UI {

PopupEventHandler& PopupEventHandler::Instance()
{
    return Singleton<PopupEventHandler>();
}

void PopupEventHandler::Initialize()
{
    Dispose();
    Bind<Events::ShowHeroTrainSelectionUI, HeroGalleryUI>();
}

} // namespace Qel::UI
