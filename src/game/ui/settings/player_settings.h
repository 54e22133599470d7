// How the player's experience and avatar are shown, and why a name may be refused.
#pragma once

#include "engine/assets/text_key.h"
#include "engine/render/picture_address.h"
#include "foundation/json_fields.h"

#include <string>

namespace Qel::Settings {

// Keeps the player's experience texts, default avatar ids and name errors as plain data, which
// QEL_JSON ties to the asset and GameSettingsHolder shares as const.
struct PlayerSettings {
    PictureAddress ExperienceIconAddress;
    TextKey ExperienceTitleLocalizationKey;
    TextKey ExperienceDescriptionLocalizationKey;
    std::string DefaultPlayerPortraitId;
    std::string DefaultPlayerFrameId;
    // The four name errors begin with a key set in code, unlike the members above, which have no
    // value of their own until the asset is read.
    TextKey EmptyPlayerNameErrorKey = "player_profile.name.error_empty";
    TextKey ProfanePlayerNameErrorKey = "player_profile.name.error_profane";
    TextKey UnavailablePlayerNameErrorKey = "player_profile.name.error_unavailable";
    TextKey GenericPlayerNameErrorKey = "player_profile.name.error_generic";

    QEL_JSON(ExperienceIconAddress, ExperienceTitleLocalizationKey, ExperienceDescriptionLocalizationKey,
             DefaultPlayerPortraitId, DefaultPlayerFrameId, EmptyPlayerNameErrorKey, ProfanePlayerNameErrorKey,
             UnavailablePlayerNameErrorKey, GenericPlayerNameErrorKey)
};

} // namespace Qel::Settings
