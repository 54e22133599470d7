// A view that shows nothing and answers every call at once, and notes the reactions that it is asked to show.
#pragma once

#include "foundation/bus.h"
#include "game/combat/managers/combat_view.h"
#include "game/combat/rules/combat_character.h"
#include "game/combat/view/attack_sound_info.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/events/combat_events.h"

#include <string>
#include <vector>

namespace Qel::Combat::Testing {

// Callbacks run inside the call that received them, so a fight plays through without waiting for
// frames. A caller must therefore have its own state ready before it calls, since its continuation
// runs before the call returns. The counters and lists are what a test reads afterwards.
class ViewStandIn : public ICombatView {
public:
    // Text keys added since the last show or clear; HasAnyReactions answers from this list alone.
    std::vector<std::string> Queued;
    // Gains one key for each ShowLastReaction and is not emptied by ClearReactions, so it keeps
    // the whole order of showing.
    std::vector<std::string> Shown;
    // Counts moves started, whatever damage they do.
    int Hits = 0;
    int Deaths = 0;
    int Taunts = 0;

    void LoadFighter(CombatCharacter&, Callback<> onReady) override { onReady(); }
    void FadeFighter(CombatCharacter&, bool) override {}
    void ReviveFighter(CombatCharacter&) override {}
    void SetOutline(CombatCharacter&, OutlineStates) override {}
    void SetSorting(CombatCharacter&, SortingStates) override {}
    // Lands exactly one hit for any move, and reports it before the move is done, so damage is
    // settled by the time onDone lets the fight go on. The count rises first, so the callbacks
    // already see it.
    void StartMove(CombatCharacter&, MoveSlot, CombatCharacter*, HitCallback onHit, Callback<> onDone) override
    {
        ++Hits;
        onHit({}, ParticleType::None, true, false);
        onDone();
    }
    bool IsMoveRanged(const CombatCharacter&, MoveSlot) const override { return false; }
    void ShowDeath(CombatCharacter&, Callback<> onDone) override
    {
        ++Deaths;
        onDone();
    }
    void OnDamageTaken(CombatCharacter&, bool, bool) override {}
    void UpdateHealthBar(CombatCharacter&) override {}
    void BindStatusBar(CombatCharacter&) override {}
    void ShowStatusChange(CombatCharacter&, GameData::StatusType, int, bool, bool) override {}
    void ShowStatusActivation(CombatCharacter&, GameData::StatusType) override {}
    void SpawnParticle(ParticleType, Vec3, bool) override {}
    // The anchor asked for makes no difference: the fighter's own position stands for each of
    // them.
    Vec3 GetAnchor(const CombatCharacter& fighter, FighterAnchor) const override
    {
        return fighter.GetObject().GetPosition();
    }
    SceneObject* GetFollowTarget(const CombatCharacter&) const override { return nullptr; }
    void OpenCombatantInfo(CombatCharacter&) override {}
    void CenterCamera() override {}
    void FollowTarget(SceneObject&) override {}
    void FocusOnPoint(Vec3) override {}
    void ShakeCamera(Vec3) override {}
    void WhenQueueReady(Callback<> onReady) override { onReady(); }
    void PredictQueue() override {}
    void SetActiveCharacter(CombatCharacter&) override {}
    void ActivateActionBar(bool) override {}
    void LockAndUpdateActionBar() override {}
    void LockActionBarInput() override {}
    void UnlockActionBarInput() override {}
    void ShowTargetSelection(bool) override {}
    void SetCharactersTint(bool) override {}
    void NoTauntFadeIn() override {}
    // Nothing plays here that could end later, so the end is published at once; code that waits
    // for this event before going on would otherwise stall. Neither fighter is touched, so null
    // pointers do no harm.
    void ShowTaunt(CombatCharacter*, const std::string&, CombatCharacter*, const std::string&) override
    {
        ++Taunts;
        Bus::Publish(Events::OnTauntsEnded{});
    }
    void AddReaction(CombatCharacter&, const std::string& textKey) override { Queued.push_back(textKey); }
    bool HasAnyReactions() const override { return !Queued.empty(); }
    // Only the newest reaction is shown and the older ones are dropped: with "a" and "b" queued,
    // Shown gains "b" and Queued is left empty. Call it only while HasAnyReactions is true, since
    // back() needs an element.
    void ShowLastReaction() override
    {
        Shown.push_back(Queued.back());
        Queued.clear();
    }
    void ClearReactions() override { Queued.clear(); }
    void SetMainUIShown(bool) override {}
    void ShowWave(int, int) override {}
    void SetButtonsShown(bool, bool) override {}
    void RefreshSpeedButtons() override {}
    void ShowWinScreen(int) override {}
    void ShowLoseScreen(const CombatEndCondition*) override {}
    void ShowRecoveryOffer() override {}
    void ShowBossIntro(std::shared_ptr<GameData::EnemyData>, Callback<> onIntroFinished) override { onIntroFinished(); }
    void FadeOutOnLeave(Callback<> onDone) override { onDone(); }
};

} // namespace Qel::Combat::Testing
