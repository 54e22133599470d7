/*
 * Shows and hides the offer to clear a district in answer to bus messages, and acts on its button.
 * Each show message picks one of three states, tested in order: a neighbour not cleared, a council
 * too low, or the price. Only the price state enables the button and listens for currency changes.
 * A click goes on to DistrictManager, or to a contextual offer when the purse falls short. Init
 * makes the show and hide subscriptions, and CleanUp ends them.
 */
#include "game/base/map/clear_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/map/district.h"
#include "game/base/map/district_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/resource_widgets.h"
#include "game/events/base_events.h"
#include "game/events/economy_events.h"
#include "game/ui/layout/canvas_positioning_extensions.h"

namespace Qel::UI {

using Currency::CurrencyType;

void ClearUI::Init()
{
    BaseUI::Init();
    ShowListener = Bus::Subscribe<Events::ShowClearUI>(*this, [this](const Events::ShowClearUI& message) {
        OnShow(message.District, message.Position, message.UseWorldPos);
    });
    HideListener = Bus::Subscribe<Events::HideClearUI>(*this, [this] { Hide(false); });
    SetActive(false);
}

bool ClearUI::CouncilSuffices() const
{
    return Base::BuildingManager::Instance().GetUnlockedCouncilLevel() >= SelectedDistrict->CouncilLevelRequired();
}

void ClearUI::OnShow(Ref<Base::District> district, Vec3 position, bool useWorldPos)
{
    // A new show can arrive while the offer is still up, with no OnDisabled in between. An old
    // listener left in place would bring the price back over a blocked district's message.
    CurrencyListener.Dispose();
    SelectedDistrict = district;
    auto* button = Button->GetComponent<PushButton>();
    if (!district->AreNeighborsCleared()) {
        MultiCurrencyDisplayUI->SetActive(false);
        // The text's parent is switched, so the whole message leaves the layout and not just its
        // words.
        CouncilTooLevelText->GetObject().GetParent()->SetActive(false);
        NeighborNotClearedText->SetActive(true);
        button->SetInteractable(false);
    } else if (!CouncilSuffices()) {
        MultiCurrencyDisplayUI->SetActive(false);
        CouncilTooLevelText->GetObject().GetParent()->SetActive(true);
        // The text shows one more than the stored level: a required level of 2 reads as 3.
        CouncilTooLevelText->ChangeValues(district->CouncilLevelRequired() + 1);
        NeighborNotClearedText->SetActive(false);
        button->SetInteractable(false);
    } else {
        CouncilTooLevelText->GetObject().GetParent()->SetActive(false);
        NeighborNotClearedText->SetActive(false);
        ClearCosts = Base::DistrictManager::Instance().GetDistrictClearCosts(*district);
        button->SetInteractable(true);
        MultiCurrencyDisplayUI->SetActive(true);
        ShowCosts();
        // ClearCosts stays as fetched above; a change of currency only draws it again against the
        // new purse.
        CurrencyListener = Bus::Subscribe<Events::CurrencyUpdated>(*this, [this] {
            if (SelectedDistrict && CouncilSuffices()) {
                ShowCosts();
                CouncilTooLevelText->GetObject().GetParent()->SetActive(false);
            }
        });
    }
    // A tap on a district sends a screen point, which needs no camera to place it on the canvas.
    const Vec3 point = useWorldPos ? CanvasPositioningExtensions::WorldToCanvasPosition(*Canvas, position, Camera)
                                   : CanvasPositioningExtensions::ScreenToCanvasPosition(*Canvas, Vec2(position));
    SetActive(true);
    GetObject().RequireComponent<RectTransform>().SetAnchoredPosition(Vec2(point));
    Show();
}

void ClearUI::ShowCosts()
{
    MultiCurrencyDisplayUI->ShowCurrency(ClearCosts, /*checkIfPlayerHasEnough*/ true, CurrencyType::Materials);
}

void ClearUI::ClearClicked()
{
    // The offer closes whichever way the click goes. The button stays enabled when the purse is
    // too small, so affordability is decided here, at the click.
    Hide(false);
    if (CurrencyManager::Instance().CanAfford(ClearCosts)) {
        Base::DistrictManager::Instance().ClearDistrict();
    } else {
        ContextualOfferPopup::Create(ClearCosts);
    }
}

void ClearUI::OnDisabled()
{
    // Only the purse's listener ends here. The show listener has to outlive hiding, or the offer
    // could not be raised again.
    CurrencyListener.Dispose();
}

void ClearUI::CleanUp()
{
    ShowListener.Dispose();
    HideListener.Dispose();
}

} // namespace Qel::UI
