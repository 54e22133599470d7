// The way to every settings asset.
#pragma once

#include "foundation/serializable_dictionary.h"
#include "game/gamedata/enums/class_type.h"

namespace Qel::Settings {

struct HeroDefaults {
    SerializableDictionary<GameData::ClassType, std::string> ClassKeys;
};

// TODO(settings): only what the tables ask for is here so far.
class GameSettingsHolder {
public:
    static GameSettingsHolder& Instance();

    Settings::HeroDefaults HeroDefaults{.ClassKeys = {{GameData::ClassType::Tank, "class.tank"},
                                                      {GameData::ClassType::Offence, "class.offence"},
                                                      {GameData::ClassType::Support, "class.support"}}};
};

} // namespace Qel::Settings
