// One reward of a chest: large while it is presented, small in the summary. Press and hold it for what it is.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "foundation/geometry.h"
#include "foundation/owner.h"
#include "game/core/audio/sfx_type.h"
#include "game/economy/currency_type.h"
#include "game/gamedata/enums/rarity_type.h"
#include "game/ui/tooltip_data_source.h"

#include <memory>
#include <vector>

namespace Qel::Events {
struct ItemAcquired;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Item {
class BaseItem;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class ItemGalleryUIItem;
class ITooltipRoot;

/// What a hero of a chest is, for its tooltip.
class LootboxHeroReward : public ITooltipDataSource {
public:
    explicit LootboxHeroReward(std::shared_ptr<Hero::BaseHero> hero) : Hero(std::move(hero)) {}

    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    const std::shared_ptr<Hero::BaseHero> Hero;
};

/// What an item of a chest is, for its tooltip.
class LootboxItemReward : public ITooltipDataSource {
public:
    explicit LootboxItemReward(std::shared_ptr<Item::BaseItem> item) : Item(std::move(item)) {}

    GameData::RarityType GetRarity() const override;
    std::string GetIcon() const override;
    std::string GetTitle() const override;
    std::string GetDescription() const override;
    bool ShouldShowFrame() const override { return true; }

    const std::shared_ptr<Item::BaseItem> Item;
};

/// The summary's tile: a currency's icon and amount, or an item's or a hero's face, name and level.
class LootboxRewardSmallUI : public Component, public LookHandler {
public:
    static constexpr float TileSize = 168;
    /// The label under the tile is wider than it.
    static constexpr float TileWidth = TileSize + 40;

    Ref<Image> Background;
    Ref<Image> Frame;
    Ref<ITooltipRoot> Tooltip;
    Ref<SceneObject> CurrencyDisplay;
    Ref<Image> CurrencyIcon;
    /// The amount of a currency, the name of an item or a hero.
    Ref<Localization::LocalizedText> CurrencyAmount;
    Ref<SceneObject> ItemDisplay;
    Ref<Text> CurrentLevel;
    Ref<Image> ItemIcon;
    bool IsTooltipShown = false;
    std::shared_ptr<const ITooltipDataSource> TooltipData;

    void SetResource(Currency::CurrencyType type, int amount);
    void SetItem(const std::shared_ptr<Item::BaseItem>& item);
    void SetupHero(const std::shared_ptr<Hero::BaseHero>& hero);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

private:
    void ShowFace(GameData::RarityType rarity, const std::string& name, const std::string& sprite, int level);
};

/// The large card of a hero that a chest gave.
class LootboxRewardLargeUI : public Component, public LookHandler {
public:
    Ref<Image> Background;
    Ref<Image> Frame;
    Ref<Image> Icon;
    Ref<Image> RarityShield;
    Ref<Image> ClassType;
    Ref<Localization::LocalizedText> Name;
    Ref<ITooltipRoot> Tooltip;
    Ref<Text> CurrentLevel;
    bool IsTooltipShown = false;
    std::shared_ptr<const ITooltipDataSource> TooltipData;

    void SetupHero(const std::shared_ptr<Hero::BaseHero>& hero);

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
};

class LootboxRewardEntryUI : public Component {
public:
    static constexpr std::string_view Address = "UI/LootboxRewardEntryUI";

    struct Look {
        Vec3 Scale;
        float Alpha = 0;
    };

    Ref<LootboxRewardSmallUI> RewardSmallDisplay;
    Ref<ItemGalleryUIItem> RewardItemLargeDisplay;
    Ref<LootboxRewardLargeUI> RewardHeroLargeDisplay;
    /// In seconds.
    float MainDuration = 0.35f;
    Ref<CanvasGroup> MainGroup;
    Vec3 MainFromScale{1.6f, 1.6f, 1};
    Ref<Image> GlowParticles;
    /// How long the glow stays in the summary; the presented entry keeps it.
    float GlowDuration = 0.6f;
    SfxType Sfx = SfxType::None;
    Currency::CurrencyType CurrencyType = Currency::CurrencyType::None;
    bool IsInSummary = false;

    /// How the entry looks `elapsed` seconds into its appearance. The share of the time is never taken past its end,
    /// so the entry stands whole after a long last frame.
    static Look Appearance(float elapsed, float duration, Vec3 fromScale);

    /// Each sets `Sfx` back to none.
    void SetResource(Currency::CurrencyType type, int amount);
    void SetItem(const Events::ItemAcquired& item);
    void SetItemLarge(const std::shared_ptr<Item::BaseItem>& item);
    void SetHeroLarge(const std::shared_ptr<Hero::BaseHero>& hero);
    void SetHeroSmall(const std::shared_ptr<Hero::BaseHero>& hero);
    /// Hidden at once; then, after `delay`, the sound and the pop.
    void Animate(float delay, bool isInSummary, bool playSfx);

    /// The tile's tooltip host, for the copies that the summary makes.
    void SetTooltipRoot(Ref<ITooltipRoot> root);

private:
    enum class Display { Small, ItemLarge, HeroLarge };

    void ShowDisplay(Display display, GameData::RarityType glowRarity);
    void StartAppearing();

    std::vector<Subscription> Disposables;
    float Elapsed = 0;
};

Node BuildTemplate(LootboxRewardSmallUI& tile);
Node BuildTemplate(LootboxRewardLargeUI& card);
Node BuildTemplate(LootboxRewardEntryUI& entry);

} // namespace Qel::UI
