// The player's own profile: a new name, which must be free, and a portrait that a goal has unlocked.
#include "drive/paths.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "foundation/bus.h"
#include "foundation/geometry.h"
#include "game/arena/pvp/pvp_arena_building.h"
#include "game/arena/pvp/pvp_parties.h"
#include "game/base/buildings/building_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/events/core_events.h"
#include "game/liveops/goals/goals_manager.h"
#include "game/liveops/player/player_avatar_customization_popup.h"
#include "game/liveops/player/player_level_manager.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/player/player_profile_popup.h"
#include "game/ui/popups/popup_root.h"
#include "support/journey.h"

namespace Qel {
namespace {

using UI::PlayerAvatarListEntryBase;
using State = PlayerAvatarListEntryBase::State;

// Drives the player's profile popup and the avatar choice through a running game, with small
// helpers over the popup tree and the profile held by the backend manager. A test picks a launch
// profile, starts from a saved state, taps its way to a popup, then compares what is shown with
// what the managers hold. Launch.Profile is shared state that decides whose game starts, so it
// must be set before a start. Values needed after a quit are copied out first.
class ProfileJourney : public Journey {
protected:
    // Looked up afresh on each call, so no reference has to outlive a Quit or Restart.
    static ::Qel::Player::PlayerProfile& Me() { return *PlayfabManager::Instance().PlayerProfile; }

    /// Plays a while on another device, and gives that player's name.
    std::string NameOfAnotherPlayer()
    {
        // The profile is chosen before Start and put back to "me" after Quit, so whatever the
        // caller starts next runs as the player under test.
        Launch.Profile = "rival";
        Start();
        UntilBase();
        Wait(1);
        // A copy rather than a reference, because the game it comes from is quit on the next line.
        const std::string name = Me().DisplayName;
        Quit();
        Launch.Profile = "me";
        return name;
    }

    // Searches category by category and returns the first entry with this id. The avatar popup
    // must be open. An unknown id throws, so callers can read the result without checking it.
    static PlayerAvatarListEntryBase& Entry(std::string_view id)
    {
        auto* popup = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PlayerAvatarCustomizationPopup>();
        EXPECT_TRUE(popup);
        for (const auto& [key, category] : popup->SpawnedCategories) {
            for (const auto& entry : category->SpawnedEntries) {
                if (entry->Id == id) {
                    return *entry;
                }
            }
        }
        throw std::runtime_error("no entry " + std::string(id));
    }

    /// Over every category: one portrait and one frame at most.
    static int SelectedCount()
    {
        int count = 0;
        const auto* popup = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PlayerAvatarCustomizationPopup>();
        for (const auto& [key, category] : popup->SpawnedCategories) {
            for (const auto& entry : category->SpawnedEntries) {
                count += entry->CurrentState == State::Selected ? 1 : 0;
            }
        }
        return count;
    }

