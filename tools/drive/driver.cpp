#include "drive/driver.h"

#include "drive/claims.h"
#include "drive/estate.h"
#include "drive/inspection.h"
#include "engine/assets/content.h"
#include "engine/platform/application.h"
#include "engine/platform/quit_signals.h"
#include "engine/render/display.h"
#include "engine/scene/scenes.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/text_field.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/enum_names.h"
#include "foundation/numbers.h"
#include "foundation/random.h"
#include "foundation/timer.h"
#include "game/arena/dungeon/dungeon_building.h"
#include "game/base/buildings/building_manager.h"
#include "game/base/buildings/combat_party.h"
#include "game/core/backend/leaderboards_manager.h"
#include "game/core/backend/playfab_manager.h"
#include "game/core/save/persistent_game_state.h"
#include "game/core/save/save_data.h"
#include "game/economy/currency/currency_manager.h"
#include "game/events/core_events.h"
#include "game/events/economy_events.h"
#include "game/events/hero_events.h"
#include "game/gamedata/chapter_data.h"
#include "game/heroes/hero/base_hero.h"
#include "game/liveops/player/player_avatar_customization_popup.h"
#include "game/liveops/player/player_profile.h"
#include "game/liveops/timed_events/timed_events_manager.h"
#include "game/missions/party/party_selection_popup.h"
#include "game/missions/rules/chapter.h"
#include "game/missions/rules/mission.h"
#include "game/missions/rules/mission_manager.h"
#include "game/social/friends/friends_manager.h"
#include "game/social/mail/mail_manager.h"
#include "game/tutorial/tutorial_manager.h"
#include "game/tutorial/tutorial_overlay_ui.h"
#include "game/ui/kit/panels.h"
#include "game/ui/popups/popup_root.h"
#include "services/backend/arena_reports.h"
#include "services/backend/backend_settings.h"
#include "services/backend/leaderboards.h"
#include "services/backend/player_data.h"
#include "services/local/local_services.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <limits>
#include <sstream>
#include <utility>

namespace Qel::Drive {

/// A fight run from, as the player tapped to run: its mission and the mission's state before the fight, the food that
/// the player had once the fight's price was paid, and the heroes whom running wounded to nothing. The next start must
/// find the food spent once, the defeat kept and those heroes in the infirmary.
struct RunAwayMade {
    std::string Mission;
    int StateBefore = 0;
    int Food = 0;
    /// The frames after the tap at which the game was to be killed, or -1.
    int KilledAfter = -1;
    std::vector<std::string> Party;

    /// On one line, without the line's end; Read takes it back.
    std::string Write() const
    {
        std::string line = fmt::format("{} {} {} {}", Mission, StateBefore, Food, KilledAfter);
        for (const std::string& hero : Party) {
            line += " " + hero;
        }
        return line;
    }

    static RunAwayMade Read(std::istream& words)
    {
        RunAwayMade made;
        words >> made.Mission >> made.StateBefore >> made.Food >> made.KilledAfter;
        for (std::string hero; words >> hero;) {
            made.Party.push_back(hero);
        }
        return made;
    }
};

namespace {

using namespace Services;

/// Enough for the game to ask for the time, hear the answer and show what follows from it.
constexpr int FramesToCatchUp = 4;

std::filesystem::path LocateSave(std::string_view save)
{
    if (save.ends_with(".json")) {
        return save;
    }
    return Content::GetRoot().parent_path() / "tests" / "saves" / fmt::format("{}.json", save);
}

Json ReadSave(std::string_view save)
{
    return Json::Parse(Files::Read(LocateSave(save)));
}

void ApplyWithAncestors(const Json& estate)
{
    if (const Json* parent = estate.Find("Extends")) {
        ApplyWithAncestors(ReadSave(parent->AsString()));
    }
    ApplyEstate(estate);
}

/// What closes, leaves or goes on, in the order in which a player who wants out would try it: home first, which
/// leaves every screen at once.
constexpr std::string_view WaysOut[] = {
    "=Retry",  "HomeButton", "BackButton", "CloseButton", "Close", "Continue", "Claim", "Collect", "SkipIntro", "Skip",
    "SkipAll", "Next",       "BackToBase", "RunAway",     "Leave", "Stay",     "Ok",    "Confirm", "Yes",       "Keep",
};

std::string NameOf(BackendFault::Kind kind)
{
    switch (kind) {
    case BackendFault::Kind::Fail:
        return "Fail";
    case BackendFault::Kind::Hang:
        return "Hang";
    case BackendFault::Kind::Late:
        return "Late";
    case BackendFault::Kind::Unanswered:
        return "Unanswered";
    }
    throw std::invalid_argument("Not a kind of fault");
}

/// The journal's fingerprint of a record's text: FNV-1a.
std::uint64_t HashText(std::string_view text)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    return hash;
}

/// Of each update: record key to the fingerprint of its text.
using JournaledRecords = OrderedMap<std::string, std::uint64_t>;

int FoodHeld()
{
    return Currency::CurrencyManager::Instance().GetCurrency(Currency::CurrencyManager::CurrencyType::Food);
}

/// The ids of the heroes who stand, or of those who have fallen.
std::vector<std::string> HeroesWhoStand(bool standing)
{
    std::vector<std::string> heroes;
    for (const auto& [id, hero] : SaveData::Instance().DataHero) {
        if ((hero->GetCurrentHealth() > 0) == standing) {
            heroes.push_back(id);
        }
    }
    return heroes;
}

/// What KeepJournal wrote, line by line: the records of each update sent, the number of each update saved, the whole
/// of the game's private records as each update was sent, the arena reports that the game kept then, the claims made
/// and the arena points raised by hand.
struct JournalReader {
    std::function<void(int number, const std::string& key, std::uint64_t hash)> OnSent = [](int, auto&, auto) {};
    std::function<void(int number)> OnSaved = [](int) {};
    std::function<void(int number, const std::string& key, std::uint64_t hash)> OnState = [](int, auto&, auto) {};
    std::function<void(int number, const std::string& match, int points)> OnKept = [](int, auto&, int) {};
    std::function<void(const ClaimMade& claim)> OnClaim = [](const ClaimMade&) {};
    std::function<void(int points)> OnPoints = [](int) {};
    std::function<void(int number, const RunAwayMade& made)> OnRunAway = [](int, const RunAwayMade&) {};

