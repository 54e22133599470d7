// The colours, effects, sounds and timings of a fight. Durations are in seconds, distances in world units.
#pragma once

#include "engine/assets/text_key.h"
#include "foundation/color.h"
#include "foundation/easing.h"
#include "foundation/json_fields.h"
#include "foundation/serializable_dictionary.h"
#include "game/combat/view/combat_particle_type.h"
#include "game/combat/view/graphic_states.h"
#include "game/core/audio/sfx_type.h"
#include "game/gamedata/enums/status_type.h"

#include <string>

namespace Qel::Settings {

// One entry of SortingOrders: the layer and the order for one of the SortingStates.
struct SortingStateSettings {
    std::string SortingLayerName;
    int SortingOrder = 0;

    QEL_JSON(SortingLayerName, SortingOrder)
};

/// What shows when a status does its work.
struct StatusEffectActivated {
    // The braces give the enumerator of value 0 until the JSON sets another.
    Combat::ParticleType Particle{};
    TextKey LocalizationKey;

    QEL_JSON(Particle, LocalizationKey)
};

// Loaded once by GameSettingsHolder under the name combat, and shared as const. The zeros are only
// starting values for the JSON to replace: CheckRanges wants GhostSpawnInterval and
// CombatSpeedUpTimescale above 0, so a default object would not pass it.
struct CombatSettings {
    // The tables keyed by status differ only in what they hold; StatusMaterialDictionary holds
    // colours, for all its name.
    template <class Value>
    using ByStatus = SerializableDictionary<GameData::StatusType, Value>;
    // Two of these names are misspelt of old, and kept so.
    using TargetColorDicitonary = SerializableDictionary<Combat::OutlineStates, Color>;
    using TargetSortingDicitonary = SerializableDictionary<Combat::SortingStates, SortingStateSettings>;
    using ParticleDictionary = SerializableDictionary<Combat::ParticleType, std::string>;
    using StatusEffectParticleDictionary = ByStatus<Combat::ParticleType>;
    using StatusApplyAnimationDictionary = ByStatus<std::string>;
    using StatusEffectActivatedDictionary = ByStatus<StatusEffectActivated>;
    using StatusMaterialDictionary = ByStatus<Color>;
    using StatusEffectSfxDictionary = ByStatus<SfxType>;

    // Inside this struct the name hides the Settings::ColorSettings of color_settings.h, which is
    // a separate type. A critical hit has a second colour besides the one for its numbers.
    struct ColorSettings {
        Color RegularDamageTextColorNumbers;
        Color CritDamageTextColor;
        Color CritDamageTextColorNumbers;

        QEL_JSON(RegularDamageTextColorNumbers, CritDamageTextColor, CritDamageTextColorNumbers)
    };

    TargetColorDicitonary OutlineColors;
    TargetSortingDicitonary SortingOrders;

    // Player and enemy have a set each, so the same kind of hit can be coloured differently on
    // either side.
    ColorSettings PlayerFloatingTextColor;
    ColorSettings EnemyFloatingTextColor;
    Color OtherStatusColor;
    Color HealColor;
    /// In canvas pixels.
    float DamageTextMoveRadius = 0;
    float CombatTextStartAnimationDuration = 0;
    float CombatTextAnimationDuration = 0;
    float CombatTextEndAnimationDuration = 0;
    float HpAnimationDuration = 0;

    // Ties a ParticleType to its string. The status tables and StatusEffectActivated hold only the
    // ParticleType, so one used there needs an entry here to have a string.
    ParticleDictionary Particles;
    std::string PlayerDeathAnimationAddress;
    std::string EnemyDeathAnimationAddress;
    std::string CharacterAppearAnimationAddress;
    float CharacterMoveToAttackDuration = 0;
    float CharacterRangedAttackDistance = 0;
    float CharacterMeleeAttackDistance = 0;
    float CharacterMoveToAttackSpawnParticleTime = 0;
    float CharacterMoveToAttackSoundSpawnTime = 0;
    // InSine starts slowly and gathers speed.
    Easing::EasingFunction MovementFunction = Easing::EasingFunction::InSine;
    float GhostSpawnInterval = 0;
    // Together with GhostSpawnInterval this sets how many ghosts are seen at once: 0.3 with an
    // interval of 0.05 makes about 6.
    float GhostLifetime = 0;

    float StatusUpdateAnimationDuration = 0;
    StatusEffectParticleDictionary StatusAppearParticles;
    StatusEffectParticleDictionary StatusDisappearParticles;
    StatusApplyAnimationDictionary StatusApplyAnimations;
    StatusEffectActivatedDictionary StatusEffectActivateInformation;
    /// The tint of a fighter while the status holds.
    StatusMaterialDictionary StatusCharacterMaterials;
    // Strings by status, of the same type as StatusApplyAnimations, but meant to go with the tint
    // above.
    StatusApplyAnimationDictionary StatusCharacterMaterialAnimations;
    StatusEffectSfxDictionary StatusEffectSounds;

    SfxType NewWaveOfEnemiesSfx{};
    SfxType BossWaveAnnouncement{};
    SfxType AttackMissedSfx{};
    SfxType DamageReceivedSfx{};
    SfxType ImmuneSfx{};
    SfxType DefeatSfx{};

    float CombatSpeedUpTimescale = 0;
    /// The one setting that changes as the game runs, and only in memory. 0 is no override.
    mutable float SpeedUpTimescaleOverride = 0;

    // An override other than 0 wins over the loaded value: with 2 loaded, an override of 0 gives 2
    // and one of 3 gives 3. The override is mutable so that it can be set through the const
    // settings.
    float GetSpeedUpTimescale() const
    {
        return SpeedUpTimescaleOverride != 0 ? SpeedUpTimescaleOverride : CombatSpeedUpTimescale;
    }

    // A field left out of this list is neither read nor written. SpeedUpTimescaleOverride is in
    // it, so the JSON can start the game with an override.
    QEL_JSON(OutlineColors, SortingOrders, PlayerFloatingTextColor, EnemyFloatingTextColor, OtherStatusColor, HealColor,
             DamageTextMoveRadius, CombatTextStartAnimationDuration, CombatTextAnimationDuration,
             CombatTextEndAnimationDuration, HpAnimationDuration, Particles, PlayerDeathAnimationAddress,
             EnemyDeathAnimationAddress, CharacterAppearAnimationAddress, CharacterMoveToAttackDuration,
             CharacterRangedAttackDistance, CharacterMeleeAttackDistance, CharacterMoveToAttackSpawnParticleTime,
             CharacterMoveToAttackSoundSpawnTime, MovementFunction, GhostSpawnInterval, GhostLifetime,
             StatusUpdateAnimationDuration, StatusAppearParticles, StatusDisappearParticles, StatusApplyAnimations,
             StatusEffectActivateInformation, StatusCharacterMaterials, StatusCharacterMaterialAnimations,
             StatusEffectSounds, NewWaveOfEnemiesSfx, BossWaveAnnouncement, AttackMissedSfx, DamageReceivedSfx,
             ImmuneSfx, DefeatSfx, CombatSpeedUpTimescale, SpeedUpTimescaleOverride)
    void CheckRanges() const;
};

} // namespace Qel::Settings
