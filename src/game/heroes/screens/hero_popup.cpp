#include "game/heroes/screens/hero_popup.h"

#include "engine/assets/resource.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/base/buildings/hero_training_building.h"
#include "game/base/map/building_slot.h"
#include "game/base/ui/hero_training_ui.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/core/localization/multi_key_localized_text.h"
#include "game/core/save/feature_lock_manager.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/economy/resource_bar_type.h"
#include "game/economy/rewards/not_enough_space_popup.h"
#include "game/events/hero_events.h"
#include "game/events/ui_events.h"
#include "game/gamedata/ability_data.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/iap_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/item_data.h"
#include "game/gamedata/perk_data.h"
#include "game/gamedata/shop_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/hero/hero_manager.h"
#include "game/heroes/hero/hero_rank_up_popup.h"
#include "game/heroes/hero/sell_hero_popup.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item_slot_type_extensions.h"
#include "game/heroes/screens/hero_info_widgets.h"
#include "game/heroes/screens/item_widgets.h"
#include "game/store/iap_cost_display.h"
#include "game/store/shops/shop_manager.h"
#include "game/ui/kit/panels.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/perk_tooltip_handler.h"
#include "game/ui/widgets/star_widget.h"

#include <algorithm>

namespace Qel::UI {
namespace {

void SetShown(const Ref<SceneObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void HeroPopup::OpenFor(std::shared_ptr<Hero::BaseHero> hero, bool hideParent,
                        std::shared_ptr<Base::ICombatParty> party, Heroes scrollable)
{
    PopupRoot::Instance().Open<HeroPopup>({[](HeroPopup& popup, std::shared_ptr<Hero::BaseHero> shown,
                                              std::shared_ptr<Base::ICombatParty> forParty, Heroes list) {
                                               const bool sellable = forParty == nullptr;
                                               popup.Init(std::move(shown), sellable, std::move(forParty));
                                               popup.SetScrollableHeroes(std::move(list));
                                           },
                                           std::move(hero), std::move(party), std::move(scrollable)},
                                          hideParent);
}

void HeroPopup::OpenForOffer(std::shared_ptr<Base::ShopBuilding> tavern, Base::ShopBuilding::ShopData offer,
                             bool isBought)
{
    PopupRoot::Instance().Open<HeroPopup>(
        {[](HeroPopup& popup, Base::ShopBuilding::ShopData shown, std::shared_ptr<Base::ShopBuilding> building,
            bool bought) { popup.Init(std::move(shown), std::move(building), bought); },
         std::move(offer), std::move(tavern), isBought},
        true);
}

void HeroPopup::OpenForStoreOffer(std::shared_ptr<const GameData::IIAPRewardRollInfo> heroInfo, Callback<> onBuyClicked,
                                  std::shared_ptr<GameData::IAPData> iap)
{
    PopupRoot::Instance().Open<HeroPopup>(
        {[](HeroPopup& popup, std::shared_ptr<const GameData::IIAPRewardRollInfo> hero, Callback<> onBuy,
            std::shared_ptr<GameData::IAPData> offer) { popup.Init(*hero, std::move(onBuy), std::move(offer)); },
         std::move(heroInfo), std::move(onBuyClicked), std::move(iap)},
        true);
}

void HeroPopup::Init(std::shared_ptr<Hero::BaseHero> hero, bool isSellButtonShown,
                     std::shared_ptr<Base::ICombatParty> party)
{
    ResetModeStates();
    CombatParty = std::move(party);
    SetShown(HeroSwitch, ScrollableHeroes.size() > 1);
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Hero});

    Hero = std::move(hero);
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    Name->ChangeKey(Hero->GetName());
    Class->ChangeKey(defaults.ClassKeys[Hero->GetClass()]);
    PowerValue->SetText(std::to_string(Hero->GetPower()));
    SetShown(ShopButtonsRoot, false);

