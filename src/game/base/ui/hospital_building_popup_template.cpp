/*
 * Builds the node trees of the hospital popup and of one queue card, and ties their parts to the
 * fields and click handlers that the screen's logic uses. The popup's tree holds a fixed row of
 * beds, the queue below it and a hidden blocker on top. Queue cards have a tree of their own,
 * because the popup creates them at run time, one for each waiting hero. Parts that depend on
 * state start empty or inactive and are filled or shown when the components are set up or tapped.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/ui/hospital_building_popup.h"
#include "game/base/ui/timed_action_pieces.h"
#include "game/core/localization/localized_text.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

namespace {

/// As many beds as the largest hospital has.
constexpr int BedCount = 5;
// The row is 26 units taller than a card, 176 against 150.
constexpr float QueueCardWidth = 132;
constexpr float QueueCardHeight = 150;
constexpr float QueueHeight = 176;
constexpr float SignSize = 160;

Node Bed(HospitalBuildingPopup& popup, int index)
{
    return Embed<HospitalBigHeroSlotUI>([&popup](HospitalBigHeroSlotUI& card) {
               // Replaces the field's default before the card is first set up, so OnHealingStarted
               // already uses the label that shows the time left.
               card.NotCompletedHealthbarKey = "timed.time_left";
               card.LockedIcon = "icons/lock"_picture;
               card.HeroIcon = "icons/hospital"_picture;
               // Both captions share one column. SetupLocked shows one of them at most, and a free
               // bed shows neither.
               const Node requirements =
                   Column(Caption("hospital.requires_council").Name("RequiresCouncil").As(card.RequiresTownHallText),
                          Caption("hospital.requires_hospital").Name("RequiresHospital").As(card.RequiresHospitalText));
               // The sign has no picture yet; the card loads the lock or the hospital icon into it
               // when it is set up without a hero.
               const Node empty =
                   Column(Spacer(), Icon({}, SignSize).Name("Sign").As(card.Icon), requirements, Spacer())
                       .Gap(Space::Normal)
                       .Align(Align::Center);
               const Node slot = TimedSlotCard(card, {.Empty = empty,
                                                      .FinishNow = {card, &HospitalBigHeroSlotUI::OnPremiumSkip},
                                                      .Claim = {card, &HospitalBigHeroSlotUI::OnClaim},
                                                      .ClaimKey = "hospital.claim",
                                                      .WithNextLevel = false});
               // Beds are appended in the order they are built, and RefreshSetup relies on it: the
               // card at position 0 is Bed1 and gets the first slot of the building.
               popup.ActiveSlots.emplace_back(card);
               return slot;
           })
        .Name("Bed" + std::to_string(index + 1));
}

Node Queue(HospitalBuildingPopup& popup)
{
    // Only the inner container is bound as the content root, so new cards become items of the
    // scrolling row.
    const Node list = ScrollRow().Name("Queue").Height(QueueHeight).As("Items", popup.QueueContentRoot);
    // Lies in the same place as the list. RefreshSetup shows this caption when nobody waits and
    // the heading when somebody does, never both.
    const Node empty = Caption("hospital.queue_empty").Name("QueueEmpty").As(popup.QueueEmptyLabel);
    return Column(Label("hospital.queue").Align(Align::Left).Name("QueueHeading").As(popup.QueueHeading),
                  Stack(list, empty))
        .Gap(Space::Tight);
}

} // namespace

Node BuildTemplate(HospitalBuildingPopup& popup)
{
    std::vector<Node> beds;
    // The count is fixed here whatever the building offers. Beds beyond its slot count are still
    // created and appear locked.
    for (int index = 0; index < BedCount; ++index) {
        beds.push_back(Bed(popup, index));
    }
    // As wide as the beds, so that the queue starts under the first of them rather than at the screen's edge; and the
    // two grow as one into the room that a squarer screen leaves.
    const Node content = GrowingRoom(Column(Row(beds).Name("Beds").Gap(Space::Wide), Queue(popup)).Gap(Space::Wide));
    Node screen = TimedActionScreen(popup, "building.hospital.name", /*withHeader*/ false, content,
                                    {.AdSkip = {popup, &HospitalBuildingPopup::WatchAdSkip},
                                     .PremiumSkip = {popup, &HospitalBuildingPopup::PayToFinish},
                                     .AdLabelKey = "hospital.ad_skip"});
    // Under a highlighted card of the queue, which lifts itself over it.
    return screen.Child(Tappable(Plate(Palette::Dim))
                            .Name("QueueBlocker")
                            .Fill()
                            .OnClick(popup, &HospitalBuildingPopup::UnHighlightQueueSlot)
                            .As(popup.HighlightedSlotBlocker)
                            .Inactive());
}

Node BuildTemplate(HospitalHeroSmallSlot& slot)
{
    // One above the popups' layer, so a highlighted card is drawn over the blocker, which belongs
    // to the popup itself.
    slot.HighlightedOrder = Layer::Popups + 1;
    // Inactive like the button below; Highlight switches the two on and off together.
    Node health = Bar(BarColor::Health, 1, 28)
                      .Name("Health")
                      .As("Fill", slot.HealthbarFill)
                      .As("Value", slot.HealthbarText)
                      .As(slot.Healthbar)
                      .Dock(Align::Bottom, 0)
                      .Inactive();
    // Face, ground and frame are only bound here. The card's Setup loads their pictures from the
    // hero's data and rarity.
    const Node portrait =
        Portrait(QueueCardWidth, QueueCardHeight)
            .As("Face", slot.HeroImage)
            .As("Ground", slot.Background)
            .As("Frame", slot.Border)
            .Children(
                // At the top, where the health bar that shows on a tap does not cover it.
                Number({}, Type::SmallCounter).Name("Level").As(slot.Level).Anchor(Align::TopLeft, Space::Tight),
                Row(Icon("icons/star"_picture, 28), Number({}, Type::SmallCounter).As(slot.Rank))
                    .Name("Rank")
                    .Gap(2)
                    .Anchor(Align::TopRight, Space::Tight / 2),
                health);
    // It hangs under the card, over what lies below, while the card is lifted over the blocker.
    const Node instant = Button("HealNow", Style::Premium)
                             .Price("icons/currency_premium"_picture)
                             .Small()
                             .As("Price", slot.PremiumCost)
                             .OnClick(slot, &HospitalHeroSmallSlot::InstantHeal)
                             .As(slot.InstantButton)
                             .Anchor(Align::Bottom, {0, -Space::Tight})
                             .Pivot(Align::Top)
                             .Inactive();
    // The canvas sits on the card's own object, because Highlight looks for it there. The button
    // is a child of the card and so is lifted along with it.
    return Tappable(portrait)
        .Name("QueueCard")
        .OnClick(slot, &HospitalHeroSmallSlot::ShowInstant)
        .With<Canvas>()
        .Child(instant);
}

} // namespace Qel::UI
