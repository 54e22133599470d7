// What an offer gives, as a grid of tiles on its page: items, heroes, currencies, the player's experience, a council
// level, and for a chest what each of its chests may hold. A tile explains itself while it is held; a chest's items
// open the list of those that it may give.
#pragma once

#include "engine/scene/template.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/callback.h"
#include "foundation/geometry.h"
#include "foundation/owner.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel {
class CanvasGroup;
class GridLayout;
class Image;
class ScrollView;
class Text;
} // namespace Qel
namespace Qel::GameData {
class IIAPRewardRollInfo;
struct BuildingData;
struct IAPRewardData;
struct LootboxData;
} // namespace Qel::GameData

namespace Qel::UI {

class ITooltipDataSource;
class UITooltip;

/// One tile. Each setter draws the tile anew, with the tooltip that it will show in `root`.
class IAPInfoRewardUI : public Component, public LookHandler {
public:
    using RollInfo = std::shared_ptr<const GameData::IIAPRewardRollInfo>;

    Ref<Image> Background;
    Ref<Image> Frame;
    /// For items, heroes and buildings.
    Ref<Image> ItemIcon;
    /// For currencies and experience.
    Ref<Image> ResourceIcon;
    Ref<Text> Level;
    Ref<Text> Amount;
    /// In seconds.
    float MainDuration = 0.3f;
    Ref<CanvasGroup> MainGroup;
    Vec3 MainFromScale{1.6f, 1.6f, 1};
    Ref<Image> GlowParticle;
    /// In seconds, after the tile has begun to appear.
    float GlowDelay = 0.1f;
    float GlowDuration = 0.6f;
    Ref<SceneObject> OwnedOverlay;
    Ref<CanvasGroup> ContentCanvasGroup;
    float OwnedContentAlpha = 0.3f;

    void SetItem(Ref<ITooltipRoot> root, const RollInfo& info);
    /// Shows the whole range of levels that the item may come at.
    void SetItem(Ref<ITooltipRoot> root, const RollInfo& info, int minLevel, int maxLevel);
    void SetHero(Ref<ITooltipRoot> root, const RollInfo& info);
    void SetResource(Ref<ITooltipRoot> root, Currency::CurrencyType currency, int amount);
    void SetPlayerExperience(Ref<ITooltipRoot> root, int amount);
    void SetBuilding(Ref<ITooltipRoot> root, std::shared_ptr<const GameData::BuildingData> building);
    /// Dimmed, with the mark of what the player has already.
    void SetOwned();
    bool IsOwned() const;
    /// Hidden, and after `delay` seconds it pops in and then glows; with `skipMain` it only glows, at once.
    void Animate(float delay, bool skipMain);

    GameData::RarityType GetRarity() const { return Rarity; }
    const ITooltipDataSource* GetTooltipData() const { return ToolTipData.get(); }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    /// Loads the three pictures, each shown once it has come.
    void Init(const std::string& frame, const std::string& background, const std::string& icon);
    void SetFromRewardRollInfo(Ref<ITooltipRoot> root, const RollInfo& info,
                               std::shared_ptr<const ITooltipDataSource> tooltip);
    void SetCurrencyLook(Ref<ITooltipRoot> root, const std::string& icon, int amount,
                         std::shared_ptr<const ITooltipDataSource> tooltip);

    GameData::RarityType Rarity = GameData::RarityType::Common;
    Ref<Image> ActiveIcon;
    Ref<ITooltipRoot> Tooltip;
    bool IsTooltipShown = false;
    std::shared_ptr<const ITooltipDataSource> ToolTipData;

private:
    void Appear();
    void Glow();

    std::vector<Subscription> Disposables;
};

Node BuildTemplate(IAPInfoRewardUI& tile);

/// A chest's tile: some items of a rarity, or a range of a currency. The items' tile opens their list when tapped.
class IAPInfoLootboxRewardEntryUI : public IAPInfoRewardUI, public ClickHandler {
public:
    Callback<> OnRewardClicked;
    bool DisableTooltip = false;

