/*
 * Fills the caches of LeaderboardsManager by hand, opens the dungeon leaderboard popup on them and
 * reads back the rows, texts and sprites that show. A board is put in CachedLeaderboards before
 * the popup opens. A later change to the cache is brought to the open popup by publishing
 * LeaderboardUpdated with the type of the board. The rows are shared by the popup's tabs, so
 * several tests look at what a row shows after it has served another board.
 */
#include "drive/paths.h"
#include "engine/scene/scene_object.h"
#include "game/arena/dungeon/dungeon_leaderboard_popup.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/core_events.h"
#include "game/liveops/leaderboards/leaderboards_popup.h"
#include "game/liveops/player/player_profile.h"
#include "game/social/friends/friend_data.h"
#include "support/screen_test.h"

#include <string>

namespace Qel::UI {
namespace {

// Never equal to an id that Board makes, such as "player0", so no generated row is the local
// player's own.
constexpr std::string_view OwnId = "5F3A9C0D17B2E846";

// Positions count from 0 and names from 1, and scores fall by one a row: Board(3, 900) runs from
// "Player 1" at position 0 with 900 to "Player 3" at position 2 with 898. A count of 0 gives an
// empty board.
Services::Leaderboard Board(int count, int firstScore)
{
    Services::Leaderboard board;
    for (int position = 0; position < count; ++position) {
        Services::PlayerLeaderboardEntry entry;
        entry.PlayFabId = "player" + std::to_string(position);
        entry.DisplayName = "Player " + std::to_string(position + 1);
        entry.Position = position;
        entry.StatValue = firstScore - position;
        board.push_back(entry);
    }
    return board;
}

class Leaderboards : public Testing::ScreenTest {
protected:
    Leaderboards()
    {
        // Set before a test opens the popup. The cached own entry in the first test carries no
        // display name, so the "Wren" it expects has to come from this profile.
        auto& profile = *PlayfabManager::Instance().PlayerProfile;
        profile.PlayfabId = std::string(OwnId);
        profile.DisplayName = "Wren";
    }

    // Runs one frame after opening, so the rows are looked at only after an update. Callers assert
    // the returned reference before they use it.
    Ref<DungeonLeaderboardPopup> OpenOn(LeaderboardTypes board)
    {
        const auto popup = Open<DungeonLeaderboardPopup>({&DungeonLeaderboardPopup::SetLeaderboard, board});
        Step();
        return popup;
    }

    /// The rows that show, and what they say.
    std::vector<std::string> ShownNames(const LeaderboardsPopup& view) const
    {
        std::vector<std::string> names;
        // The spawned list also holds rows left over from a longer board. Those are inactive, and
        // counting them would report names that are not on the screen.
        for (const Ref<LeaderboardEntryUI>& row : view.GetSpawnedEntries()) {
            if (row->GetObject().IsActive()) {
                names.push_back(row->GetEntry().DisplayName);
            }
        }
        return names;
    }

    LeaderboardsManager& Manager = LeaderboardsManager::Instance();
};

TEST_F(Leaderboards, RowsAreReusedAcrossBoardsAndTheOwnRowNeedsAScore)
{
    // The long board is opened first so that the change to the short one leaves 47 of the 50 rows
    // without an entry.
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, Board(50, 400));
    Manager.CachedLeaderboards.Set(LeaderboardTypes::DungeonAllTime, Board(3, 900));
    Services::PlayerLeaderboardEntry own;
    own.PlayFabId = std::string(OwnId);
    own.Position = 6;
    own.StatValue = 120;
    Manager.CachedCurrentPlayer.Set(LeaderboardTypes::Dungeon, own);
    // Only the score differs between the two own entries. The row missing on the all-time board is
    // therefore due to the 0, not to a missing entry or another position.
    own.StatValue = 0;
    Manager.CachedCurrentPlayer.Set(LeaderboardTypes::DungeonAllTime, own);

