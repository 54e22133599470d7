// Plays the real game: starts and restarts it in this process, moves time on, and reaches behind its backend.
#pragma once

#include "app/app.h"
#include "drive/inspection.h"
#include "drive/other_players.h"
#include "drive/player.h"
#include "foundation/files.h"
#include "foundation/json.h"
#include "services/backend/local_backend.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qel {
class Random;
}
namespace Qel::Drive {

struct ClaimMade;
struct RunAwayMade;

/// The same options and verbs always give the same game.
class Driver : public Player {
public:
    /// What happens while the game is closed: time passes, the clock may be set by hand, forward or back, and the
    /// device may be started anew first, which leaves the game no running time to tell the two apart by. A clock set by
    /// hand is the device's and the backend's alike (MoveTheClock).
    struct Downtime {
        TimeSpan after;
        TimeSpan byHand;
        bool rebooted;
    };

    Driver();
    ~Driver();

    /// How the game is started next: on a temporary backend, seed 1 and a 1280 x 720 display unless changed.
    Options Launch;
    /// When set, every update of records that the game sends, and every one that is saved, is appended to this file
    /// at once, in every start that follows, so that it tells the truth after the process is killed (CheckUploads).
    std::filesystem::path UploadJournal;
    /// Runs at every start, when the services exist and the first scene does not yet.
    std::function<void()> BeforeFirstScene;

    /// Boots the game and runs a frame. It does not wait for loading to finish: verbs wait for their controls.
    void Start();
    /// `save` is a file, or a name in tests/saves. From an estate, with `changes` (a further estate, as JSON text) laid
    /// over it, this returns once the base shows. From what WriteSave wrote, it returns as Start does. The backend's
    /// clock is set to the device's, wherever an earlier game on the same backend left it.
    void StartFrom(std::string_view save, std::string_view changes = "{}");
    /// Steps until the loading screen has gone and the base's intro is over. It skips a new save's opening story.
    void UntilBase();
    /// For a journey about something else that begins with a new save: the tutorial's chapters count as played, so
    /// that the guide does not hold the screen.
    void SkipTutorial();
    /// Once the tutorial is over, a later start greets the player with the day's login reward. This closes it
    /// unclaimed, as a player in a hurry would, for a journey about something else.
    void PutOffLoginReward();
    /// Closes the game as a player does.
    void Quit();
    /// Ends the game as a killed process ends: what it has not uploaded by now never reaches the backend.
    void Kill();
    void Restart(Downtime downtime = {});

    void Pause();
    void Resume();
    /// Pauses, lets the time pass without running its frames, and resumes: the game's own clock catches up as it does
    /// when a player comes back to it. A span below zero cannot pass: it is the clock set back meanwhile
    /// (MoveTheClock).
    void Skip(TimeSpan span);
    /// Pauses, sets the clock by hand, forward or back, and resumes: no time passes. The backend's clock is its own,
    /// which no hand on the device's moves, so it is set to the device's too, as the game's time is tried against a
    /// clock moved by hand. Clock::MoveByHand moves the device's alone.
    void MoveTheClock(TimeSpan span);

    Services::LocalBackend& Backend();
    /// The other players on the backend, who play on their own beside the player in random play.
    OtherPlayers& Others() { return Neighbours; }
    /// What the backend holds under that key for this device's account. Throws when there is nothing.
    std::string Record(std::string_view key);
    /// Has the game upload its progress, then writes a file for StartFrom.
    void WriteSave(const std::filesystem::path& file);
    /// `call` names a backend function or a cloud function; "*" is any. -1 times is always.
    void Fail(std::string_view call, int times = 1);
    /// Has so many calls of that name carried out, and their answers lost on the way back, as a connection that drops
    /// once the backend has written would.
    void LoseAnswers(std::string_view call, int times = 1);

    /// Opens the data as a killed process left it, without starting the game, and throws unless the backend holds,
    /// of each record that the journal saw saved, the text of its last saved update or of one sent after that. When
    /// the journal saw a claim made, it then starts the game and throws unless the claim stands as it was before it was
    /// made, with what the player owned then, or as it was after, with what it paid: once, and nothing lost.
    void CheckUploads(const std::filesystem::path& journal);

