/*
 * Turns one line of text into one action. RunLine wraps the text in a Line, looks up its first
 * word in the Verbs table and calls that row's function, which takes its own arguments off the
 * same Line and acts on the Driver or, for a few verbs, on the game directly. Printed results go
 * to the caller's stream; a missing or surplus word throws DriveError. DescribeVerbs lists the
 * same table, so the help and the lookup know the same verbs.
 */
#include "drive/script.h"

#include "drive/claims.h"
#include "drive/inspection.h"
#include "engine/render/display.h"
#include "foundation/string_utility.h"
#include "game/missions/rules/mission_manager.h"
#include "services/backend/local_backend.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

namespace Qel::Drive {
namespace {

/// One line being carried out. Its words are taken in order, before the verb acts.
class Line {
public:
    Line(std::string_view text, Driver& game, std::ostream& output)
        : Game(game), Output(output), Words(std::string(text))
    {
    }

    // Skips blanks, then takes one word, dropping double quotes around it. Throws at the end of
    // the line, so ask IsOver before reading an optional argument.
    std::string Word()
    {
        std::string word;
        if (!(Words >> std::quoted(word))) {
            throw DriveError("An argument is missing");
        }
        return word;
    }

    float Number()
    {
        const std::string word = Word();
        const std::optional<float> number = TryParseFloat(word);
        // Written as a negated <= so that NaN, for which the comparison is false, is refused along
        // with infinity. The limit also lets callers cast the result to int without overflow, as
        // 1e9 is below 2147483647.
        if (!number || !(std::abs(*number) <= Largest)) {
            throw DriveError(fmt::format("\"{}\" is not a number that can be used here", word));
        }
        return *number;
    }

    // The fallback replaces only a missing word. One that is there but is no number still throws,
    // as in "hold NAME soon".
    float NumberOr(float fallback) { return IsOver() ? fallback : Number(); }

    // Leaves quotes as they are, which mail's JSON needs and Word would not do. Gives an empty
    // string when nothing is left.
    std::string Rest()
    {
        std::string rest;
        std::getline(Words >> std::ws, rest);
        return rest;
    }

    bool IsOver() { return (Words >> std::ws).eof(); }

    Driver& Game;
    std::ostream& Output;

private:
    static constexpr float Largest = 1e9f;

