// The switches of this device, the way to help, and the way to start again.
#pragma once

#include "game/core/localization/localized_text.h"
#include "game/ui/popups/bottom_bar_popup_ui.h"

#include <string>

namespace Qel {
class PushButton;
}
namespace Qel::Settings {
struct LaterFile;
}

namespace Qel::UI {

class ToggleSwitch;

class SettingsPopup : public BottomBarPopupUI {
public:
    static constexpr std::string_view Address = "UI/Popups/SettingsPopup";
    static constexpr std::string_view FPSSettingKey = "FPS_KEY";
    static constexpr int LowFrameRate = 30;
    static constexpr int HighFrameRate = 60;

    /// The frame rate that the device's preference asks for, within the two: the start applies it, and the switch
    /// shows it.
    static int PreferredFrameRate();

    /// How settings/links.json is read, as the popup opens.
    static Settings::LaterFile LinksFile();

    Ref<ToggleSwitch> MusicToggle;
    Ref<ToggleSwitch> SoundToggle;
    Ref<PushButton> LanguageChangeButton;
    Ref<Text> FpsText;
    Ref<SceneObject> RestorePurchasesButton;
    Ref<Text> Version;
    Ref<LocalizedText> SupportId;
    Ref<SceneObject> CopiedGraphic;

    std::string PrivacyPolicyURL;
    std::string SupportURL;

    void Init() override;
    void Show() override;
    bool Hide(bool forceClose) override;

    void ChangeLanguage();
    void ToggleFPS();
    void RestorePurchases();
    void OpenSupport();
    void OpenPrivacyPolicy();
    void CopyPlayerId();
    void ResetSave();

private:
    void OnMusicToggled(bool on);
    void OnSoundToggled(bool on);
    void UpdateFPSLabel();

    Subscription CopyMessageDisposable;
};

Node BuildTemplate(SettingsPopup& popup);

} // namespace Qel::UI
