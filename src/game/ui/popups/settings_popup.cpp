/*
 * Fills the settings popup from the managers and the device's saved values when it is initialised,
 * and passes presses on to the manager or desktop service that does the work. The popup keeps no
 * copy of the settings: the frame rate is read back from SaveData whenever it is needed, and the
 * toggles start from what AudioManager reports. Showing and hiding the popup also tells the
 * resource bar to go and to come back.
 */
#include "game/ui/popups/settings_popup.h"

#include "engine/platform/application.h"
#include "engine/platform/desktop.h"
#include "engine/ui/push_button.h"
#include "engine/ui/text.h"
#include "foundation/bus.h"
#include "foundation/timer.h"
#include "game/core/analytics/helpshift_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/localization/localization_manager.h"
#include "game/core/save/save_data.h"
#include "game/events/ui_events.h"
#include "game/liveops/player/player_profile.h"
#include "game/store/iap/iap_store_manager.h"
#include "game/ui/popups/popup_root.h"
#include "game/ui/popups/save_reset_popup.h"
#include "game/ui/widgets/toggle_switch.h"
#include "services/device_info.h"
#include "services/services.h"

#include <algorithm>

namespace Qel::UI {
namespace {

constexpr float CopiedSeconds = 1;

bool IsFrameRateLow()
{
    return SettingsPopup::PreferredFrameRate() == SettingsPopup::LowFrameRate;
}

std::string GetPlayerId()
{
    return PlayfabManager::Instance().PlayerProfile->PlayfabId;
}

} // namespace

int SettingsPopup::PreferredFrameRate()
{
    // 30 stands in when nothing is stored, and a stored 144 comes back as 60.
    return std::clamp(SaveData::GetLocalInt(FPSSettingKey, LowFrameRate), LowFrameRate, HighFrameRate);
}

void SettingsPopup::Init()
{
    BottomBarPopupUI::Init();
    const AudioManager& audio = AudioManager::Instance();
    MusicToggle->Init(audio.MusicEnabled(), {*this, &SettingsPopup::OnMusicToggled});
    SoundToggle->Init(audio.SfxEnabled(), {*this, &SettingsPopup::OnSoundToggled});
    SupportId->ChangeValues(GetPlayerId());
    Version->SetText("v" + Services::Get().Device.AppVersion);
    LanguageChangeButton->SetInteractable(LocalizationManager::Instance().CanChangeLanguage());
    UpdateFPSLabel();
}

void SettingsPopup::Show()
{
    BottomBarPopupUI::Show();
    Bus::Publish(Events::ShowResourceBar{false});
}

bool SettingsPopup::Hide(bool forceClose)
{
    Bus::Publish(Events::ShowResourceBar{true});
    return BottomBarPopupUI::Hide(forceClose);
}

void SettingsPopup::OnMusicToggled(bool on)
{
    AudioManager::Instance().MusicEnabled(on);
}

void SettingsPopup::OnSoundToggled(bool on)
{
    AudioManager::Instance().SfxEnabled(on);
}

void SettingsPopup::ChangeLanguage()
{
    LocalizationManager::Instance().ChangeLanguage();
}

void SettingsPopup::ToggleFPS()
{
    const int frameRate = IsFrameRateLow() ? HighFrameRate : LowFrameRate;
    SaveData::SetLocalInt(FPSSettingKey, frameRate);
    Application::Instance().SetTargetFrameRate(frameRate);
    // The label reads the stored value, so this must come after SetLocalInt. From 30, a press
    // stores and applies 60, and the label then says 60.
    UpdateFPSLabel();
}

void SettingsPopup::UpdateFPSLabel()
{
    FpsText->SetText(std::to_string(IsFrameRateLow() ? LowFrameRate : HighFrameRate));
}

void SettingsPopup::RestorePurchases()
{
    IAP::IAPStoreManager::Instance().RestorePurchases();
}

void SettingsPopup::OpenSupport()
{
    if (HelpshiftManager& desk = HelpshiftManager::Instance(); desk.IsHelpshiftSupported()) {
        desk.ShowFAQ();
    } else {
        Desktop::Instance().OpenUrl(SupportURL);
    }
}

void SettingsPopup::OpenPrivacyPolicy()
{
    Desktop::Instance().OpenUrl(PrivacyPolicyURL);
}

void SettingsPopup::CopyPlayerId()
{
    CopiedGraphic->SetActive(true);
    // Drops the timer of an earlier press, which would hide the note too soon: after presses at 0
    // and 0.8 seconds, at 1.0 and not at 1.8.
    CopyMessageDisposable.Dispose();
    CopyMessageDisposable = Timer::After(*this, CopiedSeconds, [this] { CopiedGraphic->SetActive(false); });
    Desktop::Instance().SetClipboard(GetPlayerId());
}

void SettingsPopup::ResetSave()
{
    // Initialize is handed over to run on the new popup, since it puts up the first question.
    PopupRoot::Instance().Open<SaveResetPopup>(&SaveResetPopup::Initialize, true);
}

} // namespace Qel::UI
