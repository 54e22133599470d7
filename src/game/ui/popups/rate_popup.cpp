#include "game/ui/popups/rate_popup.h"

#include "engine/platform/desktop.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "foundation/json.h"
#include "foundation/log.h"
#include "game/core/backend/playfab_manager.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/game_version_data.h"
#include "game/liveops/player/player_profile.h"
#include "services/device_info.h"
#include "services/feedback.h"
#include "services/services.h"

namespace Qel::UI {

void RatePopup::Rate()
{
    Desktop::Instance().OpenUrl(GameData::Tables().GameVersionData.Data.AndroidStoreURL);
    Close();
}

void RatePopup::RequestReview()
{
    QuestionTab->SetActive(false);
    ReviewTab->SetActive(true);
}

void RatePopup::OnTextEntered()
{
    SendFeedbackButton->SetInteractable(!InputField->GetText().empty());
}

void RatePopup::SendFeedback()
{
    if (!InputField->GetText().empty()) {
        PostFeedback();
    }
    Close();
}

void RatePopup::PostFeedback() const
{
    const Services::ServiceSet& services = Services::Get();
    const PlayfabManager& backend = PlayfabManager::Instance();
    const Json feedback = Json::Object({
        {"playfab_id", backend.PlayerProfile->PlayfabId},
        {"current_population", "?"},
        {"app_version", services.Device.AppVersion},
        {"platform", services.Device.Platform},
        {"current_session", "?"},
        {"extra_info", ""},
        {"comment", InputField->GetText()},
        {"environment", "release"},
        {"date", backend.ServerTime.ToString()},
        {"stars", "?"},
    });
    services.Feedback.Post(
        services.Deployment.FeedbackEndPoint, feedback.Write(),
        {AppOwner(), [](const std::string& error) { Log::Info("Feedback was not sent: {}", error); }});
}

} // namespace Qel::UI
