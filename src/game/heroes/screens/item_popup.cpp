/*
 * Opens and fills the page of one item, shown either by itself or as a market offer. Both static
 * openers pass their data through the popup root to an Init overload; the offer's overload runs
 * the item's one first, then takes away scrapping and the workshop and deals with the buy button.
 * The item and the offer stay in members, which the click handlers read later. Scrapping and the
 * workshop lead on to other popups, and a finished scrap calls back here to close this page.
 */
#include "game/heroes/screens/item_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/item_crafting_building.h"
#include "game/base/ui/item_crafting_ui.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/deconstruct_item_popup.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/store/shops/shop_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/tooltips.h"

namespace Qel::UI {

namespace {

constexpr std::string_view SideInfoStep = "Item_10";
constexpr std::string_view ScrapStep = "Item_11";

// A workshop that exists is not enough, it has to be constructed too. The lookup may give null, so
// that is tested before the flag is read.
bool HasCraftingBuilding()
{
    const auto workshop = Base::BuildingManager::GetItemCraftingBuilding();
    return workshop && workshop->Constructed.Get();
}

} // namespace

void ItemTooltipHandler::Setup(std::shared_ptr<Item::BaseItem> item, Ref<ITooltipRoot> tooltip)
{
    Item = std::move(item);
    Tooltip = tooltip;
}

TooltipSources ItemTooltipHandler::GetTooltipSources() const
{
    if (!Item) {
        return {};
    }
    // The local keeps the data alive while both iterators are taken, and makes sure that they come
    // from the same container.
    const auto sources = Item->GetTooltipData();
    return {sources.begin(), sources.end()};
}

void ItemPopup::OpenFor(std::shared_ptr<Item::BaseItem> item)
{
    PopupRoot::Instance().Open<ItemPopup>(
        {[](ItemPopup& popup, std::shared_ptr<Item::BaseItem> shown) { popup.Init(std::move(shown)); },
         std::move(item)},
        true);
}

void ItemPopup::OpenForOffer(Base::ShopBuilding::ShopData offer, bool isBought)
{
    PopupRoot::Instance().Open<ItemPopup>({[](ItemPopup& popup, Base::ShopBuilding::ShopData shown, bool bought) {
                                               popup.Init(std::move(shown), bought);
                                           },
                                           std::move(offer), isBought},
                                          true);
}

void ItemPopup::Init(Base::ShopBuilding::ShopData offer, bool isPurchased)
{
    // The offer goes into the member first, so that the reference taken next points into data the
    // popup keeps. The cast to a reference throws std::bad_cast when the offer's data is not that
    // of an item.
    ShopData = std::move(offer);
    const auto& onOffer = dynamic_cast<const Item::ItemShopData&>(*ShopData->Data);
    // Has to come before the calls below: the item's Init works out for itself whether the
    // workshop button shows, and would override a false that was set earlier.
    Init(onOffer.itemInstance);
    DeconstructButton->SetActive(false);
    InitializeLevelUpButton(false);
    BuyButton->GetObject().SetActive(!isPurchased);
    if (isPurchased) {
        return;
    }
    ShowOfferPrice(*BuyButton, *HireText, *BuyCostText, BuyLook, onOffer.GetCurrency(),
                   onOffer.GetPrice(ShopData->Level), GameSettingsHolder::Instance().LocalizationKeys.ItemPopupBuyKey);
}

void ItemPopup::Buy()
{
    // On a page opened without an offer there is nothing to purchase, and the call only closes the
    // popup.
    if (ShopData) {
        Shop::ShopManager::Instance().Get(Shop::ShopManager::ShopTypes::Market).Purchase(*ShopData);
    }
    Close();
}

void ItemPopup::Init(std::shared_ptr<Item::BaseItem> item)
{
    // Stored before anything else, because the lines below and later the scrap popup read the
    // member, while the parameter is empty after the move.
    Item = std::move(item);
    const GameData::ItemData& data = *Item->Data;
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    Name->ChangeKey(data.Name);
    Description->ChangeKey(data.Description);
    Type->ChangeKey(defaults.ItemTypeLabels[data.Type]);
    ScrapText->ChangeValues(data.GetRefundAmountMaterial(Item->GetLevel(), Item->StartingLevel, Item->GetRarity()));
    const Item::ItemStats& stats = Item->GetCurrentItemLevelStats();
    EffectDescription->ChangeKeyAndValues(data.EffectDescription, stats.GetDisplayStat(data.FirstStatType),
                                          stats.GetDisplayStat(data.SecondStatType));
    LoadInto(*Icon, data.Sprite);
    LoadInto(*RarityBadge, defaults.RarityAddresses[Item->GetRarity()]);
    LoadInto(*TypeIcon, defaults.ItemTypeIcons[data.Type]);
    ItemGlow->SetColor(
        GameSettingsHolder::Instance().ColorSettings.RarityColors.Item(Item->GetRarity(), Color::White()));
    Level->SetText(StringFormat::GetLevel(Item->GetLevel()));
    // Showing and locking are separate states: this call decides whether the button is there at
    // all, the next line whether it is locked.
    InitializeLevelUpButton();
    LevelUpButtonSwitcher->SetLocked(Item->IsLevelMaxed());
    Item->OnPreview();
    TooltipHandler->Setup(Item, Ref<ITooltipRoot>(this));
}

void ItemPopup::InitializeLevelUpButton(std::optional<bool> isForcedActive)
{
    // The argument of value_or is evaluated even when a value was given, so the building and
    // feature checks run for a forced call too and their result is dropped. An offer's false
    // therefore hides the button although a workshop stands and the feature is unlocked.
    const bool active = isForcedActive.value_or(
        HasCraftingBuilding() && FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::HeroLevelUp));
    LevelUpButtonSwitcher->GetObject().SetActive(active);
}

void ItemPopup::Deconstruct()
{
    // The scrap popup shares ownership of the item and gets a callback bound to this page, which
    // leads to OnDeconstructed.
    PopupRoot::Instance().Open<DeconstructItemPopup>(
        {[](DeconstructItemPopup& scrap, std::shared_ptr<Item::BaseItem> item, Callback<> onDone) {
             scrap.Setup(std::move(item), onDone);
         },
         Item, Callback<>(*this, &ItemPopup::OnDeconstructed)});
}

void ItemPopup::OnDeconstructed()
{
    // The scrap popup lies over this one: close this very popup, not the top.
    PopupRoot& root = PopupRoot::Instance();
    root.MoveToStackTop(*this);
    Close();
}

void ItemPopup::HandleLevelUpClick()
{
    // Checked again at the click, since the building itself is handed to the workshop's screen
    // below.
    if (!HasCraftingBuilding()) {
        return;
    }
    // The lambda captures nothing, so it does not depend on this page, which is itself open when
    // the root is told to close all but the current popup.
    PopupRoot::Instance().Open<ItemCraftingUI>(
        {[](ItemCraftingUI& workshop, std::shared_ptr<Base::ItemCraftingBuilding> building) {
             workshop.Setup(std::move(building));
             PopupRoot::Instance().CloseAllButCurrent();
         },
         Base::BuildingManager::GetItemCraftingBuilding()},
        true);
}

SceneObject* ItemPopup::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    // Only the two steps named at the top have an object here; for any other step the answer is
    // null.
    if (stepID == SideInfoStep) {
        return SideInfo;
    }
    if (stepID == ScrapStep) {
        return DeconstructButton;
    }
    return nullptr;
}

} // namespace Qel::UI
