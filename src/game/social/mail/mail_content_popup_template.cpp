/*
 * Builds the widget trees of a reward tile and of the mail page, and binds their objects to the
 * fields that the popup code works with. Clicks are tied to methods of the popup here, while
 * texts, visibility and button states are set later by its Setup. The tweens are only configured
 * here, and the tile's code starts, completes or resets them.
 */
#include "engine/ui/image.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/social/mail/mail_content_popup.h"
#include "game/ui/animations/color_tweens.h"
#include "game/ui/animations/transform_tweens.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

// The page and its reward column share one row: 1300 less 500 leaves 800 for the words, less the
// gap between them.
constexpr float PageWidth = 1300;
constexpr float RewardsWidth = 500;
constexpr float RewardsHeight = 340;
constexpr float CheckSize = 96;
constexpr float GlowSize = 180;
constexpr float BlockerAlpha = 0.55f;
// Shared by the tile's three tweens. With the default delay of 0.35 seconds the check mark is
// fully shown 0.65 seconds after the claim.
constexpr float MarkSeconds = 0.3f;

// The tiles are switched on and off as mails change, and a tween that started on enabling would
// play then, without a claim.
void NotOnEnable(Animations::TweenAnimation& tween, float duration)
{
    tween.StartOnEnabled = false;
    tween.Duration = duration;
}

} // namespace

Node BuildTemplate(MailRewardItemUI& tile)
{
    Node glows = Box("Glows").Size(GlowSize).Anchor(Align::Center).IgnoresPointer();
    using GameData::RarityType;
    // A rarity missing from this list gets no entry in the tile's table, and ShowParticle then
    // shows no glow for it.
    const std::pair<RarityType, Color> rarities[] = {{RarityType::Common, Palette::Common},
                                                     {RarityType::Rare, Palette::Rare},
                                                     {RarityType::Epic, Palette::Epic},
                                                     {RarityType::Legendary, Palette::Legendary}};
    for (const auto& [rarity, color] : rarities) {
        // Set makes an empty entry and returns a reference to it, which is then bound to the
        // picture.
        Ref<SceneObject>& field = tile.RarityParticleSystems.Set(rarity, {});
        glows.Child(Picture("effects/glow"_picture).Fill().Tint(color).As(field).Inactive());
    }
    // Dims a claimed tile. It ignores the pointer, which the tile's root takes for itself.
    const Node blocker = Plate(Palette::Dim)
                             .Fill()
                             .Name("Blocker")
                             .IgnoresPointer()
                             .With<Animations::FadeTween>([](Animations::FadeTween& fade) {
                                 NotOnEnable(fade, MarkSeconds);
                                 // Stops short of opaque, so the reward can still be seen under
                                 // the dimming.
                                 fade.EndAlpha = BlockerAlpha;
                             });
    const Node check =
        Icon("icons/check"_picture, CheckSize)
            .Name("Claimed")
            .Anchor(Align::Center)
            .As(tile.ClaimedCheckMark)
            .Inactive()
            .With<Animations::ScaleTween>([](Animations::ScaleTween& grow) { NotOnEnable(grow, MarkSeconds); });
    // The nodes are const, so they are bound through copies, which still refer to the same
    // objects.
    Node(check).As(tile.CheckmarkAnimation);
    Node(blocker).As(tile.BlockerFadeAnimation);
    // Each tween needs its target: the scale works on the object, the fade on the image.
    Node(check).Get<Animations::ScaleTween>().Target = check.GetObject();
    Node(blocker).Get<Animations::FadeTween>().Target = Node(blocker).Get<Image>();
    Node root = RewardTileLayers(tile).Name("RewardItem").BlocksPointer().Children(blocker, check);
    root.With<Animations::PunchScaleTween>([](Animations::PunchScaleTween& punch) {
        NotOnEnable(punch, MarkSeconds);
        punch.PunchScale = {0.15f, 0.15f, 0};
    });
    root.As(tile.SlotAnimation);
    root.Get<Animations::PunchScaleTween>().Target = root.GetObject();
    // The glows stand beside the root and not inside it, so the punch, whose target is the root,
    // does not scale them. At 180 on a tile of 150 they reach 15 beyond each edge.
    return Box("MailReward").Size(150).Children(glows, root);
}

Node BuildTemplate(MailContentPopup& popup)
{
    // The order of the buttons must match MailContentPopup::Delete, which passes the deleting
    // callback first and an empty one second.
    popup.MailDeteleConfirmationSettings = {.Title = "mail.delete_confirm.title",
                                            .Description = "mail.delete_confirm.text",
                                            .Btn1Title = "mail.delete",
                                            .Btn2Title = "common.cancel",
                                            .Loses = LosingAnswer::First};
    // Filled in by the callback below and dereferenced at the end, so the callback must have run
    // by then.
    MailContentPopupRewards* rewardsArea = nullptr;
    const Node rewards = Embed<MailContentPopupRewards>([&](MailContentPopupRewards& area) {
        rewardsArea = &area;
        const Node grid = ScrollRewardGrid().Name("Rewards").Size(RewardsWidth, RewardsHeight);
        Node(grid).As("Items", area.RewardsRoot);
        // The heading is inside the hidden part, so a mail without rewards shows neither it nor
        // the grid.
        return Column(Label("mail.rewards", Type::Name), grid).Gap(Space::Tight).As(area.RewardsContentParent);
    });
    Node(rewards).As(popup.Rewards);
    const Node dates = Row(Caption("mail.received").Name("Received").As(popup.ReceivedDate), Spacer(),
                           Caption("mail.expires_in").Name("Expiry").As(popup.ExpirationDate));
    // Without rewards the words take the whole width.
    const Node body = Row(Paragraph().Name("Description").Align(Align::Left).As(popup.Description).Grow(), rewards)
                          .Gap(Space::Section)
                          .Align(Align::Top);
    const Node previous = IconButton("PreviousMail", "icons/back"_picture, Style::Secondary)
                              .As(popup.PreviousMailButton)
                              .OnClick(popup, &MailContentPopup::ShowPrevious);
    const Node next = IconButton("NextMail", "icons/arrow_next"_picture, Style::Secondary)
                          .As(popup.NextMailButton)
                          .OnClick(popup, &MailContentPopup::ShowNext);
    const Node remove = Button("Delete", Style::Danger)
                            .Label("mail.delete")
                            .Icon("icons/trash"_picture)
                            .As(popup.DeleteBtn)
                            .OnClick(popup, &MailContentPopup::Delete);
    const Node claim =
        Button("Claim", Style::Primary).Label("mail.claim").As(popup.ClaimBtn).OnClick(popup, &MailContentPopup::Claim);
    // The spacers keep the arrows at the two ends and the other buttons in the middle, also when
    // the claim button is hidden.
    const Node buttons = Row(previous, Spacer(), remove, claim, Spacer(), next).Gap(Space::Wide);
    // The title is found by its path within the dialog, so that path must match the names used
    // there. The tooltips belong to the rewards area, which SpawnRewards hands to each tile as its
    // tooltip root.
    return Dialog(popup, {}, Column(dates, body, buttons).Gap(Space::Wide).Width(PageWidth))
        .As("Ribbon/Title", popup.Header)
        .Child(Tooltips(*rewardsArea));
}

} // namespace Qel::UI
