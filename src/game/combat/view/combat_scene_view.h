// What a fight shows, for the rules to drive: the one component of the combat scene that stands between the fight
// manager and everything drawn (fighters' views, bars, effects, camera, HUD, taunts and the fight's own screens).
//
// It registers itself with the scene root when it is created and leaves when it is destroyed. Every callback that it
// is handed runs exactly once, also when the look that would have played it is missing.
#pragma once

#include "engine/scene/component.h"
#include "game/combat/managers/combat_view.h"

#include <vector>

namespace Qel {
class CanvasGroup;
class Image;
class Text;
class WorldCanvas;
} // namespace Qel
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::UI {
class CombatActionBarUI;
class CombatQueueDisplay;
class CombatSpeedUI;
class CombatVisibilityController;
class HPBarsRenderOrderController;
class TargetSelectionDisplayUI;
class TauntUI;
} // namespace Qel::UI

namespace Qel::Combat {

class CombatCamera;
class CombatCharacterGraphic;
class CombatManagerSpawner;
class FighterSlotView;

class CombatSceneView : public Component, public ICombatView {
public:
    // Wired by the scene
    Ref<CombatManagerSpawner> Spawner;
    Ref<Combat::CombatCamera> CombatCamera;
    Ref<UI::CombatQueueDisplay> CombatQueueDisplay;
    Ref<UI::CombatActionBarUI> CombatActionBarUI;
    Ref<UI::TargetSelectionDisplayUI> SelectTargetUI;
    Ref<UI::TauntUI> CombatTauntUI;
    Ref<UI::CombatSpeedUI> CombatSpeedControls;
    Ref<UI::HPBarsRenderOrderController> HPBars;
    /// Takes the fighters out of sight under a result's sheet.
    Ref<UI::CombatVisibilityController> Visibility;
    Ref<Localization::LocalizedText> WaveDisplayUI;
    /// The arena's fight clock, in the waves' place.
    Ref<Text> PvPCombatTime;
    Ref<Localization::LocalizedText> MissionTitle;
    /// Where the fight's own screens go.
    Ref<SceneObject> UIParent;
    /// The HUD, hidden while those screens show.
    Ref<CanvasGroup> MainUI;
    Ref<SceneObject> EscapeButton;
    Ref<SceneObject> SpeedButtons;
    Ref<Image> EndFade;
    /// Dims the fighters who cannot be chosen.
    Ref<WorldCanvas> CharactersTint;
    float CharactersTintAlpha = 0.95f;
    /// In seconds
    float EndFadeDuration = 1;

    void OnCreated() override;
    void OnDestroyed() override;

    /// The slot's view, or null.
    CombatCharacterGraphic* GetGraphic(const CombatCharacter& fighter) const;

    void LoadFighter(CombatCharacter& fighter, Callback<> onReady) override;
    void FadeFighter(CombatCharacter& fighter, bool in) override;
    void ReviveFighter(CombatCharacter& fighter) override;
    void SetOutline(CombatCharacter& fighter, OutlineStates state) override;
    void SetSorting(CombatCharacter& fighter, SortingStates state) override;
    void StartMove(CombatCharacter& attacker, MoveSlot slot, CombatCharacter* target, HitCallback onHit,
                   Callback<> onDone) override;
    bool IsMoveRanged(const CombatCharacter& fighter, MoveSlot slot) const override;
    void ShowDeath(CombatCharacter& fighter, Callback<> onDone) override;
    void OnDamageTaken(CombatCharacter& fighter, bool crit, bool showDamagedEffect) override;
    void UpdateHealthBar(CombatCharacter& fighter) override;
    void BindStatusBar(CombatCharacter& fighter) override;
    void ShowStatusChange(CombatCharacter& fighter, GameData::StatusType type, int count, bool add,
                          bool requireParticle) override;
    void ShowStatusActivation(CombatCharacter& fighter, GameData::StatusType type) override;
    void SpawnParticle(ParticleType particle, Vec3 position, bool mirror) override;
    Vec3 GetAnchor(const CombatCharacter& fighter, FighterAnchor anchor) const override;
    SceneObject* GetFollowTarget(const CombatCharacter& fighter) const override;
    void OpenCombatantInfo(CombatCharacter& fighter) override;

    void CenterCamera() override;
    void FollowTarget(SceneObject& target) override;
    void FocusOnPoint(Vec3 point) override;
    void ShakeCamera(Vec3 position) override;

    void WhenQueueReady(Callback<> onReady) override;
    void PredictQueue() override;

    void SetActiveCharacter(CombatCharacter& character) override;
    void ActivateActionBar(bool active) override;
    void LockAndUpdateActionBar() override;
    void LockActionBarInput() override;
    void UnlockActionBarInput() override;
    void ShowTargetSelection(bool enemy) override;
    void SetCharactersTint(bool shown) override;

    void NoTauntFadeIn() override;
    void ShowTaunt(CombatCharacter* talker, const std::string& talkerText, CombatCharacter* responder,
                   const std::string& responderText) override;
    void AddReaction(CombatCharacter& talker, const std::string& textKey) override;
    bool HasAnyReactions() const override;
    void ShowLastReaction() override;
    void ClearReactions() override;

    void SetMainUIShown(bool shown) override;
    void ShowWave(int waveNumber, int waveCount) override;
    void SetButtonsShown(bool escape, bool speedControls) override;
    void RefreshSpeedButtons() override;

    void ShowWinScreen(int stars) override;
    void ShowLoseScreen(const CombatEndCondition* loseCondition) override;
    void ShowRecoveryOffer() override;
    void ShowPvPResult(bool victory, int fromPoints, int toPoints) override;
    void ShowFightClock(const std::string& text) override;
    void ShowBossIntro(std::shared_ptr<GameData::EnemyData> boss, Callback<> onIntroFinished) override;
    void FadeOutOnLeave(Callback<> onDone) override;

    /// The escape button: asks before leaving.
    void EscapeCombat();

private:
    FighterSlotView* GetSlot(const CombatCharacter& fighter) const;
    CombatManager* GetManager() const;
    void OnMoveChosen(MoveSlot slot);
    /// Under the sheet of a win or a defeat, nothing of the fight shows: neither its HUD nor the fighters.
    void ClearTheStageForTheResult();
};

} // namespace Qel::Combat
