// Shows two saves side by side, and asks which of them the player keeps.
#pragma once

#include "game/core/loading/save_data_comparison.h"
#include "game/core/loading/start_up_popup.h"

namespace Qel {
class Text;
}

namespace Qel::Localization {
class LocalizedText;
}

namespace Qel::UI {

class SaveConflictPopup : public StartUpPopup {
public:
    static constexpr std::string_view Address = "UI/Popups/SaveConflictPopup";

    using ComparisonData = UserData::SaveDataComparison::ComparisonData;

    struct SaveDataDisplay {
        Ref<Text> CouncilLevelText;
        Ref<Localization::LocalizedText> LastPlayedText;
        Ref<Localization::LocalizedText> AccountCreatedText;
        Ref<Text> PremiumText;
        Ref<Text> MaterialsText;
        Ref<Text> FoodText;
    };

    SaveDataDisplay ServicesDataDisplay;
    SaveDataDisplay DeviceDataDisplay;

    /// The explanation, and the heading and the choice of the games service's save, in the words of our platform.
    Ref<Localization::LocalizedText> DescriptionText;
    std::string AndroidDescKey;
    Ref<Localization::LocalizedText> ServicesButtonText;
    std::string AndroidButtonKey;
    Ref<Localization::LocalizedText> ServicesHeaderText;
    std::string AndroidHeaderKey;

    using StartUpPopup::Init;
    void Init(Callback<> onUseDeviceSave, Callback<> onUseServicesSave, const ComparisonData& deviceData,
              const ComparisonData& servicesData);

    void UseDeviceSave() { Answer(OnUseDeviceSave); }
    void UseServicesSave() { Answer(OnUseServicesSave); }

private:
    static void SetDataDisplay(const SaveDataDisplay& display, const ComparisonData& data);

    Callback<> OnUseDeviceSave;
    Callback<> OnUseServicesSave;
};

Node BuildTemplate(SaveConflictPopup& popup);

} // namespace Qel::UI
