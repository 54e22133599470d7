// The card of one item: in the inventory, in a hero's choice of items, and as a reward.
#pragma once

#include "game/heroes/screens/gallery_ui_item.h"

#include <functional>
#include <memory>
#include <vector>

namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class LockableUIItem;

class ItemGalleryUIItem : public GalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/ItemGalleryUIItem";
    /// What a tap does in place of opening the item's popup.
    using SelectionOverride = std::function<void(std::shared_ptr<Item::BaseItem>)>;

    /// May be absent: the effect's preview with the item's two stats.
    Ref<Localization::LocalizedText> StatText;
    /// The marks that say that the workshop could take the item now. Locked is hidden.
    std::vector<Ref<LockableUIItem>> LevelUpWidgets;
    /// Its look's own.
    Ref<Localization::LocalizedText> ItemName;

    std::shared_ptr<Item::BaseItem> Item;
    SelectionOverride Override;

    std::string Sprite() const override;
    GameData::RarityType Rarity() const override;
    GameData::SlotType Type() const override;
    int Level() const override;
    void Select() override;
    void Refresh() override;

    virtual void Setup(std::shared_ptr<Item::BaseItem> item, SelectionOverride selectionOverride);
    void SetLevelUpState(bool isActive);
    GameData::SlotType GetSlotType() const { return Type(); }
};

Node BuildTemplate(ItemGalleryUIItem& card);
/// The card's face at another size, for the picker's entries and the rewards of a chest.
Node ItemCard(ItemGalleryUIItem& card, float width, float height);

} // namespace Qel::UI
