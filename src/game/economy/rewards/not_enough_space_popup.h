// Says that a hero or an item was refused for lack of room, and leads to the building that would make some.
#pragma once

#include "game/base/building_type.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>

namespace Qel {
class Image;
}
namespace Qel::GameData {
struct BuildingData;
}
namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class NotEnoughSpacePopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/NotEnoughSpacePopup";

    Ref<Localization::LocalizedText> ButtonText;
    Ref<Localization::LocalizedText> Description;
    Ref<Image> BuildingIcon;

    /// For HeroStorage or ItemStorage. It hides the popup below; where a scene has no popups, nothing opens.
    static void Open(Base::BuildingType type);

    void Setup(Base::BuildingType type);
    void Build();
    /// The two storages count as different popups.
    std::string GetPopupType() const override;

private:
    Base::BuildingType Type{};
    std::shared_ptr<GameData::BuildingData> BuildingData;
};

Node BuildTemplate(NotEnoughSpacePopup& popup);

} // namespace Qel::UI
