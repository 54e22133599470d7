// The card of one item: in the inventory, in a hero's choice of items, and as a reward.
#pragma once

#include "foundation/color.h"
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

namespace Qel::Currency {
enum class CurrencyType : int;
}
namespace Qel {
class Text;
}

namespace Qel::UI {

class LockableUIItem;

class ItemGalleryUIItem : public GalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/ItemGalleryUIItem";
    static constexpr float CardWidth = 216;
    static constexpr float CardHeight = 248;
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

/// The card of the workshop's choice: the price of the next level and what it brings, who wears the item, and why it
/// cannot be improved now. A tap pays and hands the item over.
class ItemGalleryUIItemDetailed : public ItemGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/ItemGalleryUIItemDetailed";
    static constexpr float CardWidth = 440;
    static constexpr float CardHeight = 680;

    Ref<SceneObject> Button;
    /// The two prices, each in its currency's words; the texts take the colour of whether it can be paid.
    Ref<Localization::LocalizedText> PriceMat;
    Ref<Localization::LocalizedText> PriceDust;
    Ref<Text> TextMat;
    Ref<Text> TextDust;
    /// The colour of a price that cannot be paid now.
    Color CantAffordColor;
    /// Greys the card.
    Ref<SceneObject> Blocker;
    /// The item is as high as it can go.
    Ref<SceneObject> MaxLevel;
    /// Its wearer's level is the limit.
    Ref<SceneObject> HeroLevelBlocker;
    /// The workshop must be upgraded; the text takes the workshop level that lifts the limit.
    Ref<SceneObject> UpgradeBuilding;
    Ref<Localization::LocalizedText> UggradeBuildingText;
    Ref<SceneObject> StatInfoParent;
    Ref<SceneObject> NextLevelShield;
    Ref<Text> NextLevelText;
    Ref<SceneObject> ItemTypeIcon;
    Ref<SceneObject> EquippedHeroRoot;
    Ref<Image> HeroFace;
    Ref<Image> HeroBorder;
    Ref<Image> HeroBackground;
    Ref<Text> HeroLevel;
    Ref<Text> HeroRank;

    bool CanAffordDust = true;
    bool CanAffordMat = true;
    int CostMaterial = 0;
    int CostDust = 0;
    Currency::CurrencyType DustCurrency{};

    void Setup(std::shared_ptr<Item::BaseItem> item, SelectionOverride selectionOverride) override;
    void Select() override;
    void RefreshCostColor();
    void EnableBlocker();
    bool IsBlocked() const;

    void OnEnabled() override;

private:
    void ShowBlockingState();
};

Node BuildTemplate(ItemGalleryUIItemDetailed& card);
/// The card's face at another size, for the picker's entries and the rewards of a chest.
Node ItemCard(ItemGalleryUIItem& card, float width, float height);

} // namespace Qel::UI
