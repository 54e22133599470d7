/*
 * Subscribes the default popup bindings to the bus, afresh for each popup root that is created.
 */
#include "game/ui/popups/popup_event_handler.h"

#include "foundation/singleton.h"
#include "game/events/base_events.h"
#include "game/heroes/screens/hero_gallery_ui.h"

namespace Qel::UI {

PopupEventHandler& PopupEventHandler::Instance()
{
    return Singleton<PopupEventHandler>();
}

std::span<const PopupEventHandler::BindingFactory> PopupEventHandler::DefaultBindings()
{
    static constexpr BindingFactory Defaults[] = {&EventBinding<Events::ShowHeroTrainSelectionUI, HeroGalleryUI>::Make};
    return Defaults;
}

void PopupEventHandler::Initialize()
{
    // Runs again when a second root is created: without the clearing, one message would open its
    // popup twice. Bindings added through Bind go too.
    Dispose();
    for (const BindingFactory makeBinding : DefaultBindings()) {
        makeBinding(Bindings);
    }
}

} // namespace Qel::UI
