/*
 * Declares the node trees of the chapter tiles, the difficulty dropdown and the missions popup,
 * and ties the nodes that the widgets need later to their fields through As. Nothing here reads
 * the game's state: the texts that depend on it are built empty, and several parts start inactive
 * until they are filled and shown. The popup's tree embeds the dropdown's, while its chapter row
 * and map are left empty.
 */
#include "engine/ui/image.h"
#include "engine/ui/push_button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/missions/screens/chapter_visualization.h"
#include "game/missions/screens/missions_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float SelectorSize = 84;
constexpr float EventRewardHeight = 130;

} // namespace

Node BuildTemplate(ChapterSelectorWidget& widget)
{
    // Two modes, each selected or not, give four backgrounds: regular goes from night to gold when
    // selected, hard mode from the shade of coral to its base. The first equals the plate's own
    // colour below, so a tile not yet coloured looks regular and unselected.
    widget.RegularBackground = Palette::Night.Base;
    widget.HardModeBackground = Palette::Coral.Shade;
    widget.SelectedRegularBackground = Palette::Gold.Base;
    widget.SelectedHardModeBackground = Palette::Coral.Base;
    // The order label's unlocked colour is set to the same white below, so keep the two in step.
    widget.DefaultColour = Color::White();
    widget.HardModeColour = Palette::Coral.Light;
    return Tappable(Stack(Plate(Palette::Night.Base)
                              .Fill()
                              .As(widget.selectionBackground)
                              .With<ChangeColorOnLockUIItem>()
                              .As(widget.backgroundController),
                          Number({}, Type::Counter)
                              .Name("Order")
                              .As(widget.orderLabel)
                              .Anchor(Align::Center)
                              .With<ChangeColorOnLockUIItem>(
                                  [](ChangeColorOnLockUIItem& chosen) { chosen.UnlockedColor = Color::White(); })
                              .As(widget.TextColour),
                          Icon({}, 36).Name("Status").As(widget.statusIcon).Anchor(Align::TopRight, -6)))
        .Size(SelectorSize, SelectorSize)
        .OnClick(widget, &ChapterSelectorWidget::Select);
}

Node BuildTemplate(ChapterDifficultyDropdown& dropdown)
{
    const Node active = Tappable(Row(Label({}, Type::SmallName).Name("Mode").As(dropdown.ActiveText),
                                     Icon("icons/dropdown"_picture, 40).Name("Arrow").As(dropdown.Arrow))
                                     .Gap(Space::Tight)
                                     .Align(Align::Center))
                            .Name("Active")
                            .OnClick(dropdown, &ChapterDifficultyDropdown::ShowOptions);
    // The text is bound by the part name "Label", which must match the name that the button kit
    // gives its label.
    const Node option = Button("Option", Style::Secondary)
                            .Small()
                            .Label()
                            .As("Label", dropdown.OptionText)
                            .OnClick(dropdown, &ChapterDifficultyDropdown::SelectOption);
    // The lock joins the button's own content, so it is laid out with the text rather than beside
    // the button.
    option.Part("Content").Child(Icon("icons/lock"_picture, 36).Name("Lock").As(dropdown.OptionLock).Inactive());
    dropdown.OptionButton = option.Get<PushButton>();
    // Under a mode that cannot be played yet, what it waits for.
    const Node whyNot = Caption()
                            .Name("WhyNot")
                            .With<MultiKeyLocalizedText>([](MultiKeyLocalizedText& text) { text.Separator = "\n"; })
                            .As(dropdown.WhyNot)
                            .Inactive();
    // Hiding this column hides the option and the reason together. The reason is also inactive in
    // itself, so showing the column alone does not bring it up.
    const Node choices = Column(option, whyNot).Name("Choices").Gap(Space::Tight).As(dropdown.SelectionArea).Inactive();
    return PillRow(Column(active, choices).Gap(Space::Tight)).Name("Difficulty");
}

Node BuildTemplate(MissionsPopup& popup)
{
    popup.widgetPrefab = Template<MissionWidget>::Own();
    // The map comes under its ground, so that a tap anywhere on it off a marker reaches the ground.
    const Node map =
        Box("Content").As(popup.ContentRoot).OnClick(popup, &MissionsPopup::HideMissionBriefing).As(popup.MapGround);
    // Not const, unlike its neighbours: it is anchored directly when the bars are put together,
    // while the top row is copied first.
    Node progress =
        PillRow(Row(Icon("icons/fight"_picture, 48), Label({}, Type::Counter).As(popup.chapterProgressLabel),
                    Icon("icons/star"_picture, 48), Label({}, Type::Counter).As(popup.chapterStarProgressLabel))
                    .Gap(Space::Tight));
    // The pill and the row inside it are bound apart: one is shown or hidden, the other takes the
    // tiles.
    const Node strip = PillRow(Row().Name("Chapters").Gap(Space::Tight).As(popup.chapterWidgetRoot))
                           .Name("ChapterSelector")
                           .As(popup.chapterSelectorRoot)
                           .Inactive();
    const Node dropdown = Embed<ChapterDifficultyDropdown>().As(popup.Dropdown).Inactive();
    // A timed event's place of the strip: the time it has left, and what it pays.
    const Node timer = Chip("event.start.time_left", Palette::Night.Shade)
                           .As("Label", popup.endTimerText)
                           .Name("EndTimer")
                           .As(popup.EndTimer)
                           .Inactive();
    // The fixed height keeps the row's room in the column even while it holds no rewards.
    const Node rewards = Row().Name("EventRewards").Gap(Space::Tight).Height(EventRewardHeight).As(popup.RewardsRoot);
    const Node top = Row(strip, Column(timer, rewards).Gap(Space::Tight).Align(Align::Right), dropdown)
                         .Gap(Space::Normal)
                         .Align(Align::Top);
    // The map's own bars, which stand aside while a mission's briefing lies over the map.
    const Node bars =
        Box("Bars")
            .Fill()
            .Children(Node(top).Anchor(Align::TopRight, Space::Normal), progress.Anchor(Align::Bottom, Space::Wide))
            .As(popup.Bars);
    // The focus target is a 10 by 10 box that marks a spot in the room beside a dialog. It ignores
    // the pointer, so it takes no taps from the map. The header's title is bound twice, so two
    // fields of the popup refer to the same node.
    return Screen(popup, {},
                  Stack(Scroll(map, ScrollDirection::Horizontal).Name("Map").As(popup.ContentRect).Fill(),
                        RoomBesideDialog().Child(
                            Box("FocusTarget").Size(10).As(popup.MissionFocusTarget).IgnoresPointer()),
                        bars))
        .As("Header/Title", popup.chapterTitle)
        .As("Header/Title", popup.TitleText)
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
