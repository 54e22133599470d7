// The bases of the parsers that turn the backend's tables into typed records.
//
// A parser's `Data` is empty until its table arrives, and is replaced as a whole by each parse: a table that cannot be
// read leaves it as it was. Whoever keeps a record across a reload holds its shared pointer.
#pragma once

#include "foundation/callback.h"
#include "foundation/json_fields.h"
#include "foundation/ordered_map.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Qel::GameData {

/// Records by id, in the order of their table. None is null.
template <class Record>
using DataMap = OrderedMap<std::string, std::shared_ptr<Record>>;
template <class Record>
using DataList = std::vector<std::shared_ptr<Record>>;

} // namespace Qel::GameData

namespace Qel::Loading {

class IDataParser {
public:
    virtual ~IDataParser() = default;

    /// Decodes the value of one key, as the backend sends it, and keeps the result. Throws GameData::ParseError.
    virtual void Parse(std::string_view data) = 0;
};

template <class Record>
class IParsedDataProvider {
public:
    using DataUser = Callback<const GameData::DataMap<Record>&>;

    virtual ~IParsedDataProvider() = default;

    /// Hands over the table at once if it is there, else once, when it arrives.
    virtual void GetDataWhenAvailable(DataUser dataUser) = 0;
};

} // namespace Qel::Loading

namespace Qel::GameData {

/// Reads "TABLE/entry/member: fault".
class ParseError : public std::runtime_error {
public:
    ParseError(std::string_view key, const std::exception& cause);

    /// Within the table: "entry/member: fault".
    const std::string Fault;
};

class TableParser : public Loading::IDataParser, public Owner {
public:
    explicit TableParser(std::string_view key) : Key(key) {}
    TableParser(const TableParser&) = delete;
    TableParser& operator=(const TableParser&) = delete;

    void Parse(std::string_view data) override;
    /// The plain JSON text of the value of the key, as the backend sends it. Throws ParseError.
    std::string Unpack(std::string_view data) const;
    /// Parses the table's plain JSON text.
    void ParseText(std::string_view json);
    /// Reads the table from `json`, the value of `text`, which it need not decode again.
    void Read(const Json& json, std::string_view text);

    const std::string& GetKey() const { return Key; }
    bool IsLoaded() const { return Loaded; }
    /// Whether the records are those of this text, read whole: a reply that brings it again changes nothing.
    bool HoldsText(std::string_view text) const;
    /// Has the next text read again, even one that HoldsText.
    void ForgetText() { TextHeld.reset(); }
    /// How often the table has been read in this process.
    int GetReadCount() const { return ReadCount; }
    /// Whether other tables link to its records, so that they must be read again with it.
    virtual bool IsProvider() const { return false; }

    /// Called before the first table of a reply is parsed.
    virtual void BeginReply() {}
    /// Called after the last, for what needs several tables.
    virtual void FinishReply() {}

protected:
    virtual void Load(const Json& json) = 0;

    bool Loaded = false;

private:
    /// Tells texts apart: its length, and a hash of it.
    struct TextPrint {
        std::size_t Length = 0;
        std::size_t Hash = 0;

        static TextPrint Of(std::string_view text);
        bool operator==(const TextPrint&) const = default;
    };

    std::string Key;
    std::optional<TextPrint> TextHeld;
    int ReadCount = 0;
};

/// A table that no other waits for.
template <class Table>
class DataParser : public TableParser {
    Table Stored{};

public:
    using TableParser::TableParser;

    const Table& Data = Stored;

protected:
    void SetData(Table data)
    {
        Stored = std::move(data);
        Loaded = true;
    }
};

/// A table of records by id that others can link to, whichever arrives first.
template <class Record>
class DictionaryDataParser : public DataParser<DataMap<Record>>, public Loading::IParsedDataProvider<Record> {
public:
    using typename Loading::IParsedDataProvider<Record>::DataUser;

    explicit DictionaryDataParser(std::string_view key) : DataParser<DataMap<Record>>(key) {}

    void GetDataWhenAvailable(DataUser dataUser) final
    {
        if (this->IsLoaded()) {
            dataUser(this->Data);
        } else {
            DataProvider.Wait(std::move(dataUser));
        }
    }

    /// Forgets the table and whoever waits for it.
    void Destroy()
    {
        this->SetData({});
        this->Loaded = false;
        this->ForgetText();
        DataProvider.Forget();
    }

    bool IsProvider() const final { return true; }
    /// The tables of a reply must not link to those of the reply before.
    void BeginReply() override { Destroy(); }

protected:
    /// Stores the table and hands it to those who wait.
    void Publish(DataMap<Record> data)
    {
        this->SetData(std::move(data));
        DataProvider.Deliver(this->Data);
    }

private:
    /// Those who asked for the table before it came. Each is called once, in the order in which they asked.
    class DelayedDataProvider {
    public:
        void Wait(DataUser dataUser) { DataReceived.push_back(std::move(dataUser)); }
        void Deliver(const DataMap<Record>& data)
        {
            for (const DataUser& dataUser : std::exchange(DataReceived, {})) {
                dataUser(data);
            }
        }
        void Forget() { DataReceived.clear(); }

    private:
        std::vector<DataUser> DataReceived;
    };

    DelayedDataProvider DataProvider;
};

} // namespace Qel::GameData
