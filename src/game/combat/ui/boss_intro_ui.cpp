/*
 * Plays the boss's entrance and then hands control back to the fight. Show stores the callback,
 * starts the clip and loads the pose; OnAnimationFinished runs the callback and destroys the
 * object, so one instance serves a single entrance.
 */
#include "game/combat/ui/boss_intro_ui.h"

#include "engine/assets/addressable_loader.h"
#include "engine/motion/clip_player.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localized_text.h"
#include "game/gamedata/enemy_data.h"
#include "game/ui/settings/combat_settings.h"
#include "game/ui/settings/game_settings_holder.h"

namespace Qel::UI {

void BossIntroUI::Show(const GameData::EnemyData& enemyData, Callback<> onIntroFinished)
{
    introFinishedAction = std::move(onIntroFinished);
    IntroAnimation->Play("BossIntro");
    EnemyTitle->ChangeKey(enemyData.Name);
    // The image is switched on only once it has its sprite, as the load may end after the clip has
    // begun.
    AddressableLoader::Load<Sprite>(enemyData.PoseAtlas + "[idle]", {*this, [this](Sprite pose) {
                                                                         EnemySprite->SetSprite(pose);
                                                                         EnemySprite->SetEnabled(true);
                                                                         IntroAnimation->Play("BossIntro");
                                                                     }});
    Audio::AudioManager::Instance().PlaySfx(GameSettingsHolder::Instance().CombatSettings.BossWaveAnnouncement);
}

void BossIntroUI::OnAnimationFinished()
{
    // The field is emptied before the callback runs, so nothing the callback sets off can find it
    // still stored.
    std::exchange(introFinishedAction, {})();
    GetObject().Destroy();
}

} // namespace Qel::UI
