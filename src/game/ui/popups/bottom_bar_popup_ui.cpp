/*
 * Gives the bottom bar up while a screen built on this base is open and brings it back when the
 * screen hides. Init and Show both put the base's active widget away; Hide restores the bar before
 * the popup is destroyed. Without a base HUD, those steps do nothing.
 */
#include "game/ui/popups/bottom_bar_popup_ui.h"

#include "game/base/ui/base_builder_root_ui.h"
#include "game/ui/layout/rect_transform_extensions.h"
#include "game/ui/popups/popup_root.h"

namespace Qel::UI {
namespace {

void HideBaseWidget()
{
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->HideActiveWidget();
    }
}

} // namespace

void BottomBarPopupUI::Init()
{
    BasePopupUI::Init();
    if (ClosesOtherPopups) {
        PopupRoot::Instance().CloseAllButCurrent();
    }
    if (Root) {
        RectTransformExtensions::FillParent(*Root);
    }
    HideBaseWidget();
}

void BottomBarPopupUI::Show()
{
    BasePopupUI::Show();
    // Show runs again when this popup returns to the top, and a screen of this kind that closed
    // above it has just brought the bar back.
    HideBaseWidget();
}

bool BottomBarPopupUI::Hide(bool forceClose)
{
    if (BaseBuilderRootUI* hud = BaseBuilderRootUI::Find()) {
        hud->ShowUIWidget(BaseBuilderRootUI::UIType::BottomBar);
    }
    return BasePopupUI::Hide(forceClose);
}

} // namespace Qel::UI
