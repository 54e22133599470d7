/*
 * Lays out the player profile popup and binds its nodes to the fields of the popup and of the
 * widgets embedded in it. BuildTemplate sets the identity card beside a scrolling column of ranks
 * and teams. The helpers take their target field by reference and fill it through As, which is how
 * the popup's code reaches nodes that exist only in this layout. Parts that depend on the profile,
 * such as the lock icon, the notification badge and the texts for a missing team or rank, start
 * inactive.
 */
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/heroes/screens/hero_gallery_ui_item.h"
#include "game/liveops/player/avatar_picture.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/ui/kit/kit.h"
#include "game/ui/widgets/lockable.h"

namespace Qel::UI {

using namespace Kit;

namespace {

constexpr float AvatarSize = 240;
constexpr float IdentityWidth = 560;
// The level row is measured from this too: its bar is 440 - 112 = 328 wide, which leaves 16 beside
// the 96 wide level badge.
constexpr float NameWidth = 440;
// Serves both as the height of the clipped box and as the resting offset of the panel in it, so
// the two must stay equal for the panel to rest out of sight.
constexpr float ErrorHeight = 72;
constexpr float RankWidth = 420;
/// Five of them fill a team's row beside the player's card on a 16:9 screen.
constexpr float HeroCardWidth = 216;
constexpr float HeroCardHeight = 286;
/// The room that a 16:9 screen leaves under the header.
constexpr float PageHeight = 900;

/// Shows `target` while unlocked, and `substitute` while locked.
Node Switched(const Node& target, const Node& substitute, Ref<LockableUIGroup>& group)
{
    // Both nodes share one place, so the layout does not move when the lock changes which of them
    // is seen.
    Node holder = Stack(target, substitute);
    holder.With<SwitchOnLockUIItem>([&](SwitchOnLockUIItem& lock) {
        lock.Target = target.Get<SceneObject>();
        lock.LockedSubstitute = substitute.Get<SceneObject>();
    });
    // The group looks the switch up on the holder, so the switch has to be added before it.
    holder.With<LockableUIGroup>(
        [&](LockableUIGroup& lock) { lock.Children.push_back(holder.Get<SwitchOnLockUIItem>()); });
    return holder.As(group);
}

// The dash stands until the widget writes a rank into the bound text.
Node Rank(const Wording& label, Ref<Text>& value)
{
    return Column(Label(label).Align(Align::Center),
                  Number("-", Type::Figures(Type::Heading.Size)).Name("Value").As(value))
        .Gap(0);
}

Node RankWidget(std::string name, const Wording& title, LeaderboardTypes mode, Ref<RankInfoWidget>& field)
{
    return Embed<RankInfoWidget>([&](RankInfoWidget& widget) {
               // Both boards share this layout; the mode stored here is what tells one widget from
               // the other.
               widget.ModeType = mode;
               const Node ranks = Row(Rank("profile.rank.current", widget.CurrentRank).Name("Current"),
                                      Rank("profile.rank.best", widget.TopRank).Name("Best"))
                                      .Name("Ranks")
                                      .Gap(Space::Section);
               // Starts inactive to match a group that is not locked yet. It has no wording of its
               // own here, since the widget picks between its two keys, no data and locked.
               const Node locked = Caption().Name("Locked").As(widget.LockedText).Inactive();
               return Inset(Column(Label(title, Type::Name), Switched(ranks, locked, widget.LockableDisplay))
                                .Gap(Space::Tight)
                                .Padding(Space::Normal))
                   .MinSize(RankWidth, 0);
           })
        .Name(std::move(name))
        .As(field)
        .Grow();
}

Node Team(std::string name, const Wording& title, Ref<ProfileTeamUI>& field)
{
    return Embed<ProfileTeamUI>([&](ProfileTeamUI& team) {
               const Node power = Label("profile.team.power", Type::Counter).Name("Power").As(team.PartyPower);
               // The spacer pushes the power and the lock icon to the far end of the row. The
               // header stays outside Switched below, so the switch replaces only the cards.
               const Node header = Row(Label(title, Type::Name), Spacer(), power,
                                       Icon("icons/lock"_picture, 48).Name("Lock").As(team.PartyLockIcon).Inactive());
               // A team that is wider than its room, as on a 4:3 screen's narrower canvas, stands in one line a size
               // smaller rather than push the page, and its header with it, past the screen's edges.
               const Node cards = Row().Name("Heroes").Gap(Space::Tight).As(team.PartyRoot);
               // Left without a key, because the reason for a missing team arrives with the call
               // to ShowHeroes or ShowLocked.
               const Node empty = Label().Name("NoTeam").As(team.NoPartyText).Inactive();
               return Inset(Column(header, Switched(Fitted(cards).Justify(Align::Left), empty, team.PartyLock))
                                .Gap(Space::Tight)
                                .Padding(Space::Normal));
           })
        .Name(std::move(name))
        .As(field);
}

Node NameError(PlayerProfilePopup& popup)
{
    return Embed<NameChangeErrorUI>([](NameChangeErrorUI& error) {
               error.SlideOutPositionY = 0;
               // The box is 72 high and clips, and the panel starts 72 away from its centre, so a
               // panel no taller than the box lies wholly outside it. Sliding to
               // SlideOutPositionY, which is 0, brings it to the middle. Without the clip it would
               // lie over its neighbours while at rest.
               const Node panel =
                   Pill(Icon("icons/warning"_picture, 44).Name("Error").As(error.ErrorIcon),
                        Icon("icons/skull"_picture, 44).Name("Profane").As(error.ProfanityIcon).Inactive(),
                        Caption().Name("Text").As(error.ErrorText))
                       .Name("Panel")
                       .Anchor(Align::Center, {0, ErrorHeight})
                       .As(error.ErrorRoot);
               return Box("NameError").Height(ErrorHeight).Clip().Child(panel);
           })
        .As(popup.NameChangeError);
}

Node Identity(PlayerProfilePopup& popup)
{
    // The whole stack is one button, so a tap on the picture or on the edit icon leads to
    // ChangeIcon. The layout is the same for every profile; the edit icons and the button are
    // bound separately so that the popup can switch them for a read-only one.
    Node avatar = Tappable(Stack(AvatarPicture(AvatarSize, popup.FrameBackground, popup.Portrait, popup.Frame),
                                 Icon("icons/edit"_picture, 64)
                                     .Name("EditAvatar")
                                     .Anchor(Align::BottomRight, Space::Tight)
                                     .As(popup.EditAvatarIcon),
                                 Badge().As(popup.AvatarNotification).Inactive())
                               .Size(AvatarSize))
                      .Name("AvatarButton")
                      .As(popup.EditAvatarButton)
                      .OnClick(popup, &PlayerProfilePopup::ChangeIcon);
    const Node name = Row(InputBox("Name", "profile.name.placeholder").Width(NameWidth).As(popup.PlayerNameInput),
                          Icon("icons/edit"_picture, 48).Name("EditName").As(popup.EditNameIcon))
                          .Gap(Space::Tight)
                          .AlignSelf(Align::Center);
    Node level = LevelBadge({}, 96).Name("LevelBadge");
    // The number lies inside a ready-made badge, so it is found by the part's name, which must
    // match the one the kit gives it.
    level.Part("Level").With<Text>().As(popup.LevelText);
    const Node progress = Bar(BarColor::Progress, 0, 36).Width(NameWidth - 112);
    progress.Part("Value").With<LocalizedText>([](LocalizedText& text) { text.ChangeKey("hud.progress"); });
    // As is called on a copy because progress is const; the copy refers to the same node, so the
    // bindings hold for the bar placed in the row below.
    Node(progress).As("Fill", popup.LevelProgressFill).As("Value", popup.LevelProgressText);
    return Parchment(Column(avatar.AlignSelf(Align::Center), name, NameError(popup),
                            Row(level, progress).Gap(Space::Normal).AlignSelf(Align::Center),
                            Caption("profile.id").Name("PlayerId").As(popup.PlayerID))
                         .Gap(Space::Normal)
                         .Justify(Align::Center)
                         .Padding(Space::Wide))
        .Width(IdentityWidth);
}

} // namespace

Node BuildTemplate(PlayerProfilePopup& popup)
{
    const Node ranks =
        Row(RankWidget("ArenaRank", "profile.rank.arena", LeaderboardTypes::PvP, popup.ArenaRankWidget),
            RankWidget("DungeonRank", "profile.rank.dungeon", LeaderboardTypes::Dungeon, popup.DungeonRankWidget))
            .Gap(Space::Normal);
    // Only these records scroll; the identity card stays in place beside them.
    const Node records = Column(ranks, Team("AttackTeam", "profile.team.attack", popup.AttackingTeam),
                                Team("DefenceTeam", "profile.team.defence", popup.DefendingTeam))
                             .Gap(Space::Normal)
                             .Padding(Space::Normal);
    // On a taller screen the page keeps its 16:9 height and stands in the middle, rather than its card stretching
    // far below its records.
    const Node page = Row(Identity(popup), Scroll(records, ScrollDirection::Vertical).Grow())
                          .Gap(Space::Wide)
                          .Grow()
                          .MaxHeight(PageHeight);
    return Screen(popup, "profile.title", Column(page).Justify(Align::Center).Grow());
}

// Gives the shared hero card the size used in a team's row. Five cards take 5 * 216 = 1080 before
// the gaps, and the Fitted row in Team scales down when its room is narrower.
Node HeroCardForProfile(HeroGalleryUIItem& card)
{
    return HeroCard(card, HeroCardWidth, HeroCardHeight, false);
}

} // namespace Qel::UI
