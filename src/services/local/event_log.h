// The file in which analytics, attribution and crash keys end up, one JSON object a line. Nothing leaves the device.
#pragma once

#include "foundation/date_time.h"
#include "foundation/json.h"
#include "foundation/json_fields.h"

#include <filesystem>

namespace Qel::Services {

struct LoggedEvent {
    DateTime Time;
    /// "analytics", "attribution" or "crash".
    std::string Service;
    /// A custom event's own name, or for any other report the name of the function that made it ("LevelUp").
    std::string Name;
    /// An object, in the order given.
    Json Parameters;

    QEL_JSON(Time, Service, Name, Parameters)
};

class EventLog {
public:
    static constexpr std::size_t DefaultMaxBytes = std::size_t{2} << 20;

    /// When the file reaches half of `maxBytes` it becomes FILE.old, in place of the one before.
    explicit EventLog(std::filesystem::path file, std::size_t maxBytes = DefaultMaxBytes);

    /// FILE and FILE.old.
    static std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& file);

    /// A log that cannot be written must not disturb the game, so this never throws.
    void Write(std::string service, std::string name, Json parameters);

    /// Oldest first, those of earlier runs included.
    std::vector<LoggedEvent> Read() const;
    /// The parameters of each event of that name.
    std::vector<Json> Find(std::string_view name) const;

private:
    std::filesystem::path File;
    std::filesystem::path OlderFile;
    std::size_t MaxBytes;
    bool HasWarned = false;
};

} // namespace Qel::Services