    void Read(const std::filesystem::path& journal) const
    {
        std::istringstream lines(Files::ReadIfExists(journal).value_or(""));
        for (std::string what; lines >> what;) {
            int number = 0;
            lines >> number;
            if (what == "kept") {
                std::string match;
                int points = 0;
                lines >> match >> points;
                OnKept(number, match, points);
            } else if (what == "sent" || what == "state") {
                std::string key;
                std::uint64_t hash = 0;
                lines >> key >> std::hex >> hash >> std::dec;
                (what == "sent" ? OnSent : OnState)(number, key, hash);
            } else if (what == "saved") {
                OnSaved(number);
            } else if (what == "claim") {
                std::string line;
                std::getline(lines, line);
                std::istringstream words(line);
                OnClaim(ClaimMade::Read(words));
            } else if (what == "runaway") {
                std::string line;
                std::getline(lines, line);
                std::istringstream words(line);
                OnRunAway(number, RunAwayMade::Read(words));
            } else if (what == "points") {
                int points = 0;
                lines >> points;
                OnPoints(points);
            }
        }
    }
};

/// The private records that a game holds together are all of one moment on the backend: of the game's whole private
/// state as some update was sent, from the last saved update of private records on (the backend carries out in order
/// what reached it). A reward stored without the claim that paid it, or a claim without its reward, matches no such
/// moment.
void CheckRecordsAgainstEachOther(const OrderedMap<int, JournaledRecords>& states, int lastSaved, const Json& held)
{
    int first = 0;
    for (const auto& [number, state] : states) {
        first = number <= lastSaved ? number : first;
    }
    std::string mismatch;
    for (const auto& [number, state] : states) {
        if (number < first) {
            continue;
        }
        mismatch.clear();
        for (const auto& [key, hash] : state) {
            const Json* text = held["Private"].Find(key);
            if (!text || HashText(text->AsString()) != hash) {
                mismatch += (mismatch.empty() ? "" : ", ") + key;
            }
        }
        if (mismatch.empty()) {
            return;
        }
    }
    if (!mismatch.empty()) {
        throw DriveError(fmt::format("The backend holds private records of different moments: {} not as they were "
                                     "when the rest was sent",
                                     mismatch));
    }
}

/// What the backend remembers of the arena reports that it took for the player.
Services::Server::Arena::ReportsTaken ReportsTakenOf(const Json& held)
{
    const Json& readOnly = held["ReadOnly"];
    const Json* record = readOnly.IsObject() ? readOnly.Find(Services::Server::PlayerData::ArenaReportsKey) : nullptr;
    return Services::Server::Arena::ReportsTaken::Read(record ? record->AsString() : std::string());
}

/// An arena report that the game kept in a saved upload is either still kept on the backend, or the backend has taken
/// it: the game forgets a report only once it has been taken, and a kill never loses one. Of a report that the backend
/// can no longer say it took (an older game's id, beyond the latest of those that it remembers), nothing can be said.
void CheckArenaReports(const std::vector<std::string>& kept, const Json& held)
{
    std::vector<std::string> stillKept;
    if (const Json* strings = held["Private"].Find("Strings")) {
        const Json values = Json::Parse(strings->AsString());
        const Json& list = values[PlayfabManager::PendingMatchResultsSaveKey];
        const Json reports = Json::Parse(list.IsNull() ? "[]" : list.AsString());
        for (const Json& report : reports.Items()) {
            stillKept.push_back(report["MatchId"].AsString());
        }
    }
    const Services::Server::Arena::ReportsTaken taken = ReportsTakenOf(held);
    for (const std::string& match : kept) {
        if (std::ranges::find(stillKept, match) == stillKept.end() && !taken.WasTaken(match).value_or(true)) {
            throw DriveError(fmt::format("The arena result {} that was kept in a saved upload has neither reached the "
                                         "backend nor stayed kept",
                                         match));
        }
    }
}

/// Each arena report counts once: the player's score on the board is never more than the reports that the backend has
/// taken add to it, and the defences that held against others' attacks (10 each, by the defence log). A season's end
/// sets the board back to 0, so less is no fault. Points raised by hand count as the player's own. Where the backend
/// knows of reports taken that the game never kept (or of counts settled without a report), or the log has been cut,
/// nothing can be said.
void CheckArenaScore(const OrderedMap<std::string, int>& reportPoints, int pointsRaised, const Json& held, int score)
{
    constexpr int PointsForHolding = 10;
    const Json& readOnly = held["ReadOnly"];
    const Json* logRecord = readOnly.IsObject() ? readOnly.Find(Services::Server::PlayerData::DefenseLogKey) : nullptr;
    const Json log = Json::Parse(logRecord ? logRecord->AsString() : "[]");
    if (std::cmp_greater_equal(log.Items().size(), BackendSettings{}.DefenseLogLength)) {
        return;
    }
    // Each report at most once, however often the backend was sent it.
    const Services::Server::Arena::ReportsTaken taken = ReportsTakenOf(held);
    long long counted = 0;
    int most = 0;
    for (const auto& [match, points] : reportPoints) {
        if (taken.WasTaken(match).value_or(false)) {
            ++counted;
            most = SaturatingAdd(most, points);
        }
    }
    if (counted != taken.Count()) {
        return;
    }
    most = SaturatingAdd(most, pointsRaised);
    for (const Json& attack : log.Items()) {
        most += attack["Result"].AsString() == "1" ? PointsForHolding : 0;
    }
    if (score > most) {
        throw DriveError(
            fmt::format("The arena score {} is more than the {} that the {} reports taken and the defences "
                        "held give: a report has counted twice",
                        score, most, counted));
    }
}

/// Game time that GoHome may take.
constexpr float HomePatience = 600;

/// Game seconds in which a step of the guide finds its target and what came in with it comes to rest: a popup that
/// opens under it, the retries of its highlight, a bar that slides in. Longer than that, a hold is a dead end.
constexpr float GuidePatience = 3;
/// How often the guide is looked at, in game seconds.
constexpr float GuideLook = 0.25f;
/// Game seconds in which a tap on what she lights does what she asks, or sets it going: a few frames.
constexpr float TapPatience = 0.5f;

/// A fight that cannot be run from is fought out, with the basic move of each hero on an enemy in turn: the back key
/// there only asks to quit the game.
constexpr std::string_view FightOn = "ActionBar/Basic/Button";
constexpr std::string_view Enemies[] = {"Fighters/Enemy1", "Fighters/Enemy2", "Fighters/Enemy3", "Fighters/Enemy4",
                                        "Fighters/Enemy5"};
/// What skips a story told over the screen.
constexpr std::string_view StorySkip = "DialogueScreen/Skip";
/// The bubble of a fighter's taunt, which a tap anywhere skips.
constexpr std::string_view TauntBubble = "Taunts/Layer/TauntPivot/Bubble";

/// What a player comes to the game for, each as the controls that lead there from the base (see ErrandSteps).
constexpr std::string_view ChooseAnOpponent = "OpponentCard/Fight";
constexpr std::string_view SearchBox = "FriendsSearch/SearchInput";
constexpr std::string_view NameBox = "PlayerProfilePopup/Name";
constexpr std::string_view KeepTheLook = "PlayerAvatarCustomizationPopup/Confirm";
/// A new name typed besides the player's own, with a number after it that is drawn each time.
constexpr std::string_view NewName = "Rover";
/// Searched for besides the player's own name and id: a name that nobody has.
constexpr std::string_view NobodysName = "Nobody Atall";
/// The calls of the errands that random play seeks out while they have not been made and failed.
constexpr std::string_view AsksToBeFriends = "SendFriendRequest";
constexpr std::string_view LooksForAPlayer = "GetAccountInfo";
constexpr std::string_view ResetsTheSave = "ClearABTestData";
/// Asked twice, before the save is wiped.
constexpr std::string_view ConfirmTheReset = "SaveResetPopup/Yes";
/// What sets out from a party's screen, once the party is full or nobody else can go.
constexpr std::string_view SetsOut[] = {"StartPvPFight", "PartySelectionPopup/StartFight"};

/// A fight is over once one of these shows.
constexpr std::string_view FightsDecided[] = {"WinScreen", "LoseScreen", "PvPWinScreen", "PvPLoseScreen", "RecoveryUI"};
/// A player who means to see a fight through lets it play itself where it can, and quickly.
constexpr std::string_view FightsItself[] = {"SpeedControls/EnableAuto", "SpeedControls/EnableSpeedUp"};

TimeSpan RandomDowntime(Random& random)
{
    // Mostly minutes; now and then hours, or days.
    constexpr double Minute = 60;
    const double scale = random.Pick(std::array{Minute, Minute, Minute, 60 * Minute, 24 * 60 * Minute});
    return TimeSpan::FromSeconds(random.Value() * 10 * scale);
}

} // namespace

Driver::Driver()
{
    Launch.DataDir = Scratch.GetPath();
    Launch.Seed = 1;
    Launch.IsScripted = true;
}

Driver::~Driver()
{
    // The game's last upload, on quitting, goes into the journal while the journal still listens.
    Quit();
}

void Driver::Start()
{
    Open();
    Boot();
}

void Driver::StartFrom(std::string_view save, std::string_view changes)
{
    const Json contents = ReadSave(save);
    if (contents.Contains("Records")) {
        StartFromRecords(contents);
        return;
    }

    // A new game is loaded, given the estate and closed before its base starts, so that the game proper finds a save.
    Open();
    SetTheBackendsClockToTheDevices();
    Owner listener;
    bool isLoaded = false;
    Bus::Subscribe<Events::LoadingActionsComplete>(listener, [&isLoaded] { isLoaded = true; });
    Game->Start();
    WaitUntil([&isLoaded] { return isLoaded; }, "a new game");
    ApplyWithAncestors(contents);
    ApplyWithAncestors(Json::Parse(changes));
    Start();
    UntilBase();
}

void Driver::StartFromRecords(const Json& contents)
{
    Quit();
    Clock::SetStopped(DateTime::Parse(contents.At("Time").AsString()));
    Files::WriteAtomically(Launch.GetPreferencesFile(), contents.At("Preferences").Write());
    Open();
    SetTheBackendsClockToTheDevices();
    Backend().ImportRecords(LocalServices::Instance().Device, contents.At("Records"));
    Boot();
}

