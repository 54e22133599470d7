// The page of one hero: stats, skills, items, training and evolving.
//
// It shows an owned hero (from the roster, a party or a training card), and steps through the list that its opener
// gives. A hero of a party of clones, or an event's own hero, can be looked at but not trained or evolved. It also
// shows a hero for hire in the tavern, with the hire button, stepping through the tavern's offers; and a hero that an
// offer of the store grants, with that offer's buy button. A hero who is not the player's own never touches the
// inventory: the slots then take no tap, and nothing trains or evolves.
#pragma once

#include "foundation/callback.h"
#include "foundation/signal.h"
#include "game/heroes/item_slot_type.h"
#include "game/heroes/screens/offer_price_label.h"
#include "game/store/shops/shop_building.h"
#include "game/ui/popups/base_popup_ui.h"
#include "game/ui/widgets/tooltip_root.h"

#include <memory>
#include <string>
#include <vector>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::GameData {
class IIAPRewardRollInfo;
struct IAPData;
} // namespace Qel::GameData
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
class MultiKeyLocalizedText;
} // namespace Qel::Localization
namespace Qel {
class Image;
class Text;
} // namespace Qel

namespace Qel::UI {

class GenericButton;
class IAPCostDisplay;
class ItemSelectionUI;
class ItemWidget;
class LockableUIItem;
class PerkTooltipHandler;
class SkillWidget;
class StarWidget;

class HeroPopup : public BasePopupUI, public StandardTooltipRoot {
public:
    using Heroes = std::vector<std::shared_ptr<Hero::BaseHero>>;

    static constexpr std::string_view Address = "UI/Popups/HeroPopup";
    static constexpr std::string_view IdlePoseName = "[idle]";

    /// Opens over the top popup, hiding it when `hideParent`. `party` is the one the hero is being chosen for, or
    /// null; the sell button is offered only without one. The arrows switch between `scrollable`.
    static void OpenFor(std::shared_ptr<Hero::BaseHero> hero, bool hideParent,
                        std::shared_ptr<Base::ICombatParty> party, Heroes scrollable);
    /// The tavern's offer, over the tavern, which it hides: the hire button unless `isBought`, when the page shows the
    /// hired hero. The arrows step through the tavern's offers.
    static void OpenForOffer(std::shared_ptr<Base::ShopBuilding> tavern, Base::ShopBuilding::ShopData offer,
                             bool isBought);
    /// A hero that the store's `iap` grants, at the level it comes with, over the popup on top, which it hides. Its
    /// buy button runs `onBuyClicked`, the store's own purchase of the offer.
    static void OpenForStoreOffer(std::shared_ptr<const GameData::IIAPRewardRollInfo> heroInfo, Callback<> onBuyClicked,
                                  std::shared_ptr<GameData::IAPData> iap);

    Ref<Localization::LocalizedText> Name;
    Ref<Localization::LocalizedText> Class;
    Ref<Text> PowerValue;
    Ref<Text> Level;
    Ref<Image> HeroImage;
    Ref<Image> RankImage;
    Ref<Image> ClassImage;
    /// The glow of the hero's rarity behind the pose.
    Ref<Image> RarityParticles;
    Ref<SceneObject> HeroSwitch;
    Ref<SceneObject> SellButton;
    Ref<SceneObject> AutoEquipButton;
    Ref<SkillWidget> PrimarySkillWidget;
    Ref<SkillWidget> SecondarySkillWidget;
    Ref<SkillWidget> UltimateSkillWidget;
    Ref<PerkTooltipHandler> PerkWidget;
    Ref<SceneObject> PerkRoot;
    Ref<Localization::LocalizedText> PerkTitle;
    Ref<Localization::LocalizedText> PerkDescription;

    Ref<SceneObject> LevelUpRoot;
    /// Its object is the train button's place; locked at the top level, where it says so instead.
    Ref<LockableUIItem> LevelUpButtonSwitcher;

    Ref<SceneObject> EvolveButtonContainer;
    Ref<StarWidget> EvolveStarWidget;
    /// Its one value is the level cap that evolving brings.
    Ref<Localization::LocalizedText> EvolveText;
    /// The price in trophies, on the evolve button.
    Ref<Text> EvolveTrophiesLabel;
    /// Holds the evolve button, so that hiding it leaves nothing to tap.
    Ref<LockableUIItem> EvolveButtonBackground;
    /// Locked once there is no further rank: the rank's end shows in place of the offer.
    Ref<LockableUIItem> EvolveWidgetMaxStateSwitcher;
    Ref<LockableUIItem> EvolveButtonLevelReqMover;
    Ref<LockableUIItem> EvolveLevelReqSwitcher;
    Ref<Localization::LocalizedText> EvolveLevelReqDescription;
    Ref<GenericButton> EvolveButton;
    Ref<SceneObject> RankupPopupRoot;

    // The tavern's hire.
    Ref<GenericButton> HireButton;
    /// Its label.
    Ref<Text> HireText;
    /// The price, then the word for hiring.
    Ref<Localization::MultiKeyLocalizedText> HireCostText;
    OfferPriceLook HireLook;

