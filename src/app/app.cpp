#include "app/app.h"

#include "app/content_check/pictures.h"
#include "app/content_check/rules.h"
#include "app/content_check/wholeness.h"
#include "app/scenes.h"
#include "app/start_settings.h"
#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/assets/settings.h"
#include "engine/assets/text_key.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/rig.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/platform/start_up_trace.h"
#include "engine/render/picture_address.h"
#include "engine/scene/scenes.h"
#include "foundation/bus.h"
#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/json.h"
#include "foundation/random.h"
#include "foundation/singleton.h"
#include "foundation/string_utility.h"
#include "game/core/localization/default_localization_values.h"
#include "game/core/named_content.h"
#include "game/events/base_events.h"
#include "game/gamedata/data_parser.h"
#include "game/gamedata/event_data.h"
#include "game/gamedata/game_data_holder.h"
#include "game/gamedata/localization_data.h"
#include "game/gamedata/table_reading.h"
#include "services/backend/database.h"
#include "services/backend/live_events.h"
#include "services/backend/title_content.h"
#include "services/local/local_services.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace Qel {
namespace {

/// What the game reads from its content folder. Without settings it cannot even draw the screen that would say why it
/// stopped, so the folder is checked whole before a window opens.
constexpr std::array<std::string_view, 6> ContentFolders{"art", "clips", "events", "settings", "sound", "tables"};

/// The table of texts.
constexpr std::string_view LocalizationTable = "localization";

/// The faults of an incomplete content folder that its one line names; the rest are counted.
constexpr std::size_t FaultsNamed = 3;

/// Reads a table into its parser as the loading will hand it over, from the files that the check has read: a reply that
/// brings the same text then reads nothing again.
void ReadTable(GameData::TableParser& parser, ContentCheck::World& world)
{
    const std::vector<std::string> files = ContentCheck::World::FilesOf(parser.GetKey());
    if (files.front() == fmt::format("tables/{}.json", parser.GetKey())) {
        parser.Read(world.File(files.front()).GetJson(), world.TextOf(files.front()));
        return;
    }
    std::vector<Services::Server::TitleContent::Piece> pieces;
    for (const std::string& file : files) {
        pieces.push_back({file, world.File(file).GetJson()});
    }
    const Json table = Services::Server::TitleContent::Merge(std::move(pieces));
    parser.Read(table, table.Write());
}

/// The file of a table that holds the entry of its reader's fault, such as "wren/Level: expected an integer", and the
/// fault as that file has it: a folder's files are merged into one table, objects by name and arrays end to end.
std::pair<std::string, std::string> WhereInItsFiles(std::string_view table, std::string fault,
                                                    ContentCheck::World& world)
{
    const std::vector<std::string> files = ContentCheck::World::FilesOf(table);
    if (files.size() == 1) {
        return {files.front(), std::move(fault)};
    }
    const std::string entry = fault.substr(0, fault.find_first_of("/:"));
    const std::optional<int> index = TryParseInt(entry);
    std::string found = fmt::format("tables/{}", table);
    std::size_t before = 0;
    for (const std::string& file : files) {
        const Json& value = world.File(file).GetJson();
        if (value.IsObject() && value.Contains(entry)) {
            found = file;
        } else if (value.IsArray() && index && std::cmp_less(*index, before + value.Items().size())) {
            return {file, std::to_string(*index - before) + fault.substr(entry.size())};
        } else if (value.IsArray()) {
            before += value.Items().size();
        }
    }
    return {found, std::move(fault)};
}

/// "FILE (KEY: FAULT)" for the first file of the texts that their reader cannot take; nothing if it takes them all,
/// and then their keys are in `keys`.
std::string FindUnreadableTexts(ContentCheck::World& world, std::set<std::string, std::less<>>& keys)
{
    for (const std::string& file : ContentCheck::World::FilesOf(LocalizationTable)) {
        try {
            const Json& texts = world.File(file).GetJson();
            GameData::LocalizationDataParser::ReadTexts(texts);
            for (const JsonMember& text : texts.Members()) {
                keys.insert(text.Name);
            }
        } catch (const std::exception& error) {
            return fmt::format("{} ({})", file, error.what());
        }
    }
    return {};
}

/// A piece that the code names, and what it names in turn: the pictures of a rig's parts, which only the rig's load
/// reads. A clip names only nodes of the screen that plays it, and a picture nothing. A rig or a clip that its load
/// would refuse is named in `unreadable`.
std::vector<std::pair<Content::Piece, std::string>>
WithWhatItNames(const Content::NamedPiece& named, ContentCheck::World& world, std::vector<std::string>& unreadable)
{
    std::vector<std::pair<Content::Piece, std::string>> pieces{{named.Kind, std::string(named.Address)}};
    if (const std::string file = Content::FileOf(named.Kind, named.Address);
        named.Kind == Content::Piece::Rig && Content::Exists(file)) {
        try {
            for (std::string& part : Rig::PartsOf(named.Address, world.File(file).GetJson())) {
                pieces.emplace_back(Content::Piece::Picture, std::move(part));
            }
        } catch (const std::exception& error) {
            unreadable.push_back(fmt::format("{} ({})", file, error.what()));
        }
    } else if (named.Kind == Content::Piece::Clip && Content::Exists(file)) {
        try {
            AnimationClip::Read(named.Address, world.File(file).GetJson());
        } catch (const std::exception& error) {
            unreadable.push_back(fmt::format("{} ({})", file, error.what()));
        }
    }
    return pieces;
}

void OpenContent(const Options& options)
{
    if (!options.ContentDir.empty()) {
        Content::SetRoot(options.ContentDir);
    }
    const std::string root = Content::GetRoot().string();
    std::vector<std::string> missing;
    for (const std::string_view folder : ContentFolders) {
        if (!Content::Exists(folder)) {
            missing.push_back(fmt::format("{}/", folder));
        }
    }
    if (missing.size() == ContentFolders.size()) {
        throw std::runtime_error(fmt::format("the game's content is missing from {}", root));
    }
    if (!missing.empty()) {
        throw std::runtime_error(fmt::format("the game's content in {} lacks {}", root, fmt::join(missing, ", ")));
    }
    // Every picture is parsed as the renderer will parse it, beside the rest of the check: one garbled on its way
    // would draw nothing, with no word but in the log.
    ContentCheck::PictureCheck pictures;
    // Each file that the game reads as JSON is read here once, for the whole check: one that does not parse would be
    // met only as the loading reads it, which could then only ask to try again, for ever.
    ContentCheck::World world;
    if (const std::vector<std::string> damaged = world.ReadEveryFile(); !damaged.empty()) {
        throw std::runtime_error(
            fmt::format("the game's content in {} is damaged: {}", root, fmt::join(damaged, ", ")));
    }
    // Each settings file is read, for the whole run, from what the check has decoded.
    for (const std::filesystem::path& file : Files::List(Content::GetRoot() / "settings", ".json")) {
        const std::string name = file.stem().string();
        Settings::Keep(name, world.File(fmt::format("settings/{}.json", name)).GetJson());
    }
    // The texts wait for the player's language, which their reader sets up: they are read here file by file as it
    // reads them, and kept by the loading alone. A key that the settings, a schedule or a table names must be one of
    // them or of the texts built into the game, which stand in where they have none, or the game would show the bare
    // key.
    const Services::Server::TitleContent title(Content::GetRoot());
    std::set<std::string, std::less<>> texts;
    const std::string unreadableTexts = title.HasTable(LocalizationTable) ? FindUnreadableTexts(world, texts) : "";
    std::optional<TextsInForce> textsInForce;
    try {
        if (title.HasTable(LocalizationTable) && unreadableTexts.empty()) {
            for (const auto& [language, builtIn] : Settings::DefaultLocalizationValues::Instance().DefaultValues) {
                for (const auto& [key, text] : builtIn) {
                    texts.insert(key);
                }
            }
            textsInForce.emplace(std::move(texts));
        }
        // A picture that the settings name must be one that the game can load, or it would draw nothing there.
        const PicturesInForce picturesInForce;
        for (const SettingsReader read : StartSettingsReaders()) {
            read();
        }
    } catch (const Settings::SettingsError& error) {
        throw std::runtime_error(
            fmt::format("the game's content in {} is damaged: {} ({})", root, error.File, error.Fault));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("the game's content in {} is incomplete: {}", root, error.what()));
    }
    // Every table that the loading asks for: without one the game could only ask to try again, for ever.
    const std::vector<std::string> tables = GameData::Tables().GetDataParsers().Keys();
    std::vector<std::string> absent;
    for (const std::string& table : tables) {
        if (!title.HasTable(table)) {
            absent.push_back(fmt::format("tables/{}.json", table));
        }
    }
    if (absent.size() == tables.size()) {
        throw std::runtime_error(fmt::format("the game's content in {} has none of its tables", root));
    }
    // The event schedules that the loading asks for, and the art and clips that the code itself names: a screen that
    // meets one missing never comes, and the loading could only ask to try again. One that is there but that its
    // reader cannot take (a picture cut short or none at all, a rig or a schedule of the wrong shape) is met so too.
    std::vector<std::string> unreadable;
    if (!unreadableTexts.empty()) {
        unreadable.push_back(unreadableTexts);
    }
    for (const std::string& event : GameData::Tables().GetEventParsers().Keys()) {
        if (const std::string file = fmt::format("events/{}.json", event); !Content::Exists(file)) {
            absent.push_back(file);
        } else {
            try {
                const Json& schedule = world.File(file).GetJson();
                Services::Server::LiveEvents::ReadSchedule(event, schedule, Clock::UtcNow());
                // The backend hands each timed event to the game as the schedule has it, in its turn.
                if (event == GameData::Tables().TimedEventData.GetKey()) {
                    GameData::ForEachRow(
                        schedule, [](const Json& timed) { GameData::ReadRecord<GameData::TimedEventData>(timed); });
                }
            } catch (const std::exception& error) {
                unreadable.push_back(fmt::format("{} ({})", file, error.what()));
            }
        }
    }
    for (const Content::NamedPiece& named : Content::NamedByTheCode) {
        for (const auto& [kind, address] : WithWhatItNames(named, world, unreadable)) {
            const std::string file = Content::FileOf(kind, address);
            if (!Content::Exists(file)) {
                absent.push_back(file);
            } else if (const std::string fault =
                           kind == Content::Piece::Picture ? ContentCheck::WhyUnreadable(address) : "";
                       !fault.empty()) {
                unreadable.push_back(fmt::format("{} ({})", file, fault));
            }
        }
    }
    if (!absent.empty()) {
        throw std::runtime_error(fmt::format("the game's content in {} lacks {}", root, fmt::join(absent, ", ")));
    }
    if (!unreadable.empty()) {
        throw std::runtime_error(
            fmt::format("the game's content in {} is damaged: {}", root, fmt::join(unreadable, ", ")));
    }
    // The game's own readers, over every table as the loading hands it to them: a member of the wrong kind, or one
    // that a reader cannot do without, is met here rather than by a loading that could only ask to try again.
    std::string damaged;
    try {
        GameData::GameDataHolder& holder = GameData::Tables();
        holder.BeginReply();
        for (const std::string& table : tables) {
            // Read above.
            if (table == LocalizationTable) {
                continue;
            }
            try {
                ReadTable(*holder.GetDataParsers().at(table), world);
            } catch (const GameData::ParseError& error) {
                const auto [file, fault] = WhereInItsFiles(table, error.Fault, world);
                damaged = fmt::format("{} ({})", file, fault);
                break;
            }
        }
        if (damaged.empty()) {
            holder.FinishReply();
        }
    } catch (const std::exception& error) {
        damaged = fmt::format("tables/{}", error.what());
    }
    if (!damaged.empty()) {
        throw std::runtime_error(fmt::format("the game's content in {} is damaged: {}", root, damaged));
    }
    // What the readers pass over in silence: a key left out, an id that names no row, art or a sound not there.
    if (const std::vector<std::string> lacks = ContentCheck::FindWhatTheContentLacks(world); !lacks.empty()) {
        const std::size_t named = std::min(lacks.size(), FaultsNamed);
        const std::string more = lacks.size() > named ? fmt::format(" (and {} more)", lacks.size() - named) : "";
        throw std::runtime_error(fmt::format("the game's content in {} is incomplete: {}{}", root,
                                             fmt::join(lacks.begin(), lacks.begin() + named, "; "), more));
    }
    if (const std::vector<std::string> undrawable = pictures.TakeFaults(); !undrawable.empty()) {
        throw std::runtime_error(
            fmt::format("the game's content in {} is damaged: {}", root, fmt::join(undrawable, ", ")));
    }
}