void Driver::UntilBase()
{
    const Scenes& scenes = Scenes::Instance();
    WaitUntil([&] { return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("LoadingScene"); }, "the base");
    // The base is the player's once its intro has ended, which starts the tutorial. A new save's story is skipped as
    // a player in a hurry would: a journey about it waits for "IntroCinematic" instead.
    const auto& tutorial = Onboarding::TutorialManager::Instance();
    WaitUntil([&] { return tutorial.IsInitialized() || CanTap("IntroCinematic/SkipIntro"); }, "the base's intro");
    if (!tutorial.IsInitialized()) {
        Tap("IntroCinematic/SkipIntro");
    }
    WaitUntil([&] { return tutorial.IsInitialized(); }, "the end of the base's intro");
}

void Driver::SkipTutorial()
{
    Onboarding::TutorialManager::Instance().CheatSkipTutorial();
    Step();
}

void Driver::PutOffLoginReward()
{
    // The greeting opens a few frames after the base's intro.
    Wait(0.5f);
    for (const std::string_view popup : {"FirstWeekDailyRewardsPopup", "DailyRewardsPopup"}) {
        if (IsShown(popup)) {
            Tap("NavigationBackButton");
            UntilGone(popup);
        }
    }
}

void Driver::WriteSave(const std::filesystem::path& file)
{
    Skip({});
    const Json records = Backend().ExportRecords(LocalServices::Instance().Device);
    const Json preferences = Json::Parse(Files::ReadIfExists(Launch.GetPreferencesFile()).value_or("{}"));
    const Json save =
        Json::Object({{"Time", Clock::UtcNow().ToIsoString()}, {"Preferences", preferences}, {"Records", records}});
    Files::WriteAtomically(file, save.WriteIndented() + "\n");
}

void Driver::Open()
{
    Quit();
    Game = std::make_unique<App>(Launch);
    Display::Instance().SetSize(Launch.Size);
    KeepJournal();
    Watchers = std::make_unique<Owner>();
    // Every kind of call that the game makes is one that a monkey may make fail or answer late, by the name that the
    // backend knows it by, which for a cloud call is its function's; and so is any call at all.
    FailedCalls.try_emplace(std::string(LocalBackend::AnyCall));
    Backend().CallSent.Subscribe(*Watchers, [this](const std::string& call) {
        FailedCalls.try_emplace(call);
        ++CallsMade[call];
    });
    for (const BackendFault::Kind kind : {BackendFault::Kind::Fail, BackendFault::Kind::Unanswered}) {
        FailuresByKind.try_emplace(NameOf(kind));
    }
    LastUpdateSent = 0;
    LastUpdateSaved = 0;
    Backend().RecordsSent.Subscribe(*Watchers, [this](int number, const auto&) { LastUpdateSent = number; });
    Backend().RecordsSaved.Subscribe(*Watchers, [this](int number) { LastUpdateSaved = number; });
    Backend().CallFailed.Subscribe(*Watchers, [this](const std::string& call, BackendFault::Kind kind) {
        ++FailedCalls[call];
        ++FailuresByKind[NameOf(kind)];
    });
    for (const std::string& call : FailedFirst) {
        if (FailedCalls.GetOr(call) == 0) {
            Backend().SetFault(call, {.Times = 1});
        }
    }
    // The kill names what changed and the screen on top, so that a run tells which claims its kills met.
    const auto onChange = [this](std::string_view what) {
        if (ChangesBeforeDeath > 0 && !Scenes::Instance().IsLoaded("LoadingScene") && --ChangesBeforeDeath == 0) {
            const UI::BasePopupUI* top = UI::PopupRoot::Instance().GetTop();
            DeathFollows = fmt::format("a change to what the player owns ({} on {})", what,
                                       top ? top->GetObject().GetName() : std::string("the base"));
            DieIn(FramesBeforeDeath);
        }
    };
    Bus::Subscribe<Events::CurrencyUpdated>(
        *Watchers, [onChange](const Events::CurrencyUpdated& change) { onChange(EnumName(change.Type)); });
    Bus::Subscribe<Events::HeroAcquired>(*Watchers, [onChange](const auto&) { onChange("a hero"); });
    Bus::Subscribe<Events::ItemAcquired>(*Watchers, [onChange](const auto&) { onChange("an item"); });
    PointerRouter::Instance().Pressed.Subscribe(*Watchers, [this](const SceneObject*) { PressedAt = Clock::UtcNow(); });
    // A press held as long as a hold takes may be meant to read, such as a move's description, rather than to act.
    PointerRouter::Instance().Clicked.Subscribe(*Watchers, [this](const SceneObject* clicked) {
        const bool held = Clock::UtcNow() - PressedAt >= TimeSpan::FromSeconds(PointerRouter::HoldSeconds);
        if (auto tap = held ? std::nullopt : SeeATapOnTheLit(*clicked)) {
            LitTapped = std::move(tap);
            SinceLitTapped = 0;
        }
    });
}

void Driver::FailFirst(std::string call)
{
    FailedFirst.push_back(std::move(call));
}

void Driver::DieAfterChanges(int changes, int frames)
{
    ChangesBeforeDeath = std::max(changes, 1);
    FramesBeforeDeath = frames;
}

void Driver::DieIn(int frames)
{
    if (frames > 0) {
        Timer::NextFrame(*Watchers, [this, frames] { DieIn(frames - 1); });
        return;
    }
    fmt::print(stderr, "qel-drive: killed {} frames after {}\n", FramesBeforeDeath, DeathFollows);
    std::fflush(stderr);
    std::raise(SIGKILL);
}

void Driver::ClaimAllMail()
{
    MailSystem::MailManager::Instance().ClaimAll(MailSystem::MailTypes::Message);
    Step();
}

void Driver::Claim(std::string_view kindName, std::optional<Services::BackendFault::Kind> fault)
{
    // Time enough for a claim that goes through the store, whose sheet opens and whose grant follows.
    constexpr float ClaimPatience = 10;
    const ClaimKind& kind = FindClaimKind(kindName);
    kind.Prepare(*this);
    StoreEverything();
    ClaimUnderWay = std::make_unique<ClaimMade>(ClaimMade{.Kind = std::string(kind.Name),
                                                          .IsKeptByTheStore = kind.IsKeptByTheStore,
                                                          .RecordBefore = kind.Record(),
                                                          .Before = WhatThePlayerOwns()});
    if (fault) {
        Backend().SetFault(LocalBackend::AnyCall, {.What = *fault, .Times = 2});
    }
    kind.Make(*this);
    NoteTheClaimOnceMade();
    WaitUntil([this] { return !ClaimUnderWay; }, fmt::format("the claim of {} to change something", kind.Name),
              ClaimPatience);
}

void Driver::NoteTheClaimOnceMade()
{
    if (!ClaimUnderWay) {
        return;
    }
    ClaimMade& claim = *ClaimUnderWay;
    const ClaimKind& kind = FindClaimKind(claim.Kind);
    claim.RecordAfter = kind.Record();
    claim.After = WhatThePlayerOwns();
    if (claim.RecordAfter == claim.RecordBefore && claim.After == claim.Before) {
        return;
    }
    if (!UploadJournal.empty()) {
        Files::Append(UploadJournal, fmt::format("claim {} {}\n", JournaledUpdates, claim.Write()));
    }
    ClaimUnderWay.reset();
    if (DiesAtClaim) {
        DiesAtClaim = false;
        DeathFollows = fmt::format("claiming {}", kind.Name);
        DieIn(FramesBeforeDeath);
    }
}

void Driver::DieAtClaim(int frames)
{
    FramesBeforeDeath = frames;
    DiesAtClaim = true;
}

void Driver::RaiseArenaScore(int points)
{
    if (!UploadJournal.empty()) {
        Files::Append(UploadJournal, fmt::format("points {} {}\n", JournaledUpdates, points));
    }
    PlayFab::LeaderboardsManager::Instance().SubmitScore(PlayFab::LeaderboardTypes::PvP, points, true, true);
}

void Driver::StoreEverything()
{
    const int sent = LastUpdateSent;
    PersistentGameState::Instance().TriggerSync();
    WaitUntil([&] { return LastUpdateSent > sent && LastUpdateSaved >= LastUpdateSent && Backend().IsIdle(); },
              "an upload of all that the game holds");
}

std::vector<std::string> Driver::KindsOfCall() const
{
    std::vector<std::string> kinds;
    for (const auto& [call, count] : FailedCalls) {
        if (call != LocalBackend::AnyCall) {
            kinds.push_back(call);
        }
    }
    for (std::string& kind : LocalBackend::CallKinds()) {
        if (!FailedCalls.contains(kind)) {
            kinds.push_back(std::move(kind));
        }
    }
    return kinds;
}

