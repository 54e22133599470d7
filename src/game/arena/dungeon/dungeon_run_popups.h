// The small questions around a dungeon run: starting again for gems, jumping ahead, and taking the copies.
#pragma once

#include "foundation/bus.h"
#include "foundation/callback.h"
#include "foundation/date_time.h"
#include "game/ui/popups/base_popup_ui.h"

#include <memory>
#include <string>

namespace Qel {
class Text;
}
namespace Qel::Localization {
class LocalizedText;
}
namespace Qel::Base {
class DungeonBuilding;
}

namespace Qel::UI {

class GenericButton;

/// Throws the run away and starts from the first floor, for gems. Shown when every copy has fallen, with the time
/// left until the run resets anyway, and from the missions popup's restart button. It closes itself when the event
/// rotates.
class DungeonRestartPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/DungeonRestartPopup";

    Ref<Localization::LocalizedText> CloseButtonText;
    Ref<Text> RestartCostText;
    Ref<Localization::LocalizedText> DescriptionLine1;
    Ref<Localization::LocalizedText> DescriptionLine2;
    Ref<GenericButton> RestartButton;

    /// An empty `timeDescriptionKey` hides the countdown.
    void Setup(std::string closeButtonTitle, int restartCost, std::string descriptionKey,
               std::string timeDescriptionKey, bool allowRestart);
    void RestartDungeon();
    void CustomClose() { Close(); }
    void UpdateRestartButton();
    void Update() override;

private:
    void ShowTimeLeft();

    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
    DateTime RefreshTime;
    int ActiveSeed = 0;
    long long ShownSeconds = 0;
    bool IsRunning = false;
    Subscription CurrencyUpdatedListener;
};

/// Offered once when a fresh run starts and the best run went at least two passes deep. Free.
class DungeonSkipPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/DungeonSkipPopup";

    Ref<Localization::LocalizedText> SkipCount;

    void Setup(std::shared_ptr<Base::DungeonBuilding> building);
    void Skip();

private:
    std::shared_ptr<Base::DungeonBuilding> DungeonBuilding;
};

/// Confirms the start of a run before the copies of the heroes and items are taken.
class DungeonStartPopup : public BasePopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/DungeonStartPopup";

    void Setup(Callback<> confirmAction) { OnConfirm = std::move(confirmAction); }
    void ConfirmStart();

private:
    Callback<> OnConfirm;
};

/// The time until `end`, never negative, as the run's popups show it.
std::string DungeonTimeLeft(DateTime end);

Node BuildTemplate(DungeonRestartPopup& popup);
Node BuildTemplate(DungeonSkipPopup& popup);
Node BuildTemplate(DungeonStartPopup& popup);

} // namespace Qel::UI