/// Gives the lock that the game holds on the profile while it plays. A data folder that cannot be written, such as one
/// on a read-only disk, or a file in it that the game must write and cannot, such as one left by another user, or a
/// backend's database that is damaged, of a newer game or another program's, stops the game before it plays: nothing
/// of its progress could be kept, and the backend's refusal would only show as a login that fails for ever.
Files::ExclusiveLock OpenProfile(const Options& options, const Services::LocalOptions& services)
{
    const auto unwritable = [&options](std::string_view reason) {
        return std::runtime_error(fmt::format("the data folder {} cannot be written: {}; name another with --data-dir",
                                              options.DataDir.string(), reason));
    };
    std::error_code error;
    std::filesystem::create_directories(options.GetProfileDir(), error);
    if (error) {
        throw unwritable(error.message());
    }
    const std::filesystem::path lockFile = options.GetProfileDir() / "playing.lock";
    std::optional<Files::ExclusiveLock> lock;
    try {
        // The backend's file lies beside the profiles; the lock is the profile's own. A file that is replaced whole
        // needs its folder, the profile's, and not its own rights.
        Files::RequireWritable(options.DataDir);
        Services::LocalServices::WrittenFiles files = Services::LocalServices::FilesWritten(services);
        files.InPlace.push_back(lockFile);
        files.Replaced.push_back(options.GetPreferencesFile());
        for (const std::filesystem::path& file : files.InPlace) {
            Files::RequireWritableFile(file);
        }
        for (const std::filesystem::path& file : files.Replaced) {
            Files::RequireReplaceable(file);
        }
        Services::LocalServices::RequireAUsableBackend(services);
        lock = Files::ExclusiveLock::TryTake(lockFile);
    } catch (const Services::Server::UnusableDatabase& failure) {
        throw std::runtime_error(fmt::format("the data folder {} cannot be used: {}: {}; name another with --data-dir",
                                             options.DataDir.string(), failure.File.string(), failure.Reason));
    } catch (const std::filesystem::filesystem_error& failure) {
        throw unwritable(fmt::format("{}: {}", failure.path1().string(), failure.code().message()));
    } catch (const std::system_error& failure) {
        throw unwritable(failure.code().message());
    }
    if (!lock) {
        throw std::runtime_error(
            fmt::format("the profile \"{}\" in {} is open in another copy of the game; close that one, or play another "
                        "profile with --profile NAME",
                        options.Profile, options.DataDir.string()));
    }
    Preferences::Instance().Open(options.GetPreferencesFile());
    return std::move(*lock);
}

