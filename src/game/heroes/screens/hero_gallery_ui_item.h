// The card of one hero, in the roster, in a party's choice of heroes, and in a party's slot.
#pragma once

#include "engine/ui/pointer_handlers.h"
#include "foundation/signal.h"
#include "game/gamedata/enums/class_type.h"
#include "game/heroes/screens/gallery_ui_item.h"

#include <memory>
#include <vector>

namespace Qel::Base {
class ICombatParty;
}
namespace Qel::GameData {
struct HeroData;
}
namespace Qel::Hero {
class BaseHero;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel {
class RectTransform;
}

namespace Qel::UI {

class HeroGalleryUI;
class LockableUIItem;
class PartySelectionPopup;
class StarWidget;

class HeroGalleryUIItem : public GalleryUIItem, public PressHandler {
public:
    /// The roster's card; the roster's grid makes its cells this size.
    static constexpr float CardWidth = 272;
    static constexpr float CardHeight = 360;
    static constexpr std::string_view Address = "UI/HeroGalleryUIItem";

    Ref<StarWidget> evolveStars;
    /// May be absent.
    Ref<Localization::LocalizedText> SynergyCount;
    /// Its parent is the bar.
    Ref<Image> HealthBarFill;
    Ref<SceneObject> SelectButton;
    Ref<SceneObject> CheckMarkBlocker;
    Ref<SceneObject> InHospitalBlocker;
    Ref<SceneObject> DeadBlocker;
    Ref<SceneObject> InTrainingBlocker;
    Ref<Image> InHospitalBlockerImage;
    Ref<Image> InTrainingBlockerImage;
    Ref<SceneObject> RecoveryBlocker;
    /// Locked is hidden.
    Ref<LockableUIItem> ImprovementGlow;
    Ref<LockableUIItem> RankUpMarker;
    Ref<LockableUIItem> LevelUpMarker;
    Ref<LockableUIItem> NewItemsMarker;
    /// May be absent; without it there is no long press.
    Ref<SceneObject> HoldProgressParent;
    Ref<Image> HoldProgressFill;
    float HoldDelay = 0.15f;
    /// The look's own: the name and the power.
    Ref<Localization::LocalizedText> HeroName;
    Ref<Text> Power;

    std::string HeroId;
    std::shared_ptr<Hero::BaseHero> Hero;
    Ref<HeroGalleryUI> HeroGalleryUI;
    std::shared_ptr<GameData::HeroData> data;
    Ref<PartySelectionPopup> PartySelectPopup;
    bool SelectForParty = false;
    int PartySlotIndex = 0;
    std::shared_ptr<Base::ICombatParty> CombatParty;
    bool InspectEnabled = false;

    std::string Sprite() const override;
    GameData::RarityType Rarity() const override;
    GameData::SlotType Type() const override;
    int Level() const override;
    void LoadTypeBadge() override { UpdateSynergies(); }
    void Select() override;
    void Refresh() override;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;

    virtual void Setup(std::shared_ptr<Hero::BaseHero> baseHero, std::string heroId, Ref<UI::HeroGalleryUI> gallery,
                       std::shared_ptr<Base::ICombatParty> combatParty);
    virtual void HideImprovements();
    virtual void CheckImprovementsState();

    void ShowForHeroGallery();
    void ShowForParty(int slotIndex, std::shared_ptr<Base::ICombatParty> combatParty,
                      Ref<PartySelectionPopup> partySelection);
    void ShowForPlayerProfile();
    void ShowForRecovery();
    void UpdateSynergies();
    void Deselect();
    void UpdateBlockers();

    const std::string& GetId() const { return HeroId; }
    GameData::ClassType Class() const;
    void Destroy();

    void OnCreated() override;

private:
    void SetCombatParty(std::shared_ptr<Base::ICombatParty> party);
    void UpdateHealthBar();
    void UpdateState();
    void OnHeroPartyEdited(std::string_view heroId);
    void StartHoldProgress();
    void OnLongHold();
    bool HasCheckMark() const;

    std::vector<Subscription> heroStateSubscriptions;
    Subscription PartyEditedListener;
    Subscription TapHoldListener;
    Subscription HoldEndListener;
};

Node BuildTemplate(HeroGalleryUIItem& card);
/// The card at another size, for a place that has less room. Without `tappable` a tap goes to what holds the card.
Node HeroCard(HeroGalleryUIItem& card, float width, float height, bool tappable);
/// A card of that size in its recovery look for each hero, under `parent`, and to be tapped through: the fallen of a
/// fight, the party that a revive would bring back.
void SpawnRecoveryCards(const std::vector<std::shared_ptr<Hero::BaseHero>>& heroes, SceneObject& parent, float width,
                        float height);

} // namespace Qel::UI
