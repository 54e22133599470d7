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

/// The strip lies in a frame that shows what fits of it. A tap widens the frame over the whole strip, as far as the
/// widest it may be, and a second folds it again.
class CombatQueueDisplay : public UiComponent {
public:
    static constexpr int InitialPoolSize = 6;

    /// The entries, as wide as they are together.
    Ref<SceneObject> SpawnRoot;
    Ref<SceneObject> QueueParent;
    /// In seconds.
    float ExpandDuration = 0.25f;
    /// The frame's room around the strip.
    float ExpandXOffset = 0;
    float MaxExpandWidth = 1000;
    /// The frame's size when the screen starts: the widest it is while folded. A short strip folds to its own width.
    Vec2 OriginalParentSize{0, 0};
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
    /// The frame's width over the strip as it is now, folded or widened.
    float FoldedWidth() const;
    float ExpandedWidth() const;
    void ResizeFrame(float width, float duration);

    Template<CombatQueueItemUI> Recipe;
    bool IsExpanded = false;
};

Node BuildTemplate(CombatQueueDisplay& display);

} // namespace Qel::UI
