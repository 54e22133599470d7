// The backend's SQLite file. Several running games may share it; within one, a single thread uses it at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace Qel::Services::Server {

/// Its text names the file and the reason.
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The file itself cannot be used, however often it is tried: it is damaged, of a newer game, another program's or not
/// writable. Another game holding it, or a full disk, is not that.
class UnusableDatabase : public DatabaseError {
public:
    UnusableDatabase(const std::filesystem::path& file, std::string_view reason);

    const std::filesystem::path File;
    /// As "it is damaged".
    const std::string Reason;
};

/// One row of a result. NULL reads as 0 or the empty text.
struct Row {
    std::vector<std::string> Columns;

    const std::string& Text(std::size_t column) const { return Columns.at(column); }
    std::int64_t Integer(std::size_t column) const;
    int Int(std::size_t column) const { return static_cast<int>(Integer(column)); }
};

class Database {
public:
    /// The values for the statement's ?1, ?2 ... Nothing from a request is ever part of a statement's text.
    using Parameters = std::initializer_list<std::variant<std::int64_t, std::string_view>>;

    static constexpr int SchemaVersion = 2;
    /// How long a request waits for another running game's to finish, unless SetBusyWait says otherwise.
    static constexpr int BusyTimeoutMilliseconds = 10'000;
    /// How long each of its tries waits before the next. The waits are counted by tries, so that they add up the same
    /// however busy the machine is.
    static constexpr int BusyRetryMilliseconds = 5;

    /// Makes the file when there is none. One that is damaged, newer, not ours or unwritable is left as it is, and so
    /// are the side files that stood beside it; none is left that this made. While another game holds the file, waits
    /// as `keepWaiting` says (see SetBusyWait), or else as a request does.
    explicit Database(std::filesystem::path file, std::function<bool(int)> keepWaiting = {});

    /// The file and those that SQLite keeps beside it while it writes: each must be writable.
    static std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& file);

    std::vector<Row> Query(std::string_view sql, Parameters parameters = {});
    std::optional<Row> First(std::string_view sql, Parameters parameters = {});
    void Execute(std::string_view sql, Parameters parameters = {}) { Query(sql, parameters); }

    /// Replaces the fixed wait for another game's request: `keepWaiting` hears how long has been waited so far, in
    /// milliseconds, and says whether to wait on for one more try.
    void SetBusyWait(std::function<bool(int)> keepWaiting);

    /// Counts from 1.
    std::int64_t NextNumber(std::string_view counter);

    /// Holds the write lock, so what was read under it stays true. Rolls back unless committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        void Commit() { Db.Execute("COMMIT"); }

    private:
        Database& Db;
    };

private:
    void CreatePrivateFile() const;
    void Open(std::function<bool(int)> keepWaiting);
    void SetFoldsOnClose(bool folds);
    void CheckOrCreateSchema();
    bool HasOurTables(int version);
    void RequireAReadableClock();
    void RunStep(const char* step);
    void UseWriteAheadLog();
    bool TryScript(const char* sql);
    void Check(bool succeeded) const;
    /// Throws UnusableDatabase: the file cannot be used.
    [[noreturn]] void Fail(std::string_view reason) const;

    std::filesystem::path File;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> Connection;
    std::function<bool(int)> KeepWaiting;
};

} // namespace Qel::Services::Server