bool Driver::IsMet(const std::string& call) const
{
    return CallsMade.GetOr(call) > 0 && FailedCalls.GetOr(call) > 0;
}

std::string Driver::DescribeFailedCalls() const
{
    std::string text = fmt::format(" {} {}", LocalBackend::AnyCall, FailedCalls.GetOr(LocalBackend::AnyCall));
    for (const std::string& call : KindsOfCall()) {
        text += fmt::format(" {} {}", call, FailedCalls.GetOr(call));
    }
    return text;
}

std::string Driver::DescribeCallsMade() const
{
    std::string text;
    for (const std::string& call : KindsOfCall()) {
        text += fmt::format(" {} {}", call, CallsMade.GetOr(call));
    }
    return text;
}

std::string Driver::DescribeFailuresByKind() const
{
    std::string text;
    for (const auto& [kind, count] : FailuresByKind) {
        text += fmt::format(" {} {}", kind, count);
    }
    return text;
}

void Driver::KeepJournal()
{
    if (UploadJournal.empty()) {
        return;
    }
    if (JournaledUpdates == 0) {
        // A journal that earlier processes kept goes on with their numbers.
        const JournalReader reader{.OnSent = [this](int number, const std::string&, std::uint64_t) {
            JournaledUpdates = std::max(JournaledUpdates, number);
        }};
        reader.Read(UploadJournal);
    }
    const int base = JournaledUpdates;
    Backend().RecordsSent.Subscribe(Journalist, [this, base](int number, const Services::UserData& records) {
        JournaledUpdates = std::max(JournaledUpdates, base + number);
        std::string lines;
        for (const auto& [key, text] : records) {
            lines += fmt::format("sent {} {} {:016x}\n", base + number, key, HashText(text));
        }
        // What the game holds as it sends, sent or not, so that the check can tell a claim uploaded apart from what it
        // paid: all that an upload would write, which leaves out a record in doubt.
        for (const auto& [key, text] : PersistentGameState::Instance().WritablePrivateRecords()) {
            lines += fmt::format("state {} {} {:016x}\n", base + number, key, HashText(text));
        }
        for (const auto& [match, points] : PlayfabManager::PendingMatches()) {
            lines += fmt::format("kept {} {} {}\n", base + number, match, points);
        }
        Files::Append(UploadJournal, lines);
    });
    Backend().RecordsSaved.Subscribe(Journalist, [this, base](int number) {
        Files::Append(UploadJournal, fmt::format("saved {}\n", base + number));
    });
}

void Driver::CheckUploads(const std::filesystem::path& journal)
{
    // Of each record: the text of its last saved update, and then of every update sent after that one.
    OrderedMap<std::string, std::vector<std::uint64_t>> allowed;
    OrderedMap<int, std::vector<std::pair<std::string, std::uint64_t>>> updates;
    OrderedMap<int, JournaledRecords> states;
    OrderedMap<int, std::vector<std::string>> kept;
    std::vector<std::string> keptWhenSaved;
    // Of every report that the game kept, and so of every one that it can have sent: what it adds to the score.
    OrderedMap<std::string, int> reportPoints;
    // Of the updates of private records: an upload's public half may be saved while its private half failed.
    int lastSavedPrivate = 0;
    // The claims made, the last of which a kill may have met, and the points raised by hand.
    std::optional<ClaimMade> lastClaim;
    int pointsRaised = 0;
    JournalReader reader;
    reader.OnSent = [&](int number, const std::string& key, std::uint64_t hash) {
        updates[number].emplace_back(key, hash);
        if (allowed.contains(key)) {
            allowed[key].push_back(hash);
        }
    };
    reader.OnSaved = [&](int number) {
        const JournaledRecords* state = states.Find(number);
        if (state &&
            std::ranges::any_of(updates[number], [&](const auto& sent) { return state->contains(sent.first); })) {
            lastSavedPrivate = std::max(lastSavedPrivate, number);
            if (const std::vector<std::string>* reports = kept.Find(number)) {
                keptWhenSaved.insert(keptWhenSaved.end(), reports->begin(), reports->end());
            }
        }
        for (const auto& [key, hash] : updates[number]) {
            // What was sent after this update, and before it was saved, may have been carried out after it.
            std::vector<std::uint64_t>& texts = allowed[key];
            texts = {hash};
            for (const auto& [later, records] : updates) {
                for (const auto& [laterKey, laterHash] : records) {
                    if (later > number && laterKey == key) {
                        texts.push_back(laterHash);
                    }
                }
            }
        }
    };
    reader.OnState = [&](int number, const std::string& key, std::uint64_t hash) { states[number].Set(key, hash); };
    reader.OnKept = [&](int number, const std::string& match, int points) {
        kept[number].push_back(match);
        reportPoints.Set(match, points);
    };
    reader.OnClaim = [&](const ClaimMade& claim) { lastClaim = claim; };
    reader.OnPoints = [&](int points) { pointsRaised = SaturatingAdd(pointsRaised, points); };
    // The last fight run from, and the number of the last update sent before the tap.
    std::optional<RunAwayMade> lastRunAway;
    int sentBeforeRunAway = 0;
    reader.OnRunAway = [&](int number, const RunAwayMade& made) {
        lastRunAway = made;
        sentBeforeRunAway = number;
    };
    reader.Read(journal);
    Open();
    const Json records = Backend().ExportRecords(LocalServices::Instance().Device);
    for (const auto& [key, texts] : allowed) {
        std::optional<std::uint64_t> held;
        for (const auto& [permission, group] : records.Members()) {
            if (const Json* text = group.Find(key)) {
                held = HashText(text->AsString());
            }
        }
        if (!held || std::ranges::find(texts, *held) == texts.end()) {
            throw DriveError(fmt::format("The backend has lost the record \"{}\" that was saved", key));
        }
    }
    CheckRecordsAgainstEachOther(states, lastSavedPrivate, records);
    CheckArenaReports(keptWhenSaved, records);
    CheckArenaScore(reportPoints, pointsRaised, records,
                    Backend().ExportScore(LocalServices::Instance().Device, Services::Server::Leaderboards::PvP));
    if (lastClaim) {
        CheckClaim(*lastClaim);
    }
    if (lastRunAway) {
        // An update of private records sent after the tap holds the defeat.
        bool sentAfter = false;
        for (const auto& [number, records] : updates) {
            const JournaledRecords* state = states.Find(number);
            sentAfter = sentAfter ||
                        (number > sentBeforeRunAway && state &&
                         std::ranges::any_of(records, [&](const auto& sent) { return state->contains(sent.first); }));
        }
        CheckRunAway(*lastRunAway, sentAfter, lastSavedPrivate > sentBeforeRunAway);
    }
    Quit();
}

void Driver::CheckRunAway(const RunAwayMade& made, bool isSent, bool isStored)
{
    // Frames in which the upload under way at the tap may still be answered before the one with the defeat leaves.
    constexpr int FramesToSend = 1;
    constexpr float Settle = 8;
    Boot();
    UntilBase();
    Wait(Settle);
    const int food = FoodHeld();
    const int state = static_cast<int>(Missions::MissionManager::Instance().GetMissionById(made.Mission)->GetState());
    std::vector<std::string> healed;
    for (const std::string& id : made.Party) {
        if (!SaveData::Instance().DataHero.at(id)->IsHospitalized()) {
            healed.push_back(id);
        }
    }
    const int defeat = std::max(made.StateBefore, static_cast<int>(Missions::Mission::State::Failed));
    const bool asKept = food == made.Food && state == defeat && healed.empty();
    // The defeat goes up at once. A kill before the upload that holds it was stored leaves the fight as a kill during
    // it would: its price paid, and nothing more.
    const bool mayBeLost = !isStored && (isSent || (made.KilledAfter >= 0 && made.KilledAfter <= FramesToSend));
    const bool asBefore =
        mayBeLost && food == made.Food && state == made.StateBefore && healed.size() == made.Party.size();
    if (asKept || asBefore) {
        fmt::print("the run away from {} stands {}: food {}, state {}, {} heroes in the infirmary\n", made.Mission,
                   asKept ? "kept" : "as before it", food, state, made.Party.size() - healed.size());
        std::fflush(stdout);
        return;
    }
    const std::string why =
        isStored ? ", though an upload after the tap was stored"
        : isSent ? ""
                 : fmt::format(", and no upload went up in the {} frames after the tap", made.KilledAfter);
    throw DriveError(fmt::format("After the kill, the run away from {} is not kept{}: food {} where the fight's price "
                                 "left {}, state {} where the defeat leaves {} ({} before the fight), not in the "
                                 "infirmary: {}",
                                 made.Mission, why, food, made.Food, state, defeat, made.StateBefore,
                                 healed.empty() ? std::string("nobody") : fmt::format("{}", fmt::join(healed, ", "))));
}

