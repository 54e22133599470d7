#include "services/backend/database.h"

#include "foundation/date_time.h"
#include "foundation/string_utility.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <iterator>

namespace Qel::Services::Server {
namespace {

// Times are DateTime ticks, running times TimeSpan ticks. Each entry makes a version of the schema from the one before;
// a file of an older version is brought up to this one when it is opened.
constexpr const char* Schema[] = {
    R"(
CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    name TEXT,
    folded_name TEXT UNIQUE,
    avatar TEXT,
    created INTEGER NOT NULL,
    last_login INTEGER NOT NULL,
    ab_test TEXT,
    ab_variant TEXT);
CREATE TABLE logins (
    kind TEXT NOT NULL,
    identifier TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES accounts,
    PRIMARY KEY (kind, identifier));
CREATE TABLE records (
    player TEXT NOT NULL REFERENCES accounts,
    key TEXT NOT NULL,
    access TEXT NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (player, key));
CREATE TABLE deliveries (
    sequence INTEGER PRIMARY KEY,
    player TEXT NOT NULL REFERENCES accounts,
    key TEXT NOT NULL,
    item TEXT NOT NULL);
CREATE TABLE scores (
    statistic TEXT NOT NULL,
    player TEXT NOT NULL REFERENCES accounts,
    value INTEGER NOT NULL,
    sequence INTEGER NOT NULL,
    PRIMARY KEY (statistic, player));
CREATE TABLE friends (
    player TEXT NOT NULL REFERENCES accounts,
    other TEXT NOT NULL REFERENCES accounts,
    tag TEXT NOT NULL,
    PRIMARY KEY (player, other));
CREATE TABLE periods (event TEXT PRIMARY KEY, start INTEGER NOT NULL);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
)",
    // The backend's own clock (ServiceClock): one row. A file that went on by the device's date starts it at the latest
    // time that it holds, of no run of the device, so that it goes on from there and never back. Only what the backend
    // wrote itself counts, a gift's stamp that a player uploaded under its key as little as its checks count it, and
    // only a time that a date can hold (up to :last_date), which the open would otherwise refuse as damage.
    R"(
CREATE TABLE clock (date INTEGER NOT NULL, ran INTEGER NOT NULL, boot TEXT NOT NULL);
INSERT INTO clock
SELECT latest, 0, '' FROM (SELECT MAX(time) AS latest FROM (
    SELECT last_login AS time FROM accounts
    UNION ALL SELECT start FROM periods
    UNION ALL SELECT CAST(json_extract(sent.value, stamp.path) AS INTEGER)
        FROM records, json_each(CASE WHEN json_valid(records.value) THEN records.value ELSE '{}' END) AS sent,
            (SELECT '$.Free' AS path UNION ALL SELECT '$.Premium') AS stamp
        WHERE records.key = 'GiftsSentLast' AND records.access = 'ReadOnly' AND sent.type = 'object')
    WHERE typeof(time) = 'integer' AND time BETWEEN 0 AND :last_date)
WHERE latest IS NOT NULL;
)",
};
static_assert(std::size(Schema) == Database::SchemaVersion);

Row ReadRow(sqlite3_stmt* statement)
{
    Row row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        row.Columns.emplace_back(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    }
    return row;
}

std::string Describe(const std::filesystem::path& file, std::string_view reason)
{
    return fmt::format("Cannot use the database {}: {}", file.string(), reason);
}

int Bind(sqlite3_stmt* statement, int index, std::int64_t number)
{
    return sqlite3_bind_int64(statement, index, number);
}

int Bind(sqlite3_stmt* statement, int index, std::string_view text)
{
    // A null pointer would bind NULL rather than the empty text.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

} // namespace

std::int64_t Row::Integer(std::size_t column) const
{
    return Text(column).empty() ? 0 : ParseInt64(Text(column));
}

Database::Database(std::filesystem::path file, std::function<bool(int)> keepWaiting)
    : File(std::move(file)), Connection(nullptr, &sqlite3_close)
{
    CreatePrivateFile();
    std::vector<std::filesystem::path> madeHere;
    for (const std::filesystem::path& side : FilesOf(File)) {
        if (std::error_code ignored; !std::filesystem::exists(side, ignored)) {
            madeHere.push_back(side);
        }
    }
    try {
        Open(std::move(keepWaiting));
    } catch (const UnusableDatabase&) {
        // Closed first: the connection holds its side files open.
        Connection.reset();
        for (const std::filesystem::path& side : madeHere) {
            std::error_code ignored;
            std::filesystem::remove(side, ignored);
        }
        throw;
    }
}

