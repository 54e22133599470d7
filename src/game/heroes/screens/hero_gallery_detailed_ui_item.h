// The card of the choice of a hero to train: the next level, the stats it brings, the price, or why not.
#pragma once

#include "game/gamedata/enums/hero_stat_type.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"

#include <array>

namespace Qel::UI {

class GenericButton;
class HeroStatInfo;

class HeroGalleryDetailedUIItem : public HeroGalleryUIItem {
public:
    static constexpr std::string_view Address = "UI/HeroGalleryDetailedUIItem";
    /// Every training card is this size, whatever its hero has to show, so that the choice's grid can hold it.
    static constexpr float CardWidth = 776;
    static constexpr float CardHeight = 560;
    static constexpr std::array StatsToShow = {GameData::HeroStatType::Health, GameData::HeroStatType::Damage,
                                               GameData::HeroStatType::Armour,
                                               GameData::HeroStatType::EffectResistance};

    Ref<GenericButton> Button;
    Ref<SceneObject> StatInfoParent;
    /// Over the card while the hero cannot train; it leads to the remedy.
    Ref<SceneObject> Blocker;
    Ref<SceneObject> LvlMaxed;
    Ref<SceneObject> BuildingLvlRequired;
    Ref<SceneObject> RankTooLow;
    /// The words beside the base card's infirmary mark.
    Ref<SceneObject> InHospitalReason;
    Ref<SceneObject> NextLevelShield;
    Ref<Text> NextLevelText;
    /// The yard level that is needed.
    Ref<Localization::LocalizedText> TrainingYardLevelRequired;
    Ref<Localization::LocalizedText> PriceFood;
    Ref<Localization::LocalizedText> PriceTraining;
    Ref<Text> TextFood;
    Ref<Text> TextTraining;

    std::vector<Ref<HeroStatInfo>> StatInfo;
    int FoodCost = 0;
    int TrainingSupplyCost = 0;

    /// The party is not used.
    void Setup(std::shared_ptr<Hero::BaseHero> baseHero, std::string heroId, Ref<UI::HeroGalleryUI> gallery,
               std::shared_ptr<Base::ICombatParty> combatParty) override;
    void HideImprovements() override {}
    void CheckImprovementsState() override {}

    bool CanAffordTraining() const;
    void UpdateBuyButton();
    void SelectForTraining();
    void OnBlockerClicked();
    /// The tutorial's training costs nothing.
    void MakeFree();

    void OnDestroyed() override;

private:
    void AddStatRows(bool maxed);

    Subscription evolveListener;
};

Node BuildTemplate(HeroGalleryDetailedUIItem& card);

} // namespace Qel::UI
