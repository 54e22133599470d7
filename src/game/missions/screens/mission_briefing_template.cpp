#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/missions/screens/mission_briefing.h"
#include "game/ui/kit/kit.h"
#include "game/ui/layout/scroll_view_side_markers.h"
#include "game/ui/widgets/error_animated_tooltip.h"
#include "game/ui/widgets/lockable.h"
#include "game/ui/widgets/star_widget.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float PortraitSize = 150;
constexpr float RowHeight = 170;
constexpr float HealthBarWidth = PortraitSize * 0.5f;
constexpr float ConditionPortraitSize = 96;
constexpr float ConditionTextWidth = 300;
/// Six whole tiles of rewards side by side, with room in the sheet for the row's arrows beyond them.
constexpr int RewardsInSight = 6;
constexpr float RewardTileSize = 150;
constexpr float RewardsWidth = RewardsInSight * RewardTileSize + (RewardsInSight - 1) * DefaultGap + 2 * Space::Tight;

/// A heading over what it names. The rewards and the foes are what the briefing is about, and the guide, who speaks of
/// the mission, leaves them in sight, and each heading whole: a sliver of a section may be the whole of its heading.
Node Section(const Wording& heading, const Node& content)
{
    return Column(Label(heading, Type::Name).With<Featured>(), content).Gap(Space::Tight).With<Featured>();
}

} // namespace

Node BuildTemplate(MissionBriefingCharacterDisplay& portrait)
{
    return Tappable(LevelRankIcon(portrait, PortraitSize)
                        .Children(
                            Icon("icons/skull"_picture, 48).Anchor(Align::TopLeft, -Space::Tight).As(portrait.BossIcon),
                            // Beside the level, which it would otherwise cover.
                            Bar(BarColor::Enemy, 1, 16)
                                .Name("Health")
                                .Width(HealthBarWidth)
                                .Anchor(Align::BottomRight, Space::Tight)
                                .As("Fill", portrait.HealthBarFill)
                                .As(portrait.HealthBar)
                                .Inactive(),
                            Chip(Verbatim("x2"), "ui/pill"_picture)
                                .Name("Amount")
                                .Anchor(Align::TopRight, -Space::Tight)
                                .As("Label", portrait.AmountText)
                                .As(portrait.Amount)
                                .Inactive()))
        .OnClick(portrait, &MissionBriefingCharacterDisplay::HandleClick);
}

Node BuildTemplate(MissionBriefing& popup)
{
    popup.LockedTextKey = "briefing.locked";
    popup.AutoWinNeedsThreeStarsKey = "briefing.auto_win_needs_three_stars";
    popup.OrdinarySetsApart = [] {
        // On a pill of its own: in a language where the word is one letter, that letter alone reads as a bullet.
        return Stack(Chip("briefing.or", "ui/pill"_picture)).Name("OrdinarySetsApart").Padding(Space::Tight, 0);
    };
    const Node power =
        Row(Icon("icons/power"_picture, 48), Number().Name("EnemyPower").As(popup.enemyPowerLabel)).Gap(Space::Tight);
    // What the fight must not lose, such as a hero who must not fall, closes the foes' row beside their power, so
    // that a briefing with a condition is no taller than one without.
    const Node loseCondition =
        Inset(Row(Fitted(Embed<MissionBriefingCharacterDisplay>().As(popup.LoseConditionCharacter))
                      .Size(ConditionPortraitSize),
                  Paragraph().As(popup.LoseConditionText).MaxWidth(ConditionTextWidth))
                  .Gap(Space::Tight))
            .Padding(Space::Tight)
            .Name("LoseCondition")
            .As(popup.LoseConditionRoot)
            .Inactive();
    // The enemies' power closes their row, which leaves the dialog room under the bars at 16:9.
    const Node enemies = Row(Stack(Embed<MissionBriefingCharacterDisplay>().As(popup.BossDisplay))
                                 .Name("Boss")
                                 .As(popup.BossDisplayParent),
                             MarkedScrollRow()
                                 .Name("Enemies")
                                 .As("Items", popup.enemyDisplayRoot)
                                 .As(popup.enemiesScrollMarkerController)
                                 .Grow(),
                             Column(power, loseCondition).Gap(Space::Tight).Align(Align::Right))
                             .Gap(Space::Normal)
                             .Height(RowHeight);
    const Node autoWin = Button("AutoWin", Style::Secondary)
                             .Label("briefing.auto_win")
                             .Price("icons/currency_premium"_picture)
                             .As("Price", popup.winMissionButtonText)
                             .As(popup.winMissionButton)
                             .OnClick(popup, &MissionBriefing::HandleAutoWinMissionClick);
    Node price = autoWin.Part("Price");
    WithCostLockLook(price, popup.winMissionButtonColorSwitcher, popup.winMissionButtonTextmaterialSwitcher);
    // Beside the auto-win, and not on it, so that its word is not greyed with the button that it speaks of.
    const Node refusal = Embed<ErrorAnimatedTooltip>().Name("AutoWinRefusal").As(popup.AutoWinRefusal);
    const Node autoWinHolder = Box("AutoWinHolder").As(popup.AutoWinButton).Children(autoWin, refusal);
    const Node start = Button("Start")
                           .Label("briefing.start")
                           .As(popup.startMissionButton)
                           .OnClick(popup, &MissionBriefing::HandleStartMissionClick);
    // The map stays bare beside it: a tap on another marker shows that mission here instead, and one on the map's
    // ground closes it.
    return DialogBeside(popup, {},
                        Column(Stars(3, 64).AlignSelf(Align::Center).As(popup.starWidget),
                               // Tiles at their own size, so that their counts stay readable: as many whole ones as the
                               // sheet holds, and an arrow where more lie further along.
                               Section("briefing.rewards", MarkedScrollRow(ScrollRewardRow())
                                                               .Name("Rewards")
                                                               .Size(RewardsWidth, RowHeight)
                                                               .AlignSelf(Align::Center)
                                                               .As("Items", popup.rewardDisplayRoot)
                                                               .As(popup.rewardsScrollMarkerController)),
                               Section("briefing.enemies", enemies),
                               Caption().Name("LockedText").As(popup.LockedText).Inactive(),
                               Choices(autoWinHolder, start))
                            .Gap(Space::Normal))
        .As("Ribbon/Title", popup.Title)
        .Child(Tooltips(popup));
}

} // namespace Qel::UI