void Driver::CheckClaim(const ClaimMade& claim)
{
    // Long enough for the game to read its server mail and gifts again, and for the store to offer again what it
    // took, with nothing touched meanwhile.
    constexpr float Settle = 8;
    const ClaimKind& kind = FindClaimKind(claim.Kind);
    Boot();
    UntilBase();
    Wait(Settle);
    const int record = kind.Record();
    const Belongings owned = WhatThePlayerOwns();
    const bool asBefore = record == claim.RecordBefore && owned == claim.Before && !claim.IsKeptByTheStore;
    const bool asAfter = record == claim.RecordAfter && owned == claim.After;
    if (asBefore || asAfter) {
        fmt::print("the claim of {} stands as {} it\n", claim.Kind, asAfter ? "after" : "before");
        std::fflush(stdout);
        return;
    }
    std::string differences;
    for (const auto& [what, count] : owned) {
        if (count != claim.Before.GetOr(what) || count != claim.After.GetOr(what)) {
            differences += fmt::format(", {} {} ({} before the claim, {} after it)", what, count,
                                       claim.Before.GetOr(what), claim.After.GetOr(what));
        }
    }
    throw DriveError(fmt::format("After the kill, the claim of {} stands at {} ({} before it, {} after it){}: {}",
                                 claim.Kind, record, claim.RecordBefore, claim.RecordAfter, differences,
                                 record == claim.RecordAfter ? "what it paid is lost or paid twice"
                                 : record == claim.RecordBefore
                                     ? (claim.IsKeptByTheStore ? "the purchase that the store took is lost"
                                                               : "it is there to claim again with what it paid")
                                     : "the claim is neither made nor waiting"));
}

void Driver::Boot()
{
    if (BeforeTheGameStarts) {
        BeforeTheGameStarts();
        BeforeTheGameStarts = nullptr;
    }
    if (BeforeFirstScene) {
        BeforeFirstScene();
    }
    if (SignedInToGames) {
        // Each profile is a player of its own there.
        Services::GamesSettings& games = LocalServices::Instance().Games.Settings;
        games.SignedIn = *SignedInToGames;
        games.PlayerId = fmt::format("{} on the games service", Launch.Profile);
    }
    Game->Start();
    Step();
}

void Driver::Quit()
{
    Neighbours.Leave();
    Game.reset();
    GuideHeldFor = 0;
    LitTapped.reset();
}

void Driver::Kill()
{
    // The fault ends with the game that has it.
    Backend().SetFault("UpdateUserData", {.What = Services::BackendFault::Kind::Hang});
    Quit();
}

void Driver::Restart(Downtime downtime)
{
    Quit();
    if (downtime.rebooted) {
        Clock::Reboot();
    }
    Clock::Advance(downtime.after);
    Clock::MoveByHand(downtime.byHand);
    Open();
    if (downtime.after < TimeSpan::Zero() || downtime.byHand != TimeSpan::Zero()) {
        SetTheBackendsClockToTheDevices();
    }
    Boot();
}

void Driver::Pause()
{
    Application::Instance().SetPaused(true);
}

void Driver::Resume()
{
    Application::Instance().SetPaused(false);
    Step(FramesToCatchUp);
}

void Driver::Skip(TimeSpan span)
{
    if (span < TimeSpan::Zero()) {
        MoveTheClock(span);
        return;
    }
    Pause();
    Clock::Advance(span);
    Resume();
}

void Driver::MoveTheClock(TimeSpan span)
{
    Pause();
    Clock::MoveByHand(span);
    SetTheBackendsClockToTheDevices();
    Resume();
}

void Driver::SetTheBackendsClockToTheDevices()
{
    Backend().SetClock(Clock::UtcNow());
}

LocalBackend& Driver::Backend()
{
    return LocalServices::Instance().Backend;
}

std::string Driver::Record(std::string_view key)
{
    const Json records = Backend().ExportRecords(LocalServices::Instance().Device);
    for (const auto& [permission, group] : records.Members()) {
        if (const Json* text = group.Find(key)) {
            return text->AsString();
        }
    }
    throw DriveError(fmt::format("The backend holds no record \"{}\"", key));
}

void Driver::Fail(std::string_view call, int times)
{
    Backend().SetFault(call, {.Times = times});
}

void Driver::LoseAnswers(std::string_view call, int times)
{
    Backend().SetFault(call, {.What = BackendFault::Kind::Unanswered, .Times = times});
}

void Driver::Monkey(int moves, std::int64_t seed)
{
    // Out of a thousand moves.
    constexpr int Mishaps = 60;
    constexpr int OthersDoings = 20;
    constexpr int Errands = 40;
    Random random(seed);
    for (int move = 0; move < moves; ++move, ++MovesPlayed) {
        const int roll = random.Range(0, 1000);
        if (Application::Instance().IsQuitRequested()) {
            RestartInTheSameTrouble({RandomDowntime(random)});
        } else if (roll < Mishaps) {
            Mishap(random);
        } else if (roll < Mishaps + OthersDoings) {
            Neighbours.Act(random);
        } else if (roll >= Mishaps + OthersDoings + Errands || !RunAnErrand(random)) {
            RandomMove(random);
        }
    }
}

Driver::Errand Driver::ArenaErrand()
{
    // The fight's report goes up as it is decided.
    return {{"EventsButton", "ChaptersUI/Chapter_Arena", std::string(ChooseAnOpponent), std::string(SetsOut[0])},
            "UpdatePvPMatchResult"};
}

void Driver::AttackInTheArena(std::int64_t seed)
{
    // A player who means to fight tries again where a screen came in the way, as the day's reward at a start does.
    constexpr int MostTries = 5;
    // For the base to come to rest under the finger: what was closed on the way home still fades.
    constexpr float Settle = 1;
    Random random(seed);
    const std::string reported = LastArenaReport();
    // The arena's own errand, with the trouble that was set for the fight and no other.
    Errand errand = ArenaErrand();
    errand.Call.clear();
    for (int tries = 0; tries < MostTries; ++tries) {
        GoHomeInTheSameTrouble();
        Wait(Settle);
        RunErrand(errand, random);
        WaitUntil([this] { return !Scenes::Instance().IsLoaded("CombatScene") || IsDecided(); }, "the fight's end",
                  HomePatience);
        if (LastArenaReport() != reported) {
            return;
        }
    }
    throw DriveError(fmt::format("No fight in the arena was decided:\n{}", DescribeScreen()));
}

void Driver::DieAtArenaDecision(int frames)
{
    FramesBeforeDeath = frames;
    DiesAtArenaDecision = true;
}

void Driver::DieAtRunAway(int frames)
{
    FramesBeforeDeath = frames;
    DiesAtRunAway = true;
}

void Driver::RunAway(std::string_view kind)
{
    // A story's briefing may open on a story of its own, and an event's on its opening words.
    constexpr int MostTries = 20;
    GoHome();
    Wait(1);
    Tap("ExpeditionButton");
    if (kind == "story") {
        Tap("ChaptersUI/Chapter_Chapter1");
    } else if (kind == "event") {
        const auto chapter = TimedEvents::TimedEventsManager::GetCurrentEventChapter();
        if (!chapter) {
            throw DriveError("There is no event under way to fight in");
        }
        Tap("ChaptersUI/Tabs/Events");
        Tap("ChaptersUI/Chapter_" + chapter->Data->Id);
    } else {
        throw DriveError(fmt::format("\"{}\" is no fight that can be run from: only \"story\" or \"event\"", kind));
    }
    for (int tries = 0; tries < MostTries && !CanTap("MissionBriefing/Start"); ++tries) {
        TapIfReachable(StorySkip);
        Wait(0.5f);
    }
    Tap("MissionBriefing/Start");
    Tap("PartySelectionPopup/StartFight");
    TapInTheFight("EscapeButton");
    Until("CombatRunAwayPopup/RunAway");
    const auto& mission = Missions::MissionManager::Instance().CurrentMission;
    if (!mission) {
        throw DriveError("The fight has no mission");
    }
    RunAwayUnderWay = std::make_unique<RunAwayMade>(RunAwayMade{
        .Mission = mission->GetId(), .StateBefore = static_cast<int>(mission->GetState()), .Food = FoodHeld()});
    StandingBeforeRunAway = HeroesWhoStand(true);
    SentBeforeRunAway = JournaledUpdates;
    TapInTheFight("CombatRunAwayPopup/RunAway");
    UntilBase();
}

