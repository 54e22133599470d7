// How the player's experience and avatar are shown, and why a name may be refused.
#pragma once

#include "foundation/json_fields.h"

#include <string>

namespace Qel::Settings {

struct PlayerSettings {
    std::string ExperienceIconAddress;
    std::string ExperienceTitleLocalizationKey;
    std::string ExperienceDescriptionLocalizationKey;
    std::string DefaultPlayerPortraitId;
    std::string DefaultPlayerFrameId;
    std::string EmptyPlayerNameErrorKey = "player_profile.name.error_empty";
    std::string ProfanePlayerNameErrorKey = "player_profile.name.error_profane";
    std::string UnavailablePlayerNameErrorKey = "player_profile.name.error_unavailable";
    std::string GenericPlayerNameErrorKey = "player_profile.name.error_generic";

    QEL_JSON(ExperienceIconAddress, ExperienceTitleLocalizationKey, ExperienceDescriptionLocalizationKey,
             DefaultPlayerPortraitId, DefaultPlayerFrameId, EmptyPlayerNameErrorKey, ProfanePlayerNameErrorKey,
             UnavailablePlayerNameErrorKey, GenericPlayerNameErrorKey)
};

} // namespace Qel::Settings