/// The base is shown once the loading screen has gone, and ready once the camera's flight into it has ended.
void TraceStartUp()
{
    StartUpTrace& trace = StartUpTrace::Instance();
    if (!trace.IsEnabled()) {
        return;
    }
    trace.Watch("base", [] {
        const Scenes& scenes = Scenes::Instance();
        return scenes.IsLoaded("BaseScene") && !scenes.IsLoaded("LoadingScene");
    });
    const auto isFlightOver = std::make_shared<bool>(false);
    Bus::Subscribe<Events::IntroAnimationFinished>(AppOwner(), [isFlightOver] { *isFlightOver = true; });
    trace.Watch("base ready", [isFlightOver] { return *isFlightOver; });
}

} // namespace

App::App(const Options& options)
{
    OpenContent(options);
    const Services::LocalOptions services{options.DataDir, Content::GetRoot(), options.Profile, options.IsScripted,
                                          options.ScriptedLanguage};
    ProfileLock = OpenProfile(options, services);
    Services::LocalServices::Start(services);
    if (options.Seed) {
        Random::Shared().Seed(*options.Seed);
    }
    AddScenes(Catalogue::Instance());
    TraceStartUp();
}

App::~App()
{
    Application::Instance().ShutDown();
    TearDownSingletons();
}

void App::Start()
{
    Scenes::Instance().Load(std::string(FirstScene));
}

} // namespace Qel
