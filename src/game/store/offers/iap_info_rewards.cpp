/*
 * Turns an offer's reward data into a grid of tiles, and runs their pictures, animation and
 * tooltips. SpawnRewards clears the old tiles and calls the virtual ParseRewards, which makes the
 * new ones and fills each through a setter; the hero and chest grids add theirs first, then call
 * the base version, which lays out the grid. A held tile asks its root for a tooltip, and the grid
 * passes that on to the UITooltip it was given. A chest's item tile opens a popup instead, which
 * keeps its own tiles and uses them again.
 */
#include "game/store/offers/iap_info_rewards.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "foundation/frame_time.h"
#include "foundation/timer.h"
#include "game/base/building_type.h"
#include "game/base/buildings/base_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/council_building.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/format/string_format.h"
#include "game/core/save/save_data.h"
#include "game/economy/rewards/lootbox_manager.h"
#include "game/economy/rewards/lootbox_reward_entry_ui.h"
#include "game/gamedata/building_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/iap_reward_data.h"
#include "game/gamedata/iap_reward_roll_info.h"
#include "game/gamedata/lootbox_data.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/store/iap_resource_reward_tooltip_data.h"
#include "game/store/iap_reward_tooltip_data.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/settings/color_settings.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/general_game_settings.h"
#include "game/ui/settings/hero_defaults.h"
#include "game/ui/settings/player_settings.h"
#include "game/ui/widgets/image_loading.h"
#include "game/ui/widgets/tooltips.h"

#include <utility>

