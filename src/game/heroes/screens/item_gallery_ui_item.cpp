/*
 * Fills the cards of an item and decides what a tap on them does. The small card opens the item's
 * popup unless Setup was given an override; the workshop's card always goes through its override,
 * after payment. For the latter, Setup stores the prices, colours them by what the player can
 * afford, and then settles whether the item can be improved or which limit to name. Select relies
 * on the state left by those steps, so Setup has to come before a tap.
 */
#include "game/heroes/screens/item_gallery_ui_item.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/numbers.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/currency_type.h"
#include "game/economy/purchase_type.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/screens/item_popup.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/ui/notifications/ui_notification.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

std::string ItemGalleryUIItem::Sprite() const
{
    return Item->Data->Sprite;
}

GameData::RarityType ItemGalleryUIItem::Rarity() const
{
    return Item->GetRarity();
}

GameData::SlotType ItemGalleryUIItem::Type() const
{
    return Item->Data->Type;
}

int ItemGalleryUIItem::Level() const
{
    return Item->GetLevel();
}

void ItemGalleryUIItem::Setup(std::shared_ptr<Item::BaseItem> item, SelectionOverride selectionOverride)
{
    Item = std::move(item);
    Override = std::move(selectionOverride);
    const GameData::ItemData& data = *Item->Data;
    // Named by the instance rather than the item type, so two copies of one item stay distinct:
    // instance 12 becomes "Item12".
    GetObject().SetName("Item" + std::to_string(Item->GetInstanceId()));
    // The small card's template binds neither the name nor the stat text, so both are optional
    // here.
    if (ItemName) {
        ItemName->ChangeKey(data.Name);
    }
    if (StatText) {
        const Item::ItemStats& stats = Item->GetCurrentItemLevelStats();
        StatText->ChangeKeyAndValues(data.EffectPreview, stats.GetDisplayStat(data.FirstStatType),
                                     stats.GetDisplayStat(data.SecondStatType));
    }
    // The marks belong to the plain inventory: a card with an override is already part of a
    // choice. They are only switched on here, which counts on the template having them hidden.
    if (!Override && !Item->IsCrafting && Item->CanLevelUp()) {
        const auto workshop = Base::BuildingManager::GetItemCraftingBuilding();
        if (workshop && workshop->Constructed.Get() && workshop->CanLevelUp(*Item)) {
            SetLevelUpState(true);
        }
    }
    Initialize();
}

void ItemGalleryUIItem::SetLevelUpState(bool isActive)
{
    for (const Ref<LockableUIItem>& widget : LevelUpWidgets) {
        widget->SetLocked(!isActive);
    }
}

void ItemGalleryUIItem::Select()
{
    if (Override) {
        Override(Item);
        return;
    }
    ItemPopup::OpenFor(Item);
}

void ItemGalleryUIItem::Refresh()
{
    // Both are tested because a refresh can come before Setup has given the card its item, and a
    // look may have no dot.
    if (NewItemNotification && Item) {
        NewItemNotification->Show(Item->IsNew);
    }
}

// The workshop's card

void ItemGalleryUIItemDetailed::Setup(std::shared_ptr<Item::BaseItem> item, SelectionOverride selectionOverride)
{
    // Must come first: it stores Item, which everything below reads.
    ItemGalleryUIItem::Setup(std::move(item), std::move(selectionOverride));
    CostMaterial = Item->GetUpgradeCostMaterial();
    CostDust = Item->GetUpgradeCostDust();
    DustCurrency = Item->GetDustType();
    const auto& priceKeys = GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys;
    // A dust currency without a price key leaves the text as it was, while CostDust still counts
    // in the payment.
    if (TextKey key; priceKeys.TryGetValue(DustCurrency, key)) {
        PriceDust->ChangeKeyAndValues(key, CostDust);
    }
    PriceMat->ChangeKeyAndValues(priceKeys[Currency::CurrencyType::Materials], CostMaterial);
    RefreshCostColor();
    LoadInto(ItemTypeIcon->RequireComponent<Image>(),
             GameSettingsHolder::Instance().HeroDefaults.ItemTypeIcons[Item->Data->Type]);
    // The wearer's corner starts hidden in the template and is only turned on here, so an unworn
    // item shows none.
    if (const auto wearer = Item->GetEquippedHero()) {
        const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
        EquippedHeroRoot->SetActive(true);
        LoadInto(*HeroFace, wearer->Data->FaceSprite);
        LoadInto(*HeroBackground, defaults.RarityBackgroundMaterials[wearer->Data->Rarity]);
        LoadInto(*HeroBorder, defaults.BorderAddresses[wearer->Data->Rarity]);
        HeroLevel->SetText(StringFormat::GetLevel(wearer->GetLevel()));
        HeroRank->SetText(StringFormat::GetLevel(wearer->GetRank()));
    }
    ShowBlockingState();
}