    // The store's offer.
    Ref<SceneObject> ShopButtonsRoot;
    Ref<IAPCostDisplay> ShopCostDisplay;
    Callback<> OnShopPreviewBuyClicked;

    /// The tavern's offer on show; the tavern stays set while the arrows step through its offers.
    std::optional<Base::ShopBuilding::ShopData> ShopData;
    std::shared_ptr<Base::ShopBuilding> ShopBuilding;

    // The equipment, and the choice of items for one slot.
    /// One for each slot type; the template gives each its type.
    std::vector<Ref<ItemWidget>> Slots;
    /// Locked while the choice of items is open, which then takes the place of the abilities.
    Ref<LockableUIItem> ItemSelectionController;
    Ref<SceneObject> ItemSelectionPopup;
    Ref<SceneObject> ItemSelectionCloseButton;
    /// The header's way back to the roster.
    Ref<SceneObject> CloseButton;
    Ref<Localization::LocalizedText> SelectedItemGroupLabel;
    Ref<SceneObject> ItemSpawnRoot;
    /// Kept after the choice closes, so that the next hero's page opens it again for the same slot.
    Ref<ItemWidget> SelectedItemSlotUI;
    Hero::ItemSlotType SelectedItemSlotType{};

    std::shared_ptr<Hero::BaseHero> Hero;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    Heroes ScrollableHeroes;

    /// The owned hero's page. Without a party the sell button may show.
    void Init(std::shared_ptr<Hero::BaseHero> hero, bool isSellButtonShown, std::shared_ptr<Base::ICombatParty> party);
    using BasePopupUI::Init;
    /// The tavern's offer: the hired hero when bought, else a hero made to be looked at, with the hire button.
    void Init(Base::ShopBuilding::ShopData shopData, std::shared_ptr<Base::ShopBuilding> shopBuilding,
              bool isPurchased);
    /// A hero made to be looked at, as the store's offer grants it.
    void Init(const GameData::IIAPRewardRollInfo& heroInfo, Callback<> onBuyClicked,
              std::shared_ptr<GameData::IAPData> iap);
    void SetScrollableHeroes(Heroes heroes);
    /// The party's members, in the order of its positions.
    void SetScrollableHeroesFromParty();

    void SwitchHero(bool showNext);
    void ShowPrevious() { SwitchHero(false); }
    void ShowNext() { SwitchHero(true); }
    void HandleLevelUpClick();
    void HandleEvolveClick();
    void HandleInfoClick();
    void SellHero();
    void AutoEquip();
    /// Hires through the tavern, which says itself why it cannot; the page closes whatever the answer.
    void Hire();
    /// The store's purchase of the offer, then the page closes.
    void ShopPreviewBuyClicked();

    /// The slots show what the hero wears.
    void InitializeSlots();
    /// A slot was tapped: the choice shows the items that fit it.
    void OpenItemSelection(ItemWidget& itemSlotUI, Hero::ItemSlotType type);
    /// A full close also lets go of the slot.
    void CloseItemSelectionUI(bool isFullClose);
    void CloseItemSelection() { CloseItemSelectionUI(true); }
    /// Closes the choice of items, if it is open.
    void ReturnToNeutralState();
    /// A tap on an entry of the choice: puts the item on, or takes off the one that the slot has.
    void SelectItem(int itemId);
    void EquipItem(int itemId);
    void PlaySlotAnimations(const std::vector<Hero::ItemSlotType>& changedSlots);
    void RefreshItemSlots();
    /// Enough gems for the class slot.
    bool CanUnlockLastItemSlot() const;
    void UnlockLastSlot();

    void HideEvolveContainer();
    /// Without a value, shown when a training yard stands and training is unlocked.
    void InitializeLevelUpButton(std::optional<bool> isForcedActive = std::nullopt);
    static bool HasTrainingBuilding();

    bool Hide(bool forceClose) override;
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID) override;
    void OnDestroyed() override;

private:
    void ResetModeStates();
    /// The save's own hero, and not one made to be looked at.
    bool IsOwnedHero() const;
    void ShowHirePrice();
    void InitializeLevelState();
    void InitializeSkills();
    void InitializePerk();
    void InitializeEvolveWidget();
    void LoadPictures();
    void OnHeroChanged(const std::shared_ptr<Hero::BaseHero>& changed);
    bool IsSellButtonShown() const;
    bool IsItemSelectionActive() const { return isItemSelectionActive; }
    /// Shows or hides the choice of items with it.
    void IsItemSelectionActive(bool active);
    void CloseAfterSale();

    /// The entries of the choice, which come back whenever the choice hides.
    class ItemSelectionPool {
    public:
        Ref<SceneObject> Parent;
        Ref<HeroPopup> Popup;

        Ref<ItemSelectionUI> Rent();
        void Return(ItemSelectionUI& entry);

    private:
        std::vector<Ref<ItemSelectionUI>> Free;
    };

    DisposableGroup subscriptions;
    bool isItemSelectionActive = false;
    ItemSelectionPool ItemPool;
};

Node BuildTemplate(HeroPopup& popup);

} // namespace Qel::UI