    const auto popup = OpenOn(LeaderboardTypes::Dungeon);
    ASSERT_TRUE(popup);
    const LeaderboardsPopup& view = *popup->LeaderboardPopup;
    EXPECT_EQ(ShownNames(view).size(), 50u);
    EXPECT_TRUE(IsShown("CurrentPosition"));
    // The cached position 6 counts from 0 and is shown counting from 1.
    EXPECT_EQ(TextOf("CurrentPosition/OwnPlace"), "7");
    EXPECT_EQ(TextOf("CurrentPosition/OwnName"), "Wren");
    EXPECT_EQ(TextOf("CurrentPosition/OwnScore"), "Rooms: 120");
    Shot("dungeon_leaderboard");

    Tap("AllTimeTab");
    EXPECT_EQ(view.GetCurrentLeaderboard(), LeaderboardTypes::DungeonAllTime);
    EXPECT_EQ(ShownNames(view), (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
    // Counts the hidden rows too: 3 active and 47 inactive.
    EXPECT_EQ(view.GetSpawnedEntries().size(), 50u) << "the rows stay for the next long board";
    EXPECT_FALSE(IsShown("CurrentPosition")) << "a score of 0 hides the own row";
}

TEST_F(Leaderboards, TheFirstThreePlacesWearTheBadgeAndOtherBoardsNewsIsIgnored)
{
    // Four entries are the fewest that give every badged place and one plain one.
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, Board(4, 40));
    const auto popup = OpenOn(LeaderboardTypes::Dungeon);
    ASSERT_TRUE(popup);
    const auto& rows = popup->LeaderboardPopup->GetSpawnedEntries();
    ASSERT_EQ(rows.size(), 4u);
    for (int place = 0; place < 4; ++place) {
        const LeaderboardEntryUI& row = *rows[place];
        // Places 0 to 2 use the badge and its own text, place 3 the plain text with "4". One of
        // the two texts is active at a time, and the number is read from that one.
        const bool badged = place < 3;
        EXPECT_EQ(row.LeaderBadge->GetObject().IsActive(), badged) << place;
        EXPECT_EQ(row.LeaderPositionText->GetObject().IsActive(), badged) << place;
        EXPECT_EQ(row.PositionText->GetObject().IsActive(), !badged) << place;
        EXPECT_EQ((badged ? row.LeaderPositionText : row.PositionText)->GetText(), std::to_string(place + 1));
    }
    EXPECT_NE(rows[0]->LeaderBadge->GetColor(), rows[1]->LeaderBadge->GetColor());

    Manager.CachedLeaderboards.Set(LeaderboardTypes::PvP, Board(1, 10));
    // The dungeon cache already holds two entries when the PvP news goes out. A popup that redrew
    // for any board's news would drop to 2 rows there, so the 4 expected next shows that it looked
    // at the type.
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, Board(2, 10));
    Bus::Publish(Events::LeaderboardUpdated{LeaderboardTypes::PvP});
    EXPECT_EQ(ShownNames(*popup->LeaderboardPopup).size(), 4u);
    Bus::Publish(Events::LeaderboardUpdated{LeaderboardTypes::Dungeon});
    EXPECT_EQ(ShownNames(*popup->LeaderboardPopup).size(), 2u);
}

// Another player's avatar is theirs to write: what the tables do not know as a portrait or a frame shows the default
// one, also on a row that showed somebody else's avatar on the board before.
TEST_F(Leaderboards, AnAvatarThatTheTablesDoNotKnowShowsTheDefaultOne)
{
    // Portrait and frame are judged apart: with a null portrait the known gold frame still shows.
    // An id counts only in its own field, so a frame's id given as a portrait falls back to the
    // default, and text that is no JSON gives both defaults.
    const struct {
        std::string_view Avatar;
        std::string_view Portrait;
        std::string_view Frame;
    } cases[] = {
        {R"({"PortraitId":"portrait_pim","FrameId":"frame_gold"})", "avatars/pim", "avatars/frame_gold"},
        {R"({"PortraitId":"../../../../etc/passwd","FrameId":"icons/currency_premium"})", "avatars/wren",
         "avatars/frame_wood"},
        {R"({"PortraitId":"frame_gold","FrameId":"portrait_pim"})", "avatars/wren", "avatars/frame_wood"},
        {R"({"PortraitId":"portrait_from_a_later_game"})", "avatars/wren", "avatars/frame_wood"},
        {R"({"PortraitId":null,"FrameId":"frame_gold"})", "avatars/wren", "avatars/frame_gold"},
        {"not an avatar", "avatars/wren", "avatars/frame_wood"},
    };
    // Deals the cases to the rows starting from the given one. With 1, row 0 gets case 1 and row 5
    // gets case (5 + 1) % 6 = 0, so each row changes its avatar between the two boards.
    const auto boardOf = [&cases](std::size_t first) {
        Services::Leaderboard board = Board(static_cast<int>(std::size(cases)), 90);
        for (std::size_t row = 0; row < board.size(); ++row) {
            board[row].Profile.AvatarUrl = std::string(cases[(first + row) % std::size(cases)].Avatar);
        }
        return board;
    };
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, boardOf(0));
    Manager.CachedLeaderboards.Set(LeaderboardTypes::DungeonAllTime, boardOf(1));
    const auto shown = [](const Image& image) {
        const Sprite& sprite = image.GetSprite();
        // An image without a sprite reads as "nothing", which matches no expected address and so
        // fails the comparison.
        return sprite ? sprite.GetAddress() : std::string("nothing");
    };
    const auto popup = OpenOn(LeaderboardTypes::Dungeon);
    ASSERT_TRUE(popup);
    // The tap at the end of the first pass brings up the all-time board, which was dealt from case
    // 1, so the second pass checks the same six rows with other avatars.
    for (const std::size_t first : {0u, 1u}) {
        const auto& rows = popup->LeaderboardPopup->GetSpawnedEntries();
        ASSERT_EQ(rows.size(), std::size(cases));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const auto& [avatar, portrait, frame] = cases[(first + row) % std::size(cases)];
            EXPECT_EQ(shown(*rows[row]->Portrait), portrait) << avatar;
            EXPECT_EQ(shown(*rows[row]->Frame), frame) << avatar;
        }
        Tap("AllTimeTab");
    }
}

