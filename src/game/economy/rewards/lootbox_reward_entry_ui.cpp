/*
 * Shows one reward, as a small tile or a large card, and fades it in with a glow and a sound. A
 * caller first sets the reward, which picks the display and clears the old sound, and then calls
 * Animate, which chooses the new sound and waits out the delay before StartAppearing runs the
 * fade. The same entry can be used again for reward after reward, so each setter and each Animate
 * must undo what the one before left behind. The tile and the hero card show a tooltip while they
 * are pressed.
 */
#include "game/economy/rewards/lootbox_reward_entry_ui.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/easing.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/hero_events.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/heroes/screens/item_gallery_ui_item.h"
#include "game/store/iap_resource_reward_tooltip_data.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/tooltip_root.h"

#include <algorithm>

namespace Qel::UI {

using Audio::AudioManager;

namespace {

const Settings::HeroDefaults& Defaults()
{
    return GameSettingsHolder::Instance().HeroDefaults;
}

// Without a root or data nothing opens and the flag stays as it was. The flag records that this
// very tile asked for the tooltip.
void ShowTooltipOf(const Ref<ITooltipRoot>& root, const std::shared_ptr<const ITooltipDataSource>& data,
                   SceneObject& target, bool& shown)
{
    if (root && data) {
        shown = true;
        root->ShowTooltip(*data, target);
    }
}

void HideTooltipOf(const Ref<ITooltipRoot>& root, bool& shown)
{
    // The root is shared by many tiles, so a tile that opened nothing must not close what another
    // one shows.
    if (shown && root) {
        root->HideTooltip();
    }
    shown = false;
}

} // namespace

// What the tooltips say

GameData::RarityType LootboxHeroReward::GetRarity() const
{
    return Hero->Data->Rarity;
}

std::string LootboxHeroReward::GetIcon() const
{
    return Hero->Data->FaceSprite;
}

std::string LootboxHeroReward::GetTitle() const
{
    return Hero->Data->Name;
}

std::string LootboxHeroReward::GetDescription() const
{
    return Hero->Data->Flavour;
}

GameData::RarityType LootboxItemReward::GetRarity() const
{
    return Item->GetRarity();
}

std::string LootboxItemReward::GetIcon() const
{
    return Item->Data->Sprite;
}

std::string LootboxItemReward::GetTitle() const
{
    return Item->Data->Name;
}

std::string LootboxItemReward::GetDescription() const
{
    return Item->Data->Description;
}

// The small tile

void LootboxRewardSmallUI::SetResource(Currency::CurrencyType type, int amount)
{
    // One tile serves both looks, so both parts are switched each time; ShowFace does the reverse.
    CurrencyDisplay->SetActive(true);
    ItemDisplay->SetActive(false);
    const Settings::GeneralGameSettings& general = GameSettingsHolder::Instance().GameSettings;
    if (PictureAddress icon; general.CurrencyIconAddress.TryGetValue(type, icon)) {
        LoadInto(*CurrencyIcon, icon);
    }
    // A resource has no rarity of its own here and borrows the Common background and frame.
    LoadInto(*Background, Defaults().RarityBackgroundMaterials[GameData::RarityType::Common]);
    LoadInto(*Frame, Defaults().BorderAddresses[GameData::RarityType::Common]);
    CurrencyAmount->ChangeKeyAndValues("lootbox.amount", amount);
    TooltipData = std::make_shared<IAPResourceRewardTooltipData>(type);
}

void LootboxRewardSmallUI::SetItem(const std::shared_ptr<Item::BaseItem>& item)
{
    ShowFace(item->GetRarity(), item->Data->Name, item->Data->Sprite, item->GetLevel());
    TooltipData = std::make_shared<LootboxItemReward>(item);
}

void LootboxRewardSmallUI::SetupHero(const std::shared_ptr<Hero::BaseHero>& hero)
{
    ShowFace(hero->Data->Rarity, hero->Data->Name, hero->Data->FaceSprite, hero->GetLevel());
    TooltipData = std::make_shared<LootboxHeroReward>(hero);
}

void LootboxRewardSmallUI::ShowFace(GameData::RarityType rarity, const std::string& name, const std::string& sprite,
                                    int level)
{
    ItemDisplay->SetActive(true);
    CurrencyDisplay->SetActive(false);
    // The label that holds the amount of a resource carries the name of an item or hero.
    CurrencyAmount->ChangeKey(name);
    LoadInto(*Background, Defaults().RarityBackgroundMaterials[rarity]);
    LoadInto(*Frame, Defaults().BorderAddresses[rarity]);
    LoadInto(*ItemIcon, sprite);
    CurrentLevel->SetText(StringFormat::GetLevel(level));
}

void LootboxRewardSmallUI::OnPointerDown(const PointerEvent&)
{
    ShowTooltipOf(Tooltip, TooltipData, GetObject(), IsTooltipShown);
}

void LootboxRewardSmallUI::OnPointerUp(const PointerEvent&)
{
    HideTooltipOf(Tooltip, IsTooltipShown);
}

// The large hero card

void LootboxRewardLargeUI::SetupHero(const std::shared_ptr<Hero::BaseHero>& hero)
{
    const GameData::HeroData& data = *hero->Data;
    const Settings::HeroDefaults& defaults = Defaults();
    // The card is reused from hero to hero, so the previous hero's pictures are switched off
    // before the new ones are asked for.
    for (const Ref<Image>& image : {Background, Frame, Icon, RarityShield, ClassType}) {
        image->SetEnabled(false);
    }
    LoadInto(*Background, defaults.BigBgAddresses[data.Rarity]);
    LoadInto(*Frame, defaults.BigBorderAddresses[data.Rarity]);
    LoadInto(*Icon, data.FaceSprite);
    LoadInto(*RarityShield, defaults.LevelBgAddresses[data.Rarity]);
    LoadInto(*ClassType, defaults.ClassIcons[data.Class]);
    Name->ChangeKey(data.Name);
    CurrentLevel->SetText(StringFormat::GetLevel(hero->GetLevel()));
    TooltipData = std::make_shared<LootboxHeroReward>(hero);
}

void LootboxRewardLargeUI::OnPointerDown(const PointerEvent&)
{
    ShowTooltipOf(Tooltip, TooltipData, GetObject(), IsTooltipShown);
}

void LootboxRewardLargeUI::OnPointerUp(const PointerEvent&)
{
    HideTooltipOf(Tooltip, IsTooltipShown);
}

// The entry

LootboxRewardEntryUI::Look LootboxRewardEntryUI::Appearance(float elapsed, float duration, Vec3 fromScale)
{
    const float share = duration > 0 ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    const float eased = std::clamp(Easing::OutQuad(share), 0.f, 1.f);
    return {fromScale + (Vec3(1) - fromScale) * eased, eased};
}

// The large item card gets no root, as it is only a picture.
void LootboxRewardEntryUI::SetTooltipRoot(Ref<ITooltipRoot> root)
{
    RewardSmallDisplay->Tooltip = root;
    RewardHeroLargeDisplay->Tooltip = root;
}

void LootboxRewardEntryUI::ShowDisplay(Display display, GameData::RarityType glowRarity)
{
    // Animate writes Sfx only when it is to be heard. Without this reset, a silent Animate, as
    // Skip asks for, would play the sound of the reward before.
    Sfx = SfxType::None;
    RewardSmallDisplay->GetObject().SetActive(display == Display::Small);
    RewardItemLargeDisplay->GetObject().SetActive(display == Display::ItemLarge);
    RewardHeroLargeDisplay->GetObject().SetActive(display == Display::HeroLarge);
    // A rarity with no colour in the settings glows white.
    GlowParticles->SetColor(GameSettingsHolder::Instance().ColorSettings.RarityColors.Item(glowRarity, Color::White()));
}

void LootboxRewardEntryUI::SetResource(Currency::CurrencyType type, int amount)
{
    ShowDisplay(Display::Small, GameData::RarityType::Common);
    // Remembered for Animate, which looks up the claim sound by currency. The item and hero
    // setters put None here, so that the sound of an earlier resource is not picked for them.
    CurrencyType = type;
    RewardSmallDisplay->SetResource(type, amount);
}

void LootboxRewardEntryUI::SetItem(const Events::ItemAcquired& item)
{
    ShowDisplay(Display::Small, item.Item->GetRarity());
    CurrencyType = Currency::CurrencyType::None;
    RewardSmallDisplay->SetItem(item.Item);
}

void LootboxRewardEntryUI::SetItemLarge(const std::shared_ptr<Item::BaseItem>& item)
{
    ShowDisplay(Display::ItemLarge, item->GetRarity());
    CurrencyType = Currency::CurrencyType::None;
    // Only a picture: a tap on the card goes to the popup behind it, which continues.
    RewardItemLargeDisplay->Setup(item, [](std::shared_ptr<Item::BaseItem>) {});
}

void LootboxRewardEntryUI::SetHeroLarge(const std::shared_ptr<Hero::BaseHero>& hero)
{
    ShowDisplay(Display::HeroLarge, hero->Data->Rarity);
    CurrencyType = Currency::CurrencyType::None;
    RewardHeroLargeDisplay->SetupHero(hero);
}

void LootboxRewardEntryUI::SetHeroSmall(const std::shared_ptr<Hero::BaseHero>& hero)
{
    ShowDisplay(Display::Small, hero->Data->Rarity);
    CurrencyType = Currency::CurrencyType::None;
    RewardSmallDisplay->SetupHero(hero);
}

// Hides the entry, then starts the fade after the delay in seconds. A currency with a claim sound
// of its own uses that; other rewards get one sound when presented and another in the summary.
void LootboxRewardEntryUI::Animate(float delay, bool isInSummary, bool playSfx)
{
    if (playSfx) {
        const auto& claims = Currency::CurrencyManager::Instance().CurrencyClaimSfx;
        if (const SfxType* claim = claims.Find(CurrencyType)) {
            Sfx = *claim;
        } else {
            Sfx = isInSummary ? SfxType::LootboxRewardAppearAfter : SfxType::LootboxRewardAppear;
        }
    }
    IsInSummary = isInSummary;
    // Stops what an earlier reward left running, such as its fade or a pending start, which would
    // otherwise work on the new one. The exchange empties the list in the same step.
    for (Subscription& pending : std::exchange(Disposables, {})) {
        pending.Dispose();
    }
    // Invisible and at its starting scale from now on, so that summary tiles wait unseen for their
    // turn.
    MainGroup->SetAlpha(0);
    MainGroup->GetObject().SetLocalScale(MainFromScale);
    GlowParticles->SetActive(false);
    Disposables.push_back(Timer::After(*this, delay, [this] { StartAppearing(); }));
}

void LootboxRewardEntryUI::StartAppearing()
{
    if (Sfx != SfxType::None) {
        AudioManager::Instance().PlaySfx(Sfx);
    }
    GlowParticles->SetActive(true);
    // In the summary the glow is brief. A presented reward keeps glowing until the next Animate
    // turns it off or the entry is hidden.
    if (IsInSummary) {
        Disposables.push_back(Timer::After(*this, GlowDuration, [this] { GlowParticles->SetActive(false); }));
    }
    Elapsed = 0;
    Disposables.push_back(Timer::While(*this, [this] {
        Elapsed += Time::Delta();
        const Look look = Appearance(Elapsed, MainDuration, MainFromScale);
        MainGroup->GetObject().SetLocalScale(look.Scale);
        MainGroup->SetAlpha(look.Alpha);
        // Checked after the look is applied, so the last run still sets full size and opacity.
        // With a duration of 0.3 and frames of 0.2, the second run has 0.4 elapsed, is clamped to
        // the end, and then stops.
        return Elapsed < MainDuration;
    }));
}

} // namespace Qel::UI
