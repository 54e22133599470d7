#include "game/tutorial/tutorial_data.h"

#include "engine/assets/settings.h"
#include "foundation/json_convert.h"
#include "foundation/singleton.h"

#include <algorithm>

namespace Qel::Onboarding {

void TutorialStepData::CheckRanges() const
{
    // Without a size the lit hole takes its target's; one with no room in it, or less, would cover what she asks the
    // player to tap.
    if (HighlightSize != Vec2{0, 0}) {
        RequireAbove("highlightSize/0", HighlightSize.x, 0.0f);
        RequireAbove("highlightSize/1", HighlightSize.y, 0.0f);
    }
}

bool TutorialStepData::IsAGate() const
{
    return std::ranges::any_of(CompleteConditions, [](const TutorialEventConditionData& done) {
        return done.EventType() == EventConditionTypes::None;
    });
}

bool TutorialEventConditionData::IsAScreensOpening() const
{
    using enum EventConditionTypes;
    switch (Type) {
    case BuildingFloatingUIOpened:
    case ShowBuildingUpgradeUI:
    case ItemSlotSelected:
    case UIShown:
    case TeamSelectOpened:
    case HeroGalleryOpened:
    case HospitalUIOpened:
    case MissionSelectUIOpened:
    case BuildScreenOpened:
        return true;
    default:
        return false;
    }
}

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
