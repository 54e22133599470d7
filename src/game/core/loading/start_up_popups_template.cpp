// The look of the popups that can show before the game has loaded. Their texts are built in.
#include "game/core/loading/error_popup.h"
#include "game/core/loading/save_conflict_popup.h"
#include "game/core/loading/update_game_popup.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// The guide beside what she has to say.
Node Announcement(std::string_view mood, Node words)
{
    // The picture takes 220 of the width and the words 680, which makes the row 900 wide plus the
    // gap.
    return Row(Picture(mood).Size(220, 260), words.Width(680)).Gap(Space::Wide);
}

// Binds the button and its label to the fields of one ButtonAndText, through which the popup can
// reach them once the nodes are built. The label gets no text here, because that differs from one
// error to the next.
Node ErrorButton(std::string name, Style style, ErrorPopup::ButtonAndText& fields)
{
    return Button(std::move(name), style).Label().As(fields.Button).As("Label", fields.Text);
}

// Builds one side of the comparison and binds its texts to `display`, where
// SaveConflictPopup::SetDataDisplay later writes the values. Both sides are made here, so they
// show the same rows in the same order; only the name, the heading and the choice differ. Each
// side needs a display of its own.
Node SaveColumn(std::string name, const Node& heading, SaveConflictPopup::SaveDataDisplay& display, const Node& choice)
{
    // The two captions at the end have no key yet: SetDataDisplay gives them one only when the
    // summary has the date.
    return Column(heading, StatRow("icons/crown"_picture, "conflict.council").As("Value", display.CouncilLevelText),
                  Inset(Row(Amount("icons/currency_premium"_picture).As("Value", display.PremiumText).Name("Premium"),
                            Amount("icons/currency_food"_picture).As("Value", display.FoodText),
                            Amount("icons/currency_materials"_picture).As("Value", display.MaterialsText))
                            .Gap(Space::Wide)
                            .Justify(Align::Center)),
                  Caption().As(display.LastPlayedText), Caption().As(display.AccountCreatedText), choice)
        .Name(std::move(name))
        .Width(600);
}

} // namespace

// Both buttons are built whatever the error is, though a caller such as RetryLoading::ShowError
// describes only one.
Node BuildTemplate(ErrorPopup& popup)
{
    popup.ShowNavigationButtons = false;
    // The popup takes a sorting order of its own, one above the input blocker, so that an error is
    // not hidden behind the blocker.
    popup.OverrideBackgroundSorting = true;
    popup.BackgroundSortingOrder = Layer::InputBlocker + 1;
    // It brings a shade of its own, which also covers the bars.
    popup.DimsWhatIsBeneath = false;
    const Node content =
        Column(Announcement("guide/tansy_negative"_picture, Paragraph().As(popup.Description)),
               Row(ErrorButton("Button0", Style::Normal, popup.Button0).OnClick(popup, &ErrorPopup::Button0Click),
                   ErrorButton("Button1", Style::Secondary, popup.Button1).OnClick(popup, &ErrorPopup::Button1Click))
                   .Justify(Align::Center));
    // The filled box is the shade that replaces the one turned off above. The frame gets no title
    // key, since the title comes with the error and is written through Header.
    return Box().Fill().Background(Palette::Dim).Child(DialogFrame({}, content).As("Ribbon/Title", popup.Header));
}

// The texts are fixed keys, so no field is bound and nothing has to be filled in after the build.
Node BuildTemplate(UpdateGamePopup& popup)
{
    return DialogFrame("update.title",
                       Column(Announcement("guide/tansy_positive"_picture, Paragraph("update.text")),
                              Button("Update").Label("update.button").OnClick(popup, &UpdateGamePopup::OnUpdateClick)));
}

Node BuildTemplate(SaveConflictPopup& popup)
{
    // Init applies these three keys to the texts bound below, which are built without a key. They
    // must therefore be set by the time Init runs.
    popup.AndroidDescKey = "conflict.text";
    popup.AndroidButtonKey = "conflict.use_cloud";
    popup.AndroidHeaderKey = "conflict.cloud";
    // Both buttons are called "Keep", and the column names "Cloud" and "Device" tell them apart.
    // In each column the display and the click handler belong to the same save; exchanging one
    // without the other would keep the save that the player did not pick.
    return DialogFrame("conflict.title",
                       Column(Paragraph().MaxWidth(1200).As(popup.DescriptionText),
                              Row(SaveColumn("Cloud", Heading().As(popup.ServicesHeaderText), popup.ServicesDataDisplay,
                                             Button("Keep")
                                                 .Label()
                                                 .As("Label", popup.ServicesButtonText)
                                                 .OnClick(popup, &SaveConflictPopup::UseServicesSave)),
                                  SaveColumn("Device", Heading("conflict.device"), popup.DeviceDataDisplay,
                                             Button("Keep", Style::Secondary)
                                                 .Label("conflict.use_device")
                                                 .OnClick(popup, &SaveConflictPopup::UseDeviceSave)))
                                  .Gap(Space::Section))
                           .Gap(Space::Wide));
}

} // namespace Qel::UI
