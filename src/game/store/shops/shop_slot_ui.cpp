/*
 * Draws one offer of a tavern or a market as a card, and plays its purchase and its reroll. Init
 * keeps the building, the offer and the popup, redraws the card from them and listens for heroes
 * and items being acquired. Purchase merely asks the shop; the card reacts to the acquisition
 * message in OnPurchased, and after a delay Init(true) redraws it from the building. The popup's
 * shop decides between the hero and the item layout, and the building decides whether the offer is
 * still open.
 */
#include "engine/motion/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/analytics/dev_to_dev_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/item/item_shop_data.h"
#include "game/heroes/screens/hero_popup.h"
#include "game/heroes/screens/item_popup.h"
#include "game/missions/rules/mission_manager.h"
#include "game/store/shops/base_shop_popup_ui.h"
#include "game/store/shops/shop_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using GameData::RarityType;

namespace {

/// How far the card springs out when an offer is bought or rolled anew, and for how long.
constexpr float CardPunch = 0.12f;
constexpr float CardPunchDuration = 0.35f;

int MissionsFinished()
{
    return Missions::MissionManager::Instance().GetCompletedMissionsCount();
}

} // namespace

void ShopSlotUI::Init(std::shared_ptr<Base::ShopBuilding> building, Base::ShopBuilding::ShopData offer,
                      Ref<BaseShopPopupUI> popup)
{
    ShopBuilding = std::move(building);
    ShopData = std::move(offer);
    // The shop behind the popup tells a hero from an item, so it has to be known before the redraw
    // below picks a layout.
    BaseUI = popup;
    // A purchase of the former offer may still be waiting for its redraw, which would otherwise
    // run Init(true) on the new one.
    PurchasedAnimation.Dispose();
    Init(false);
    StopParticles(BuyParticles);
    StopParticles(RerrolParticles);
    // The old pair goes first, so that a slot filled again answers an acquisition once.
    HeroPurchasedListener.Dispose();
    ItemPurchasedListener.Dispose();
    HeroPurchasedListener = Bus::Subscribe<Events::HeroAcquired>(*this, &ShopSlotUI::OnHeroAcquired);
    ItemPurchasedListener = Bus::Subscribe<Events::ItemAcquired>(*this, &ShopSlotUI::OnItemAcquired);
}

void ShopSlotUI::OnHeroAcquired(const Events::HeroAcquired& message)
{
    if (IsHeroSlot() && message.HeroId == ShopData.Id) {
        OnPurchased();
    }
}

void ShopSlotUI::OnItemAcquired(const Events::ItemAcquired& message)
{
    if (!IsHeroSlot() && message.Item && message.Item->ItemId == ShopData.Id) {
        OnPurchased();
    }
}

bool ShopSlotUI::IsHeroSlot() const
{
    // Without a popup or a shop the slot counts as an item slot.
    return BaseUI && BaseUI->GetShop() && Shop::ShopManager::Instance().IsTavern(*BaseUI->GetShop());
}

bool ShopSlotUI::IsBought() const
{
    // A slot beyond the end of the list counts as not bought: with three flags, SlotId 3 answers
    // false.
    return ShopBuilding && SlotId < static_cast<int>(ShopBuilding->BoughtItems.size()) &&
           ShopBuilding->BoughtItems[SlotId];
}

bool ShopSlotUI::IsOpen() const
{
    return ShopBuilding && ShopBuilding->IsOpen(SlotId);
}

