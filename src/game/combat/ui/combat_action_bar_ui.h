// The hero's moves during a turn by hand: a button for each, with the cooldown markers that fill as it recharges and a
// lock for one not yet learnt. A tap uses the move; holding a button shows what it does until the finger lifts.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "foundation/serializable_dictionary.h"
#include "game/combat/move_slot.h"
#include "game/combat/rules/combatant.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::GameData {
struct AbilityData;
}
namespace Qel::UI {

class CombatActionBarUI;
class GenericButton;

class CombatActionButtonUI : public Component, public PressHandler {
public:
    Combat::MoveSlot Slot = Combat::MoveSlot::Basic;
    Ref<GenericButton> ActionButton;
    Ref<Image> ActiveImage;
    Ref<Image> InactiveImage;
    Ref<SceneObject> CooldownRoot;
    Template<Image> CooldownNode;
    /// A marker of a turn charged, and of one still to come.
    std::string ActiveSprite;
    std::string InactiveSprite;
    Ref<SceneObject> CooldownSpawnParent;
    /// The turns still to charge, large over the greyed icon of a move that cannot be used yet.
    Ref<Text> TurnsLeft;
    Ref<SceneObject> Lock;
    Ref<Localization::LocalizedText> Title;

    void Init(CombatActionBarUI& bar);
    void SetMove(const std::shared_ptr<Combat::CombatMove>& move, int rank);
    void UpdateMoveDisplay();
    void LockInput();
    void UnlockInput();
    void Use();
    bool IsLocked() const { return Locked; }
    /// Charged, and no status holds it back. The level's lock is apart.
    bool IsUsable() const;
    /// Usable, and not locked by the hero's level: what a tap would use.
    bool CanBeChosen() const { return IsUsable() && !Locked; }
    /// The markers shown now: charged ones first.
    int CountCharged() const;
    int CountShown() const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDisabled() override;

private:
    void OnLongHold();
    void LongHoldEnded();
    Ref<Image> GetCooldownInstance();

    Ref<CombatActionBarUI> Bar;
    std::shared_ptr<Combat::CombatMove> Move;
    std::vector<Ref<Image>> ActiveCooldownNodes;
    bool Locked = false;
    bool LongHeld = false;
    Subscription LongHeldCheck;
    Subscription LongHoldEnd;
    int CombatantRank = 0;
};

class CombatActionBarUI : public Component {
public:
    using ActionButtonsDictionary = SerializableDictionary<Combat::MoveSlot, Ref<CombatActionButtonUI>>;

    ActionButtonsDictionary ActionButtons;
    /// Seconds of the description's fade.
    float FadeInDuration = 0.2f;
    Ref<CanvasGroup> SkillDescriptionBg;
    Ref<Localization::LocalizedText> SkillTitle;
    Ref<Localization::LocalizedText> SkillDescription;
    Ref<Image> SkillIcon;
    /// The fight's way to use a move of the hero whose turn it is.
    Callback<Combat::MoveSlot> OnMoveChosen;

    /// The moves of the hero whose turn it is.
    void SetActiveCharacter(const Combat::MoveSet& moves, int rank);
    void Activate(bool active);
    void LockAndUpdate();
    void LockInput();
    void UnlockInput();
    void ShowSkillDescription(const GameData::AbilityData& skill, int rank);
    void HideSkillDescription();
    SceneObject* GetObjectForTutorial(std::string_view stepID, std::string_view highlightID);

    void OnCreated() override;
    void OnDisabled() override;
};

Node BuildTemplate(CombatActionBarUI& bar);

/// The hint to pick an enemy or an ally, which fades after a moment.
class TargetSelectionDisplayUI : public Component {
public:
    float Duration = 0.5f;
    float Delay = 1.2f;
    Ref<CanvasGroup> Display;
    Ref<Localization::LocalizedText> Label;

    void Show(bool enemy);
};

Node BuildTemplate(TargetSelectionDisplayUI& display);

} // namespace Qel::UI