void Driver::TapInTheFight(std::string_view path, float patience)
{
    constexpr float Glance = 0.25f;
    for (float waited = 0; waited < patience; waited += Glance) {
        TapIfReachable(StorySkip);
        // A tap anywhere skips a taunt, which hides the fight's controls while it plays.
        if (IsShown(TauntBubble)) {
            TapAt(Display::Instance().GetSize() / 2.f);
        }
        if (!IsShown(StorySkip) && TapIfStillThere(path)) {
            return;
        }
        Wait(Glance);
    }
    Tap(path);
}

void Driver::NoteTheRunAway()
{
    if (!RunAwayUnderWay) {
        return;
    }
    // Those who stood as the player tapped and lie now: the party that fought.
    for (const std::string& hero : HeroesWhoStand(false)) {
        if (std::ranges::find(StandingBeforeRunAway, hero) != StandingBeforeRunAway.end()) {
            RunAwayUnderWay->Party.push_back(hero);
        }
    }
    RunAwayUnderWay->KilledAfter = DiesAtRunAway ? FramesBeforeDeath : -1;
    if (!UploadJournal.empty()) {
        Files::Append(UploadJournal, fmt::format("runaway {} {}\n", SentBeforeRunAway, RunAwayUnderWay->Write()));
    }
    RunAwayUnderWay.reset();
}

std::string Driver::LastArenaReport() const
{
    if (!Game || Scenes::Instance().IsLoaded("LoadingScene")) {
        return {};
    }
    const SaveData& save = SaveData::Instance();
    return fmt::format("{}:{}", save.ReadDataAsString(PlayfabManager::MatchLineSaveKey),
                       save.ReadDataAsInt(PlayfabManager::MatchCountSaveKey));
}

bool Driver::IsDecided() const
{
    return std::ranges::any_of(FightsDecided, [this](std::string_view path) { return IsShown(path); });
}

Driver::Errand Driver::ErrandSteps(Random& random)
{
    // Friends have three shares of the errands, as they have more ways than the others: requests, gifts, endings.
    constexpr int FriendsShares = 3;
    // A player who has played so long starts again from nothing, once, if nothing else has had them do so.
    constexpr int ResetAfterMoves = 4000;
    // The player who has done everything else, or has played long, starts again from nothing, once.
    const bool doneAllElse = std::ranges::all_of(
        KindsOfCall(), [this](const std::string& call) { return call == ResetsTheSave || IsMet(call); });
    if (CallsMade.GetOr(ResetsTheSave) == 0 && (doneAllElse || MovesPlayed >= ResetAfterMoves)) {
        return {{"SettingsButton", "SettingsPopup/ResetSave", std::string(ConfirmTheReset)},
                std::string(ResetsTheSave)};
    }
    // Half the time, a player comes for what the game has not yet done: the first errand whose call has not been both
    // made and failed. The friends' errand is looked at first, as its calls come only where the lists allow them.
    if (random.Range(0, 2) == 0) {
        for (int way = 0; way < ErrandWays; ++way) {
            const int friendsFirst = (way + ErrandWays - 1) % ErrandWays;
            if (Errand errand = ErrandOf(friendsFirst, random); !errand.Call.empty() && !IsMet(errand.Call)) {
                return errand;
            }
        }
    }
    return ErrandOf(std::min(random.Range(0, ErrandWays + FriendsShares - 1), ErrandWays - 1), random);
}

Driver::Errand Driver::ErrandOf(int way, Random& random)
{
    enum Way { Arena, Dungeon, Search, Rename, NewLook, Mail, Friends };
    static_assert(Friends == ErrandWays - 1, "the friends' errand comes last, for its shares");
    switch (way) {
    case Arena:
        return ArenaErrand();
    case Dungeon: {
        // The floor that the dungeon is at, whose win goes up on its boards.
        const auto gate = Base::BuildingManager::GetDungeonBuilding();
        const auto chapter = gate ? gate->GetDungeonChapter() : nullptr;
        if (!chapter) {
            return {};
        }
        return {{"EventsButton", fmt::format("ChaptersUI/Chapter_{}", chapter->Data->Id), "DungeonStartPopup/Begin",
                 fmt::format("DungeonMissionsPopup/Floor_{}", gate->GetMissionIndex() + 1), "MissionBriefing/Start",
                 std::string(SetsOut[1])},
                "UpdateLeaderboardStatistics"};
    }
    case Search:
        return {{"SocialButton", "SocialPopup/Invite", std::string(SearchBox)}, std::string(LooksForAPlayer)};
    case Rename:
        return {{"PlayerLevelDisplay", std::string(NameBox)}, "UpdateUserTitleDisplayName"};
    case Friends:
        return FriendsErrand(random);
    case Mail:
        return random.Range(0, 2) == 0 ? Errand{{"MailButton", "MailInboxPopup/ClaimAll"}}
                                       : Errand{{"MailButton", "MailInboxPopup/MailEntry", "MailContentPopup/Claim"}};
    default:
        return {{"PlayerLevelDisplay", "PlayerProfilePopup/AvatarButton", std::string(KeepTheLook)}, "UpdateAvatarUrl"};
    }
}

Driver::Errand Driver::FriendsErrand(Random& random)
{
    // What the screen offers: an answer to a request, else a gift sent or those received claimed, a friendship ended,
    // which asks first, or another player asked; with no friends, a player searched for and asked.
    const Social::FriendsManager& friends = Social::FriendsManager::Instance();
    const Errand ask = {{"SocialPopup/Invite", std::string(SearchBox)}, std::string(AsksToBeFriends)};
    const Errand no = {{"SocialPopup/Requests", "FriendEntry/Decline"}, "DeclineFriendRequest"};
    const Errand ending = {
        {"SocialPopup/Manage", "FriendEntry", "FriendCard/RemoveFriend", "GenericTwoButtonPopup/Button1"},
        "RemoveFriend"};
    std::vector<Errand> ways;
    if (!IsMet(std::string(AsksToBeFriends)) && !OtherPlayers::PlayerId().empty()) {
        // The player's own request goes before all else until it has been made and failed, as the other players
        // leave few moments with somebody to ask: where every one of them is a friend or has a request open, one
        // is answered no or a friendship is ended, so that the next errand finds somebody.
        ways = {!PlayersToAsk().empty()          ? ask
                : friends.HasReceivedRequests()  ? no
                : friends.CurrentFriends.empty() ? ask
                                                 : ending};
    } else if (friends.HasReceivedRequests()) {
        // Mostly a yes.
        const Errand yes = {{"SocialPopup/Requests", "FriendEntry/Accept"}, "AcceptFriendRequest"};
        ways = {yes, yes, no};
    } else if (!friends.CurrentFriends.empty()) {
        ways = {
            {{"SocialPopup/Manage", "GiftPanel/ReceiveAll"}},
            {{"SocialPopup/Manage", "GiftPanel/SendFree"}, "AddGiftToFriend"},
            {{"SocialPopup/Manage", "FriendEntry/SendPremiumGift"}, "AddGiftToFriend"},
            ending,
            ask,
        };
    } else {
        ways = {ask};
    }
    // A way whose call has not yet been both made and failed goes first: the endings come too seldom otherwise to be
    // met in every game.
    const auto unmet =
        std::ranges::find_if(ways, [this](const Errand& way) { return !way.Call.empty() && !IsMet(way.Call); });
    Errand way = unmet != ways.end() ? *unmet : random.Pick(ways);
    way.Steps.insert(way.Steps.begin(), "SocialButton");
    return way;
}

std::vector<std::string> Driver::PlayersToAsk()
{
    // Those whom the backend holds no relation of, and the game's lists too, for they decide what the search offers.
    std::vector<std::string> strangers = Neighbours.Strangers();
    std::erase_if(strangers,
                  [](const std::string& id) { return Social::FriendsManager::Instance().TryGetFriend(id, false); });
    return strangers;
}

