/*
 * Runs three widgets: a hero's item slot, an entry in the choice of items, and a line that
 * compares a stat at two levels. A slot takes its item, hero and popup in Setup, draws itself from
 * them and sends taps back to the popup to open or close the choice or to unlock the slot. An
 * entry follows equip messages to keep its mark current. Two locks act on a slot: isLocked is
 * worked out anew from the hero, while ForceLocked stays until the next Setup.
 */
#include "game/heroes/screens/item_widgets.h"

#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/contextual_offer_popup.h"
#include "game/economy/currency_type.h"
#include "game/events/hero_events.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_manager.h"
#include "game/heroes/item_slot_type_extensions.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/ui/popups/generic_two_button_popup.h"
#include "game/ui/popups/generic_two_button_popup_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"

namespace Qel::UI {

using Audio::AudioManager;

namespace {

const Settings::HeroDefaults& Defaults()
{
    return GameSettingsHolder::Instance().HeroDefaults;
}

GenericTwoButtonPopupSettings UnlockPopupData()
{
    return {.Title = "itemslot.unlock.title",
            .Description = "itemslot.unlock.text",
            .Btn1Title = "itemslot.unlock.buy",
            .Btn2Title = "common.no"};
}

} // namespace

// The slot of a hero

void ItemWidget::Setup(std::shared_ptr<Item::BaseItem> item, std::shared_ptr<Hero::BaseHero> hero, Ref<HeroPopup> popup,
                       bool classSlot)
{
    // A popup that steps from hero to hero fills its slots again: whatever held the last hero's slot is let go.
    ForceLocked = false;
    baseItem = std::move(item);
    parentHero = std::move(hero);
    parentPopup = popup;
    isClassSlot = classSlot;
    // Needs all the fields above. It also has to run before ForceLock, which turns off the border
    // that the refresh may have turned on.
    Refresh();
    if (!parentHero->AllowItemEquip()) {
        ForceLock();
    }
}

GameData::SlotType ItemWidget::GetItemType() const
{
    // The slot alone does not settle the item type, the hero's class goes into it as well.
    return ItemSlotUITypeExtensions::ToGameDataSlotType(slotType, parentHero->GetClass());
}

void ItemWidget::Refresh()
{
    itemLevel->GetObject().SetActive(baseItem != nullptr);
    if (baseItem) {
        itemLevel->SetText(StringFormat::GetLevel(baseItem->GetLevel()));
        LoadInto(*background, Defaults().RarityBackgroundMaterials[baseItem->GetRarity()]);
    } else {
        background->SetSprite(defaultBackground);
    }
    // Comes before the border is updated, because it recalculates isLocked, which the border
    // depends on.
    RefreshIcon();
    UpdateAvailableBorder(baseItem != nullptr);
    // An empty slot takes the frame of a common item.
    const GameData::RarityType rarity = baseItem ? baseItem->GetRarity() : GameData::RarityType::Common;
    LoadInto(*frame, Defaults().BorderAddresses[rarity]);
}

void ItemWidget::RefreshIcon()
{
    // Hides both pictures first; each is shown again only once its image has loaded, so the last
    // item's picture is not seen in the meantime. A slot with isLocked set returns with both
    // hidden, while one that is only force-locked goes on to load its picture.
    UpdateLockedState();
    if (isLocked) {
        return;
    }
    if (baseItem) {
        LoadInto(*icon, baseItem->Data->Sprite, {*this, [this] {
                                                     icon->GetObject().SetActive(true);
                                                     iconPlaceholder->GetObject().SetActive(false);
                                                 }});
        return;
    }
    LoadInto(*iconPlaceholder, Defaults().TransparentItemTypeIcons[GetItemType()],
             {*this, [this] {
                  iconPlaceholder->GetObject().SetActive(true);
                  icon->GetObject().SetActive(false);
              }});
}

void ItemWidget::UpdateLockedState()
{
    // Only the class slot can be locked this way, as long as the hero has not unlocked it. The
    // lock picture also stands for the forced lock, but isLocked does not include that one.
    isLocked = isClassSlot && !parentHero->ClassSlotUnlocked;
    icon->GetObject().SetActive(false);
    iconPlaceholder->GetObject().SetActive(false);
    lockedIcon->SetActive(isLocked || ForceLocked);
}

void ItemWidget::UpdateAvailableBorder(bool isItemEquipped)
{
    // Leaves the border as ForceLock set it, which is off.
    if (ForceLocked) {
        return;
    }
    // Shows that the hero has something to put on: a fitting item has to be available, the button
    // usable, and the slot neither filled nor locked.
    availableBorder->SetActive(
        Item::ItemManager::Instance().HasAvailableItemsForHero(GetItemType(), *parentHero, slotType) &&
        ItemButton->IsInteractable() && !isItemEquipped && !isLocked);
}

void ItemWidget::ForceLock()
{
    lockedIcon->SetActive(true);
    availableBorder->SetActive(false);
    // From here on Select ignores taps and the border stays off.
    ForceLocked = true;
}

void ItemWidget::SetClickDisabled(bool isDisabled)
{
    ItemButton->SetInteractable(!isDisabled);
    UpdateAvailableBorder(false);
}

void ItemWidget::SetSelected(bool selected)
{
    isSelected = selected;
    selectedBorder->SetActive(selected);
}

void ItemWidget::Select()
{
    // A force-locked slot does not react at all, whereas a class slot still to be unlocked offers
    // the unlocking below.
    if (ForceLocked) {
        return;
    }
    StopParticles();
    parentPopup->HideTooltip();
    if (isLocked) {
        ShowUnlockPopup();
        return;
    }
    // A second tap on the selected slot takes the selection back and closes the choice.
    // ItemSlotSelected is published only when a choice is opened.
    if (isSelected) {
        SetSelected(false);
        parentPopup->CloseItemSelectionUI(true);
        return;
    }
    SetSelected(true);
    parentPopup->OpenItemSelection(*this, slotType);
    Bus::Publish(Events::ItemSlotSelected{});
}

void ItemWidget::ShowUnlockPopup()
{
    parentPopup->ReturnToNeutralState();
    // Confirming goes to ConfirmUnlock; the other callback just redraws the icon. The price is
    // passed as text, from the same configuration value that ConfirmUnlock uses for its offer.
    GenericTwoButtonPopup::Create(UnlockPopupData(), {*this, &ItemWidget::ConfirmUnlock},
                                  {*this, &ItemWidget::RefreshIcon}, {}, false,
                                  {std::to_string(GameData::Configuration().LastHeroSlotPrice)});
}

void ItemWidget::ConfirmUnlock()
{
    // When the popup says no, the player gets an offer of premium currency for the slot's price,
    // and the slot stays locked.
    if (!parentPopup->CanUnlockLastItemSlot()) {
        ContextualOfferPopup::Create({Currency::CurrencyType::Premium, GameData::Configuration().LastHeroSlotPrice});
        return;
    }
    parentPopup->UnlockLastSlot();
    // Reads the hero's unlock state again, so that the lock picture gives way to the item or the
    // placeholder.
    RefreshIcon();
}

void ItemWidget::PlayParticle(GameData::RarityType rarity)
{
    // Stopping the others first leaves at most one rarity's effect active. A rarity without an
    // entry shows none.
    StopParticles();
    if (const Ref<SceneObject>* sparkle = RarityParticleSystems.Find(rarity)) {
        (*sparkle)->SetActive(true);
    }
}

void ItemWidget::StopParticles()
{
    for (const Ref<SceneObject>& sparkle : RarityParticleSystems.Values()) {
        sparkle->SetActive(false);
    }
}

// An entry of the choice of items

void ItemSelectionUI::InitPoolItem(std::function<void(ItemSelectionUI&)> onDone)
{
    OnDone = std::move(onDone);
    // Subscribed here and not in Setup, so that filling the entry with another item does not
    // subscribe it again.
    equipmentStatusChangeHandler =
        Bus::Subscribe<Events::ItemEquipStatusChanged>(*this, &ItemSelectionUI::RefreshState);
}

void ItemSelectionUI::Setup(std::shared_ptr<Item::BaseItem> item, const Hero::BaseHero& baseHero, bool selected,
                            GameData::SlotType type, ClickHandler handler)
{
    clickHandler = std::move(handler);
    slotType = type;
    SetSelected(selected);
    // A hero below the item's level is refused, unless that hero can rise no further. At level 10
    // an item of level 12 gets the overlay, but not if 10 is the hero's top level.
    SetLevelRequirementFailOverlayShown(baseHero.GetLevel() < item->GetLevel() && !baseHero.IsLevelMaxed());
    levelRequirementText->ChangeValues(item->GetLevel() + 1);
    // The item is moved away only here, after its level has been read for the overlay and its
    // text.
    ItemGalleryUIItem::Setup(std::move(item), {});
}

void ItemSelectionUI::SetSelected(bool selected)
{
    isSelected = selected;
    selectedOverlay->SetActive(selected);
}

void ItemSelectionUI::SetLevelRequirementFailOverlayShown(bool shown)
{
    isLevelRequirementFailOverlayShown = shown;
    levelRequirementFailOverlay->SetActive(shown);
}

void ItemSelectionUI::Select()
{
    // The overlay also works as the block: while it shows, a tap only plays the sound of an
    // inactive button.
    if (isLevelRequirementFailOverlayShown) {
        AudioManager::Instance().PlaySfx(SfxType::InactiveButtonClicked);
        return;
    }
    AudioManager::Instance().PlaySfx(SfxType::EquipItem);
    if (clickHandler) {
        clickHandler();
    } else {
        ItemGalleryUIItem::Select();
    }
}

void ItemSelectionUI::RefreshState(const Events::ItemEquipStatusChanged& message)
{
    // Messages can arrive before the first Setup, when there is no item yet. Entries of another
    // slot type are skipped too.
    if (!Item || slotType != Item->Data->Type) {
        return;
    }
    const int id = Item->GetInstanceId();
    // When item 9 replaces item 7, the selected entry of 7 loses its mark and the entry of 9 gains
    // it. Other entries of the type keep theirs and are only refreshed.
    if (isSelected && message.UnequippedItemId == id) {
        SetSelected(false);
    } else if (!isSelected && message.ItemId == id) {
        SetSelected(true);
    }
    Refresh();
}

void ItemSelectionUI::OnDisabled()
{
    // Tells whoever set up the entry that it is no longer in use; without InitPoolItem there is no
    // callback to run.
    if (OnDone) {
        OnDone(*this);
    }
}

// A stat at two levels

void ItemStatInfo::Setup(const Item::BaseItem& item, GameData::ItemStatType type, bool leveledUp)
{
    // Gives the stat's text at the item's level plus the given offset, with a percent sign where
    // the stat is a percentage.
    const auto shown = [&](int addLevel) {
        std::string value = item.GetStatDisplayValue(type, addLevel);
        if (Item::BaseItem::IsStatPercentage(type)) {
            value += "%";
        }
        return value;
    };
    // After a level-up the step just made shows, the top level's included.
    std::optional<std::string> next;
    if (leveledUp || !item.IsLevelMaxed()) {
        // After a level-up the pair is offsets -1 and 0, otherwise 0 and 1. An item already at its
        // top level and not just raised has no next value, so only the current one is passed.
        next = shown(leveledUp ? 0 : 1);
    }
    Show(Defaults().ItemStatLabels[type], shown(leveledUp ? -1 : 0), next);
}

} // namespace Qel::UI