void Database::Open(std::function<bool(int)> keepWaiting)
{
    sqlite3* connection = nullptr;
    const int status = sqlite3_open_v2(File.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    Connection.reset(connection);
    Check(status == SQLITE_OK);
    // The last connection to close a file in write-ahead mode folds the log into it: not one of another program's, or
    // of a newer game, which is refused and must be left as it is.
    SetFoldsOnClose(false);
    if (sqlite3_db_readonly(connection, "main") != 0) {
        Fail("it is not writable");
    }
    if (keepWaiting) {
        SetBusyWait(std::move(keepWaiting));
    } else {
        sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    }
    Check(TryScript("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL"));
    CheckOrCreateSchema();
    SetFoldsOnClose(true);
    UseWriteAheadLog();
}

void Database::SetFoldsOnClose(bool folds)
{
    Check(sqlite3_db_config(Connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, folds ? 0 : 1, nullptr) == SQLITE_OK);
}

std::vector<std::filesystem::path> Database::FilesOf(const std::filesystem::path& file)
{
    std::vector<std::filesystem::path> files{file};
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        files.emplace_back(file.string() + side);
    }
    return files;
}

// SQLite would let everyone read a file that it makes; its side files take the rights of this one. Whatever goes wrong
// here shows when the file is opened.
void Database::CreatePrivateFile() const
{
    std::error_code ignored;
    std::filesystem::create_directories(File.parent_path(), ignored);
    mknod(File.c_str(), S_IFREG | S_IRUSR | S_IWUSR, 0);
}

void Database::CheckOrCreateSchema()
{
    Transaction transaction(*this);
    const int version = First("PRAGMA user_version")->Int(0);
    if (version > SchemaVersion) {
        Fail("it was written by a newer version of the game");
    }
    if (version > 0) {
        if (First("PRAGMA quick_check(1)")->Text(0) != "ok") {
            Fail("it is damaged");
        }
        if (!HasOurTables(version)) {
            Fail("it is not this game's");
        }
    } else if (First("SELECT 1 FROM sqlite_master")) {
        Fail("it is not this game's");
    }
    if (version == SchemaVersion) {
        RequireAReadableClock();
        return;
    }
    for (int step = version; step < SchemaVersion; ++step) {
        RunStep(Schema[step]);
    }
    Execute(fmt::format("PRAGMA user_version = {}", SchemaVersion));
    RequireAReadableClock();
    transaction.Commit();
}

/// Runs the statements of a step of the schema one by one, each with the last tick that a date holds as ":last_date".
void Database::RunStep(const char* step)
{
    for (const char* rest = step; *rest != '\0';) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(Connection.get(), rest, -1, &statement, &rest) == SQLITE_OK);
        if (statement == nullptr) {
            continue; // only white space was left
        }
        const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, &sqlite3_finalize);
        if (const int last = sqlite3_bind_parameter_index(statement, ":last_date"); last > 0) {
            Check(Bind(statement, last, DateTime::MaxValue().Ticks()) == SQLITE_OK);
        }
        int status = sqlite3_step(statement);
        while (status == SQLITE_ROW) {
            status = sqlite3_step(statement);
        }
        Check(status == SQLITE_DONE);
    }
}

/// The clock is read by every request: one that holds no date, or no running time, would fail each of them.
void Database::RequireAReadableClock()
{
    const std::optional<Row> unreadable = First(
        "SELECT 1 FROM clock WHERE typeof(date) != 'integer' OR date NOT BETWEEN 0 AND ?1 OR typeof(ran) != 'integer'",
        {DateTime::MaxValue().Ticks()});
    if (unreadable) {
        Fail("it is damaged");
    }
}