    InitializeLevelState();
    InitializeSkills();
    InitializePerk();
    InitializeEvolveWidget();
    LoadPictures();
    InitializeSlots();

    subscriptions.Clear();
    const auto changed = [this](const auto& message) { OnHeroChanged(message.Hero); };
    Bus::Subscribe<Events::HeroLeveledUp>(subscriptions, changed);
    Bus::Subscribe<Events::HeroRankedUp>(subscriptions, changed);
    Bus::Subscribe<Events::ItemEquipStatusChanged>(subscriptions,
                                                   [this] { PowerValue->SetText(std::to_string(Hero->GetPower())); });

    SetShown(SellButton,
             isSellButtonShown && FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::HeroLevelUp));
    Bus::Publish(Events::HeroPopupOpened{});
    Hero->OnPreview();

    if (IsItemSelectionActive() && SelectedItemSlotUI) {
        // Only the player's own heroes choose from the inventory: an item picked for another would be lost to it.
        if (IsOwnedHero()) {
            OpenItemSelection(*SelectedItemSlotUI, SelectedItemSlotType);
        } else {
            CloseItemSelectionUI(true);
        }
    }

    SetShown(AutoEquipButton, Hero->AllowItemEquip());
    if ((CombatParty && CombatParty->ClonedHeroParty()) || Hero->IsTemporaryEventHero()) {
        HideEvolveContainer();
        InitializeLevelUpButton(false);
    } else {
        InitializeLevelUpButton();
    }
}

void HeroPopup::Init(Base::ShopBuilding::ShopData shopData, std::shared_ptr<Base::ShopBuilding> shopBuilding,
                     bool isPurchased)
{
    ShopData = std::move(shopData);
    ShopBuilding = std::move(shopBuilding);
    // A hero who joined by another way since the roll cannot be hired again: the page shows the player's own, as the
    // tavern's slot shows the offer hired.
    isPurchased = isPurchased || Hero::HeroManager::Instance().HasHero(ShopData->Id);
    std::shared_ptr<Hero::BaseHero> hero = isPurchased ? SaveData::Instance().DataHero.GetOr(ShopData->Id) : nullptr;
    if (!hero) {
        hero = Hero::HeroManager::Instance().CreateHero(ShopData->Id, ShopData->Level);
    }
    Init(std::move(hero), false, nullptr);

    SetShown(Ref<SceneObject>(HireButton->GetObject()), !isPurchased);
    if (isPurchased) {
        SetShown(Ref<SceneObject>(EvolveButtonBackground->GetObject()), true);
        SetShown(AutoEquipButton, true);
    } else {
        ShowHirePrice();
    }
    // A hired hero whom the player has sold since is only looked at, as an offer is.
    if (!isPurchased || !IsOwnedHero()) {
        for (const Ref<ItemWidget>& slot : Slots) {
            slot->SetClickDisabled(true);
        }
        LevelUpButtonSwitcher->GetObject().SetActive(false);
        SetShown(Ref<SceneObject>(EvolveButtonBackground->GetObject()), false);
        SetShown(AutoEquipButton, false);
    }
    SetShown(HeroSwitch, ShopBuilding->SelectedItems.size() > 1);
}

void HeroPopup::ShowHirePrice()
{
    const GameData::IShopData& offer = *ShopData->Data;
    ShowOfferPrice(*HireButton, *HireText, *HireCostText, HireLook, offer.GetCurrency(),
                   offer.GetPrice(ShopData->Level), GameSettingsHolder::Instance().LocalizationKeys.HeroHireKey);
}

