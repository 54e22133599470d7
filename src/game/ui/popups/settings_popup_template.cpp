/*
 * Lays out the settings dialog and binds its controls to the popup's refs and methods. It also
 * reads the web links from the settings and copies them into the popup, which opens them later.
 * The texts that depend on the player or the device are left for SettingsPopup::Init to fill, so
 * the controls get only their place, name and handler here.
 */
#include "engine/assets/settings.h"
#include "foundation/json_convert.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"
#include "game/ui/popups/settings_popup.h"
#include "game/ui/widgets/toggle_switch.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// The field names are the keys in settings/links.json, so renaming one means changing the file
// too.
struct Links {
    std::string PrivacyPolicyURL;
    std::string SupportURL;

    QEL_JSON(PrivacyPolicyURL, SupportURL)
};

// Shared by LinksFile and BuildTemplate, so that both mean the same file.
constexpr std::string_view LinksName = "links";

constexpr Vec2 OptionSize{620, 116};

// One cell of the grid: the spacer takes the free width, which pushes the control to the far end
// from the icon and name.
Node Option(std::string_view icon, const Wording& name, const Node& control)
{
    return Inset(Row(Icon(icon), NameLabel(name), Spacer(), control)).MinSize(OptionSize.x, OptionSize.y);
}

Node Options(SettingsPopup& popup)
{
    const Node language = Button("Language", Style::Secondary)
                              .Label("settings.language_name")
                              .Small()
                              .As(popup.LanguageChangeButton)
                              .OnClick(popup, &SettingsPopup::ChangeLanguage);
    // No text is given here: UpdateFPSLabel writes the number into the part named Label, which
    // FpsText is bound to.
    const Node frameRate = Button("FrameRate", Style::Secondary)
                               .Label()
                               .Small()
                               .As("Label", popup.FpsText)
                               .OnClick(popup, &SettingsPopup::ToggleFPS);
    // The toggles get no handler here; Init gives them their state and their callback.
    return Grid(Option("icons/music"_picture, "settings.music",
                       Embed<ToggleSwitch>().Name("Music").As(popup.MusicToggle)),
                Option("icons/language"_picture, "settings.language", language),
                Option("icons/sound"_picture, "settings.sound",
                       Embed<ToggleSwitch>().Name("Sound").As(popup.SoundToggle)),
                Option("icons/speed"_picture, "settings.frame_rate", frameRate))
        .Columns(2);
}

Node PlayerId(SettingsPopup& popup)
{
    // The copied note starts hidden; CopyPlayerId shows it for a second.
    return Inset(Row(Icon("icons/info"_picture), Label("settings.player_id").As(popup.SupportId), Spacer(),
                     Chip("settings.copied").As(popup.CopiedGraphic).Inactive(),
                     Button("CopyId", Style::Secondary)
                         .Label("settings.copy")
                         .Small()
                         .OnClick(popup, &SettingsPopup::CopyPlayerId)));
}

Node Actions(SettingsPopup& popup)
{
    // This platform's store keeps no purchases to restore.
    return Choices(
        Button("Support").Label("settings.support").OnClick(popup, &SettingsPopup::OpenSupport),
        Button("Privacy", Style::Secondary).Label("settings.privacy").OnClick(popup, &SettingsPopup::OpenPrivacyPolicy),
        Button("RestorePurchases", Style::Secondary)
            .Label("settings.restore")
            .OnClick(popup, &SettingsPopup::RestorePurchases)
            .As(popup.RestorePurchasesButton)
            .Inactive(),
        Button("ResetSave", Style::Danger).Label("settings.reset").OnClick(popup, &SettingsPopup::ResetSave));
}

} // namespace

Settings::LaterFile SettingsPopup::LinksFile()
{
    return Settings::ReadLater<Links>(LinksName);
}

Node BuildTemplate(SettingsPopup& popup)
{
    const auto links = Settings::Read<Links>(LinksName);
    // The local links ends with this function, so the popup keeps its own strings for
    // OpenPrivacyPolicy and OpenSupport.
    popup.PrivacyPolicyURL = links.PrivacyPolicyURL;
    popup.SupportURL = links.SupportURL;
    popup.AllowsCloseOnBackgroundTap = true;
    popup.ClosesOthersOfSameType = true;
    return Dialog(popup, "settings.title",
                  Column(Options(popup), PlayerId(popup), Actions(popup), Caption().As(popup.Version)));
}

} // namespace Qel::UI