/// Each of the tables that the schema has at `version`, as the file describes it, is as the schema makes it; a file of
/// another program may happen to carry one of our version numbers.
bool Database::HasOurTables(int version)
{
    sqlite3* blank = nullptr;
    bool made = sqlite3_open_v2(":memory:", &blank, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    for (int step = 0; made && step < version; ++step) {
        made = sqlite3_exec(blank, Schema[step], nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!made) {
        sqlite3_close(blank);
        throw DatabaseError(Describe(File, "the schema cannot be made"));
    }
    std::vector<std::pair<std::string, std::string>> expected;
    const auto collect = [](void* rows, int, char** values, char**) {
        static_cast<std::vector<std::pair<std::string, std::string>>*>(rows)->emplace_back(values[0],
                                                                                           values[1] ? values[1] : "");
        return 0;
    };
    constexpr const char* Tables = "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY name";
    sqlite3_exec(blank, Tables, collect, &expected, nullptr);
    sqlite3_close(blank);
    for (const auto& [name, sql] : expected) {
        const std::optional<Row> found =
            First("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", {name});
        if (!found || found->Text(0) != sql) {
            return false;
        }
    }
    return true;
}

// The switch does not always wait for another game that is opening the same new file.
void Database::UseWriteAheadLog()
{
    for (int waited = 0; !TryScript("PRAGMA journal_mode = WAL"); waited += BusyRetryMilliseconds) {
        Check(sqlite3_errcode(Connection.get()) == SQLITE_BUSY &&
              (KeepWaiting ? KeepWaiting(waited) : waited < BusyTimeoutMilliseconds));
        sqlite3_sleep(BusyRetryMilliseconds);
    }
}

std::vector<Row> Database::Query(std::string_view sql, Parameters parameters)
{
    sqlite3_stmt* statement = nullptr;
    Check(sqlite3_prepare_v2(Connection.get(), sql.data(), static_cast<int>(sql.size()), &statement, nullptr) ==
          SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(statement, &sqlite3_finalize);

    int index = 0;
    for (const auto& parameter : parameters) {
        Check(std::visit([&](auto value) { return Bind(statement, ++index, value); }, parameter) == SQLITE_OK);
    }
    std::vector<Row> rows;
    for (int status = sqlite3_step(statement); status != SQLITE_DONE; status = sqlite3_step(statement)) {
        Check(status == SQLITE_ROW);
        rows.push_back(ReadRow(statement));
    }
    return rows;
}

std::optional<Row> Database::First(std::string_view sql, Parameters parameters)
{
    std::vector<Row> rows = Query(sql, parameters);
    if (rows.empty()) {
        return std::nullopt;
    }
    return std::move(rows.front());
}

void Database::SetBusyWait(std::function<bool(int)> keepWaiting)
{
    KeepWaiting = std::move(keepWaiting);
    const auto wait = [](void* database, int attempts) {
        const int waited = attempts * BusyRetryMilliseconds;
        if (!static_cast<Database*>(database)->KeepWaiting(waited)) {
            return 0;
        }
        sqlite3_sleep(BusyRetryMilliseconds);
        return 1;
    };
    sqlite3_busy_handler(Connection.get(), wait, this);
}

std::int64_t Database::NextNumber(std::string_view counter)
{
    return First("INSERT INTO counters VALUES (?1, 1) ON CONFLICT DO UPDATE SET value = value + 1 RETURNING value",
                 {counter})
        ->Integer(0);
}

bool Database::TryScript(const char* sql)
{
    return sqlite3_exec(Connection.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Database::Check(bool succeeded) const
{
    if (succeeded) {
        return;
    }
    // Of the primary codes, these two are the file's own; the others may pass, or are the machine's.
    if (const int code = sqlite3_errcode(Connection.get()) & 0xff; code == SQLITE_NOTADB || code == SQLITE_CORRUPT) {
        Fail(sqlite3_errmsg(Connection.get()));
    }
    throw DatabaseError(Describe(File, sqlite3_errmsg(Connection.get())));
}

void Database::Fail(std::string_view reason) const
{
    throw UnusableDatabase(File, reason);
}

UnusableDatabase::UnusableDatabase(const std::filesystem::path& file, std::string_view reason)
    : DatabaseError(Describe(file, reason)), File(file), Reason(reason)
{
}

Database::Transaction::Transaction(Database& database) : Db(database)
{
    Db.Execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction()
{
    if (!sqlite3_get_autocommit(Db.Connection.get())) {
        Db.TryScript("ROLLBACK");
    }
}

} // namespace Qel::Services::Server
