/*
 * Asks the player for a rating. Rate opens the store page and closes the popup, while
 * RequestReview swaps the question for a text form, whose text SendFeedback posts with the
 * player's id, app version, platform and server time.
 */
#include "game/ui/popups/rate_popup.h"

#include "engine/platform/desktop.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text_field.h"
#include "foundation/json_convert.h"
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
    // Text that is deleted again disables the button again.
    SendFeedbackButton->SetInteractable(!InputField->GetText().empty());
}

void RatePopup::SendFeedback()
{
    // An empty field posts nothing, but the popup closes all the same.
    if (!InputField->GetText().empty()) {
        PostFeedback();
    }
    Close();
}

void RatePopup::PostFeedback() const
{
    const Services::ServiceSet& services = Services::Get();
    const PlayfabManager& backend = PlayfabManager::Instance();
    const FeedbackObject feedback{.PlayfabId = backend.PlayerProfile->PlayfabId,
                                  .AppVersion = services.Device.AppVersion,
                                  .Platform = services.Device.Platform,
                                  .Comment = InputField->GetText(),
                                  .Date = backend.ServerTime.ToString()};
    // The error callback is owned by AppOwner, not by this popup, which SendFeedback closes right
    // after the call. A failure is only logged, and the text is not kept for another try.
    services.Feedback.Post(
        services.Deployment.FeedbackEndPoint, WriteJson(feedback),
        {AppOwner(), [](const std::string& error) { Log::Info("Feedback was not sent: {}", error); }});
}

} // namespace Qel::UI