// Redraws the whole card from ShopData and the building's present state. `animate` matters to a
// closed offer alone: its cover fades in instead of standing there at once.
void ShopSlotUI::Init(bool animate)
{
    GetObject().SetActive(true);
    const RarityType rarity = ShopData.Data->GetRarity();
    // Levels count from zero, so level 0 reads "1".
    Level->SetText(std::to_string(ShopData.Level + 1));
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    LoadInto(*Border, defaults.BigBorderAddresses[rarity]);
    LoadInto(*LevelBg, defaults.LevelBgAddresses[rarity]);
    LoadInto(*Background, defaults.RarityBackgroundMaterials[rarity]);
    LoadInto(*TypeIcon, defaults.ItemTypeIcons[ShopData.Data->GetSlotType()]);
    LoadInto(*Icon, ShopData.Data->GetSprite());
    // Comes before the branch below, because a closed offer replaces this price style with the
    // affordable one.
    UpdateButton();

    // A hero who joined by another way since the roll cannot be hired again: the slot says so.
    if (!IsOpen()) {
        BoughtTint->SetActive(true);
        BuyButton->SetInteractable(false);
        // The price is paid: whether it could be paid again is no matter.
        ShowPriceStyle(true);
        PriceText->ChangeKey(ItemBoughtLocalizationKey);
        // A fade still running from an earlier redraw would overwrite the alpha set next.
        Tweens::Kill(*BoughtTintFader);
        BoughtTintFader->SetAlpha(animate ? 0.f : 1.f);
        if (animate) {
            Tweens::Fade(*BoughtTintFader, 1, BuyDelay).SetDelay(BoughtCoverFadeDelay);
        }
    } else {
        BoughtTint->SetActive(false);
        BuyButton->SetInteractable(true);
        const Currency::CurrencyType currency = ShopData.Data->GetCurrency();
        PriceText->ChangeKeyAndValues(GameSettingsHolder::Instance().GameSettings.PriceCurrencyKeys[currency],
                                      ShopData.Data->GetPrice(ShopData.Level));
    }

    if (IsHeroSlot()) {
        HeroRoot->SetActive(true);
        ItemRoot->SetActive(false);
        // The cast is unchecked and rests on the tavern offering heroes; the other branch relies
        // on the market's offers being ItemShopData in the same way.
        const auto& hero = static_cast<const GameData::HeroData&>(*ShopData.Data);
        Name->ChangeKey(hero.Name);
        // Ranks count from zero: a MaxRank of 4 gives five stars, of which one is lit.
        EvolveStars->SetMaxStarCount(hero.MaxRank + 1);
        EvolveStars->SetStarCount(1);
    } else {
        HeroRoot->SetActive(false);
        ItemRoot->SetActive(true);
        const auto& item = static_cast<const Item::ItemShopData&>(*ShopData.Data);
        Name->ChangeKey(item.itemData->Name);
        const auto& stats = item.itemInstance->GetCurrentItemLevelStats();
        StatsText->ChangeKeyAndValues(item.itemData->EffectPreview, stats.GetDisplayStat(item.itemData->FirstStatType),
                                      stats.GetDisplayStat(item.itemData->SecondStatType));
    }
}

// Changes the look of the price and nothing else. The button stays clickable when the price is too
// high, since the shop itself opens the popup that explains the refusal.
void ShopSlotUI::UpdateButton()
{
    ShowPriceStyle(
        CurrencyManager::Instance().CanAfford(ShopData.Data->GetCurrency(), ShopData.Data->GetPrice(ShopData.Level)));
}

void ShopSlotUI::ShowPriceStyle(bool canAfford)
{
    BuyButton->UpdateTextColors(canAfford ? NormalPriceColors : CantAffordPriceColors);
    BuyButton->UpdateTextFontMaterial(GameSettingsHolder::Instance().FontSettings.GetCostFontMaterial(canAfford));
}

void ShopSlotUI::InitEmpty()
{
    // A hidden slot still holds its last offer in ShopData, and must not react when that hero or
    // item is acquired.
    HeroPurchasedListener.Dispose();
    ItemPurchasedListener.Dispose();
    GetObject().SetActive(false);
}

void ShopSlotUI::SetFree()
{
    // Replaces the label but not the offer's price; the next redraw of an open offer writes the
    // price back.
    ShowPriceStyle(true);
    PriceText->ChangeKey(GameSettingsHolder::Instance().LocalizationKeys.TutorialFree);
}

