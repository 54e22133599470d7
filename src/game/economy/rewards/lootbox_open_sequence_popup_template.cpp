/*
 * Builds the popup's node tree and fills in the layout numbers that its code reads later. The
 * opening and the summary are two full-size boxes, of which the second starts inactive, and
 * ShowStep and ShowSummary switch between them. The positions and sizes of the summary are worked
 * out here for both cases, with and without a chest, and ShowSummary picks one of them at run
 * time.
 */
#include "engine/motion/figure_graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/economy/rewards/lootbox_content_ui.h"
#include "game/economy/rewards/lootbox_open_sequence_popup.h"
#include "game/economy/rewards/lootbox_reward_entry_ui.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float ChestSize = 440;
// Also part of the sums in BuildTemplate, so a change here moves the summary as well as the chest.
constexpr float EndChestSize = 520;
/// Below the contents button.
constexpr float ContentsTop = Space::Section + Space::Touch + Space::Normal;
/// A summary tile with room for its label, and the room between tiles.
constexpr float SummaryCellWidth = LootboxRewardSmallUI::TileWidth;
constexpr float SummaryCellHeight = LootboxRewardSmallUI::TileSize + 64;
constexpr float SummaryGap = Space::Wide;
/// The room that the summary takes; more rows than this share it.
constexpr int SummaryRows = 3;

// Counts one gap fewer than cells, since no gap follows the last. With cells 100 wide and gaps of
// 10, three columns take 3 * 110 - 10 = 320.
Vec2 SummarySize(int columns)
{
    const auto span = [](int count, float cell) {
        return static_cast<float>(count) * (cell + SummaryGap) - SummaryGap;
    };
    return {span(columns, SummaryCellWidth), span(SummaryRows, SummaryCellHeight)};
}

Node Chest(std::string name, Ref<LootboxAnimationController>& field, float size)
{
    return UiSkeleton("rigs/chest"_rig).Name(std::move(name)).Size(size).With<LootboxAnimationController>().As(field);
}

} // namespace

Node BuildTemplate(LootboxOpenSequencePopup& popup)
{
    popup.TapToOpenLocalizationKey = "lootbox.tap_to_open";
    popup.TapToContinueLocalizationKey = "lootbox.tap_to_continue";
    popup.ShowNavigationButtons = false;
    popup.OverrideBackgroundSorting = true;
    // Its shade is its own: the catcher of the tap that goes on.
    popup.DimsWhatIsBeneath = false;
    // Has no text of its own: ShowStep gives it the key for opening first, then the one for
    // continuing.
    const Node prompt =
        Label({}, Type::Heading).Name("TapToContinue").As(popup.TapToContinueText).Anchor(Align::Bottom, {0, 96});
    const Node entry =
        Embed<LootboxRewardEntryUI>().Name("Presented").As(popup.RewardEntry).Anchor(Align::Center, {0, 230});
    const Node start =
        Box("SequenceStart")
            .Fill()
            .Children(Chest("ChestStart", popup.LootboxIconStart, ChestSize).Anchor(Align::Center, {0, -150}), entry,
                      prompt)
            .As(popup.SequenceStart);
    // Taken from the same column limits that ShowSummary clamps to, so a full row fits the grid
    // exactly. The side size must be set before the pair is measured below.
    popup.SummarySideSize = SummarySize(popup.SummaryContentSideMaxColumns);
    popup.SummaryCenterSize = SummarySize(popup.SummaryContentCenterMaxColumns);
    // The chest and the summary side by side, a section apart, the pair in the middle.
    const float pairWidth = EndChestSize + Space::Section + popup.SummarySideSize.x;
    // Offsets are from the centre to each part's own centre. With a section of 40 and a summary
    // 640 wide, the pair is 1200: the chest sits at (520 - 1200) / 2 = -340 and covers -600 to
    // -80, the summary sits at 280 and covers -40 to 600, which leaves the 40 between them.
    const float chestX = (EndChestSize - pairWidth) / 2;
    popup.SummarySidePos = {(pairWidth - popup.SummarySideSize.x) / 2, 0};
    popup.SummaryCenterPos = {0, 0};
    const Node grid = RewardGrid().Name("Rewards").Gap(SummaryGap).As(popup.RewardsParent);
    // The same grid bound twice more: the popup adds tiles to it as an object, and sets its
    // columns and its size through these two fields.
    Node(grid).As(popup.SummaryContentLayout).As(popup.SummaryContentTransform);
    const Node end =
        Box("SequenceEnd")
            .Fill()
            .Child(Chest("ChestEnd", popup.LootboxIconEnd, EndChestSize).Anchor(Align::Center, {chestX, 0}))
            .Child(Box("Summary").Child(grid).Anchor(Align::Center).As(popup.SummaryTransform))
            .Child(Label("lootbox.tap_to_close", Type::Heading).Anchor(Align::Bottom, {0, 96}))
            .As(popup.SequenceEnd)
            .Inactive();
    // Stands outside both sequences, so it stays through the opening and the rewards until
    // ShowSummary hides it.
    const Node skip = Button("Skip", Style::Secondary)
                          .Label("lootbox.skip")
                          .Small()
                          .OnClick(popup, &LootboxOpenSequencePopup::OnSkipClicked)
                          .As(popup.SkipButton)
                          .Anchor(Align::TopRight, Space::Section);
    const Node contentButton = Button("Contents", Style::Dark)
                                   .Label("lootbox.contents")
                                   .Icon("icons/info"_picture)
                                   .Small()
                                   .OnClick(popup, &LootboxOpenSequencePopup::ToggleContents)
                                   .As(popup.ContentButton)
                                   .Anchor(Align::TopLeft, Space::Section);
    // Under its button, which must stay in reach to put the panel away.
    const Node contents = Embed<LootboxContentUI>()
                              .As(popup.ContentPanel)
                              .Anchor(Align::TopLeft, {Space::Section, -ContentsTop})
                              .Inactive();
    // The catcher fills the whole screen while the rest keeps to the safe area, so a tap at the
    // very edge still counts.
    return Box("LootboxOpenSequence")
        .Fill()
        .Children(ColorBox(Palette::Dim)
                      .Name("TapCatcher")
                      .Fill()
                      .BlocksPointer()
                      .OnClick(popup, &LootboxOpenSequencePopup::OnContinueClicked),
                  SafeArea(start, end, skip, contentButton, contents))
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