namespace Qel::UI {

using Currency::CurrencyType;
using GameData::RarityType;

namespace {

const Settings::HeroDefaults& Defaults()
{
    return GameSettingsHolder::Instance().HeroDefaults;
}

std::string CurrencyIcon(CurrencyType currency)
{
    return GameSettingsHolder::Instance().GameSettings.CurrencyIconAddress.Item(currency, "");
}

/// "3", or "3-7" for a range of levels counted from 0.
std::string LevelRangeText(int minLevel, int maxLevel)
{
    // Levels 2 and 6 in the data read "3-7", and 2 and 2 read "3".
    const std::string low = std::to_string(minLevel + 1);
    return minLevel == maxLevel ? low : low + "-" + std::to_string(maxLevel + 1);
}

// An empty address loads nothing, so the picture stays switched off as the tile's Init left it.
void LoadIfAny(Image& image, const std::string& address)
{
    if (!address.empty()) {
        LoadInto(image, address);
    }
}

} // namespace

// A tile

void IAPInfoRewardUI::Init(const std::string& frame, const std::string& background, const std::string& icon)
{
    // All three go off first, so that a tile used again does not show its earlier pictures while
    // the new ones load. ActiveIcon must already point at the icon that this kind of tile uses.
    Frame->SetEnabled(false);
    Background->SetEnabled(false);
    ActiveIcon->SetEnabled(false);
    LoadIfAny(*Frame, frame);
    LoadIfAny(*Background, background);
    LoadIfAny(*ActiveIcon, icon);
}

// The shared path of items and heroes, which differ only in their tooltip data. `info` must not be
// null. ActiveIcon is chosen before Init, because Init loads the picture into whichever icon it
// points at.
void IAPInfoRewardUI::SetFromRewardRollInfo(Ref<ITooltipRoot> root, const RollInfo& info,
                                            std::shared_ptr<const ITooltipDataSource> tooltip)
{
    Tooltip = std::move(root);
    ToolTipData = std::move(tooltip);
    Rarity = info->GetRarity();
    ActiveIcon = ItemIcon;
    ItemIcon->GetObject().SetActive(true);
    ResourceIcon->GetObject().SetActive(false);
    Init(Defaults().BorderAddresses[Rarity], Defaults().RarityBackgroundMaterials[Rarity], info->GetIcon());
    Level->GetObject().SetActive(true);
    Level->SetText(StringFormat::GetLevel(info->GetLevel()));
    Amount->GetObject().SetActive(false);
}

void IAPInfoRewardUI::SetItem(Ref<ITooltipRoot> root, const RollInfo& info)
{
    SetFromRewardRollInfo(std::move(root), info, std::make_shared<IAPItemRewardTooltipData>(info));
}

// Draws the tile as for one level, then replaces the text only for a real range: 0 and 4 read
// "1-5", while 2 and 2 keep the text of the info's own level. The tooltip data is still made from
// `info` alone, without the range.
void IAPInfoRewardUI::SetItem(Ref<ITooltipRoot> root, const RollInfo& info, int minLevel, int maxLevel)
{
    SetItem(std::move(root), info);
    if (minLevel != maxLevel) {
        Level->SetText(LevelRangeText(minLevel, maxLevel));
    }
}

void IAPInfoRewardUI::SetHero(Ref<ITooltipRoot> root, const RollInfo& info)
{
    SetFromRewardRollInfo(std::move(root), info, std::make_shared<IAPHeroRewardTooltipData>(*info));
}

// Currencies and experience have no rarity of their own, so they take the frame and ground of
// None, while GetRarity answers Common.
void IAPInfoRewardUI::SetCurrencyLook(Ref<ITooltipRoot> root, const std::string& icon, int amount,
                                      std::shared_ptr<const ITooltipDataSource> tooltip)
{
    Tooltip = std::move(root);
    ToolTipData = std::move(tooltip);
    Rarity = RarityType::Common;
    ActiveIcon = ResourceIcon;
    ResourceIcon->GetObject().SetActive(true);
    ItemIcon->GetObject().SetActive(false);
    Init(Defaults().BorderAddresses[RarityType::None], Defaults().RarityBackgroundMaterials[RarityType::None], icon);
    Level->GetObject().SetActive(false);
    Amount->GetObject().SetActive(true);
    Amount->SetText(StringFormat::GetNumber(amount));
}

void IAPInfoRewardUI::SetResource(Ref<ITooltipRoot> root, CurrencyType currency, int amount)
{
    SetCurrencyLook(std::move(root), CurrencyIcon(currency), amount,
                    std::make_shared<IAPResourceRewardTooltipData>(currency));
}

void IAPInfoRewardUI::SetPlayerExperience(Ref<ITooltipRoot> root, int amount)
{
    SetCurrencyLook(std::move(root), GameSettingsHolder::Instance().PlayerSettings.ExperienceIconAddress, amount,
                    std::make_shared<IAPExperienceRewardTooltipData>());
}

void IAPInfoRewardUI::SetBuilding(Ref<ITooltipRoot> root, std::shared_ptr<const GameData::BuildingData> building)
{
    Tooltip = std::move(root);
    Rarity = RarityType::Common;
    ActiveIcon = ItemIcon;
    ItemIcon->GetObject().SetActive(true);
    ResourceIcon->GetObject().SetActive(false);
    Init(Defaults().BorderAddresses[RarityType::None], Defaults().RarityBackgroundMaterials[RarityType::None],
         building->IconTexture);
    Level->GetObject().SetActive(false);
    Amount->GetObject().SetActive(false);
    // Comes last, because the move gives `building` away, and Init above still needs its
    // IconTexture.
    ToolTipData = std::make_shared<IAPBuildingRewardTooltipData>(std::move(building));
}

void IAPInfoRewardUI::SetOwned()
{
    OwnedOverlay->SetActive(true);
    // Only the content group fades. The overlay lies beside it under the main group, so the mark
    // keeps its full strength; and as Animate fades the main group, popping in does not undo the
    // dimming.
    ContentCanvasGroup->SetAlpha(OwnedContentAlpha);
}

// The overlay itself is the record, so there is no separate flag to keep in step with it.
bool IAPInfoRewardUI::IsOwned() const
{
    return OwnedOverlay->IsActive();
}

void IAPInfoRewardUI::Animate(float delay, bool skipMain)
{
    GlowParticle->SetColor(GameSettingsHolder::Instance().ColorSettings.RarityColors.Item(Rarity, Color::White()));
    if (skipMain) {
        Glow();
        return;
    }
    // Hidden now and not when the timer fires, or the tile would stand in full view during its
    // delay and then vanish to pop in.
    MainGroup->SetAlpha(0);
    Disposables.push_back(Timer::After(*this, delay, [this] { Appear(); }));
}

// With the default times and a delay of 0.2 s, the tile begins to show at 0.2 s, glows from 0.3 s
// while it is still settling, has settled at about 0.5 s and stops glowing at 0.9 s.
void IAPInfoRewardUI::Appear()
{
    Audio::AudioManager::Instance().PlaySfx(SfxType::LootboxRewardAppearAfter);
    // Counted in frames, so that a long frame never leaves the tile half grown.
    const auto elapsed = std::make_shared<float>(0.f);
    Disposables.push_back(Timer::While(*this, [this, elapsed] {
        *elapsed += Time::Delta();
        const LootboxRewardEntryUI::Look look = LootboxRewardEntryUI::Appearance(*elapsed, MainDuration, MainFromScale);
        MainGroup->GetObject().SetLocalScale(look.Scale);
        MainGroup->SetAlpha(look.Alpha);
        // Tested after the look is set, so the last step lies past the end and the tile is not
        // left short of it: with frames of 0.2 s and a duration of 0.3 s, the look is set for 0.2
        // s and 0.4 s, and then the timer stops.
        return *elapsed <= MainDuration;
    }));
    Disposables.push_back(Timer::After(*this, GlowDelay, [this] { Glow(); }));
}

void IAPInfoRewardUI::Glow()
{
    GlowParticle->SetActive(true);
    Disposables.push_back(Timer::After(*this, GlowDuration, [this] { GlowParticle->SetActive(false); }));
}

void IAPInfoRewardUI::OnPointerDown(const PointerEvent&)
{
    if (Tooltip && ToolTipData) {
        IsTooltipShown = true;
        Tooltip->ShowTooltip(*ToolTipData, GetObject());
    }
}

void IAPInfoRewardUI::OnPointerUp(const PointerEvent&)
{
    // The flag is cleared as it is read, so a release hides the tooltip only if this tile had
    // shown one, and a second release does nothing.
    if (std::exchange(IsTooltipShown, false) && Tooltip) {
        Tooltip->HideTooltip();
    }
}

// A chest's tile

void IAPInfoLootboxRewardEntryUI::SetRandomItems(Ref<ITooltipRoot> root, RarityType rarity, int amount,
                                                 std::optional<int> max, Callback<> onRewardClicked)
{
    Tooltip = std::move(root);
    ToolTipData = nullptr;
    Rarity = rarity;
    ActiveIcon = ItemIcon;
    ItemIcon->GetObject().SetActive(true);
    ResourceIcon->GetObject().SetActive(false);
    Init(Defaults().BorderAddresses[rarity], Defaults().RarityBackgroundMaterials[rarity],
         GameSettingsHolder::Instance().GameSettings.RandomItemIcons.Item(rarity, ""));
    Amount->GetObject().SetActive(true);
    // An amount of 2 with a maximum of 4 reads "2 - 4"; with no maximum, or one equal to the
    // amount, the single number stands.
    Amount->SetText(max && *max != amount ? std::to_string(amount) + " - " + std::to_string(*max)
                                          : std::to_string(amount));
    // The range depends on the rarity alone. ShowPossibleItems asks for it in the same way, so the
    // list agrees with the tile that opened it.
    const IAP::LootboxManager::LevelRange levels = IAP::LootboxManager::GetItemsLevelRange(rarity);
    Level->GetObject().SetActive(true);
    Level->SetText(LevelRangeText(levels.MinLevel, levels.MaxLevel));
    // This flag decides what a touch does. Set, press and release are ignored and a click runs
    // OnRewardClicked; clear, holding shows the tooltip and a click does nothing. Both setters
    // write it and the callback, so that a tile can change from one kind to the other.
    DisableTooltip = true;
    OnRewardClicked = std::move(onRewardClicked);
}

void IAPInfoLootboxRewardEntryUI::SetRandomResource(Ref<ITooltipRoot> root, int min, int max, CurrencyType currency)
{
    SetResource(std::move(root), currency, min);
    DisableTooltip = false;
    OnRewardClicked = {};
    // Must follow SetResource, which has just written `min` alone: 10 and 50 then read "10 - 50".
    Amount->SetText(StringFormat::GetNumber(min) + " - " + StringFormat::GetNumber(max));
}

void IAPInfoLootboxRewardEntryUI::OnPointerDown(const PointerEvent& event)
{
    if (!DisableTooltip) {
        IAPInfoRewardUI::OnPointerDown(event);
    }
}

void IAPInfoLootboxRewardEntryUI::OnPointerUp(const PointerEvent& event)
{
    if (!DisableTooltip) {
        IAPInfoRewardUI::OnPointerUp(event);
    }
}

void IAPInfoLootboxRewardEntryUI::OnPointerClick(const PointerEvent&)
{
    if (DisableTooltip && OnRewardClicked) {
        OnRewardClicked();
    }
}

// The grid

void IAPInfoContentRewards::ShowTooltipMultiple(const TooltipSources&, SceneObject&)
{
    // No tile of an offer's page asks for more than one.
}

// The tiles know only the grid as their root, so it stands between them and the UITooltip from
// SpawnRewards. Without one, holding a tile shows nothing.
void IAPInfoContentRewards::ShowTooltip(const ITooltipDataSource& tooltipData, SceneObject& target)
{
    if (Tooltip) {
        Tooltip->Show(tooltipData, target);
    }
}

void IAPInfoContentRewards::HideTooltip()
{
    if (Tooltip) {
        Tooltip->Hide();
    }
}

void IAPInfoContentRewards::SpawnRewards(const GameData::IAPRewardData& reward, bool isPurchased,
                                         Ref<UITooltip> tooltip)
{
    Tooltip = std::move(tooltip);
    // Set before ParseRewards, since OnRewardSpawned reads it for each new tile.
    IsPurchased = isPurchased;
    // The member list is emptied before the old tiles are walked, so ParseRewards fills a fresh
    // one and SetRewardsLayout counts only new tiles. A tile that is gone already is skipped.
    for (const Ref<IAPInfoRewardUI>& tile : std::exchange(SpawnedRewards, {})) {
        if (tile) {
            tile->GetObject().Destroy();
        }
    }
    // Otherwise the new tiles would wait behind the delays that the earlier set had added up.
    AnimationDelay = 0;
    ParseRewards(reward, isPurchased);
}

void IAPInfoContentRewards::OnRewardSpawned(IAPInfoRewardUI& tile)
{
    SpawnedRewards.emplace_back(tile);
    if (IsPurchased) {
        tile.Animate(AnimationDelay, /*skipMain*/ false);
        AnimationDelay += DelayBetweenItemsAnimation;
    }
}

// An override must add its own tiles before it calls this, because this ends with
// SetRewardsLayout, which counts what has been spawned. Tiles added later would be missing from
// the count, and so from the choice of columns and scrolling.
void IAPInfoContentRewards::ParseRewards(const GameData::IAPRewardData& reward, bool isPurchased)
{
    for (const auto& item : reward.Items) {
        SpawnRewardEntry(RewardPrefab)->SetItem(Root(), item);
    }
    // A bought bundle holds the refunds for its heroes that were owned already.
    const int premium = isPurchased ? reward.Premium : reward.GetCalcluatedPremiumReward();
    // The order here is the order on the page. A currency whose amount is 0 gets no tile.
    const std::pair<CurrencyType, int> amounts[] = {
        {CurrencyType::Premium, premium},
        {CurrencyType::TrainingSupplies, reward.TrainingSupplies},
        {CurrencyType::Trophies, reward.Trophies},
        {CurrencyType::Food, reward.Food},
        {CurrencyType::Materials, reward.Materials},
        {CurrencyType::LegendaryDust, reward.LegendaryDust},
        {CurrencyType::EpicDust, reward.EpicDust},
        {CurrencyType::RareDust, reward.RareDust},
        {CurrencyType::CommonDust, reward.CommonDust},
    };
    for (const auto& [currency, amount] : amounts) {
        if (amount > 0) {
            SpawnRewardEntry(RewardPrefab)->SetResource(Root(), currency, amount);
        }
    }
    if (reward.PlayerLevel > 0) {
        // The offer names a level, but the tile shows experience, so the level is converted first.
        // When the answer is 0 there is nothing to show and no tile is made.
        const int experience = PlayerLevelManager::Instance().GetExperienceRequiredToReachLevel(reward.PlayerLevel);
        if (experience > 0) {
            SpawnRewardEntry(RewardPrefab)->SetPlayerExperience(Root(), experience);
        }
    }
    if (reward.CouncilLevel >= 1) {
        // A council level that has no building data gets no tile.
        if (const auto council = GameData::Tables().BuildingData.GetBuildingDataOfLevel(reward.CouncilLevel,
                                                                                        Base::BuildingType::Council)) {
            const Ref<IAPInfoRewardUI> tile = SpawnRewardEntry(RewardPrefab);
            tile->SetBuilding(Root(), council);
            const auto owned = Base::BuildingManager::Instance().GetCouncilBuilding();
            // A higher council counts as owned too: with level 5 built, an offer of level 4 or 5
            // is dimmed and one of level 6 is not. Without a council nothing is dimmed.
            if (owned && owned->Data->Level >= reward.CouncilLevel) {
                tile->SetOwned();
            }
        }
    }
    SetRewardsLayout();
}

// Columns are rounded up. With the default limits, 5 tiles in 2 rows need (5 + 1) / 2 = 3 columns,
// and 8 need 4; 9 tiles scroll, in 4 columns and 3 rows. An empty grid would come to 0 columns,
// which the maximum raises to 1.
void IAPInfoContentRewards::SetRewardsLayout()
{
    const int count = static_cast<int>(SpawnedRewards.size());
    const bool scrolls = count > MaxSmallLayoutCount;
    // The grid fills row by row, so a fixed number of rows is that many columns.
    RewardsLayoutGroup->SetColumnCount(scrolls ? MaxColumnsCount
                                               : std::max(1, (count + MaxRowsCount - 1) / MaxRowsCount));
    DetailsScroll->SetScrolls(Axis::Vertical, scrolls);
    if (!scrolls) {
        // A position left over from a longer list would otherwise keep a short one shifted, with
        // scrolling now off and no way back.
        DetailsScroll->ScrollToStart();
    }
}

// Works on the tiles that stand there already and does not parse the reward again, so they stay in
// view and nothing pops in anew.
void IAPInfoContentRewards::OnPurchased()
{
    for (const Ref<IAPInfoRewardUI>& tile : SpawnedRewards) {
        if (tile) {
            tile->Animate(0, /*skipMain*/ true);
        }
    }
}

void IAPInfoContentHeroesBundleRewards::ParseRewards(const GameData::IAPRewardData& reward, bool isPurchased)
{
    for (const auto& hero : reward.Heroes) {
        const Ref<IAPInfoRewardUI> tile = SpawnRewardEntry(HeroRewardPrefab);
        tile->SetHero(Root(), hero);
        // Asked only before the purchase: afterwards the save may hold the very heroes that the
        // offer has just given, and they would be dimmed as if owned before.
        if (!isPurchased && SaveData::Instance().ContainsHero(hero->GetId())) {
            tile->SetOwned();
        }
    }
    IAPInfoContentRewards::ParseRewards(reward, isPurchased);
}

void IAPInfoContentLootboxRewards::ParseRewards(const GameData::IAPRewardData& reward, bool isPurchased)
{
    // Each chest gets its own tiles, without adding them up: an id listed twice shows its contents
    // twice, and an id that the manager does not know shows nothing.
    for (const std::string& id : reward.LootboxIds) {
        if (const auto lootbox = IAP::LootboxManager::Instance().Lootboxes.GetOr(id)) {
            SpawnLootboxRewards(*lootbox);
        }
    }
    IAPInfoContentRewards::ParseRewards(reward, isPurchased);
}

void IAPInfoContentLootboxRewards::SpawnLootboxRewards(const GameData::LootboxData& lootbox)
{
    // The id lists are only pointed at here, and copied below just for a rarity that gets a tile.
    const std::tuple<RarityType, int, const std::vector<std::string>*> items[] = {
        {RarityType::Common, lootbox.CommonItemsAmount, &lootbox.CommonItemIds},
        {RarityType::Rare, lootbox.RareItemsAmount, &lootbox.RareItemIds},
        {RarityType::Epic, lootbox.EpicItemsAmount, &lootbox.EpicItemIds},
        {RarityType::Legendary, lootbox.LegendaryItemsAmount, &lootbox.LegendaryItemIds},
    };
    for (const auto& [rarity, amount, ids] : items) {
        if (amount <= 0) {
            continue;
        }
        const Ref<IAPInfoLootboxRewardEntryUI> tile = SpawnRewardEntry(RandomRewardPrefab);
        // The ids are copied into the callback because it runs at a later tap, when the `items`
        // table of this call is gone.
        const auto onClicked = [this, ids = *ids, rarity] { ShowPossibleItems(ids, rarity); };
        tile->SetRandomItems(Root(), rarity, amount, std::nullopt, {*this, onClicked});
    }
    const std::tuple<CurrencyType, int, int> ranges[] = {
        {CurrencyType::Food, lootbox.MinFood, lootbox.MaxFood},
        {CurrencyType::Materials, lootbox.MinMaterials, lootbox.MaxMaterials},
        {CurrencyType::Premium, lootbox.MinPremium, lootbox.MaxPremium},
        {CurrencyType::Trophies, lootbox.MinTrophies, lootbox.MaxTrophies},
        {CurrencyType::TrainingSupplies, lootbox.MinTrainingSupplies, lootbox.MaxTrainingSupplies},
        {CurrencyType::CommonDust, lootbox.MinCommonDust, lootbox.MaxCommonDust},
        {CurrencyType::RareDust, lootbox.MinRareDust, lootbox.MaxRareDust},
        {CurrencyType::EpicDust, lootbox.MinEpicDust, lootbox.MaxEpicDust},
        {CurrencyType::LegendaryDust, lootbox.MinLegendaryDust, lootbox.MaxLegendaryDust},
    };
    for (const auto& [currency, min, max] : ranges) {
        // Either end is enough, so a currency that may also come to nothing is still listed: 0 and
        // 50 read "0 - 50", while 0 and 0 get no tile.
        if (min >= 1 || max >= 1) {
            SpawnRewardEntry(RandomRewardPrefab)->SetRandomResource(Root(), min, max, currency);
        }
    }
}

void IAPInfoContentLootboxRewards::ShowPossibleItems(std::vector<std::string> itemIds, RarityType rarity)
{
    const IAP::LootboxManager::LevelRange levels = IAP::LootboxManager::GetItemsLevelRange(rarity);
    // The lambda captures nothing; the ids, the range and the rarity travel beside it as
    // arguments, so it does not depend on the grid. The range counts from 0, as Setup expects.
    PopupRoot::Instance().Open<IAPInfoLootboxPossibleItemsUI>(
        {[](IAPInfoLootboxPossibleItemsUI& popup, const std::vector<std::string>& ids,
            IAP::LootboxManager::LevelRange range,
            RarityType kind) { popup.Setup(ids, range.MinLevel, range.MaxLevel, kind); },
         std::move(itemIds), levels, rarity});
}

// The list of a chest's items

void IAPInfoLootboxPossibleItemsUI::Setup(const std::vector<std::string>& itemIds, int minLevel, int maxLevel,
                                          RarityType rarity)
{
    // Tiles that are gone leave the list first, since the loops below use every entry without a
    // check.
    std::erase_if(SpawnedRewards, [](const Ref<IAPInfoRewardUI>& tile) { return !tile; });
    for (std::size_t index = 0; index < itemIds.size(); ++index) {
        // The list grows by one just when the index reaches its end, so every index below has a
        // tile. After a list of 4, one of 6 fills the 4 again and makes 2 more.
        if (index == SpawnedRewards.size()) {
            SpawnedRewards.push_back(ItemPrefab.Instantiate(*ItemsParent));
        }
        IAPInfoRewardUI& tile = *SpawnedRewards[index];
        // The popup is itself the tooltip root of its tiles. The roll is made at the lowest level,
        // and the text then shows the whole range.
        tile.SetItem(Ref<ITooltipRoot>(this),
                     std::make_shared<GameData::IAPRewardRollInfo>(itemIds[index], minLevel, rarity), minLevel,
                     maxLevel);
        // A tile used again may have been hidden by a shorter list.
        tile.GetObject().SetActive(true);
    }
    // Spare tiles are hidden and kept for a later list: after 6 items, a list of 4 hides the last
    // 2, and an empty list hides them all.
    for (std::size_t index = itemIds.size(); index < SpawnedRewards.size(); ++index) {
        SpawnedRewards[index]->GetObject().SetActive(false);
    }
}

} // namespace Qel::UI