    // Needs the profile popup open. It doesn't check whether the name was accepted, so the same
    // steps serve a refused name and a free one; the caller compares DisplayName afterwards.
    void Rename(std::string_view name)
    {
        Tap("PlayerProfilePopup/Name");
        // Empties the field one character at a time. Thirty presses cover names up to that length;
        // a longer one would leave its beginning in front of the new text.
        for (int i = 0; i < 30; ++i) {
            Press(Key::Backspace);
        }
        Type(name);
        Press(Key::Enter);
        Wait(0.5f);
    }
};

TEST_F(ProfileJourney, ATakenNameIsRefusedAFreeOneKeptAndAPortraitUnlockedByAGoalChosen)
{
    const std::string taken = NameOfAnotherPlayer();
    // With an empty name the later rename would type nothing, and its refusal would not be about a
    // taken name.
    ASSERT_FALSE(taken.empty());
    StartFrom("established", R"({"LoginRewards": {"FirstWeek": 1, "Calendar": 0}})");
    // Twenty-five hours is more than a whole day, so the date changes whatever the hour of the
    // first start.
    Restart({.after = 25h});
    // The second day of the week brings a hero, whose portrait a goal then unlocks.
    Until("FirstWeekDailyRewardsPopup/Claim");
    Tap("FirstWeekDailyRewardsPopup/Claim");
    Wait(1);
    Tap("NavigationBackButton");
    Until("IAPInfoPopup/CloseButton");
    Tap("IAPInfoPopup/CloseButton");
    UntilGone("IAPInfoPopup");
    // Only completion is checked here; that the goal is claimed is checked once the avatar choice
    // has opened.
    EXPECT_TRUE(Goals::GoalsManager::Instance().IsGoalCompleted("unlock_portrait_kitt"));

    Tap("PlayerLevelDisplay");
    Until("PlayerProfilePopup/Name");
    EXPECT_FALSE(IsShown("PlayerLevelDisplay")) << "the top bar gives its plate to the profile";
    EXPECT_EQ(TextOf("ArenaRank/Current/Value"), "-") << "a player without a score has no place yet";
    EXPECT_EQ(TextOf("ArenaRank/Best/Value"), "-") << "nor a best one";
    // Copied before the first rename, so the refused attempt has something to be compared with.
    const std::string own = Me().DisplayName;

    Rename(taken);
    EXPECT_EQ(Me().DisplayName, own);
    EXPECT_EQ(TextOf("PlayerProfilePopup/Name"), own) << "the field goes back to the name kept";
    EXPECT_EQ(TextOf("NameError/Text"), "That name is taken.");
    // The error has separate parts for its kinds; checking both shows that the name was refused as
    // taken and not as profane.
    EXPECT_TRUE(IsShown("NameError/Error"));
    EXPECT_FALSE(IsShown("NameError/Profane"));
    Shot("profile_name_taken");
    Rename("Lantern Keeper");
    EXPECT_EQ(Me().DisplayName, "Lantern Keeper");

    Tap("PlayerProfilePopup/AvatarButton");
    Until("PlayerAvatarCustomizationPopup/portrait_kitt");
    Wait(0.5f);
    EXPECT_EQ(Entry("portrait_kitt").CurrentState, State::New) << "unlocked by the goal, and new this once";
    EXPECT_TRUE(Goals::GoalsManager::Instance().IsGoalClaimed("unlock_portrait_kitt"));
    EXPECT_EQ(Entry("portrait_garrick").CurrentState, State::Locked);
    Shot("avatar_choice");
    Tap("PlayerAvatarCustomizationPopup/portrait_kitt");
    EXPECT_EQ(Entry("portrait_kitt").CurrentState, State::Selected);
    // One portrait plus one frame makes 2. If the old portrait stayed selected the count would be
    // 3, and if the tap dropped the frame it would be 1.
    EXPECT_EQ(SelectedCount(), 2) << "the portrait chosen before is let go; the frame stays";
    Tap("PlayerAvatarCustomizationPopup/Confirm");
    EXPECT_EQ(Me().PortraitId, "portrait_kitt");
    UntilGone("PlayerAvatarCustomizationPopup");

    // Starts the game again, so the name and portrait below must come from what was saved.
    Restart();
    Until("BuildButton");
    EXPECT_EQ(Me().DisplayName, "Lantern Keeper");
    EXPECT_EQ(Me().PortraitId, "portrait_kitt");
    Tap("PlayerLevelDisplay");
    Tap("PlayerProfilePopup/AvatarButton");
    Until("PlayerAvatarCustomizationPopup/portrait_kitt");
    Wait(0.5f);
    EXPECT_EQ(Entry("portrait_kitt").CurrentState, State::Selected) << "no longer new";
    int updates = 0;
    Owner listener;
    // Subscribed just before Confirm, so updates raised earlier aren't counted. The count is read
    // after the popup has gone, which also catches one sent while it closes.
    Bus::Subscribe<Events::PlayerAvatarUpdated>(listener, [&updates] { ++updates; });
    Tap("PlayerAvatarCustomizationPopup/Confirm");
    UntilGone("PlayerAvatarCustomizationPopup");
    EXPECT_EQ(updates, 0) << "an unchanged avatar is not sent";
}

// An avatar that the tables do not know, as a later game's save may hold, shows the default portrait and frame, and
// the choice of avatar starts from them.
TEST_F(ProfileJourney, AnAvatarThatTheTablesDoNotKnowIsChosenAsTheDefaultOne)
{
    StartFrom("established");
    Me().PortraitId = "portrait_from_a_later_game";
    // The id of a portrait in the place of a frame: it exists, but not as a frame, so this covers
    // a different case from the wholly unknown portrait id above.
    Me().FrameId = "portrait_kitt";
    Tap("PlayerLevelDisplay");
    Tap("PlayerProfilePopup/AvatarButton");
    Until("PlayerAvatarCustomizationPopup/portrait_wren");
    Wait(0.5f);
    EXPECT_EQ(Entry("portrait_wren").CurrentState, State::Selected);
    EXPECT_EQ(Entry("frame_wood").CurrentState, State::Selected);
    EXPECT_EQ(SelectedCount(), 2);
    const auto* popup = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PlayerAvatarCustomizationPopup>();
    // Stops the test here if the popup or its portrait sprite is absent, since the lines below
    // read through both.
    ASSERT_TRUE(popup && popup->Portrait->GetSprite());
    EXPECT_EQ(popup->Portrait->GetSprite().GetAddress(), "avatars/wren");
    EXPECT_EQ(popup->Frame->GetSprite().GetAddress(), "avatars/frame_wood");
}

TEST_F(ProfileJourney, AnotherPlayersProfileIsReadOnlyAndFilledFromTheirRecord)
{
    Launch.Profile = "rival";
    StartFrom("established");
    // Built by hand from four copied fields, because the rival's game is quit before the popup
    // opens. It carries no level, arena or team, so the popup has to get those elsewhere.
    const auto rival = std::make_shared<::Qel::Player::PlayerProfile>();
    rival->PlayfabId = Me().PlayfabId;
    rival->DisplayName = Me().DisplayName;
    rival->PortraitId = Me().PortraitId;
    rival->FrameId = Me().FrameId;
    // GetLevel counts from zero and the badge from one: a value of 4 is shown as "5".
    const std::string level = std::to_string(PlayerLevelManager::Instance().GetLevel() + 1);
    Quit();

    Launch.Profile = "me";
    StartFrom("after_tutorial");
    UI::PlayerProfilePopup::OpenOtherPlayer(rival);
    Until("PlayerProfilePopup/Name");
    EXPECT_EQ(TextOf("PlayerProfilePopup/Name"), rival->DisplayName);
    EXPECT_FALSE(IsShown("PlayerProfilePopup/EditName"));
    EXPECT_FALSE(IsShown("PlayerProfilePopup/PlayerId"));
    Wait(1);
    Tap("PlayerProfilePopup/AvatarButton");
    // Time for a popup to appear, as a check made straight after the tap could pass before a late
    // one opened.
    Wait(0.5f);
    EXPECT_FALSE(IsShown("PlayerAvatarCustomizationPopup")) << "another's avatar is not ours to change";
    EXPECT_EQ(TextOf("PlayerProfilePopup/LevelBadge/Level"), level) << "from the record that they publish";
    EXPECT_TRUE(IsShown("ArenaRank/Ranks")) << "they have an arena";
    EXPECT_TRUE(IsShown("DefenceTeam/Heroes"));
    Shot("profile_other_player");
}

TEST_F(ProfileJourney, TeamsOfFiveStandInTheirRowsAndLeaveThePageWhereOtherScreensHaveIt)
{
    AtEveryScreenShape("established", [this] {
        UntilBase();
        Tap("HeroButton");
        Until("HeroGalleryUI");
        // Measured anew for each screen shape, as the title's place on one shape says nothing
        // about another.
        const Rect elsewhere = ScreenRectOf("HeroGalleryUI/Header/Title");
        Back();
        UntilGone("HeroGalleryUI");

        const auto arena = Base::BuildingManager::GetArenaBuilding();
        // Order matters: the first goes to slot 0 and the last to slot 4, and these two are
        // measured below as the ends of the row.
        const std::vector<std::string> five = {"brannoch", "sefa", "oriel", "breacher", "roadronin"};
        for (int slot = 0; slot < static_cast<int>(five.size()); ++slot) {
            arena->AttackingParty->AddToSlot(slot, five[slot]);
            arena->GetDefensiveParty()->AddToSlot(slot, five[slot]);
        }
        Tap("PlayerLevelDisplay");
        Until("PlayerProfilePopup/Name");
        Wait(1);
        Shot(fmt::format("profile_full_teams_{}", Launch.Size.x));
        const Rect title = ScreenRectOf("PlayerProfilePopup/Header/Title");
        EXPECT_NEAR(title.X, elsewhere.X, 1) << "the page pushes its header aside";
        EXPECT_NEAR(title.Center().y, elsewhere.Center().y, 1);
        const Rect team = ScreenRectOf("AttackTeam");
        const Rect first = ScreenRectOf("AttackTeam/Heroes/brannoch");
        const Rect last = ScreenRectOf("AttackTeam/Heroes/roadronin");
        EXPECT_NEAR(first.Y, last.Y, 1) << "five fill one line";
        // The intersection equals the cards' own rectangle only if that lies wholly inside the
        // box. With a box from 0 to 100, cards from 10 to 90 give 10 to 90 back, but cards from 10
        // to 110 are cut to 10 to 100 and fail.
        EXPECT_EQ(team.Intersection(first.United(last)), first.United(last)) << "the cards stand out of their box";
    });
}

TEST_F(ProfileJourney, TheListOfPicturesEndsAcrossARowOfThemRatherThanAcrossAHeading)
{
    StartFrom("established");
    UntilBase();
    Tap("PlayerLevelDisplay");
    Tap("PlayerProfilePopup/AvatarButton");
    Until("PlayerAvatarCustomizationPopup/portrait_kitt");
    Wait(1);
    // The parent of the list is taken as the visible window, because the list itself may be taller
    // than what is shown.
    const Rect view =
        RectTransform::Of(*Find("PlayerAvatarCustomizationPopup/Categories").GetParent())->GetScreenRect();
    // Gives the part of an object's height inside the window, from 0 for outside to 1 for fully
    // shown: 50 visible out of 200 is 0.25. An object without height fails the test and counts as
    // 0, which avoids a division by zero.
    const auto shownShare = [&view](const SceneObject& object) {
        const Rect rect = RectTransform::Of(object)->GetScreenRect();
        EXPECT_GT(rect.Height, 0) << object.GetName() << " has no height";
        return rect.Height > 0 ? rect.Intersection(view).Height / rect.Height : 0.0f;
    };
    bool cutRow = false;
    for (const SceneObject* category : Drive::FindAll("PlayerAvatarCategoryListEntry")) {
        // Child 0 of a category is its heading and child 1 holds its entries; a change to that
        // order breaks both checks.
        const float heading = shownShare(category->GetChild(0));
        EXPECT_TRUE(heading == 0 || heading == 1) << "a sliver of a heading, " << heading << " of it, at the edge";
        for (const auto& entry : category->GetChild(1).GetChildren()) {
            const float share = shownShare(*entry);
            // One clearly cut entry in any category is enough. The limits are strict, so a share
            // of 0.5 counts, while 0.25 or a thin edge of 0.1 doesn't.
            cutRow = cutRow || (share > 0.25f && share < 0.75f);
        }
    }
    EXPECT_TRUE(cutRow) << "nothing shows that the list goes on";
}

} // namespace
} // namespace Qel