// Picks a single outcome, in a fixed order: the item's own maximum, then the wearer's level, then
// the workshop. An item held back by both its wearer and the workshop therefore names only the
// wearer. Only the branch where the workshop accepts the item leaves the blocker off.
void ItemGalleryUIItemDetailed::ShowBlockingState()
{
    if (Item->IsLevelMaxed()) {
        MaxLevel->SetActive(true);
        EnableBlocker();
        return;
    }
    if (!Item->IsHeroLevelHigher()) {
        HeroLevelBlocker->SetActive(true);
        EnableBlocker();
        return;
    }
    const auto workshop = Base::BuildingManager::GetItemCraftingBuilding();
    if (workshop && workshop->CanLevelUp(*Item)) {
        const GameData::ItemData& data = *Item->Data;
        const Template<ItemStatInfo> row = Template<ItemStatInfo>::Own();
        for (const GameData::ItemStatType type : {data.FirstStatType, data.SecondStatType}) {
            // Perk and Empty get no row, so an item whose second stat is Empty shows just one.
            if (type != GameData::ItemStatType::Perk && type != GameData::ItemStatType::Empty) {
                row.Instantiate(StatInfoParent)->Setup(*Item, type, false);
            }
        }
        ItemTypeIcon->SetActive(false);
        NextLevelText->SetText(StringFormat::GetLevel(Item->GetLevel() + 1));
        return;
    }
    // The workshop's cap is the limit: name the first of its upgrades that lifts it.
    for (auto row = workshop ? Base::BuildingManager::GetNextBuildingData(*workshop->Data) : nullptr; row;
         row = Base::BuildingManager::GetNextBuildingData(*row)) {
        // The cap less one must exceed the present level: for an item at level 9, a cap of 10 is
        // passed over (9 > 9 fails) and a cap of 11 is taken.
        if (Base::ItemCraftingBuilding::GetImprovementCap(*row) - 1 > Item->GetLevel()) {
            UpgradeBuilding->SetActive(true);
            // The shown level is one above the row's own number: a row with Level 2 reads as 3.
            UggradeBuildingText->ChangeValues(row->Level + 1);
            EnableBlocker();
            return;
        }
    }
    // No workshop, or no later upgrade that lifts the limit, ends up looking the same as a maxed
    // item.
    MaxLevel->SetActive(true);
    EnableBlocker();
}

// Swaps the price and the next level for the type icon under the blocker. Nothing here turns it
// back, so it suits a card that is set up once.
void ItemGalleryUIItemDetailed::EnableBlocker()
{
    ItemTypeIcon->SetActive(true);
    Blocker->SetActive(true);
    Button->SetActive(false);
    NextLevelShield->SetActive(false);
}

bool ItemGalleryUIItemDetailed::IsBlocked() const
{
    // The blocker's visibility is itself the record of the blocked state; hiding it for looks
    // alone would let Select charge for the item.
    return Blocker->IsActive();
}

void ItemGalleryUIItemDetailed::RefreshCostColor()
{
    const auto& ledger = Currency::CurrencyManager::Instance();
    // Kept as members because Select decides by these same flags, so a tap agrees with the colours
    // on show.
    CanAffordDust = ledger.CanAfford(DustCurrency, CostDust);
    CanAffordMat = ledger.CanAfford(Currency::CurrencyType::Materials, CostMaterial);
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    for (const auto& [text, affordable] : {std::pair{TextMat, CanAffordMat}, std::pair{TextDust, CanAffordDust}}) {
        text->SetColor(affordable ? settings.ColorSettings.GetCostColors(true).NormalColor : CantAffordColor);
        text->SetFontMaterial(settings.FontSettings.GetCostFontMaterial(affordable));
    }
}

void ItemGalleryUIItemDetailed::OnEnabled()
{
    ItemGalleryUIItem::OnEnabled();
    // Enabling can precede Setup, when there are no costs yet. Afterwards the balance may have
    // changed while the card was hidden, so the prices are coloured again.
    if (Item) {
        RefreshCostColor();
    }
}

void ItemGalleryUIItemDetailed::Select()
{
    if (IsBlocked()) {
        return;
    }
    // One short currency is enough to stop the payment, and the offer receives the whole cost:
    // with enough materials but too little dust, both amounts are still passed.
    if (!CanAffordMat || !CanAffordDust) {
        Currency::CurrencyAmounts cost;
        cost.Add(Currency::CurrencyType::Materials, CostMaterial);
        cost.Add(DustCurrency, CostDust);
        ContextualOfferPopup::Create(cost);
        return;
    }
    auto& ledger = Currency::CurrencyManager::Instance();
    ledger.PayCurrency(Currency::CurrencyType::Materials, CostMaterial, Currency::PurchaseType::UpgradeItem,
                       Item->ItemId);
    ledger.PayCurrency(DustCurrency, CostDust, Currency::PurchaseType::UpgradeItem, Item->ItemId);
    // The item is handed over only after both payments. Setup must have been given an override, as
    // there is no fallback to the item's popup here.
    Override(Item);
}

} // namespace Qel::UI
