#include "game/tutorial/tutorial_data.h"

#include "engine/assets/settings.h"
#include "foundation/singleton.h"

namespace Qel::Onboarding {

const TutorialDataObject& TutorialDataObject::Instance()
{
    // Read on first use, unless a test has given its own.
    if (const TutorialDataObject* provided = FindSingleton<TutorialDataObject>()) {
        return *provided;
    }
    return ProvideSingleton<TutorialDataObject>(
        std::make_unique<TutorialDataObject>(Settings::Read<TutorialDataObject>(TutorialAssetName)));
}

Settings::LaterFile TutorialDataObject::SettingsFile()
{
    return Settings::ReadLater<TutorialDataObject>(TutorialAssetName);
}

TutorialDialogPosition TutorialDataObject::GetDialogPosition(TutorialDialogPositionTypes positionType) const
{
    return DialogPositions.Item(positionType, {});
}

std::string TutorialDataObject::GetCharacterSpriteAddress(TutorialCharacterTypes characterType) const
{
    return CharacterSprites.Item(characterType, "");
}

} // namespace Qel::Onboarding
