/*
 * Fills the popup with two summaries of a save, and keeps the two callbacks from which the
 * player's choice picks one. Init must run after the template has set the three Android keys and
 * bound the texts, because it uses both at once. Both columns go through SetDataDisplay, so they
 * can differ only in the data they are given.
 */
#include "game/core/loading/save_conflict_popup.h"

#include "engine/ui/text.h"
#include "foundation/clock.h"
#include "game/core/format/string_format.h"
#include "game/core/localization/localized_text.h"

namespace Qel::UI {
namespace {

// Without a date the text is left as it was built, so a save whose profile is missing shows no
// made-up time.
void ShowTimeSince(LocalizedText& text, std::string_view key, std::optional<DateTime> date)
{
    if (date) {
        // The device's clock may be behind the backend's, and a span of nothing would be written as nothing.
        const TimeSpan elapsed = std::max(Clock::UtcNow() - *date, TimeSpan::FromSeconds(1));
        // A date 3 seconds ahead of this clock gives a difference of -3 s, which the maximum
        // raises to 1 s.
        text.ChangeKeyAndValues(key, StringFormat::GetTime(elapsed, true, true));
    }
}

} // namespace

void SaveConflictPopup::Init(Callback<> onUseDeviceSave, Callback<> onUseServicesSave, const ComparisonData& deviceData,
                             const ComparisonData& servicesData)
{
    OnUseDeviceSave = std::move(onUseDeviceSave);
    OnUseServicesSave = std::move(onUseServicesSave);
    DescriptionText->ChangeKey(AndroidDescKey);
    ServicesButtonText->ChangeKey(AndroidButtonKey);
    ServicesHeaderText->ChangeKey(AndroidHeaderKey);
    SetDataDisplay(ServicesDataDisplay, servicesData);
    SetDataDisplay(DeviceDataDisplay, deviceData);
}

void SaveConflictPopup::SetDataDisplay(const SaveDataDisplay& display, const ComparisonData& data)
{
    ShowTimeSince(*display.LastPlayedText, "conflict.last_played", data.LastLoginDate);
    ShowTimeSince(*display.AccountCreatedText, "conflict.created", data.AccountCreatedDate);
    display.PremiumText->SetText(StringFormat::GetNumber(data.Premium));
    display.FoodText->SetText(StringFormat::GetNumber(data.Food));
    display.MaterialsText->SetText(StringFormat::GetNumber(data.Materials));
    display.CouncilLevelText->SetText(std::to_string(data.CouncilLevel));
}

} // namespace Qel::UI