TEST_F(Leaderboards, ABoardWithNoRowsSaysSoUntilTheyArrive)
{
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, Board(0, 0));
    const auto popup = OpenOn(LeaderboardTypes::Dungeon);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(IsShown("NoEntries"));
    Shot("dungeon_leaderboard_empty");

    // The cache is filled before the news, because the event carries just the type and the rows
    // have to be found in the cache by then.
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, Board(2, 10));
    Bus::Publish(Events::LeaderboardUpdated{LeaderboardTypes::Dungeon});
    EXPECT_FALSE(IsShown("NoEntries"));
    EXPECT_EQ(ShownNames(*popup->LeaderboardPopup).size(), 2u);
}

TEST_F(Leaderboards, AnotherPlayersRowIsThatPlayersCardWithTheRowsAvatar)
{
    Services::Leaderboard board = Board(2, 30);
    board[1].PlayFabId = "ABCDEF";
    board[1].DisplayName = "Moss";
    board[1].Profile.AvatarUrl = R"({"PortraitId":"portrait_pim","FrameId":"frame_gold"})";
    Manager.CachedLeaderboards.Set(LeaderboardTypes::Dungeon, board);
    const auto popup = OpenOn(LeaderboardTypes::Dungeon);
    ASSERT_TRUE(popup);

    // The number in the path counts from 1, so this is the row of board[1], the entry changed
    // above.
    Tap("LeaderboardEntry#2");
    const auto& shown = popup->LeaderboardPopup->GetLastShownPlayer();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetId(), "ABCDEF");
    // The card is made from the board's entry and not from a friends list, so it has no tags and
    // offers to add the player, not to remove them.
    EXPECT_TRUE(shown->FriendInfo.Tags.empty());
    EXPECT_EQ(shown->Profile->DisplayName, "Moss");
    EXPECT_EQ(shown->Profile->PortraitId, "portrait_pim");
    EXPECT_EQ(shown->Profile->FrameId, "frame_gold");
    // Their card, with the way to ask them.
    Until("FriendCard/AddFriend");
    EXPECT_TRUE(IsShown("FriendCard/=Moss"));
    EXPECT_FALSE(IsShown("FriendCard/RemoveFriend"));
    Shot("leaderboard_card");
}

} // namespace
} // namespace Qel::UI
