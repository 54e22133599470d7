/*
 * Wraps the building's picture, the message and the build button in a dialog, leaving the texts
 * for Setup to fill.
 */
#include "game/core/localization/localized_text.h"
#include "game/economy/rewards/not_enough_space_popup.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(NotEnoughSpacePopup& popup)
{
    constexpr float PictureSize = 320;

    // Popups for the two storages differ in GetPopupType, so one for items doesn't close one for
    // heroes.
    popup.ClosesOthersOfSameType = true;
    popup.AllowsCloseOnBackgroundTap = true;
    const Node build =
        Button("Build").Label().As("Label", popup.ButtonText).OnClick(popup, &NotEnoughSpacePopup::Build);
    return Dialog(popup, "storage_full.title",
                  Column(Inset(Icon({}, PictureSize).As(popup.BuildingIcon)), Message().As(popup.Description), build));
}

} // namespace Qel::UI