    /// Plays at random: mostly a player's moves (Player::RandomMove); now and then an errand that a player comes for
    /// (a fight seen through, an attack in the arena, a floor of the dungeon, a search for a player, a new name, a new
    /// portrait or frame); and now and then a pause, a skip of minutes or days, a restart, or a backend call that fails
    /// or answers late, before a restart and after it: any call, or a call of one of the kinds that the game has made
    /// so far, often one of those failed least (CallToTrouble); and now and then a doing of another player on the
    /// backend or of its operator (OtherPlayers::Act). A game that quits is started again. The same seed and start
    /// give the same game.
    void Monkey(int moves, std::int64_t seed = 1);
    /// Goes to the arena from the base, attacks an opponent there and sees the fight through, until a fight has been
    /// decided and its report made; tries a few times over what comes in the way, then throws.
    void AttackInTheArena(std::int64_t seed = 1);
    /// Kills the process so many frames after the next arena fight is decided, in this start or a later one.
    void DieAtArenaDecision(int frames);
    /// Kills the process so many frames after the next run away from a fight, as the fade to the base begins.
    void DieAtRunAway(int frames);
    /// Goes from the base into a fight of the story ("story") or of the event under way ("event") and runs from it, as
    /// the player's taps would, and waits for the base. The journal notes the mission, its state, the food once the
    /// fight's price is paid and the party that fought, so that CheckUploads can tell whether the defeat was kept.
    void RunAway(std::string_view kind);
    /// Taps a control of the fight as a player does once it shows: a fight opens under a dark that takes its taps
    /// until it has gone, a taunt may follow it that hides the controls until a tap skips it, and a story that the
    /// fight opens with may come as the dark goes, or a moment after the tap, over what the tap opened. Any such taunt
    /// or story is skipped first. Throws, with the reason, when the control is not in reach with no story over it
    /// within the patience.
    void TapInTheFight(std::string_view path, float patience = DefaultPatience);
    /// Makes the backend sound again and goes back to the base as a player who wants out would: the back key, then
    /// whatever closes, leaves or goes on. Where the guide leads, following it is the way on, and a step that offers
    /// a control counts as home. Throws, with the screen, when no way back is found.
    void GoHome();
    /// As GoHome, and then the backend's faults are as they were.
    void GoHomeInTheSameTrouble();
    /// At the base with nothing over it, or where the guide shows a step with something to touch.
    bool IsHome() const;
    void SendServerMail(const Json& content);
    /// Claims every message in the box that holds a reward, as "claim all" does.
    void ClaimAllMail();
    /// Puts a claim of that kind (see ClaimKinds) within the player's reach, has an upload store all that went before,
    /// and makes it. The journal notes what the player owned before and after, and what the save keeps of the claim,
    /// so that CheckUploads can tell whether the claim and what it paid went up together, once. With a fault, the next
    /// two calls after the claim, whatever they are, meet it: not carried out, or carried out and their answers lost
    /// on the way back. Throws when the claim changed nothing.
    void Claim(std::string_view kind, std::optional<Services::BackendFault::Kind> fault = std::nullopt);
    /// Kills the process so many frames after the next Claim has been made.
    void DieAtClaim(int frames);
    /// Sets the player's arena score on the board, as defences held would raise it; the journal notes it, so that
    /// CheckUploads counts these points as the player's own.
    void RaiseArenaScore(int points);
    /// Kills the process (SIGKILL) so many frames after the so-manieth change, from now on, to the balances, heroes
    /// or items outside start-up: around a claim, a purchase or a reward. Restarts keep counting.
    void DieAfterChanges(int changes, int frames);
    /// Has the first call of that name fail, at whichever start it comes, the first included, where no verb reaches
    /// yet: for a call that a new player's first start alone makes, such as the one that draws a name.
    void FailFirst(std::string call);
    /// How many calls the faults have failed, by the name that each was set on: any call ("*"), then every kind of
    /// call that the game has made since the driver began, each by the name that the backend knows it by, so that a
    /// kind that no fault has met shows at 0. " NAME COUNT" each.
    std::string DescribeFailedCalls() const;
    /// How many calls the faults have failed, by the kind of fault: those that are not carried out, and those that are
    /// but whose answers are lost. " KIND COUNT" each, 0 included.
    std::string DescribeFailuresByKind() const;
    /// How many calls of each kind the game has made since the driver began, in the order of DescribeFailedCalls but
    /// for any call. " NAME COUNT" each.
    std::string DescribeCallsMade() const;

protected:
    /// Runs the frame; then, at the guide's steps, throws when she has held the player with no way on (see
    /// FindGuideDeadEnd) for longer than she takes to come to rest.
    void RunFrame(float seconds) override;

private:
    void StartFromRecords(const Json& contents);
    void SetTheBackendsClockToTheDevices();
    void WatchTheGuide(float seconds);
    /// Throws when a tap on what the guide lights has done nothing that her step can have asked for (HasAnswered)
    /// within a few frames.
    void WatchTheTapOnTheLit(float seconds);
    /// Throws when a tap on what the guide lights would reach it under a cover (FindTheLitInReachUnderACover).
    void WatchTheLitUnderACover();
    void Mishap(Random& random);
    /// A restart after which the backend's faults go on as they were.
    void RestartInTheSameTrouble(Downtime downtime);
    /// The controls that lead to what a player comes for, from the base; and the call that the last of them makes,
    /// where random play seeks that call out (FailTheFirstOf).
    struct Errand {
        std::vector<std::string> Steps;
        std::string Call;
    };
    /// The steps of an errand, one after another, from the furthest at hand: true when it took one. In a fight, the
    /// errand is to see it through.
    bool RunAnErrand(Random& random);
    bool RunErrand(const Errand& errand, Random& random);
    static Errand ArenaErrand();
    /// The id of the save's last arena report, which changes with each report; empty while no game is loaded.
    std::string LastArenaReport() const;
    bool IsDecided() const;
    /// One of the errands that a player comes for, as the controls that lead there from the base: an attack in the
    /// arena, the dungeon's next floor, the search for a player, a new name or a new portrait or frame, the mail's
    /// rewards claimed, or friends (FriendsErrand); half the time the first of them, the friends first, whose call has
    /// not been made and failed; and once every other kind of call has been, or a few thousand moves have been played,
    /// the save reset, once. Empty when the game has no way there.
    Errand ErrandSteps(Random& random);
    /// The errands' ways, the friends' last.
    static constexpr int ErrandWays = 7;
    Errand ErrandOf(int way, Random& random);
    /// What the friends' screen offers: a request answered, else a gift sent or those received claimed, a friendship
    /// ended or another player asked; with no friends, a player asked. A way whose call has not been made and failed
    /// yet goes first, and the player's own request before all else, with what makes somebody free to ask where
    /// nobody is.
    Errand FriendsErrand(Random& random);
    /// The other players who are neither friends of the player nor have a request open with the player.
    std::vector<std::string> PlayersToAsk();
    /// Has the next call of that kind fail, or be carried out and its answer lost, unless a call of that kind has
    /// failed already: for a call that an errand makes, which comes too seldom to meet a fault otherwise.
    void FailTheFirstOf(const std::string& call, Random& random);
    /// Every kind of call that the backend takes: those that the game has made, in that order, then the others.
    std::vector<std::string> KindsOfCall() const;
    /// Whether the game has made a call of that kind and a fault has failed one.
    bool IsMet(const std::string& call) const;
    /// On the party's screen, with room in the party: a tap on the strongest hero who is free to go. False when there
    /// is no room, or nobody to take.
    bool TakeAlongAHero();
    /// Types a name or an id into the search for players, the player's own, another's or nobody's (while the player's
    /// own request has not been made and failed, the id of one who can be asked), sends it, and asks the player found
    /// to be a friend.
    void SearchForAPlayer(Random& random);
    /// Types the player's own name or a new one over the name on the profile, and keeps it.
    void RenameThePlayer(Random& random);
    /// On the choice of portraits and frames: a tap on one that the player may wear and does not.
    void ChooseALook(Random& random);
    /// The kind of call that a fault which fails it meets: one that has never failed and that no fault waits for yet,
    /// while there is one; otherwise half the time any that the game has made, and half the time one of those failed
    /// least so far, so that in a short game every kind meets one.
    std::string CallToTrouble(Random& random);
    /// Lets the fight play itself, quickly, where it can, and otherwise strikes with the basic move, until it is
    /// decided, the game leaves it, or it waits on something else.
    void FightItOut();
    /// The basic move on an enemy, chosen by the turn, when it is the party's turn: true then.
    bool Strike(int turn);
    void Open();
    void Boot();

