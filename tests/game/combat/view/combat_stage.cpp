/*
 * Puts fighters and their surroundings on screen for tests, with no fight running. The constructor
 * fills the catalogue, then makes the camera, the backdrop tint and the effect spawner. A test
 * makes a combatant by id and level and hands it to the stage, which builds a slot with a health
 * bar, puts the view in it and returns once its still has loaded.
 */
#include "game/combat/view/combat_stage.h"

#include "engine/assets/catalogue.h"
#include "engine/scene/node.h"
#include "game/combat/rules/base_enemy.h"
#include "game/combat/ui/hp_bar_ui.h"
#include "game/combat/view/combat_background.h"
#include "game/combat/view/combat_camera.h"
#include "game/combat/view/combat_particle_spawner.h"
#include "game/combat/view/combat_templates.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/hero_data.h"
#include "game/heroes/hero/base_hero.h"

namespace Qel::Combat {

CombatStage::CombatStage()
{
    AddCombatTemplates(Catalogue::Instance());
    Camera = Template<CombatCamera>::Own().Instantiate();
    Node("Stage").With<CombatBackgroundAnimation>().As(Tint).With<CombatParticleSpawner>().Spawn();
}

std::shared_ptr<ICombatant> CombatStage::Hero(std::string_view id, int level) const
{
    return std::make_shared<Hero::BaseHero>(GameData::Tables().HeroData.Data.at(std::string(id)), level, 0,
                                            std::string(id));
}

std::shared_ptr<ICombatant> CombatStage::Enemy(std::string_view id, int level) const
{
    auto enemy = std::make_shared<BaseEnemy>(std::string(id), level);
    enemy->SetHealth(static_cast<float>(enemy->GetMaxHealth()));
    return enemy;
}

Ref<CombatCharacterGraphic> CombatStage::Stand(std::shared_ptr<ICombatant> combatant, Vec3 position)
{
    const bool player = !combatant->RequiresFlippingGraphic();
    SceneObject& slot = Node("Slot").Position(position).Child(UI::BuildHealthBar(player)).Spawn();
    const Ref<UI::HPBarUI> bar = slot.GetComponentInChildren<UI::HPBarUI>(true);
    const Ref<CombatCharacterGraphic> view =
        Catalogue::Instance().Find<CombatCharacterGraphic>(combatant->GetCombatViewAddress()).Instantiate(slot);
    // The counter is shared by the fighters stood on this stage, so the wait is for one more than
    // before, not for a fixed number. It is read ahead of `Init`, or a still that arrived during
    // that call would go unnoticed.
    const int before = Loaded.Get();
    view->Init(combatant, &Loaded, bar, true);
    bar->SetHealthBarPosition(view->GetHealthBarHeight());
    // The bar shows a share of full health: 30 of 120 fills it to 0.25.
    bar->SetFillAmount(combatant->GetCurrentHealth() / static_cast<float>(combatant->GetMaxHealth()));
    WaitUntil([&] { return Loaded.Get() > before; }, "the still");
    return view;
}

} // namespace Qel::Combat
