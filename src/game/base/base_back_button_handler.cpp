/*
 * Decides what the back key does in the base, one step for each press: an active dialogue takes it
 * first, then an open building panel closes, and only without either does the question about
 * closing the app come up.
 */
#include "game/base/base_back_button_handler.h"

#include "foundation/bus.h"
#include "game/base/ui/base_builder_root_ui.h"
#include "game/base/ui/selected_building_ui.h"
#include "game/events/ui_events.h"
#include "game/ui/popups/back_button_handler.h"

namespace Qel::Base {
namespace {

/// The selected building's panel, while it has loaded and shows.
UI::SelectedBuildingUI* FindOpenPanel()
{
    using Root = UI::BaseBuilderRootUI;
    // A null at one step carries through to the next, so a missing root, widget or proxied panel
    // counts as no open panel.
    const Root* hud = Root::Find();
    const Ref<UI::BaseUI>* widget = hud ? hud->AllUIWidgets.Find(Root::UIType::SelectedBuilding) : nullptr;
    const auto* proxy = widget ? dynamic_cast<const UI::SelectedBuildingUIProxy*>(widget->Get()) : nullptr;
    UI::SelectedBuildingUI* panel = proxy ? proxy->GetProxiedUI().Get() : nullptr;
    // A panel that exists but is hidden must not swallow the key.
    return panel && panel->GetObject().IsActiveInHierarchy() ? panel : nullptr;
}

} // namespace

void BaseBackButtonHandler::InitBackButtonListener()
{
    OnBackButtonClickListener =
        Bus::Subscribe<Events::BaseBackButtonClicked>(*this, [this](const Events::BaseBackButtonClicked& click) {
            if (CheckIfDialogueActive(*click.handler)) {
                return;
            }
            if (UI::SelectedBuildingUI* panel = FindOpenPanel()) {
                panel->Close();
                return;
            }
            click.handler->ShowAppCloseConfirmation();
        });
}

} // namespace Qel::Base
