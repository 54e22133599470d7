// The kit's containers: panels, lists, and the frames of dialogs and full screens.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/ui/kit/texts.h"

#include <string_view>

namespace Qel::Kit {

/// Marks what must stay in sight whatever the guide speaks of: what its screen is about, such as a dialog's title or a
/// full screen's header band and the tabs that choose what it shows, the hero's pose on the hero's page, each card of
/// the build list and each offer of a shop, whole, with its picture, and each goal of the goals' list, which the player
/// reads beside the others (the name and description of the card that holds what the guide lights, too), a briefing's
/// rewards and foes and the marker of the mission it briefs, or a building's picture, description, upgrade and finish
/// at once on its panel, or what the placing bar shows of the building being placed; how a dialog is answered and left,
/// its row of choices and its close button; what a fighter or a move shows of its state, such as an ailment or a
/// charge; and the buttons of the top band, which the player reaches for at any time. The guide, her words and her
/// arrow keep clear of it (game/tutorial/guide_placement.h). A disabled one marks nothing.
class Featured : public Component {};

/// Marks what tells the player what a thing is, such as a card's name and stars, a hero's rarity and class, or what a
/// list is sorted by. The guide's arrow, which stands among such things beside what it points at, keeps clear of it as
/// of what is Featured; her figure and her words may stand over it, since a screen of cards has one on every card.
class Telling : public Component {};

/// Marks a sheet of parchment in its gold-cornered frame, a dialog's or a panel's such as a goal's details, whose gold
/// corners the guide's words leave in sight: her box over a corner would show it as if torn off.
class Framed : public Component {};

/// Marks what a SheetRoom holds: a dialog's sheet, or a sheet with its picture beside it.
class InSheetRoom : public Component {};

/// Whether what `upper`, a popup over `lower`, shows in its sheet room, with the ribbon and the close button that stand
/// out of its sheet, would cover the ribbon or the close button of `lower` in part, rather than leave it whole or hide
/// it under a sheet, a ribbon or a button: two titles or two ways out would lie one over the other. Both must be laid
/// out.
bool CoversPartOfTheFrameOf(const SceneObject& upper, const SceneObject& lower);

/// Marks the ground of a full screen, which hides all that lies under it: what is Featured or Telling on a screen
/// beneath, such as the marker of a briefed mission on the map under the party screen, is out of sight meanwhile.
class HidesWhatIsBeneath : public Component {};

/// A cover over the whole screen, such as the dark that the base fades in from as a fight hands back to it. While one
/// is in sight, a celebration under it does not begin (AnyCoverStands), and what lies under it takes no tap: only what
/// stands over it, such as a story told meanwhile, does.
class Cover : public Component {
public:
    void OnCreated() override;
    void OnDestroyed() override;
};

/// A Cover of that colour stands in sight, in any scene.
bool AnyCoverStands();
/// A Cover in sight, in any scene, is drawn over `object`, on a canvas sorted above its own, as the dark that the base
/// fades in from stands over the screens that the hand-back opens; the screens of a fight stand over its opening dark.
bool IsUnderACover(const SceneObject& object);

/// Marks `object` as Featured, or no longer, for what it shows only for a while, such as the marker of the mission
/// whose briefing is open.
void SetFeatured(SceneObject& object, bool featured);

/// Keeps what stands at the top left of the screen clear of the home and back buttons while they are on screen: it
/// hides `Covered` there, and shows `Room`, if any, in its place. It follows the buttons as they are drawn, so that
/// `Covered` is back whenever they are not, in a scene without them too, and while a story fades them out.
class MakesRoomForNavigation : public Component {
public:
    Ref<SceneObject> Covered;
    Ref<SceneObject> Room;

    void OnCreated() override;
    void LateUpdate() override;

private:
    void Follow();

    bool Navigation = false;
};

/// Begins a row or column at the top left of a screen's body past the column under the back button while the home and
/// back buttons stand there and it reaches up into that column, by the left padding of its layout, so that the guide's
/// arrow, which points up at the back button from under it and stands a little wider than the button, hides none of
/// it. Otherwise, as for a row lower down the screen, it has no padding at its left end.
class ClearsNavigation : public Component {
public:
    /// The room that it keeps from the button's edge, in which the arrow's wider head still stands.
    static constexpr float Room = 16;
    /// How far the column reaches down from the button's foot: the arrow's length, the reach of its bob and the light
    /// round the button, with room to spare.
    static constexpr float Depth = 200;

    void LateUpdate() override;
};

/// Ends a row of the top band where the balances on screen begin, however many of them show and at whatever size the
/// screen's shape gives them, by the right padding of the row's layout; a row's things then share what is left. While
/// no balance shows, the row keeps `Margin` at its right end.
class ClearsBalances : public Component {
public:
    float Margin = 0;

