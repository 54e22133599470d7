// The screen of the workshop: a card for each item being improved, and every way of finishing sooner.
#pragma once

#include "game/base/buildings/timed_action_information.h"
#include "game/base/ui/timed_action_popup.h"

#include <memory>
#include <vector>

namespace Qel::Base {
class ItemCraftingBuilding;
}

namespace Qel::UI {

class ItemCraftingUI;

/// One place of the workshop: empty, improving, or improved and waiting to be claimed.
class ItemCraftingSlotUI : public TimedSlotCardUI {
public:
    /// The two stats that the item gives, shown once it is improved.
    Ref<SceneObject> ItemStatArea;
    Ref<Localization::LocalizedText> ItemShortDescription;

    std::shared_ptr<Base::ItemCraftingBuilding> CraftingBuilding;
    Ref<ItemCraftingUI> CraftingUI;
    Base::ItemEntry ItemInformation;

    /// Null shows the empty place, and forgets the entry it showed.
    void Setup(Base::ItemEntry itemImproveInfo);
    void CleanUp() { StopTick(); }
    void UpdatePrice();
    void OnDoneImproving();

    void OpenItemSelection();
    void OnItemSelected(const std::shared_ptr<Item::BaseItem>& item);
    bool IsImprovingItem() const;
    /// Makes the entry done, for gems already paid; the card looks empty until the entry is claimed.
    void CompleteWithPremium();
    void Complete();
    void OnItemClaimed();
    void InstantFinish();
    void CompleteAdWatch();
};

class ItemCraftingUI : public TimedActionPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/ItemCraftPopup";

    std::vector<Ref<ItemCraftingSlotUI>> Slots;
    std::shared_ptr<Base::ItemCraftingBuilding> Building;

    void Setup(std::shared_ptr<Base::ItemCraftingBuilding> building);
    void UpdateSlots();
    void UpdateButtons();
    void UpdateAdSkipButton();
    void Refresh();
    void AdSkip();
    void BulkPremiumSkip();

    /// The entries still being improved. A finished one waits to be claimed and is neither sped up nor discounted.
    int GetImprovingCount() const;

    /// Lays the cards out again whenever it is back on top: a claim or a choice above it changes them.
    void Show() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAdWatched(bool rewarded);
};

Node BuildTemplate(ItemCraftingUI& popup);

} // namespace Qel::UI