void HeroPopup::Init(const GameData::IIAPRewardRollInfo& heroInfo, Callback<> onBuyClicked,
                     std::shared_ptr<GameData::IAPData> iap)
{
    Init(Hero::HeroManager::Instance().CreateHero(heroInfo.GetId(), heroInfo.GetLevel()), false, nullptr);
    OnShopPreviewBuyClicked = std::move(onBuyClicked);
    SetShown(ShopButtonsRoot, true);
    for (const Ref<ItemWidget>& slot : Slots) {
        slot->ForceLock();
    }
    SetShown(RankupPopupRoot, false);
    SetShown(AutoEquipButton, false);
    SetShown(EvolveButtonContainer, false);
    SetShown(LevelUpRoot, false);
    ShopCostDisplay->Setup(std::move(iap), false);
}

bool HeroPopup::IsOwnedHero() const
{
    return Hero && SaveData::Instance().DataHero.GetOr(Hero->Id) == Hero;
}

void HeroPopup::Hire()
{
    if (ShopData) {
        Shop::ShopManager::Instance().Get(Shop::ShopManager::ShopTypes::Tavern).Purchase(*ShopData);
    }
    Close();
}

void HeroPopup::ShopPreviewBuyClicked()
{
    if (OnShopPreviewBuyClicked) {
        OnShopPreviewBuyClicked();
    }
    Close();
}

void HeroPopup::ResetModeStates()
{
    // A fill for one hero may follow one for a hero of another kind: what that one hid comes back.
    SetShown(Ref<SceneObject>(HireButton->GetObject()), false);
    SetShown(EvolveButtonContainer, true);
    if (EvolveButtonBackground) {
        SetShown(Ref<SceneObject>(EvolveButtonBackground->GetObject()), true);
    }
    SetShown(LevelUpRoot, true);
    SetShown(RankupPopupRoot, true);
    for (const Ref<ItemWidget>& slot : Slots) {
        slot->ItemButton->SetInteractable(true);
    }
}

void HeroPopup::SetScrollableHeroes(Heroes heroes)
{
    ScrollableHeroes = std::move(heroes);
    SetShown(HeroSwitch, ScrollableHeroes.size() > 1);
}

void HeroPopup::SetScrollableHeroesFromParty()
{
    if (!CombatParty) {
        return;
    }
    Heroes members;
    for (const auto& member : CombatParty->GetParty()) {
        if (member) {
            members.push_back(member);
        }
    }
    SetScrollableHeroes(std::move(members));
}

void HeroPopup::InitializeLevelState()
{
    Level->SetText(StringFormat::GetLevel(Hero->GetLevel()));
    LevelUpButtonSwitcher->SetLocked(Hero->IsLevelMaxed());
}

void HeroPopup::InitializeSkills()
{
    const auto& abilities = GameData::Tables().AbilityData.Data;
    const Ref<ITooltipRoot> tooltips(*this);
    PrimarySkillWidget->Initialize(abilities.at(Hero->Data->AttackAbility), true, Hero->GetRank(), tooltips);
    SecondarySkillWidget->Initialize(abilities.at(Hero->Data->SpecialAbility), Hero->IsSpecialSkillUnlocked(),
                                     Hero->GetRank(), tooltips);
    UltimateSkillWidget->Initialize(abilities.at(Hero->Data->UltimateAbility), Hero->IsUltimateSkillUnlocked(),
                                    Hero->GetRank(), tooltips);
}

void HeroPopup::InitializePerk()
{
    const auto perk = Hero->GetPerk();
    SetShown(PerkRoot, perk != nullptr);
    if (!perk) {
        return;
    }
    if (Hero->Perk) {
        PerkWidget->Setup(Hero->Perk, Ref<ITooltipRoot>(*this));
    }
    PerkTitle->ChangeKey(perk->Title);
    const auto& values = perk->GetDescriptionsValues();
    PerkDescription->ChangeKeyAndValues(perk->Description, Localization::TextValues(values.begin(), values.end()));
}

