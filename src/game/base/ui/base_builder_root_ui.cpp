/*
 * Lets one root at a time drive the base's HUD and switches its lower widgets. The first root
 * enters itself in LiveRoot and sets IsInstance; a later one destroys itself, and the unset flag
 * keeps its Start and OnDestroyed away from the widgets and the live entry. ShowUIWidget changes
 * ActiveWidget, while HideUI and ShowUI only change what is visible.
 */
#include "game/base/ui/base_builder_root_ui.h"

#include "foundation/bus.h"
#include "foundation/singleton.h"
#include "game/events/base_events.h"
#include "game/ui/bars/base_bars.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {
namespace {

struct LiveRoot {
    Ref<BaseBuilderRootUI> Root;
};

} // namespace

BaseBuilderRootUI* BaseBuilderRootUI::Find()
{
    const auto* live = FindSingleton<LiveRoot>();
    return live ? live->Root.Get() : nullptr;
}

void BaseBuilderRootUI::OnCreated()
{
    if (Find()) {
        DestroyObject();
        return;
    }
    IsInstance = true;
    Singleton<LiveRoot>().Root = *this;
    Bus::Subscribe<Events::IntroAnimationFinished>(*this, [this] { ShowUIWidget(UIType::BottomBar); });
}

void BaseBuilderRootUI::Start()
{
    if (!IsInstance) {
        return;
    }
    for (const auto& [type, widget] : AllUIWidgets) {
        widget->Init();
    }
}

void BaseBuilderRootUI::OnDestroyed()
{
    if (!IsInstance) {
        return;
    }
    for (const auto& [type, widget] : AllUIWidgets) {
        // Unlike in Start, a widget may already be gone by now.
        if (widget) {
            widget->CleanUp();
        }
    }
    if (auto* live = FindSingleton<LiveRoot>()) {
        live->Root = {};
    }
}

BaseUI* BaseBuilderRootUI::ShowUIWidget(UIType type)
{
    const Ref<BaseUI>* found = AllUIWidgets.Find(type);
    if (!found) {
        return nullptr;
    }
    // Comes after the lookup, so that an unknown type leaves the current widget standing.
    HideActiveWidget();
    BaseUI& widget = **found;
    widget.Show();
    ActiveWidget = widget;
    const PopupRoot* popups = PopupRoot::Find();
    // Settings go with the bottom bar alone, and only while no popup holds the camera.
    TopUI->ShowSettingsButton(type == UIType::BottomBar && (!popups || popups->CanMoveCamera()));
    TopUI->SetActive(widget.ShowTopUI());
    return &widget;
}

void BaseBuilderRootUI::HideActiveWidget()
{
    if (ActiveWidget) {
        ActiveWidget->Hide(false);
    }
    ActiveWidget = {};
}

void BaseBuilderRootUI::HideUI()
{
    if (ActiveWidget) {
        ActiveWidget->Hide(false);
    }
    TopUI->SetActive(false);
}

void BaseBuilderRootUI::ShowUI()
{
    if (ActiveWidget) {
        ActiveWidget->Show();
    }
    TopUI->SetActive(true);
}

bool BaseBuilderRootUI::CanMoveCamera() const
{
    const PopupRoot* popups = PopupRoot::Find();
    // Popups and the active widget must both agree; one that is absent raises no objection.
    return (!popups || popups->CanMoveCamera()) && (!ActiveWidget || ActiveWidget->CanMoveCamera);
}

} // namespace Qel::UI
