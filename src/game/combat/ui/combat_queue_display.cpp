/*
 * Works out who acts next and shows it as a strip of pooled portraits. Predict empties the strip,
 * asks PredictTurnOrder for the order, takes one entry from the pool for each turn and then fits
 * the frame to the result. It needs the recipe that OnCreated loads, so IsReady should be true
 * first. A tap only changes the frame's width, while each entry listens on the bus for itself to
 * show the target ring.
 */
#include "game/combat/ui/combat_queue_display.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/combat/rules/combatant.h"
#include "game/events/combat_events.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"

#include <algorithm>

namespace Qel::UI {
namespace {

constexpr int TurnThreshold = 1000;

// Progress 400 at speed 120 gives 600 / 120 = 5 ticks. Past the threshold the result is negative:
// 1300 at speed 100 gives -3, three ticks overdue. Speed must not be zero.
float TicksNeeded(int progress, int speed)
{
    return static_cast<float>(TurnThreshold - progress) / static_cast<float>(speed);
}

} // namespace

// Speeds 200, 100 and 100 from zero progress need 5, 10 and 10 ticks. After 10 ticks they stand at
// 2000, 1000 and 1000. The first is picked and drops to 1000, wins the tie that follows, and then
// the second is picked: the order is 0, 0, 1, and the third has no place in it.
std::vector<int> PredictTurnOrder(const std::vector<QueueCandidate>& fighters)
{
    std::vector<int> order;
    if (fighters.empty()) {
        return order;
    }
    std::vector<int> progress;
    float slowest = -std::numeric_limits<float>::infinity();
    for (const QueueCandidate& fighter : fighters) {
        progress.push_back(fighter.Progress);
        slowest = std::max(slowest, TicksNeeded(fighter.Progress, fighter.Speed));
    }
    // Enough ticks for every one of them to reach its turn.
    const int ticks = static_cast<int>(std::ceil(slowest));
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        // The same ticks for everyone lower each TicksNeeded by the same amount, so the ranking
        // holds. If all are already past the threshold, ticks may be negative and winds them back
        // together.
        progress[i] += ticks * fighters[i].Speed;
    }
    for (std::size_t round = 0; round < fighters.size(); ++round) {
        int pick = 0;
        for (int i = 1; i < static_cast<int>(fighters.size()); ++i) {
            // Strictly less, so that on a tie the earlier index keeps its place.
            if (TicksNeeded(progress[i], fighters[i].Speed) < TicksNeeded(progress[pick], fighters[pick].Speed)) {
                pick = i;
            }
        }
        // The pick needs the fewest ticks of all, so if it falls short of a turn, the others do
        // too.
        if (progress[pick] < TurnThreshold) {
            break;
        }
        progress[pick] -= TurnThreshold;
        order.push_back(pick);
    }
    return order;
}

void CombatQueueItemUI::OnCreated()
{
    Bus::Subscribe<Events::ShowCombatTarget>(*this, [this](const Events::ShowCombatTarget& message) {
        // A cleared entry has no character. Without the check for a null target, a message that
        // names nobody would match it.
        const bool shown = message.Show && message.Target && message.Target == ThisCharacter;
        if (shown && !Target->IsActive()) {
            // A punch cut short leaves the scale somewhere in between, and the next would start
            // from there; hence the reset to 1.
            Tweens::Kill(*Root);
            Root->SetLocalScale(1);
            Tweens::PunchScale(*Root, SelectedScalePunch, SelectedAnimationDuration);
        }
        Target->SetActive(shown);
    });
}

void CombatQueueItemUI::Init(const QueueCandidate& fighter)
{
    // Entries are reused, and this one may still wear the ring from its last fighter.
    Target->SetActive(false);
    ThisCharacter = fighter.Slot;
    Combatant = fighter.Combatant;
    // Heroes share one frame and tell their rarity by the ground; every enemy, a boss too, wears the Gloam's.
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    const std::string& border =
        fighter.IsPlayer ? defaults.BorderAddresses[GameData::RarityType::Common] : defaults.EnemyBorderAddress;
    const std::string& ground =
        fighter.IsPlayer ? defaults.RarityBackgroundMaterials[Combatant->GetRarity()] : defaults.EnemyBackgroundAddress;
    GenericLevelRankIcon::Init(border, Combatant->GetLevel(), ground, false, 0);
    LevelText->GetObject().GetParent()->SetActive(false);
}