void HeroPopup::InitializeEvolveWidget()
{
    EvolveStarWidget->SetMaxStarCount(Hero->Data->MaxRank + 1);
    EvolveStarWidget->SetStarCount(Hero->GetRank() + 1);
    EvolveText->ChangeValues(std::to_string(Hero->GetMaxLevelForNextRank()));
    EvolveTrophiesLabel->SetText(std::to_string(Hero->EvolveTrophyCost()));
    EvolveButtonBackground->SetLocked(!Hero->CanEvolve());
    EvolveWidgetMaxStateSwitcher->SetLocked(!Hero->HasNextEvolveRank());

    const bool trophies = Hero->IsEvolveTrophyRequirementMet();
    const bool level = Hero->IsEvolveLevelRequirementMet();
    EvolveButton->SetInteractable(trophies && level);
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    EvolveButton->UpdateTextColors(trophies ? settings.ColorSettings.CostColorNormal
                                            : settings.ColorSettings.CostColorCantAffordDisabled);
    EvolveButton->UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(trophies));
    EvolveButtonLevelReqMover->SetLocked(!level);
    EvolveLevelReqSwitcher->SetLocked(level);
    if (!Hero->IsRankMaxed()) {
        EvolveLevelReqDescription->ChangeValues(std::to_string(Hero->EvolveLevelRequirement() + 1));
    }
}

void HeroPopup::LoadPictures()
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const GameData::RarityType rarity = Hero->GetRarity();
    LoadInto(*HeroImage, Hero->Data->PoseAtlas + std::string(IdlePoseName));
    LoadInto(*RankImage, defaults.RarityAddresses[rarity]);
    LoadInto(*ClassImage, defaults.ClassIcons[Hero->GetClass()]);
    if (RarityParticles) {
        RarityParticles->SetColor(GameSettingsHolder::Instance().ColorSettings.RarityColors[rarity]);
    }
}

void HeroPopup::OnHeroChanged(const std::shared_ptr<Hero::BaseHero>& changed)
{
    if (changed != Hero) {
        return;
    }
    InitializeEvolveWidget();
    InitializeLevelState();
    InitializeSkills();
}

bool HeroPopup::IsSellButtonShown() const
{
    return SellButton && SellButton->IsActive();
}

void HeroPopup::SwitchHero(bool showNext)
{
    if (ShopBuilding) {
        const auto& offers = ShopBuilding->SelectedItems;
        if (offers.empty()) {
            return;
        }
        const auto found = std::ranges::find(offers, ShopData ? ShopData->Id : "", &Base::ShopBuilding::ShopData::Id);
        const int count = static_cast<int>(offers.size());
        const int index = found == offers.end() ? 0 : static_cast<int>(found - offers.begin());
        const auto target = static_cast<std::size_t>((index + (showNext ? 1 : -1) + count) % count);
        const bool bought = target < ShopBuilding->BoughtItems.size() && ShopBuilding->BoughtItems[target];
        Init(offers[target], ShopBuilding, bought);
        return;
    }
    if (ScrollableHeroes.empty()) {
        return;
    }
    const auto found = std::ranges::find(ScrollableHeroes, Hero);
    const int count = static_cast<int>(ScrollableHeroes.size());
    int target = 0;
    if (found != ScrollableHeroes.end()) {
        target = static_cast<int>(found - ScrollableHeroes.begin()) + (showNext ? 1 : -1);
    }
    if (target >= count) {
        target = 0;
    } else if (target < 0) {
        target = count - 1;
    }
    Init(ScrollableHeroes[static_cast<std::size_t>(target)], IsSellButtonShown(), CombatParty);
}

void HeroPopup::HideEvolveContainer()
{
    SetShown(EvolveButtonContainer, false);
}

void HeroPopup::InitializeLevelUpButton(std::optional<bool> isForcedActive)
{
    bool shown = false;
    if (isForcedActive) {
        shown = *isForcedActive;
    } else if (HasTrainingBuilding()) {
        shown = FeatureLockManager::Instance().IsFeatureUnlocked(LockedFeature::HeroLevelUp);
    }
    LevelUpButtonSwitcher->GetObject().SetActive(shown);
}