    void SetRandomItems(Ref<ITooltipRoot> root, GameData::RarityType rarity, int amount, std::optional<int> max,
                        Callback<> onRewardClicked);
    /// Reads "min - max", also when both are equal.
    void SetRandomResource(Ref<ITooltipRoot> root, int min, int max, Currency::CurrencyType currency);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
};

Node BuildTemplate(IAPInfoLootboxRewardEntryUI& tile);

/// The grid of tiles, and the host of their tooltips.
class IAPInfoContentRewards : public Component, public ITooltipRoot {
public:
    Template<IAPInfoRewardUI> RewardPrefab = Template<IAPInfoRewardUI>::Own();
    Ref<SceneObject> RewardParent;
    /// In seconds.
    float DelayBetweenItemsAnimation = 0.1f;
    Ref<ScrollView> DetailsScroll;
    Ref<GridLayout> RewardsLayoutGroup;
    /// Up to so many tiles lie in MaxRowsCount rows that do not scroll; more scroll in MaxColumnsCount columns.
    int MaxSmallLayoutCount = 8;
    int MaxRowsCount = 2;
    int MaxColumnsCount = 4;

    void ShowTooltipMultiple(const TooltipSources& tooltipsData, SceneObject& target) override;
    void ShowTooltip(const ITooltipDataSource& tooltipData, SceneObject& target) override;
    void HideTooltip() override;

    /// Replaces the tiles. Shown as bought, they appear one after another.
    void SpawnRewards(const GameData::IAPRewardData& reward, bool isPurchased, Ref<UITooltip> tooltip);
    /// The offer has just been bought: every tile glows.
    void OnPurchased();

    const std::vector<Ref<IAPInfoRewardUI>>& GetSpawnedRewards() const { return SpawnedRewards; }

protected:
    /// The items, currencies, experience and council level of any offer, in this order.
    virtual void ParseRewards(const GameData::IAPRewardData& reward, bool isPurchased);
    void SetRewardsLayout();

    template <class T>
    Ref<T> SpawnRewardEntry(const Template<T>& prefab)
    {
        const Ref<T> tile = prefab.Instantiate(*RewardParent);
        OnRewardSpawned(*tile);
        return tile;
    }
    void OnRewardSpawned(IAPInfoRewardUI& tile);

    Ref<ITooltipRoot> Root() { return Ref<ITooltipRoot>(this); }

    Ref<UITooltip> Tooltip;
    std::vector<Ref<IAPInfoRewardUI>> SpawnedRewards;
    /// For the next tile that appears, in seconds.
    float AnimationDelay = 0;
    bool IsPurchased = false;
};

Node BuildTemplate(IAPInfoContentRewards& rewards);

/// The heroes of a bundle come first; those that the player has are dimmed until it is bought.
class IAPInfoContentHeroesBundleRewards : public IAPInfoContentRewards {
public:
    Template<IAPInfoRewardUI> HeroRewardPrefab = Template<IAPInfoRewardUI>::Own();

protected:
    void ParseRewards(const GameData::IAPRewardData& reward, bool isPurchased) override;
};

/// What each chest of the offer may hold comes first.
class IAPInfoContentLootboxRewards : public IAPInfoContentRewards {
public:
    Template<IAPInfoLootboxRewardEntryUI> RandomRewardPrefab = Template<IAPInfoLootboxRewardEntryUI>::Own();

protected:
    void ParseRewards(const GameData::IAPRewardData& reward, bool isPurchased) override;

private:
    void SpawnLootboxRewards(const GameData::LootboxData& lootbox);
    void ShowPossibleItems(std::vector<std::string> itemIds, GameData::RarityType rarity);
};

/// The items that a chest may give of one rarity, over the offer's page.
class IAPInfoLootboxPossibleItemsUI : public BasePopupUI, public StandardTooltipRoot {
public:
    static constexpr std::string_view Address = "UI/IAPShop/LootboxPossibleItemsUI";

    Ref<SceneObject> ItemsParent;
    Template<IAPInfoRewardUI> ItemPrefab = Template<IAPInfoRewardUI>::Own();

    /// Levels count from 0. Tiles of an earlier list are used again.
    void Setup(const std::vector<std::string>& itemIds, int minLevel, int maxLevel, GameData::RarityType rarity);

    const std::vector<Ref<IAPInfoRewardUI>>& GetSpawnedRewards() const { return SpawnedRewards; }

private:
    std::vector<Ref<IAPInfoRewardUI>> SpawnedRewards;
};

Node BuildTemplate(IAPInfoLootboxPossibleItemsUI& popup);

} // namespace Qel::UI