    std::istringstream Words;
};

void Hold(Line& line)
{
    // Taken in its own statement, since C++ does not fix the order in which a call's arguments are
    // evaluated: read inside the call, the seconds could come first.
    const std::string path = line.Word();
    line.Game.Hold(path, line.NumberOr(Player::LongHoldSeconds));
}

/// As a window's pointer counts, from the top left, so that a real window of the same size can be pointed at it.
void Where(Line& line)
{
    const Rect rect = line.Game.ScreenRectOf(line.Word());
    // Rects have y up, so the distance from the top is the display's height less the rect's upper
    // edge: 720 high with an edge at 700 gives 20.
    const float top = Display::Instance().GetSize().y - rect.Max().y;
    line.Output << fmt::format("{:.0f} {:.0f} {:.0f} {:.0f}\n", rect.X, top, rect.Width, rect.Height);
}

void Drag(Line& line)
{
    // In the call below the braces of Vec2 matter: they evaluate left to right, so DX is read
    // before DY, which parentheses would not promise. "30 40" is passed on as 30, -40.
    const std::string path = line.Word();
    // A script counts downwards, as its pictures do.
    line.Game.Drag(path, Vec2{line.Number(), -line.Number()});
}

void Wheel(Line& line)
{
    const std::string path = line.Word();
    line.Game.Wheel(path, line.Number());
}

void Until(Line& line)
{
    const std::string path = line.Word();
    line.Game.Until(path, line.NumberOr(Stage::DefaultPatience));
}

void Fail(Line& line)
{
    const std::string call = line.Word();
    // The word after the call is read as the count, so a kind needs a count before it: "fail CALL
    // 1 unanswered".
    const int times = static_cast<int>(line.NumberOr(1));
    const std::string kind = line.IsOver() ? "" : line.Word();
    if (!kind.empty() && kind != "unanswered") {
        throw DriveError(fmt::format("\"{}\" is no kind of failure: only \"unanswered\" is", kind));
    }
    kind.empty() ? line.Game.Fail(call, times) : line.Game.LoseAnswers(call, times);
}

void Monkey(Line& line)
{
    const int moves = static_cast<int>(line.Number());
    line.Game.Monkey(moves, static_cast<int>(line.NumberOr(1)));
    line.Output << "failed calls:" << line.Game.DescribeFailedCalls() << '\n';
    line.Output << "failed by kind of fault:" << line.Game.DescribeFailuresByKind() << '\n';
    line.Output << "calls made:" << line.Game.DescribeCallsMade() << '\n';
}

void Die(Line& line)
{
    const std::string when = line.Word();
    if (when == "arena") {
        line.Game.DieAtArenaDecision(static_cast<int>(line.Number()));
        return;
    }
    if (when == "claim") {
        line.Game.DieAtClaim(static_cast<int>(line.Number()));
        return;
    }
    if (when == "runaway") {
        line.Game.DieAtRunAway(static_cast<int>(line.Number()));
        return;
    }
    // Past the three names, the word has to be a whole number of changes: "die 3 10" passes 3
    // changes and 10 frames. The frames have no default in any form.
    const std::optional<int> changes = TryParseInt(when);
    if (!changes) {
        throw DriveError(
            fmt::format("\"{}\" is neither a number of changes, \"arena\", \"claim\" nor \"runaway\"", when));
    }
    line.Game.DieAfterChanges(*changes, static_cast<int>(line.Number()));
}

void Claim(Line& line)
{
    // The number of words picks the form: none claims the mail, one names a kind, a second adds
    // the trouble. The kind is handed on unchecked.
    if (line.IsOver()) {
        line.Game.ClaimAllMail();
        return;
    }
    const std::string kind = line.Word();
    const std::string trouble = line.IsOver() ? "" : line.Word();
    if (trouble.empty()) {
        line.Game.Claim(kind);
    } else if (trouble == "failed" || trouble == "unanswered") {
        line.Game.Claim(kind, trouble == "failed" ? Services::BackendFault::Kind::Fail
                                                  : Services::BackendFault::Kind::Unanswered);
    } else {
        throw DriveError(fmt::format("\"{}\" is no trouble for a claim: only \"failed\" or \"unanswered\"", trouble));
    }
}

// One row of the table. The first word of Usage is also the name that a line is matched against,
// so changing it renames the verb. Run is a plain function pointer, so a lambda used here cannot
// capture and works through the Line alone.
struct Verb {
    std::string_view Usage;
    std::string_view Help;
    void (*Run)(Line&);
};

// DescribeVerbs lists the rows in this order. A row's function must take every word it allows,
// since RunLine treats what is left over as an error.
constexpr Verb Verbs[] = {
    {"tap NAME", "tap a control", [](Line& l) { l.Game.Tap(l.Word()); }},
    {"hold NAME [SECONDS]", "press and hold it", Hold},
    {"press NAME", "press its middle, whatever lies over it there, and keep the finger down",
     [](Line& l) { l.Game.PressAt(l.Game.ScreenRectOf(l.Word()).Center()); }},
    {"release", "lift the finger", [](Line& l) { l.Game.Release(); }},
    {"where NAME", "print where it stands, in pixels from the top left: left, top, width and height", Where},
    {"drag NAME DX DY", "drag it by so many pixels to the right and down", Drag},
    {"wheel NAME NOTCHES", "turn the wheel over it", Wheel},
    {"type TEXT", "type the rest of the line", [](Line& l) { l.Game.Type(l.Rest()); }},
    {"enter", "press Enter", [](Line& l) { l.Game.Press(Key::Enter); }},
    {"back", "press the back key", [](Line& l) { l.Game.Back(); }},
    {"wait SECONDS", "run frames for so long", [](Line& l) { l.Game.Wait(l.Number()); }},
    {"skip SECONDS", "let so much time pass without running the frames (below zero: as clock, set back)",
     [](Line& l) { l.Game.Skip(TimeSpan::FromSeconds(l.Number())); }},
    {"clock SECONDS",
     "set the device's clock forward or back by hand, with no time passing, and the backend's clock with it as its "
     "keeper would",
     [](Line& l) { l.Game.MoveTheClock(TimeSpan::FromSeconds(l.Number())); }},
    {"until NAME [SECONDS]", "run frames until it is shown", Until},
    {"tree", "print what is shown and can be tapped", [](Line& l) { l.Output << DescribeScreen(); }},
    {"shot FILE", "write a PNG and check the picture", [](Line& l) { l.Game.SavePicture(l.Word()); }},
    {"record KEY", "print a record as the backend holds it",
     [](Line& l) { l.Output << l.Game.Record(l.Word()) << '\n'; }},
    {"save FILE", "write the game to a file that --from reads", [](Line& l) { l.Game.WriteSave(l.Word()); }},
    {"pause", "minimise the window", [](Line& l) { l.Game.Pause(); }},
    {"resume", "restore it", [](Line& l) { l.Game.Resume(); }},
    {"restart [SECONDS]", "quit, and start again so much later",
     [](Line& l) { l.Game.Restart({.after = TimeSpan::FromSeconds(l.NumberOr(0))}); }},
    {"fail CALL [TIMES] [unanswered]",
     "make a backend call or cloud function fail, or be carried out and its answer lost; * is any, -1 is always", Fail},
    {"mail JSON", "send the player server mail", [](Line& l) { l.Game.SendServerMail(Json::Parse(l.Rest())); }},
    {"claim [KIND [failed|unanswered]]",
     "claim every message in the box that holds a reward; or make a claim of that kind ready, store the save and make "
     "it (mail, gift, goal, daily, level, rank, purchase or lootbox); the two calls that follow it fail, or are "
     "carried "
     "out and their answers lost, if asked",
     Claim},
    {"die CHANGES|arena|claim|runaway FRAMES",
     "be killed so many frames after the so-manieth change to balances, heroes or items, after an arena fight's "
     "decision, after the next claim of a kind, or after running away from a fight",
     Die},
    {"arena [SEED]", "attack in the arena and see the fight through",
     [](Line& l) { l.Game.AttackInTheArena(static_cast<std::int64_t>(l.NumberOr(1))); }},
    {"runaway story|event", "go into a fight of the story or of the event under way and run from it",
     [](Line& l) { l.Game.RunAway(l.Word()); }},
    {"monkey COUNT [SEED]", "make random moves, pauses, skips, restarts and backend faults", Monkey},
    {"sheet", "open the store's sheet for resources bought with money", [](Line& l) { OpenTheStoresSheet(l.Game); }},
    {"pay", "pay on the store's open sheet", [](Line&) { PayOnTheStoresSheet(); }},
    {"home", "go back to the base as a player who wants out would", [](Line& l) { l.Game.GoHome(); }},
    {"fight MISSION", "pay for a mission and go into its fight, as its briefing would",
     [](Line& l) { Missions::MissionManager::Instance().StartMission(l.Word()); }},
};

} // namespace

void RunLine(Driver& driver, std::string_view text, std::ostream& output)
{
    Line line(text, driver, output);
    // A blank line has to be caught before Word, which would throw. A # counts only at the start:
    // "tap NAME # note" taps and then throws for the extra words.
    if (line.IsOver() || TrimView(text).starts_with('#')) {
        return;
    }
    const std::string name = line.Word();
    // Compares the name with Usage up to its first space. Where there is none, as in "tree", find
    // gives npos and substr keeps the whole text.
    const auto verb =
        std::ranges::find(Verbs, name, [](const Verb& v) { return v.Usage.substr(0, v.Usage.find(' ')); });
    if (verb == std::end(Verbs)) {
        throw DriveError(fmt::format("There is no verb \"{}\" (see --help)", name));
    }
    verb->Run(line);
    // Can only be asked once the verb has run, because each verb takes its own words. A line with
    // a word too many has therefore already acted when this throws.
    if (!line.IsOver()) {
        throw DriveError(fmt::format("Too many arguments for: {}", verb->Usage));
    }
}

std::string DescribeVerbs()
{
    std::string text;
    for (const Verb& verb : Verbs) {
        text += fmt::format("  {:24}{}\n", verb.Usage, verb.Help);
    }
    return text;
}

} // namespace Qel::Drive