bool HeroPopup::HasTrainingBuilding()
{
    const Ref<Base::BuildingSlot> slot =
        Base::BuildingManager::Instance().GetSlotByBuildingType(Base::BuildingType::HeroTraining);
    const auto building = slot ? slot->GetBuildingAtSlot() : nullptr;
    return building && building->Constructed.Get();
}

void HeroPopup::HandleLevelUpClick()
{
    if (Base::BuildingManager::Instance().GetBuildingCountOfType(Base::BuildingType::HeroTraining) < 1) {
        return;
    }
    const Ref<Base::BuildingSlot> slot =
        Base::BuildingManager::Instance().GetSlotByBuildingType(Base::BuildingType::HeroTraining);
    const auto yard = slot ? std::dynamic_pointer_cast<Base::HeroTrainingBuilding>(slot->GetBuildingAtSlot()) : nullptr;
    if (!yard) {
        return;
    }
    PopupRoot::Instance().Open<HeroTrainingUI>(
        {[](HeroTrainingUI& training, std::shared_ptr<Base::HeroTrainingBuilding> building,
            Ref<Base::BuildingSlot> place) {
             training.Setup(std::move(building), place);
             PopupRoot::Instance().CloseAllButCurrent();
         },
         yard, slot},
        true);
}

void HeroPopup::HandleEvolveClick()
{
    const int newCap = Hero->GetMaxLevelForNextRank();
    if (!Hero->TryRankUp(true)) {
        return;
    }
    // The popup counts stars, of which a hero of rank 0 has one.
    const Ref<HeroRankUpPopup> result = Resource::Get<HeroRankUpPopup>(&*RankupPopupRoot);
    result->Init(Hero->GetRank() + 1, newCap);
}

void HeroPopup::HandleInfoClick()
{
    if (IsItemSelectionActive() && SelectedItemSlotUI) {
        SelectedItemSlotUI->Select();
    }
    PopupRoot::Instance().Open<HeroInfoPopup>(
        {[](HeroInfoPopup& info, std::shared_ptr<Hero::BaseHero> shown) { info.Init(shown); }, Hero});
}

void HeroPopup::SellHero()
{
    PopupRoot::Instance().Open<SellHeroPopup>(
        {&SellHeroPopup::Setup, Hero, Callback<>(*this, &HeroPopup::CloseAfterSale)});
}

void HeroPopup::CloseAfterSale()
{
    // The question is still on top: this page goes first, and the question closes itself after it.
    PopupRoot& popups = PopupRoot::Instance();
    popups.MoveToStackTop(*this);
    Close();
}

// Equipment

void HeroPopup::InitializeSlots()
{
    for (const Ref<ItemWidget>& slot : Slots) {
        slot->Setup(Hero->GetItemAtSlot(slot->SlotType()), Hero, *this,
                    slot->SlotType() == Hero::ItemSlotType::ClassSpecific);
    }
}

void HeroPopup::IsItemSelectionActive(bool active)
{
    isItemSelectionActive = active;
    ItemSelectionPopup->SetActive(active);
}

