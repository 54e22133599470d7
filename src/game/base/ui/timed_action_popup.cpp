/*
 * Keeps the bulk buttons and the slot cards of the timed screens up to date; prices are shown
 * here, not paid. The popup's methods swap text keys on shared labels, so they remember the key
 * that they replace: `SetupAdLabel` has to run before `ShowAdButton` can restore the advert's
 * label, and `ShowBulkFree` stores the price key that `ShowBulkPrice` puts back. A card is filled
 * with a hero or an item, then follows its remaining time frame by frame until `ShowDone` or its
 * destruction stops the tick.
 */
#include "game/base/ui/timed_action_popup.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/timer.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"
#include "game/economy/ads/fyber_manager.h"
#include "game/economy/currency/currency_manager.h"
#include "game/gamedata/configuration_data.h"
#include "game/gamedata/hero_data.h"
#include "game/gamedata/item_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/heroes/item/base_item.h"
#include "game/ui/settings/ads_settings.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/font_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/widgets/generic_button.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/star_widget.h"

#include <cmath>
#include <utility>

namespace Qel::UI {
namespace {

using Currency::CurrencyType;

/// Beyond this many at once the discount grows no further.
constexpr int LargestDiscountedGroup = 3;

// Asks for the balance as it is now. A price already on screen does not recolour itself, so it has
// to be shown again after the gems change.
bool CanAffordGems(int cost)
{
    return CurrencyManager::Instance().CanAfford(CurrencyType::Premium, cost);
}

void ShowCostStyle(GenericButton& button, bool canAfford)
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    button.UpdateTextColors(settings.ColorSettings.GetCostColors(canAfford));
    button.UpdateTextFontMaterial(settings.FontSettings.GetCostFontMaterial(canAfford));
}

// A plain text has no pressed or disabled state, so it takes only the normal colour of the set
// that a button gets whole.
void ShowCostStyle(Text& text, bool canAfford)
{
    const GameSettingsHolder& settings = GameSettingsHolder::Instance();
    text.SetColor(settings.ColorSettings.GetCostColors(canAfford).NormalColor);
    text.SetFontMaterial(settings.FontSettings.GetCostFontMaterial(canAfford));
}

// Accepts an unset reference, since some parts exist only in some layouts, such as the next-level
// badge.
void ShowIf(const Ref<SceneObject>& object, bool active)
{
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

std::string TimedActionPopup::FormatDiscount(float discount)
{
    return "-" + StringFormat::GetPercentNoSign(discount) + "%";
}

float TimedActionPopup::GetDiscount(int count)
{
    const GameData::ConfigurationData& configuration = GameData::Configuration();
    // With 2 the pair's discount applies, with 3 the larger group's, and 5 gives the same as 3.
    // One or none falls through to 0.
    if (count >= LargestDiscountedGroup) {
        return configuration.ThreeHeroesActionDiscount;
    }
    return count == 2 ? configuration.TwoHeroesActionDiscount : 0.f;
}

void TimedActionPopup::SetupAdLabel(int skipSeconds)
{
    // Has to be read while the label still has its own key. After `ShowAdButton` has put the
    // no-adverts text there, that key would be remembered instead.
    SkipWithAdLabelKey = AdSkipText->Key;
    ShowAdSkipTime(skipSeconds);
}

void TimedActionPopup::ShowAdSkipTime(int skipSeconds)
{
    // Without an advert the label may hold the no-adverts text, which has no use for a time, so it
    // is left alone.
    if (Ads::FyberManager::IsRewardedAdAvailable()) {
        AdSkipText->ChangeValues(StringFormat::GetTime(TimeSpan::FromSeconds(skipSeconds)));
    }
}

void TimedActionPopup::ShowAdButton(int waiting, bool restoreKey)
{
    if (Ads::FyberManager::IsRewardedAdAvailable()) {
        // The key is changed only if it differs, so repeated calls while adverts are available
        // leave the label as it is.
        if (restoreKey && AdSkipText->Key != SkipWithAdLabelKey) {
            AdSkipText->ChangeKey(SkipWithAdLabelKey);
        }
        AdSkipButton->SetInteractable(waiting > 0);
    } else {
        AdSkipText->ChangeKey(GameSettingsHolder::Instance().AdsSettings.NoAdsAvailableKey);
        AdSkipButton->SetInteractable(false);
    }
}

void TimedActionPopup::ShowBulkPrice(int cost, int count)
{
    // A stored key means that "Free" is on the button now. `exchange` hands the key back and
    // empties the store in one step, so the icon and badge are brought back once and not on every
    // price update.
    if (!PriceKeyUnderFree.empty()) {
        PremiumText->ChangeKey(std::exchange(PriceKeyUnderFree, {}));
        ShowIf(PremiumSkipPriceIcon, true);
        ShowIf(DiscountBadge, true);
    }
    // The rule quotes at least one gem; with nothing left to finish there is nothing to pay.
    PremiumText->ChangeValues(std::to_string(count > 0 ? cost : 0));
    // With one slot waiting, its price is shown but the button stays off and its colours are left
    // untouched. With none, the text is 0 whatever `cost` says. From two on, the button works and
    // its colour follows the balance.
    PremiumSkipButton->SetInteractable(count > 1);
    if (count >= 2) {
        ShowCostStyle(*PremiumSkipButton, CanAffordGems(cost));
    }
}

void TimedActionPopup::ShowDiscount(int count)
{
    // Writes only the text. Whether the badge is visible is decided by `ShowBulkPrice` and
    // `ShowBulkFree`.
    PremiumHeaderText->SetText(FormatDiscount(GetDiscount(count)));
}

void TimedActionPopup::ShowBulkFree()
{
    // On a second call in a row the label already has the "Free" key. Storing that would lose the
    // real price key, and the price could not come back.
    if (PremiumText->Key != GameSettingsHolder::Instance().LocalizationKeys.TutorialFree) {
        PriceKeyUnderFree = PremiumText->Key;
    }
    ShowFreePrice(*PremiumSkipButton, *PremiumText, PremiumSkipPriceIcon.Get());
    ShowIf(DiscountBadge, false);
}

void ShowFreePrice(GenericButton& button, Localization::LocalizedText& price, SceneObject* icon)
{
    price.ChangeKey(GameSettingsHolder::Instance().LocalizationKeys.TutorialFree);
    if (icon) {
        icon->SetActive(false);
    }
    // Nothing is paid, so the affordable colours apply whatever the balance is.
    ShowCostStyle(button, true);
}

void TimedSlotCardUI::ShowFilled(bool filled)
{
    ShowIf(BgWithHero, filled);
    ShowIf(BgWithoutHero, !filled);
}

void TimedSlotCardUI::ShowHero(const Hero::BaseHero& hero)
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const GameData::RarityType rarity = hero.Data->Rarity;
    LoadInto(*HeroImage, hero.Data->FaceSprite);
    LoadInto(*Border, defaults.BigBorderAddresses[rarity]);
    LoadInto(*Background, defaults.BigBgAddresses[rarity]);
    LoadInto(*ClassIcon, defaults.ClassIcons[hero.GetClass()]);
    LoadInto(*RankShield, defaults.RarityAddresses[rarity]);
    // Ranks and levels count from 0 and are shown from 1: rank 0 gives one star, and level 0 reads
    // "1" with "2" as the next.
    RankImages->SetMaxStarCount(hero.Data->MaxRank + 1);
    RankImages->SetStarCount(hero.GetRank() + 1);
    Level->SetText(std::to_string(hero.GetLevel() + 1));
    if (NextLevel) {
        NextLevel->SetText(std::to_string(hero.GetLevel() + 2));
    }
}

// Unlike for a hero, the stored level goes to the formatter as it is, so the next level adds 1
// here and not 2.
void TimedSlotCardUI::ShowItem(const Item::BaseItem& item)
{
    const Settings::HeroDefaults& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const GameData::RarityType rarity = item.GetRarity();
    LoadInto(*HeroImage, item.Data->GetSprite());
    LoadInto(*Border, defaults.BigBorderAddresses[rarity]);
    LoadInto(*Background, defaults.RarityBackgroundMaterials[rarity]);
    LoadInto(*RankShield, defaults.RarityAddresses[rarity]);
    LoadInto(*ClassIcon, defaults.ItemTypeIcons[item.Data->Type]);
    // The stars are hidden for an item, and `ShowHero` does not turn them on again.
    RankImages->GetObject().SetActive(false);
    Level->SetText(StringFormat::GetLevel(item.GetLevel()));
    if (NextLevel) {
        NextLevel->SetText(StringFormat::GetLevel(item.GetLevel() + 1));
    }
}

void TimedSlotCardUI::ShowPrice(int cost)
{
    SkipPrice->SetText(std::to_string(cost));
    ShowCostStyle(*SkipPrice, CanAffordGems(cost));
}

void TimedSlotCardUI::ShowTimeLeft(int seconds)
{
    // Changes only the value within the text. The key stays, so after `ShowDone` the label keeps
    // the text set there.
    HealthbarText->ChangeValues(StringFormat::GetTime(TimeSpan::FromSeconds(seconds)));
}

void TimedSlotCardUI::ShowDone(std::string_view key)
{
    // The tick has to end first, or the next frame would set the bar again.
    StopTick();
    ShowIf(NextLevelShield, false);
    HealthbarFillImage->SetFillAmount(1);
    HealthbarText->ChangeKey(key);
    ShowIf(InstantFinishArea, false);
    ShowIf(DoneButton, true);
}

void TimedSlotCardUI::StartProgressTick(float duration, std::function<int()> remaining, std::function<bool()> isDone,
                                        std::function<void()> onChanged, std::function<void()> onDone)
{
    // At most one tick runs for a card, so a restart replaces the former one.
    StopTick();
    if (duration < 0) {
        onDone();
        return;
    }
    // `shown` starts at 0, so the first frame reports a change unless no time is left. It lives in
    // the callback and starts afresh with each tick.
    TickListener =
        Timer::EveryFrame(*this, [this, duration, remaining = std::move(remaining), isDone = std::move(isDone),
                                  onChanged = std::move(onChanged), onDone = std::move(onDone), shown = 0]() mutable {
            // `onDone` has to stop the tick, as `ShowDone` does, or it would run again every
            // frame. The return follows at once because stopping may release this callback and
            // what it captured.
            if (isDone()) {
                onDone();
                return;
            }
            const int left = remaining();
            if (left != shown) {
                shown = left;
                onChanged();
            }
            // With 120 seconds in all and 30 left, 90 / 120 fills the bar to 0.75. More time left
            // than the duration clamps to empty, and a duration of 0 counts as full, which avoids
            // the division.
            const float passed = duration - static_cast<float>(left);
            HealthbarFillImage->SetFillAmount(duration > 0 ? std::clamp(passed / duration, 0.f, 1.f) : 1.f);
        });
}

} // namespace Qel::UI