void ShopSlotUI::OnPurchased()
{
    // Blocks further taps during the delay, until Init(true) sets the button by the building's
    // state.
    BuyButton->SetInteractable(false);
    PlayRarityParticles(BuyParticles);
    Tweens::Kill(*Card);
    // Killing a punch halfway can leave the card at an odd size, and the new punch would then
    // spring from there.
    Card->SetLocalScale(1);
    Tweens::PunchScale(*Card, Vec3(CardPunch), CardPunchDuration, 4, 0.5f);
    // Held in a member so that a new offer can call the redraw off. The building is asked again at
    // that moment, so its state and not the message decides whether the cover appears.
    PurchasedAnimation = Timer::After(*this, BuyDelay, [this] {
        StopParticles(BuyParticles);
        Init(true);
    });
    const RarityType rarity = ShopData.Data->GetRarity();
    // Rarities other than Epic and Rare share the common sound.
    AudioManager::Instance().PlaySfx(rarity == RarityType::Epic   ? SfxType::BuyShopItem_Epic
                                     : rarity == RarityType::Rare ? SfxType::BuyShopItem_Rare
                                                                  : SfxType::BuyShopItem_Common);
}

// The shop's answer is not needed here: a refusal opens its own popup, and a success comes back as
// an acquisition message.
void ShopSlotUI::Purchase()
{
    if (!BaseUI || BaseUI->IsInRerollAnimation() || IsBought()) {
        return;
    }
    BaseUI->GetShop()->Purchase(ShopData);
}

void ShopSlotUI::Preview()
{
    // Previews are also shut while the recruit chapter of the tutorial is showing.
    if (!BaseUI || BaseUI->IsInRerollAnimation() ||
        TutorialOverlayUI::IsShowingChapter(Base::HeroShopBuilding::RecruitChapter)) {
        return;
    }
    if (IsHeroSlot()) {
        HeroPopup::OpenForOffer(ShopBuilding, ShopData, IsBought());
        DevToDevManager::SendCustomEvent("hero_preview",
                                         {{"hero_name", ShopData.Id}, {"missions_finished", MissionsFinished()}});
    } else {
        const auto& item = static_cast<const Item::ItemShopData&>(*ShopData.Data);
        ItemPopup::OpenForOffer(ShopData, IsBought());
        DevToDevManager::SendCustomEvent("item_preview", {{"item_categor", EnumName(item.GetSlotType())},
                                                          {"item_name", ShopData.Id},
                                                          {"missions_finished", MissionsFinished()}});
    }
}

// Plays the punch at once and the particles after a delay. The caller holds the returned
// subscription, and with it the delayed particles.
Subscription ShopSlotUI::StartRerollAniamtion()
{
    StopParticles(RerrolParticles);
    Tweens::Kill(*Card);
    Card->SetLocalScale(1);
    // The negative punch makes the card dip first, from 1 towards 0.88, where a purchase makes it
    // swell.
    Tweens::PunchScale(*Card, Vec3(-CardPunch), CardPunchDuration, 2, 0.5f);
    return Timer::After(*this, RerrolParticlesDelay, &ShopSlotUI::ShowRerollParticles);
}

void ShopSlotUI::ShowRerollParticles()
{
    // The slot may have been emptied during the delay.
    if (GetObject().IsActive() && ShopData.Data) {
        PlayRarityParticles(RerrolParticles);
    }
}

void ShopSlotUI::PlayRarityParticles(const RarityParticleDictionary& effects) const
{
    // Clears the effect of another rarity, so that two never show together.
    StopParticles(effects);
    // A rarity with no entry, or with an empty one, simply shows no effect.
    if (Ref<SceneObject> effect; effects.TryGetValue(ShopData.Data->GetRarity(), effect) && effect) {
        effect->SetActive(true);
    }
}

void ShopSlotUI::StopParticles(const RarityParticleDictionary& effects)
{
    for (const auto& [rarity, effect] : effects) {
        if (effect) {
            effect->SetActive(false);
        }
    }
}

// Puts the card back to rest at once. Particles still waiting for their delay are not called off
// here, as they belong to the holder of the subscription from StartRerollAniamtion.
void ShopSlotUI::EndRerollAnimation()
{
    StopParticles(RerrolParticles);
    Tweens::Kill(*Card);
    Card->SetLocalScale(1);
}

} // namespace Qel::UI
