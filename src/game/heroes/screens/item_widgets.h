// The small item pieces of other screens: a hero's equipment slot, an entry of the hero's choice of items, and one
// stat of an item at two levels.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "foundation/ordered_map.h"
#include "foundation/owner.h"
#include "game/gamedata/enums/item_stat_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/gamedata/enums/slot_type.h"
#include "game/heroes/item_slot_type.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/heroes/screens/stat_info_row.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Qel::Events {
struct ItemEquipStatusChanged;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel {
class PushButton;
class Text;
} // namespace Qel

namespace Qel::UI {

class HeroPopup;

/// One equipment slot of the hero popup: the worn item, or the faded sign of what the slot takes. A border says that an
/// item could be put in; the class slot is bought before it is used.
class ItemWidget : public Component {
public:
    Ref<Image> frame;
    Ref<Image> background;
    Ref<Image> iconPlaceholder;
    Ref<Image> icon;
    std::string defaultBackground;
    Ref<SceneObject> lockedIcon;
    Ref<Text> itemLevel;
    Hero::ItemSlotType slotType{};
    Ref<SceneObject> selectedBorder;
    Ref<SceneObject> availableBorder;
    Ref<PushButton> ItemButton;
    /// The sparkle of each rarity.
    OrderedMap<GameData::RarityType, Ref<SceneObject>> RarityParticleSystems;

    /// The slot cannot be used for this hero: its items are not the player's to change.
    bool ForceLocked = false;

    /// Each call starts afresh, force lock included.
    void Setup(std::shared_ptr<Item::BaseItem> baseItem, std::shared_ptr<Hero::BaseHero> parentHero,
               Ref<HeroPopup> parentPopup, bool isClassSlot);
    void Refresh();
    void ForceLock();
    /// The slot's button.
    void Select();
    void Deselect() { SetSelected(false); }
    void SetClickDisabled(bool isDisabled);
    void PlayParticle(GameData::RarityType rarity);
    void StopParticles();

    Hero::ItemSlotType SlotType() const { return slotType; }
    bool IsSelected() const { return isSelected; }
    bool IsLocked() const { return isLocked; }
    const std::shared_ptr<Item::BaseItem>& GetItem() const { return baseItem; }
    /// The item type that the slot takes, for this hero's class.
    GameData::SlotType GetItemType() const;

private:
    void SetSelected(bool selected);
    void RefreshIcon();
    void UpdateLockedState();
    void UpdateAvailableBorder(bool isItemEquipped);
    void ShowUnlockPopup();
    void ConfirmUnlock();

    bool isSelected = false;
    std::shared_ptr<Item::BaseItem> baseItem;
    bool isLocked = false;
    bool isClassSlot = false;
    std::shared_ptr<Hero::BaseHero> parentHero;
    Ref<HeroPopup> parentPopup;
};

Node BuildTemplate(ItemWidget& widget);

/// An entry of the hero popup's choice of items. It marks itself when the hero puts its item on or takes it off, and
/// refuses an item above the hero's level.
class ItemSelectionUI : public ItemGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/ItemSelectionUI";
    using ClickHandler = std::function<void()>;

    Ref<SceneObject> selectedOverlay;
    Ref<SceneObject> levelRequirementFailOverlay;
    Ref<Localization::LocalizedText> levelRequirementText;

    /// Once, for an entry that its pool made: `onDone` hands it back whenever it is hidden.
    void InitPoolItem(std::function<void(ItemSelectionUI&)> onDone);
    void Setup(std::shared_ptr<Item::BaseItem> item, const Hero::BaseHero& baseHero, bool isSelected,
               GameData::SlotType slotType, ClickHandler clickHandler);
    void Select() override;
    void RefreshState(const Events::ItemEquipStatusChanged& message);

    bool IsSelected() const { return isSelected; }
    void SetSelected(bool selected);
    bool IsLevelRequirementFailOverlayShown() const { return isLevelRequirementFailOverlayShown; }

    void OnDisabled() override;

private:
    using ItemGalleryUIItem::Setup;
    void SetLevelRequirementFailOverlayShown(bool shown);

    ClickHandler clickHandler;
    std::function<void(ItemSelectionUI&)> OnDone;
    bool isSelected = false;
    bool isLevelRequirementFailOverlayShown = false;
    GameData::SlotType slotType{};
    Subscription equipmentStatusChangeHandler;
};

Node BuildTemplate(ItemSelectionUI& entry);

/// One stat of an item now and at the next level, or before and after a level-up. At the top level only the value
/// that it has shows.
class ItemStatInfo : public StatInfoRow {
public:
    static constexpr std::string_view Address = "UI/ItemStatInfo";

    void Setup(const Item::BaseItem& item, GameData::ItemStatType type, bool leveledUp);
};

Node BuildTemplate(ItemStatInfo& row);

} // namespace Qel::UI