void Driver::FailTheFirstOf(const std::string& call, Random& random)
{
    if (FailedCalls.GetOr(call) > 0) {
        return;
    }
    const BackendFault::Kind kind = random.Range(0, 2) == 0 ? BackendFault::Kind::Fail : BackendFault::Kind::Unanswered;
    Backend().SetFault(call, {.What = kind, .Times = 1});
}

bool Driver::RunAnErrand(Random& random)
{
    const Errand errand = ErrandSteps(random);
    // A player who comes for what the game has not yet done, and finds no way there in sight, goes home first from
    // the base's screens; a fight is seen through first.
    const Scenes& scenes = Scenes::Instance();
    if (!errand.Call.empty() && !IsMet(errand.Call) && scenes.IsLoaded("BaseScene") &&
        !scenes.IsLoaded("CombatScene") && !scenes.IsLoaded("LoadingScene") &&
        std::ranges::none_of(errand.Steps, [this](const std::string& step) { return CanTap(step); })) {
        GoHomeInTheSameTrouble();
    }
    return RunErrand(errand, random);
}

bool Driver::RunErrand(const Errand& what, Random& random)
{
    const std::vector<std::string>& errand = what.Steps;
    // A player on an errand goes from one step to the next, and gives up where the way is lost.
    constexpr int MostSteps = 12;
    constexpr float Glance = 0.5f;
    std::string_view last;
    for (int taken = 0; taken < MostSteps; ++taken, Wait(Glance)) {
        if (Scenes::Instance().IsLoaded("CombatScene")) {
            // The fight opens under a dark that takes its taps until it has gone: a player waits for it to go.
            WaitUntil([] { return !Kit::AnyCoverStands(); }, "the dark over the fight's opening to go");
            const bool canFight =
                CanTap(FightOn) || std::ranges::any_of(FightsItself, [this](auto path) { return CanTap(path); });
            if (canFight) {
                FightItOut();
            }
            return canFight || taken > 0;
        }
        const auto step = std::find_if(errand.rbegin(), errand.rend(), [this](auto& path) { return CanTap(path); });
        const bool setsOut = step != errand.rend() && std::ranges::find(SetsOut, *step) != std::end(SetsOut);
        // A step taken twice has led nowhere, but for taking the party along one by one, and for the second
        // question before a reset.
        if (step == errand.rend() || (*step == last && !setsOut && *step != ConfirmTheReset)) {
            return taken > 0;
        }
        last = *step;
        if (*step == SearchBox) {
            SearchForAPlayer(random);
            return true;
        }
        // The call that the errand means meets a fault the first time, which the way home would otherwise clear
        // before so seldom a call comes.
        if (!what.Call.empty() && *step == errand.back()) {
            FailTheFirstOf(what.Call, random);
        }
        if (*step == NameBox) {
            RenameThePlayer(random);
            return true;
        }
        if (*step == KeepTheLook) {
            ChooseALook(random);
            TapIfReachable(KeepTheLook);
            return true;
        }
        if (setsOut) {
            if (!TakeAlongAHero()) {
                TapIfReachable(*step);
            }
        } else if (*step == ChooseAnOpponent) {
            // Any of the opponents on offer.
            if (!TapIfReachable(fmt::format("OpponentCard#{}/Fight", random.Range(1, 4)))) {
                TapIfReachable(*step);
            }
        } else {
            TapIfReachable(*step);
        }
    }
    return true;
}

bool Driver::TakeAlongAHero()
{
    const auto* screen = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PartySelectionPopup>();
    if (!screen || !screen->CombatParty) {
        return false;
    }
    const Base::ICombatParty& party = *screen->CombatParty;
    if (std::ranges::count_if(party.GetParty(), [](const auto& hero) { return hero != nullptr; }) >= party.TeamSize()) {
        return false;
    }
    // The strongest first, of those who are free to go.
    std::vector<std::shared_ptr<Hero::BaseHero>> heroes = party.GetAllHeroes().Values();
    std::ranges::stable_sort(heroes, std::greater{}, [](const auto& hero) { return hero->GetPower(); });
    return std::ranges::any_of(heroes, [&](const auto& hero) {
        return !party.Contains(hero->Id) && TapIfReachable(fmt::format("PartySelectionPopup/HeroList/{}", hero->Id));
    });
}

void Driver::SearchForAPlayer(Random& random)
{
    const auto& profile = *PlayFab::PlayfabManager::Instance().PlayerProfile;
    // The player's own name or id, another player's, or nobody's; while the player has never asked anybody to be a
    // friend, somebody who can be asked.
    std::vector<std::string> names = IsMet(std::string(AsksToBeFriends)) ? std::vector<std::string>{} : PlayersToAsk();
    if (names.empty()) {
        names = Neighbours.NamesAndIds();
        for (const std::string_view name :
             {std::string_view(profile.DisplayName), std::string_view(profile.PlayfabId), NobodysName}) {
            names.emplace_back(name);
        }
    }
    const std::string typed = random.Pick(names);
    if (!TapIfReachable(SearchBox) || !IsShown(SearchBox)) {
        return;
    }
    // What was typed there before goes first.
    for (std::size_t key = Find(SearchBox).RequireComponent<TextField>().GetText().size(); key > 0; --key) {
        Press(Key::Backspace);
    }
    Type(typed.empty() ? NobodysName : typed);
    if (CanTap("FriendsSearch/Search")) {
        FailTheFirstOf(std::string(LooksForAPlayer), random);
        TapIfReachable("FriendsSearch/Search");
    }
    // A player found is asked to be a friend.
    constexpr float Answer = 0.5f;
    Wait(Answer);
    if (CanTap("FriendEntry/Invite/Invite")) {
        FailTheFirstOf(std::string(AsksToBeFriends), random);
        TapIfReachable("FriendEntry/Invite/Invite");
    }
}

void Driver::RenameThePlayer(Random& random)
{
    constexpr int MostNumber = 10000;
    const std::string own = PlayFab::PlayfabManager::Instance().PlayerProfile->DisplayName;
    const std::string typed =
        random.Range(0, 2) == 0 || own.empty() ? fmt::format("{} {}", NewName, random.Range(1, MostNumber)) : own;
    if (!TapIfReachable(NameBox) || !IsShown(NameBox)) {
        return;
    }
    for (std::size_t key = Find(NameBox).RequireComponent<TextField>().GetText().size(); key > 0; --key) {
        Press(Key::Backspace);
    }
    Type(typed);
    Press(Key::Enter);
}

void Driver::ChooseALook(Random& random)
{
    const auto* screen = UI::PopupRoot::Instance().TryGetPopupOfType<UI::PlayerAvatarCustomizationPopup>();
    if (!screen) {
        return;
    }
    // A portrait or frame that is open to the player and not worn now.
    using State = UI::PlayerAvatarListEntryBase::State;
    std::vector<std::string> open;
    for (const auto& [kind, category] : screen->SpawnedCategories) {
        for (const auto& entry : category->SpawnedEntries) {
            if (entry && (entry->CurrentState == State::NotSelected || entry->CurrentState == State::New)) {
                open.push_back(entry->Id);
            }
        }
    }
    if (!open.empty()) {
        TapIfReachable(fmt::format("PlayerAvatarCustomizationPopup/{}", random.Pick(open)));
    }
}

void Driver::FightItOut()
{
    constexpr float Breath = 0.5f;
    // Longer than an enemy's turn: where no move of ours goes for so long, the fight waits on something else, such as
    // the guide or a question.
    constexpr float Lull = 10;
    float idle = 0;
    for (int turn = 0;
         turn * Breath < HomePatience && idle < Lull && Scenes::Instance().IsLoaded("CombatScene") && !IsDecided();
         ++turn) {
        bool moved = IsShown("SpeedControls/DisableAuto");
        for (const std::string_view control : FightsItself) {
            moved = TapIfReachable(control) || moved;
        }
        moved = Strike(turn) || moved;
        idle = moved ? 0 : idle + Breath;
        Wait(Breath);
    }
}

bool Driver::Strike(int turn)
{
    if (!TapIfReachable(FightOn)) {
        return false;
    }
    TapIfReachable(Enemies[turn % std::size(Enemies)]);
    return true;
}

