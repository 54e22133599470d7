// The player's name and avatar.
#include "foundation/bus.h"
#include "foundation/format.h"
#include "foundation/log.h"
#include "foundation/string_utility.h"
#include "foundation/timer.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/events/core_events.h"
#include "game/liveops/player/player_profile.h"
#include "game/ui/settings/game_settings_holder.h"
#include "game/ui/settings/localization_keys.h"
#include "game/ui/settings/player_settings.h"
#include "services/backend.h"
#include "services/games_service.h"
#include "services/services.h"

namespace Qel::PlayFab {
namespace {

using Services::BackendError;
using Services::BackendErrorCode;

// The pause between receiving the index and asking for the name built from it.
constexpr double GeneratedNameDelay = 1;

const Settings::PlayerSettings& PlayerSettings()
{
    return GameSettingsHolder::Instance().PlayerSettings;
}

// Any code other than the two named here falls to the generic key, so every refusal has a text to
// show.
std::string GetNameErrorKey(BackendErrorCode code)
{
    switch (code) {
    case BackendErrorCode::ProfaneDisplayName:
        return PlayerSettings().ProfanePlayerNameErrorKey;
    case BackendErrorCode::NameNotAvailable:
        return PlayerSettings().UnavailablePlayerNameErrorKey;
    default:
        return PlayerSettings().GenericPlayerNameErrorKey;
    }
}

} // namespace

// An empty name fails without a call to the backend, but by the same event as a refusal, so
// listeners handle both alike.
void PlayfabManager::ChangeDisplayName(const std::string& name)
{
    if (name.empty()) {
        Bus::Publish(Events::PlayerNameChangeFailed{PlayerSettings().EmptyPlayerNameErrorKey});
    } else {
        UpdatePlayfabDisplayName(name);
    }
}

void PlayfabManager::SetDisplayName(const std::string& name)
{
    if (!name.empty()) {
        PlayerProfile->DisplayName = name;
    }
}

void PlayfabManager::UpdateSocialName()
{
    // A name of nothing but spaces counts as none; any other name is left as it is.
    if (IsBlank(PlayerProfile->DisplayName)) {
        UpdateSocialPlatformDisplayName();
    }
}

void PlayfabManager::UpdateSocialPlatformDisplayName()
{
    Log::Info("Checking social platform username");
    const Services::GamesUser& user = Services::Get().Games.GetLocalUser();
    if (!user.Authenticated || IsBlank(user.UserName)) {
        GenerateNewDisplayName();
        return;
    }
    // A listener left from an earlier attempt is ended first, so that one refusal does not start
    // two generated names.
    PlayerNameChangeFailedListener.Dispose();
    PlayerNameChangeFailedListener =
        Bus::Subscribe<Events::PlayerNameChangeFailed>(*this, &PlayfabManager::GenerateNewDisplayName);
    // Asked only once the listener is in place, so that a refusal finds it however soon the answer
    // comes.
    UpdatePlayfabDisplayName(user.UserName);
}

// Reached directly when there is no usable games-service name, or through the listener when the
// backend refuses that name. The index comes first, then the name made from it.
void PlayfabManager::GenerateNewDisplayName()
{
    Log::Info("Generating new display name");
    const auto onIndex = [this](const Json& result) {
        // The lambda holds its own copy of the result, which it reads only after the delay, when
        // the answer's callback has long returned.
        Timer::After(*this, GeneratedNameDelay, [this, result] {
            const std::string& key = GameSettingsHolder::Instance().LocalizationKeys.DefaultPlayerNameTemplate;
            const std::string format = LocalizationManager::Instance().GetText(key);
            UpdatePlayfabDisplayName(Format(format, result.At("Id").AsInt()));
        });
    };
    // No event and no second attempt follow here: the profile's name stays as it was.
    const auto onError = [](const BackendError& error) {
        Log::Warning("Failed to generate new display name index: {}", error.ErrorMessage);
    };
    Services::Get().Backend.ExecuteCloudScript(
        {.FunctionName = "GenerateNewDisplayNameIndex", .FunctionParameter = {}, .GeneratePlayStreamEvent = true},
        {*this, onIndex}, {*this, onError});
}

void PlayfabManager::UpdatePlayfabDisplayName(const std::string& name)
{
    Log::Info("Updating display name: {}", name);
    // The profile takes the name only once the backend has accepted it, and before the event, so
    // that listeners read the new one. Ending the listener matters too: left alive, it would
    // answer a later refusal of the player's own rename with a generated name.
    const auto onAccepted = [this, name] {
        PlayerProfile->DisplayName = name;
        Bus::Publish(Events::PlayerNameChangeSuccess{});
        PlayerNameChangeFailedListener.Dispose();
    };
    Services::Get().Backend.UpdateUserTitleDisplayName(
        name, {*this, onAccepted}, {*this, [this, name](const BackendError& error) { OnNameRefused(name, error); }});
}

void PlayfabManager::OnNameRefused(const std::string& name, const BackendError& error)
{
    Log::Warning("Failed to set playfab user display name [{}]: {}", name, error.GenerateErrorReport());
    // The listener hears this one refusal, so a generated name that is refused in its turn starts no other.
    Bus::Publish(Events::PlayerNameChangeFailed{GetNameErrorKey(error.Error)});
    // This must follow the publish: ended before it, the listener would miss the refusal of a
    // games-service name, and no name would be generated.
    PlayerNameChangeFailedListener.Dispose();
}

void PlayfabManager::ChangeAvatar(const std::string& portraitId, const std::string& frameId)
{
    // Both ids are set before the call below, which serializes the profile as it then stands.
    PlayerProfile->FrameId = frameId;
    PlayerProfile->PortraitId = portraitId;
    UpdatePlayerAvatarUrl();
}

void PlayfabManager::LoadPlayerAvatar(const std::string& avatarUrl)
{
    // An empty text, like any other that is no avatar, gives the default one.
    PlayerProfile->DeserializePlayerAvatar(avatarUrl);
    // Changes the profile alone; nothing is sent to the backend.
    Bus::Publish(Events::PlayerAvatarUpdated{});
}

void PlayfabManager::UpdatePlayerAvatarUrl()
{
    const std::string avatar = PlayerProfile->SerializePlayerAvatar();
    const auto onError = [avatar](const BackendError& error) {
        Log::Warning("Failed to set playfab avatar url [{}]: {}", avatar, error.GenerateErrorReport());
    };
    Services::Get().Backend.UpdateAvatarUrl(avatar, {}, {*this, onError});
    // Published without waiting for the answer. A failed upload is only logged, and the profile
    // keeps the new avatar.
    Bus::Publish(Events::PlayerAvatarUpdated{});
}

} // namespace Qel::PlayFab
