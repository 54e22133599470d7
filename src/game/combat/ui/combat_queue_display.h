// The strip of portraits at the top of a fight: who acts now, drawn large, and who follows, in order. The order is a
// prediction from the fighters' turn progress and speed, made afresh at each turn.
#pragma once

#include "engine/ui/ui_component.h"
#include "foundation/observable.h"
#include "game/combat/ui/character_icon.h"

#include <vector>

namespace Qel::Combat {
class CombatCharacter;
}

namespace Qel::UI {

/// One living fighter as the prediction sees it.
struct QueueCandidate {
    Ref<Combat::CombatCharacter> Slot;
    std::shared_ptr<Combat::ICombatant> Combatant;
    bool IsPlayer = false;
    int Progress = 0;
    /// At least 1.
    int Speed = 1;
};

/// The order of the coming turns, as indices into `fighters` (given in slot order): the most overdue first, ties to
/// the earlier slot. A fast fighter may come twice before a slow one; there are never more turns than fighters.
std::vector<int> PredictTurnOrder(const std::vector<QueueCandidate>& fighters);

class CombatQueueItemUI : public CharacterIcon {
public:
    static constexpr std::string_view Address = "UI/Combat/CombatQueueItemUI";

    struct WidgetPositions {
        Vec2 Size{0, 0};
    };

    WidgetPositions Small{{112, 112}};
    WidgetPositions Big{{150, 150}};
    Ref<SceneObject> Root;
    Ref<SceneObject> Next;
    Ref<SceneObject> Target;
    float SelectedAnimationDuration = 0.3f;
    Vec3 SelectedScalePunch{0.15f, 0.15f, 0};
    Ref<Combat::CombatCharacter> ThisCharacter;

    void Init(const QueueCandidate& fighter);
    void SetSize(bool big);
    void SetNext(bool next);

    void OnCreated() override;
};

Node BuildTemplate(CombatQueueItemUI& item);

class CombatQueueDisplay : public UiComponent {
public:
    static constexpr int InitialPoolSize = 6;
    /// Entries shown while the strip is folded; a tap shows the rest.
    static constexpr int CollapsedCount = 7;

    Ref<SceneObject> SpawnRoot;
    Ref<SceneObject> QueueParent;
    Observable<bool> IsReady{false};
    std::vector<Ref<CombatQueueItemUI>> ItemPool;

    /// `fighters` are the living ones, in slot order.
    void Predict(const std::vector<QueueCandidate>& fighters);
    void OnQueueClicked();

    void OnCreated() override;

private:
    void AddToQueue(const QueueCandidate& fighter, bool big, bool next);
    /// The first resting entry, or a new one; the pool never shrinks.
    Ref<CombatQueueItemUI> Retain();
    Ref<CombatQueueItemUI> AddToPool(Ref<CombatQueueItemUI> item);
    void ClearAll();
    void ShowFolded();

    Template<CombatQueueItemUI> Recipe;
    bool IsExpanded = false;
};

Node BuildTemplate(CombatQueueDisplay& display);

} // namespace Qel::UI