void HeroPopup::OpenItemSelection(ItemWidget& itemSlotUI, Hero::ItemSlotType type)
{
    if (SelectedItemSlotUI) {
        if (&*SelectedItemSlotUI != &itemSlotUI) {
            SelectedItemSlotUI->Deselect();
        }
        CloseItemSelectionUI(false);
    }
    SelectedItemSlotUI = itemSlotUI;
    SelectedItemSlotType = type;
    IsItemSelectionActive(true);
    ItemSelectionController->SetLocked(true);

    const GameData::SlotType dataType =
        ItemSlotUITypeExtensions::ToGameDataSlotType(itemSlotUI.SlotType(), Hero->GetClass());
    SelectedItemGroupLabel->ChangeKey(GameSettingsHolder::Instance().HeroDefaults.SlotSelectionKeys[dataType]);
    ItemPool.Parent = ItemSpawnRoot;
    ItemPool.Popup = *this;
    for (const auto& [id, item] : Item::ItemManager::Instance().GetItemsAvailableForHero(dataType, *Hero, type, true)) {
        const Ref<ItemSelectionUI> entry = ItemPool.Rent();
        const Ref<ItemWidget> slot(itemSlotUI);
        const GameData::RarityType rarity = item->GetRarity();
        entry->Setup(item, *Hero, Hero->IsItemEquipped(id, type), dataType, [this, id, slot, rarity] {
            SelectItem(id);
            if (slot) {
                slot->PlayParticle(rarity);
            }
        });
    }
}

void HeroPopup::CloseItemSelectionUI(bool isFullClose)
{
    IsItemSelectionActive(false);
    if (!isFullClose) {
        return;
    }
    ItemSelectionController->SetLocked(false);
    if (SelectedItemSlotUI) {
        SelectedItemSlotUI->Deselect();
    }
    // The list closes as a screen of its own would, by the type of its entries: the guide waits for it.
    Bus::Publish(Events::UICloseClicked{"Qel.UI.ItemSelectionUI"});
}

void HeroPopup::ReturnToNeutralState()
{
    if (IsItemSelectionActive()) {
        CloseItemSelectionUI(true);
    }
}

void HeroPopup::SelectItem(int itemId)
{
    const auto* worn = Hero->EquippedItemIds.Find(SelectedItemSlotType);
    if (!worn || *worn != itemId) {
        EquipItem(itemId);
        return;
    }
    Item::ItemManager& items = Item::ItemManager::Instance();
    if (items.CurrentItemCount() < items.GetItemStorageCap()) {
        Hero->UnequipItem(SelectedItemSlotType);
        if (SelectedItemSlotUI) {
            SelectedItemSlotUI->Setup(nullptr, Hero, *this, SelectedItemSlotType == Hero::ItemSlotType::ClassSpecific);
        }
        RefreshItemSlots();
        return;
    }
    PopupRoot::Instance().Open<NotEnoughSpacePopup>(
        {[](NotEnoughSpacePopup& full) { full.Setup(Base::BuildingType::ItemStorage); }}, true);
    CloseItemSelectionUI(true);
}

void HeroPopup::EquipItem(int itemId)
{
    if (const auto item = SaveData::Instance().GetItem(itemId)) {
        item->OnPreview();
        if ((Hero->GetLevel() >= item->GetLevel() || Hero->IsLevelMaxed()) && SelectedItemSlotUI) {
            Hero->EquipItem(SelectedItemSlotType, itemId);
            SelectedItemSlotUI->Setup(item, Hero, *this, SelectedItemSlotType == Hero::ItemSlotType::ClassSpecific);
        }
    }
    RefreshItemSlots();
}

void HeroPopup::AutoEquip()
{
    const std::vector<Hero::ItemSlotType> changed = Hero->AutoEquipBestEquipment();
    InitializeSlots();
    PlaySlotAnimations(changed);
}

void HeroPopup::PlaySlotAnimations(const std::vector<Hero::ItemSlotType>& changedSlots)
{
    for (const Ref<ItemWidget>& slot : Slots) {
        if (std::ranges::find(changedSlots, slot->SlotType()) != changedSlots.end() && slot->GetItem()) {
            slot->PlayParticle(slot->GetItem()->GetRarity());
        }
    }
}

void HeroPopup::RefreshItemSlots()
{
    for (const Ref<ItemWidget>& slot : Slots) {
        slot->Refresh();
    }
}

bool HeroPopup::CanUnlockLastItemSlot() const
{
    return Currency::CurrencyManager::Instance().CanAfford(Currency::CurrencyType::Premium,
                                                           GameData::Configuration().LastHeroSlotPrice);
}

