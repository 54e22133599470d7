/*
 * Lays out one portrait of the turn queue and the frame that clips the strip of them. The frame's
 * folded size set here is what CombatQueueDisplay reads in OnCreated as its widest folded width,
 * and the offset and limit set here steer its later resizing.
 */
#include "engine/ui/image.h"
#include "engine/ui/nodes.h"
#include "game/combat/ui/combat_queue_display.h"
#include "game/core/named_content.h"
#include "game/ui/kit/kit.h"

namespace Qel::UI {

using namespace Kit;

Node BuildTemplate(CombatQueueItemUI& item)
{
    Node face = LevelRankIcon(item, item.Small.Size.x);
    const Node next = Picture("ui/turn_marker"_picture).Size(40, 35).Name("Next").As(item.Next).Inactive();
    const Node target = Picture("effects/ring_target"_picture).Size(56).Name("Target").As(item.Target).Inactive();
    return face.Name("QueueItem")
        .As(item.Root)
        .Children(Node(next).Anchor(Align::Bottom, {0, -30}), Node(target).Anchor(Align::TopRight, -4));
}

Node BuildTemplate(CombatQueueDisplay& display)
{
    constexpr float Room = Space::Normal;
    constexpr float Gap = Space::Tight;
    // A default entry made only to read its sizes, so the frame follows them if they change.
    const CombatQueueItemUI sizes;
    // Folded, the frame holds the one who acts and six who follow; widened, every fighter of a full fight.
    const float height = sizes.Big.Size.y + 2 * Gap;
    const float folded = sizes.Big.Size.x + 6 * (sizes.Small.Size.x + Gap) + 2 * Room;
    display.ExpandXOffset = 2 * Room;
    // One large portrait and nine small ones: 150 + 9 * 112 = 1158, plus nine gaps and the room at
    // both ends.
    display.MaxExpandWidth = sizes.Big.Size.x + 9 * (sizes.Small.Size.x + Gap) + 2 * Room;
    const Node row = Row().Name("Entries").Gap(Gap).Align(Align::Left).As(display.SpawnRoot).Anchor(Align::Left, Room);
    // The capsule comes once the queue has someone in it.
    return Stack(
        Tappable(OnGround(Ground::Dark,
                          Box("TurnQueue").Background("ui/panel_dark"_picture).Size(folded, height).Clip().Child(row)))
            .Name("TurnQueue")
            .As(display.QueueParent)
            .OnClick(display, &CombatQueueDisplay::OnQueueClicked)
            .Inactive());
}

} // namespace Qel::UI
