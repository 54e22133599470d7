/*
 * Appends events to a file as lines of JSON and reads them back. Write moves the file aside before
 * it would outgrow its half of the limit, and Read joins the two files, older first, for Find to
 * filter.
 */
#include "services/local/event_log.h"

#include "foundation/clock.h"
#include "foundation/files.h"
#include "foundation/json_convert.h"
#include "foundation/log.h"
#include "foundation/string_utility.h"

namespace Qel::Services {

EventLog::EventLog(std::filesystem::path file, std::size_t maxBytes)
    : File(std::move(file)), OlderFile(FilesOf(File).back()), MaxBytes(maxBytes)
{
}

std::vector<std::filesystem::path> EventLog::FilesOf(const std::filesystem::path& file)
{
    return {file, file.string() + ".old"};
}

void EventLog::Write(std::string service, std::string name, Json parameters)
{
    try {
        const LoggedEvent event{Clock::UtcNow(), std::move(service), std::move(name), std::move(parameters)};
        const std::string line = WriteJson(event);
        // The 1 is for the line break. With the default of 2 MiB each file gets 1048576 bytes; a
        // single longer line is still written, to a fresh file.
        if (std::filesystem::exists(File) && std::filesystem::file_size(File) + line.size() + 1 > MaxBytes / 2) {
            std::filesystem::rename(File, OlderFile);
        }
        Files::AppendLine(File, line);
    } catch (const std::exception& error) {
        // The flag is set by the first failure, so later ones are silent for this object's life.
        if (!std::exchange(HasWarned, true)) {
            Log::Warning("Events are not being recorded: {}", error.what());
        }
    }
}

std::vector<LoggedEvent> EventLog::Read() const
{
    // The older file may end in a line that was cut short.
    const std::string text =
        Files::ReadIfExists(OlderFile).value_or("") + "\n" + Files::ReadIfExists(File).value_or("");
    std::vector<LoggedEvent> events;
    for (const std::string& line : Split(text, '\n')) {
        try {
            // The added line break and the files' own endings leave empty pieces, which are no
            // events.
            if (!line.empty()) {
                events.push_back(ParseJson<LoggedEvent>(line));
            }
        } catch (const JsonError&) {
            // A crash can cut a line short; the others are still good.
        }
    }
    return events;
}

std::vector<Json> EventLog::Find(std::string_view name) const
{
    std::vector<Json> found;
    for (LoggedEvent& event : Read()) {
        if (event.Name == name) {
            found.push_back(std::move(event.Parameters));
        }
    }
    return found;
}

} // namespace Qel::Services