void Driver::RestartInTheSameTrouble(Downtime downtime)
{
    // The trouble is the connection's, not the game's: the calls of the start meet it too.
    const OrderedMap<std::string, Services::BackendFault> faults = Backend().GetFaults();
    BeforeTheGameStarts = [this, faults] {
        for (const auto& [call, fault] : faults) {
            Backend().SetFault(call, fault);
        }
    };
    Restart(downtime);
}

std::string Driver::CallToTrouble(Random& random)
{
    // Of those failed least so far, those that no fault waits for: one made only at a start, or only on an errand,
    // keeps its fault until then.
    const OrderedMap<std::string, BackendFault> waiting = Backend().GetFaults();
    std::vector<std::string> least;
    int fewest = std::numeric_limits<int>::max();
    for (const auto& [call, count] : FailedCalls) {
        if (const BackendFault* fault = waiting.Find(call); fault && fault->Times != 0) {
            continue;
        }
        if (count < fewest) {
            least.clear();
            fewest = count;
        }
        if (count == fewest) {
            least.push_back(call);
        }
    }
    const bool anyNeverFailed = fewest == 0;
    if (least.empty() || (!anyNeverFailed && random.Range(0, 2) == 0)) {
        return random.Pick(FailedCalls.Keys());
    }
    return random.Pick(least);
}

void Driver::Mishap(Random& random)
{
    // Of the restarts, one in so many comes signed in to the games service, or signed out of it.
    constexpr int SignInOneIn = 4;
    constexpr int MostTimes = 3;
    constexpr float LongestWait = 3;
    constexpr float LongestDelay = 15;
    const std::string call = random.Pick(FailedCalls.Keys());
    switch (random.Range(0, 6)) {
    case 0:
        Pause();
        Wait(random.Value() * LongestWait);
        Resume();
        break;
    case 1:
        Skip(RandomDowntime(random));
        break;
    case 2:
        // Now and then the player has signed in to the games service on the device meanwhile, or out of it.
        if (random.Range(0, SignInOneIn) == 0) {
            SignedInToGames = !SignedInToGames.value_or(false);
            // Their calls come at a start alone, a few of them at one start only.
            for (const std::string_view call : {"LinkCustomId", "LoginWithCustomId", "LinkDeviceId"}) {
                if (std::ranges::find(FailedFirst, call) == FailedFirst.end()) {
                    FailFirst(std::string(call));
                }
            }
        }
        RestartInTheSameTrouble({RandomDowntime(random)});
        break;
    case 3:
        Backend().SetFault(CallToTrouble(random), {.Times = random.Range(1, MostTimes + 1)});
        break;
    case 4:
        // Carried out, but the answer is lost on the way back, as when the connection drops after the backend wrote.
        Backend().SetFault(CallToTrouble(random),
                           {.What = Services::BackendFault::Kind::Unanswered, .Times = random.Range(1, MostTimes + 1)});
        break;
    default:
        Backend().SetFault(call, {.What = Services::BackendFault::Kind::Late,
                                  .Times = random.Range(1, MostTimes + 1),
                                  .Delay = TimeSpan::FromSeconds(random.Value() * LongestDelay)});
    }
}

bool Driver::IsHome() const
{
    const Scenes& scenes = Scenes::Instance();
    if (scenes.IsLoaded("LoadingScene") || Application::Instance().IsQuitRequested()) {
        return false;
    }
    if (UI::TutorialOverlayUI::IsShowingAnyStep()) {
        // The guide lets only its own control, or a tap anywhere, be touched; a step with neither holds the player.
        Random anyOrder(0);
        return FindAnyControlPoint(anyOrder).has_value();
    }
    const UI::PopupRoot* popups = UI::PopupRoot::Find();
    // A building's upgrade sheet is no popup, yet stands over the map as one does.
    return scenes.IsLoaded("BaseScene") && popups && !popups->IsAnyShowing() && !popups->IsAnyOpening() &&
           !popups->IsWorldCovered() && !IsShown("GenericTwoButtonPopup");
}

void Driver::GoHome()
{
    constexpr float Breath = 1;
    Backend().ClearFaults();
    int tries = 0;
    for (float waited = 0; !IsHome(); waited += Breath, ++tries) {
        if (waited > HomePatience) {
            throw DriveError(fmt::format("There is no way back to the base from here:\n{}", DescribeScreen()));
        }
        if (Application::Instance().IsQuitRequested()) {
            Restart();
        } else if (!IsShown("EscapeButton") && CanTap(FightOn)) {
            Strike(tries);
        } else if (tries % 2 == 0) {
            Back();
        } else {
            // A way out may give way to another as the finger nears it, as a screen's back button does to the home
            // and back buttons when a dialog opens over the screen, or a story may come over it; the next try goes
            // on from there.
            const auto way = std::ranges::find_if(WaysOut, [this](std::string_view path) { return CanTap(path); });
            if (way != std::end(WaysOut)) {
                TapIfStillThere(*way);
            }
        }
        Wait(Breath);
    }
}

void Driver::GoHomeInTheSameTrouble()
{
    // The way home makes the backend sound, but the trouble that was set is the connection's.
    const OrderedMap<std::string, Services::BackendFault> faults = Backend().GetFaults();
    GoHome();
    for (const auto& [call, fault] : faults) {
        Backend().SetFault(call, fault);
    }
}

void Driver::RunFrame(float seconds)
{
    // The game then quits as the driver ends, with its last upload.
    if (QuitSignals::HaveCome()) {
        throw DriveError("asked to quit by a signal");
    }
    Player::RunFrame(seconds);
    // A claim made by a tap is noted at the end of the frame that made it, before the next frame can upload it.
    NoteTheClaimOnceMade();
    WatchTheTapOnTheLit(seconds);
    WatchTheGuide(seconds);
    WatchTheLitUnderACover();
    if (DiesAtArenaDecision) {
        // The last report's id changes as the fight is decided, in the frame that keeps the report.
        const std::string reported = LastArenaReport();
        if (ReportsSeen && reported != *ReportsSeen) {
            DiesAtArenaDecision = false;
            DeathFollows = "an arena fight's decision";
            DieIn(FramesBeforeDeath);
        }
        ReportsSeen = Game && !Scenes::Instance().IsLoaded("LoadingScene") ? std::optional(reported) : std::nullopt;
    }
    if ((DiesAtRunAway || RunAwayUnderWay) && Game && !Scenes::Instance().IsLoaded("LoadingScene")) {
        if (const auto& mission = Missions::MissionManager::Instance().CurrentMission; mission && mission->RanAway) {
            NoteTheRunAway();
            if (DiesAtRunAway) {
                DiesAtRunAway = false;
                DeathFollows = "running away from a fight";
                DieIn(FramesBeforeDeath);
            }
        }
    }
}

void Driver::WatchTheGuide(float seconds)
{
    SinceGuideLook += seconds;
    if (!Game || SinceGuideLook < GuideLook) {
        return;
    }
    const float since = SinceGuideLook;
    SinceGuideLook = 0;
    const std::optional<std::string> deadEnd = FindGuideDeadEnd();
    GuideHeldFor = deadEnd ? GuideHeldFor + since : 0;
    if (GuideHeldFor > GuidePatience) {
        GuideHeldFor = 0;
        throw DriveError(fmt::format("For {} s {}:\n{}", GuidePatience, *deadEnd, DescribeScreen()));
    }
}

void Driver::WatchTheTapOnTheLit(float seconds)
{
    if (!LitTapped) {
        return;
    }
    if (HasAnswered(*LitTapped)) {
        LitTapped.reset();
        return;
    }
    SinceLitTapped += seconds;
    if (SinceLitTapped > TapPatience) {
        const TapOnTheLit tap = *std::exchange(LitTapped, std::nullopt);
        throw DriveError(fmt::format("For {} s after a tap on {}, which the guide's step {} lights, the step has not "
                                     "gone on, no screen has opened or closed, and she lights it still: the tap does "
                                     "not do what she asks:\n{}",
                                     TapPatience, tap.LitPath, tap.Step, DescribeScreen()));
    }
}

void Driver::WatchTheLitUnderACover()
{
    if (!Game) {
        return;
    }
    if (const std::optional<std::string> reached = FindTheLitInReachUnderACover()) {
        throw DriveError(fmt::format("{}:\n{}", *reached, DescribeScreen()));
    }
}

void Driver::SendServerMail(const Json& content)
{
    Backend().PlaceServerMail("", content);
    Step();
}

} // namespace Qel::Drive
