/*
 * Turns a combatant into the border, background, level and rank that the base icon draws, and
 * keeps the combatant so that its face can be loaded on request.
 */
#include "game/combat/ui/character_icon.h"

#include "engine/assets/addressable_loader.h"
#include "game/combat/rules/combatant.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/hero_defaults.h"

namespace Qel::UI {

void CharacterIcon::Init(std::shared_ptr<Combat::ICombatant> combatant, bool useBossFrame, bool hideRank)
{
    // Stored first, because the lines below and GetFaceImage read the field; the parameter is
    // empty after the move.
    Combatant = std::move(combatant);
    const auto& defaults = GameSettingsHolder::Instance().HeroDefaults;
    // The boss frame needs both the caller's wish and a real boss.
    const bool boss = useBossFrame && Combatant->IsBoss();
    const std::string& border = boss ? defaults.BossBorderAddress : defaults.BorderAddresses[Combatant->GetRarity()];
    const std::string& ground =
        boss ? defaults.BossBackgroundAddress : defaults.RarityBackgroundMaterials[Combatant->GetRarity()];
    GenericLevelRankIcon::Init(border, Combatant->GetLevel(), ground, Combatant->HasRanks() && !hideRank,
                               Combatant->GetRank());
}

// Without a combatant the callback is dropped and never called.
void CharacterIcon::GetFaceImage(Callback<Sprite> faceLoaded)
{
    if (Combatant) {
        AddressableLoader::Load<Sprite>(Combatant->GetFaceAddress(), std::move(faceLoaded));
    }
}

} // namespace Qel::UI