    void LateUpdate() override;
};

/// The back button that is on screen in place of `ownBack`, a screen's own, while the home and back buttons stand
/// there; else `ownBack`. What a lesson lights when it points the way back.
SceneObject* WayBackOnScreen(SceneObject* ownBack);

/// A Cover of that colour that fills its parent and takes the taps meant for all beneath it.
Node ScreenCover(Color color);
/// A dark panel: a tooltip, a card, a part of a full screen.
Node Panel(const Node& content);
/// A sheet of parchment in its gold-cornered frame.
Node Parchment(const Node& content);
/// A sunken field of parchment: a row of a list.
Node Inset(const Node& content);
/// The gold-rimmed shelf that stands on the bottom edge of the screen.
Node Shelf(const Node& content);
/// An ink frame around the Image "Scene", with `content` in front of that.
Node Showcase(std::string_view scene, const Node& content);
/// The name of a Ribbon's root, and of the band under a full screen's header, which a ribbon of a sheet over that
/// screen must leave clear: the picture check looks for both.
inline constexpr std::string_view RibbonName = "Ribbon";
inline constexpr std::string_view HeaderBandName = "HeaderBand";

/// The teal banner, with the part "Title"; it is Featured.
Node Ribbon(const Wording& title = {});
/// A Parchment with a Ribbon that rises out of its top edge, as a dialog's does.
Node TitledParchment(const Wording& title, const Node& content);

/// Tiles side by side that run on into a further line where the room ends, rather than past its edge.
Node FlowRow(const std::vector<Node>& items = {});
/// `child` whole in the room of its row or column, smaller where that room is short (ShrinkToFit).
Node Fitted(const Node& child);

/// ScrollViews that take the spare room. Rows are added to the part "Items".
Node ScrollList(const std::vector<Node>& items = {});
Node ScrollRow(const std::vector<Node>& items = {});
Node ScrollGrid(const std::vector<Node>& items = {});
/// Reward tiles in rows that run on down, whose short row, the last or the only one, stands in the middle under the
/// full ones and under the heading above them, as the spoils of a win do; a list of heroes or items reads on from the
/// left instead (Grid, ScrollGrid).
Node RewardGrid(const std::vector<Node>& items = {});
Node ScrollRewardGrid();
/// Reward tiles in one line, in the middle under their heading while they fit, and scrolled from the left when they do
/// not.
Node ScrollRewardRow();
/// A ScrollRow, or the `row` given such as a ScrollRewardRow, with an arrow at each end that shows while there is more
/// to see that way, and that a tap moves the row along: a tap anywhere down the row's height at that end, and a
/// finger's breadth out past it. Its root carries the HorizontalScrollViewSideMarker, whose Initialize is called once
/// the row is filled.
Node MarkedScrollRow(const Node& row = ScrollRow());

/// Room that takes the spare room of its row or column, and into which `child`, anchored in its middle, grows on a
/// squarer screen (GrowToRoom): a few large cards at their own size, or, given its `content`, a list that scrolls
/// across, whose cards then fill the room above and below them as far as they still show all of the list or cut the
/// card at its end clearly, so that a player sees whether it scrolls; or, given a grid that scrolls down, its cards
/// then fewer to a row and larger as far as all its rows stay in sight.
Node GrowingRoom(const Node& child, const Node* content = nullptr);

/// Where a sheet with a title ribbon stands over a screen, whatever screen lies beneath: in the room from under the
/// band of a full screen's header to `foot` over the screen's bottom edge, in the middle of it where that leaves the
/// ribbon under the band, lower where it would not, and squeezed only where the room is shorter than the sheet and the
/// ribbon's rise. The sheet's AlignSelf places it across.
Node SheetRoom(const Node& sheet, float foot);
/// A fight's result, the win's or the defeat's, `sheet` being its TitledParchment: in a SheetRoom in the middle of the
/// screen, over the room of a Skip at the screen's bottom right corner.
Node ResultFrame(const Node& sheet);

/// A parchment in the middle of the screen's SheetRoom, as large as its content, which pops in. Its parts are "Sheet",
/// "Ribbon" with "Ribbon/Title", and "CloseButton" unless `onClose` is empty.
Node DialogFrame(const Wording& title, const Node& content, const Callback<>& onClose = {});
/// How wide the sheet of a DialogFrameBeside is, its margins included: narrow enough to leave room beside it for the
/// scene, and for the guide's words where she speaks of what the sheet shows.
constexpr float BesideSheetWidth = 1212;
/// How wide the sheet of a fight's result is, the win's and the defeat's: wide enough to stand over the fighters at
/// their places at every shape of screen, so that none shows beside it, and to hold seven tiles of spoils side by side.
constexpr float ResultSheetWidth = 1400;
/// The same parchment at the screen's right end, BesideSheetWidth wide, for a dialog that stands beside a scene that
/// the player goes on using, such as a mission's briefing beside the map whose markers re-open it.
Node DialogFrameBeside(const Wording& title, const Node& content, const Callback<>& onClose = {});
/// What a hero's training or an item's improvement brought: `picture` beside `sheet`, a TitledParchment, the two side
/// by side in the middle of the screen's SheetRoom, where a dialog's sheet stands.
Node SheetBesidePicture(const Node& picture, const Node& sheet);
/// What a DialogFrameBeside leaves bare of the screen, at every shape: its left part, from the screen's left edge to
/// the sheet. A scene places in it, or centres on it, what the player must see beside the dialog.
Node RoomBesideDialog();

/// The night backdrop, and a header over content that fills the rest. Its parts are "Backdrop", the row "Header", which
/// takes further children, "Header/Title", and "BackButton" unless `onBack` is empty. While the home and back buttons
/// show over it, they stand in place of its back button, and its title moves aside. The title has the room from there
/// to the balances (ClearsBalances), and takes a second line, then a smaller size, where one line does not fit it. The
/// header is Featured.
Node ScreenFrame(const Wording& title, const Node& content, const Callback<>& onBack = {});

} // namespace Qel::Kit