    void KeepJournal();
    void DieIn(int frames);
    /// Has the game upload what it holds, and waits until the backend has stored it.
    void StoreEverything();
    /// Once the claim under way has changed what the save keeps of it or what the player owns: notes it in the
    /// journal, and has the kill that waits for it come.
    void NoteTheClaimOnceMade();
    /// Starts the game on what the backend holds, lets it settle, and throws unless the claim stands whole.
    void CheckClaim(const ClaimMade& claim);
    /// In the frame that ran from a fight: notes in the journal what RunAway began to note.
    void NoteTheRunAway();
    /// Starts the game on what the backend holds, lets it settle, and throws unless the food stands as the fight's
    /// price left it, the mission's defeat is kept and the party that fought lies in the infirmary; or, where an upload
    /// after the tap `isSent` but is not `isStored` (or the kill came as the tap's frame ended), unless all stands as
    /// before the tap.
    void CheckRunAway(const RunAwayMade& made, bool isSent, bool isStored);

    Files::TemporaryFolder Scratch;
    std::unique_ptr<App> Game;
    OtherPlayers Neighbours;
    Owner Journalist;
    /// Listens to each start's backend and game; made anew with each.
    std::unique_ptr<Owner> Watchers;
    /// Runs once, at the next start, before BeforeFirstScene.
    std::function<void()> BeforeTheGameStarts;
    OrderedMap<std::string, int> FailedCalls;
    OrderedMap<std::string, int> CallsMade;
    /// Calls whose first one fails, at whichever start it comes (FailFirst).
    std::vector<std::string> FailedFirst;
    /// Set once random play has signed the player in to the games service or out of it, for every start after.
    std::optional<bool> SignedInToGames;
    /// Of random play, by this driver.
    int MovesPlayed = 0;
    OrderedMap<std::string, int> FailuresByKind;
    int ChangesBeforeDeath = 0;
    bool DiesAtArenaDecision = false;
    bool DiesAtRunAway = false;
    bool DiesAtClaim = false;
    /// Made and not yet seen to change anything: what the save kept of it and what the player owned before it.
    std::unique_ptr<ClaimMade> ClaimUnderWay;
    /// Tapped and not yet seen: the fight run from, and who stood before the tap.
    std::unique_ptr<RunAwayMade> RunAwayUnderWay;
    std::vector<std::string> StandingBeforeRunAway;
    /// The updates of the journal sent before the tap that ran from the fight.
    int SentBeforeRunAway = 0;
    /// The numbers of the last update of records that the game sent, and of the last one that the backend stored.
    int LastUpdateSent = 0;
    int LastUpdateSaved = 0;
    /// What the death that is coming follows: an arena fight's decision, or a change and the screen it came on.
    std::string DeathFollows;
    /// The last arena report as the last frame left it, while a game was loaded.
    std::optional<std::string> ReportsSeen;
    int FramesBeforeDeath = 0;
    /// Updates of earlier starts in the journal, so that numbers go on rising.
    int JournaledUpdates = 0;
    /// Game seconds since the guide was last seen to let the player on, and since she was last looked at.
    float GuideHeldFor = 0;
    float SinceGuideLook = 0;
    /// The last tap on what she lit that has not yet been answered, and the game seconds since.
    std::optional<TapOnTheLit> LitTapped;
    float SinceLitTapped = 0;
    /// When the pointer last came down.
    DateTime PressedAt;
};

} // namespace Qel::Drive