void CombatQueueItemUI::SetSize(bool big)
{
    const Vec2 size = big ? Big.Size : Small.Size;
    Root->RequireComponent<RectTransform>().SetSizeDelta(size);
}

void CombatQueueItemUI::SetNext(bool next)
{
    Next->SetActive(next);
}

void CombatQueueDisplay::OnCreated()
{
    OriginalParentSize = QueueParent->RequireComponent<RectTransform>().GetSizeDelta();
    AddressableLoader::Load<CombatQueueItemUI>(
        {*this, [this](Template<CombatQueueItemUI> recipe) {
             Recipe = recipe;
             for (int i = 0; i < InitialPoolSize; ++i) {
                 AddToPool(Recipe.Instantiate(SpawnRoot))->GetObject().SetActive(false);
             }
             // Set last, so that whoever waits for it finds both the recipe and the pool in place.
             IsReady.Set(true);
         }});
}

void CombatQueueDisplay::Predict(const std::vector<QueueCandidate>& fighters)
{
    ClearAll();
    const std::vector<int> order = PredictTurnOrder(fighters);
    for (std::size_t i = 0; i < order.size(); ++i) {
        AddToQueue(fighters[static_cast<std::size_t>(order[i])], i == 0, i == 1);
    }
    QueueParent->SetActive(!order.empty());
    // The widths below are read from the laid-out strip, so the layout has to be brought up to
    // date after the entries change and before the frame is sized.
    Ui::ForceLayout();
    ResizeFrame(IsExpanded ? ExpandedWidth() : FoldedWidth(), 0);
}

float CombatQueueDisplay::FoldedWidth() const
{
    return std::min(SpawnRoot->RequireComponent<RectTransform>().GetSize().x + ExpandXOffset, OriginalParentSize.x);
}

float CombatQueueDisplay::ExpandedWidth() const
{
    return std::clamp(SpawnRoot->RequireComponent<RectTransform>().GetSize().x + ExpandXOffset, 0.f, MaxExpandWidth);
}

void CombatQueueDisplay::ResizeFrame(float width, float duration)
{
    auto& frame = QueueParent->RequireComponent<RectTransform>();
    // A resize still running would go on writing its own width over the new one.
    Tweens::Kill(frame);
    const Vec2 size{width, frame.GetSizeDelta().y};
    if (duration > 0) {
        Tweens::SizeDelta(frame, size, duration);
    } else {
        frame.SetSizeDelta(size);
    }
}

void CombatQueueDisplay::AddToQueue(const QueueCandidate& fighter, bool big, bool next)
{
    const Ref<CombatQueueItemUI> item = Retain();
    item->Init(fighter);
    item->SetSize(big);
    item->SetNext(next);
    // The strip is laid out in sibling order, while the pool hands out entries in its own order.
    // Moving each one to the end makes the strip follow the order of the calls.
    item->GetObject().SetAsLastSibling();
}

Ref<CombatQueueItemUI> CombatQueueDisplay::Retain()
{
    for (const Ref<CombatQueueItemUI>& item : ItemPool) {
        if (item && !item->GetObject().IsActive()) {
            // Being active is what marks an entry as taken, so it is switched on here, before the
            // next call can find it.
            item->GetObject().SetActive(true);
            return item;
        }
    }
    return AddToPool(Recipe.Instantiate(SpawnRoot));
}

Ref<CombatQueueItemUI> CombatQueueDisplay::AddToPool(Ref<CombatQueueItemUI> item)
{
    ItemPool.push_back(item);
    return item;
}

void CombatQueueDisplay::ClearAll()
{
    for (auto item = ItemPool.rbegin(); item != ItemPool.rend(); ++item) {
        if (*item) {
            (*item)->GetObject().SetActive(false);
            (*item)->ThisCharacter = {};
        }
    }
}

void CombatQueueDisplay::OnQueueClicked()
{
    // Reads the flag before it flips: the new width is the opposite of the present state. Predict
    // sizes by the same flag, so a widened strip stays wide from turn to turn.
    ResizeFrame(IsExpanded ? FoldedWidth() : ExpandedWidth(), ExpandDuration);
    IsExpanded = !IsExpanded;
}

} // namespace Qel::UI