void HeroPopup::UnlockLastSlot()
{
    if (!CanUnlockLastItemSlot()) {
        return;
    }
    Currency::CurrencyManager::Instance().PayCurrency(Currency::CurrencyType::Premium,
                                                      GameData::Configuration().LastHeroSlotPrice,
                                                      Currency::PurchaseType::ItemSlotUnlock, Hero->Id);
    Hero->ClassSlotUnlocked = true;
}

Ref<ItemSelectionUI> HeroPopup::ItemSelectionPool::Rent()
{
    Ref<ItemSelectionUI> entry;
    while (!Free.empty() && !entry) {
        entry = Free.back();
        Free.pop_back();
    }
    if (!entry) {
        entry = Template<ItemSelectionUI>::Own().Instantiate(Parent);
        // The entries outlive the pool for a moment when the page goes, and must not hand themselves back then.
        const Callback<ItemSelectionUI&> back(*Popup, [this](ItemSelectionUI& done) { Return(done); });
        entry->InitPoolItem([back](ItemSelectionUI& done) { back(done); });
    }
    // The choices read in the order they were rented, however the free ones came back.
    entry->GetObject().SetAsLastSibling();
    entry->GetObject().SetActive(true);
    return entry;
}

void HeroPopup::ItemSelectionPool::Return(ItemSelectionUI& entry)
{
    const Ref<ItemSelectionUI> returned(entry);
    if (std::ranges::find(Free, returned) == Free.end()) {
        Free.push_back(returned);
        entry.GetObject().SetActive(false);
    }
}

SceneObject* HeroPopup::GetObjectForTutorial(std::string_view stepID, std::string_view /*highlightID*/)
{
    if (stepID == "Item_03") {
        // The weapon slot, unless nothing unworn waits for it, as once the first weapon is on (by the player's hand,
        // or by this lesson before the game was closed and it began again): then a slot for which something unworn
        // waits. What the hero wears in a slot is among its choices too, and a tap on it would take it off.
        const auto waits = [this](const Ref<ItemWidget>& slot) {
            return !slot->IsLocked() && Hero->HasUnwornItemFor(slot->SlotType());
        };
        const auto weapon = std::ranges::find_if(
            Slots, [](const Ref<ItemWidget>& slot) { return slot->SlotType() == Hero::ItemSlotType::Weapon; });
        if (weapon != Slots.end() && !waits(*weapon)) {
            if (const auto other = std::ranges::find_if(Slots, waits); other != Slots.end()) {
                return &(*other)->GetObject();
            }
        }
        return weapon == Slots.end() ? nullptr : &(*weapon)->GetObject();
    }
    if (stepID == "Item_04") {
        // Something to put on, rather than what the hero wears already, which the tap would take off.
        SceneObject* worn = nullptr;
        for (const auto& child : ItemSpawnRoot->GetChildren()) {
            const auto* entry = child->IsActive() ? child->GetComponent<ItemSelectionUI>() : nullptr;
            if (!entry) {
                continue;
            }
            if (!entry->IsSelected()) {
                return child.get();
            }
            if (!worn) {
                worn = child.get();
            }
        }
        return worn;
    }
    if (stepID == "Item_05") {
        return &*ItemSelectionCloseButton;
    }
    // The way back to the roster, which the next step leads on from.
    if (stepID == "Item_06") {
        return Kit::WayBackOnScreen(CloseButton.Get());
    }
    return nullptr;
}

bool HeroPopup::Hide(bool forceClose)
{
    if (!BasePopupUI::Hide(forceClose)) {
        return false;
    }
    // Before the popup below shows again, so that a roster under the page can ask for its own counters.
    Bus::Publish(Events::ChangeResourceBarType{ResourceBarType::Base});
    return true;
}

void HeroPopup::OnDestroyed()
{
    subscriptions.Dispose();
}

} // namespace Qel::UI
