// qel-drive: plays the game without a window, a verb a line.
#include "drive/script.h"
#include "engine/platform/quit_signals.h"
#include "foundation/log.h"

#include <fmt/format.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace Qel;

/// Stops at the first line that fails.
void RunScript(Drive::Driver& driver, std::istream& script)
{
    // Reused for each verb; it holds the text just read, so the error below can quote it.
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            Drive::RunLine(driver, line, std::cout);
            // Whoever feeds the verbs through a pipe can read one verb's answer before sending the
            // next.
            std::cout.flush();
        } catch (const std::exception& error) {
            // Leaving the loop by a throw means that the lines after the failed one are not even
            // read.
            throw Drive::DriveError(fmt::format("line {}, {}: {}", number, line, error.what()));
        }
    }
    // A signal also ends a wait for the next verb.
    if (QuitSignals::HaveCome()) {
        // Thrown although no verb failed, so that main exits with failure and a script cut short
        // does not pass for one that ran through.
        throw Drive::DriveError("asked to quit by a signal");
    }
}

// Everything that the options set on the driver is set before the game starts, because the first
// start's calls are already subject to the journal and to the failing names.
void Play(int argc, char** argv)
{
    Drive::Driver driver;
    std::string scriptFile;
    std::string save;
    std::string journal;
    std::string checkedJournal;
    std::string failedFirst;
    std::string call;
    // False ends the run with no game started and no exception, so main reports success unless an
    // error was logged.
    if (!ParseCommandLine(
            argc, argv, "Plays Qel without a window. The verbs:\n" + Drive::DescribeVerbs(), driver.Launch,
            {{"script", "A file of verbs; otherwise they come from standard input", &scriptFile},
             {"--from", "Start from a save: a file, or a name in tests/saves", &save},
             {"--language", "The language that the device speaks, such as es; en unless given",
              &driver.Launch.ScriptedLanguage},
             {"--uploads", "Append each update of records that is sent, and each that is saved, to this file",
              &journal},
             {"--check-uploads", "First check that the data holds every update that this file saw saved",
              &checkedJournal},
             {"--fail-first",
              "The first call of each of these names, given apart by commas, fails, at whichever start it comes, the "
              "first included",
              &failedFirst}})) {
        return;
    }
    driver.UploadJournal = journal;
    // "A,B" gives two calls, A and B; an empty option gives none.
    for (std::istringstream calls(failedFirst); std::getline(calls, call, ',');) {
        driver.FailFirst(call);
    }
    if (!checkedJournal.empty()) {
        driver.CheckUploads(checkedJournal);
    }
    // With no name given the open simply fails, so the stream's state counts only when there is a
    // name. An unreadable script is refused here, before the game starts.
    std::ifstream file(scriptFile);
    if (!scriptFile.empty() && !file) {
        throw Drive::DriveError(fmt::format("{} cannot be read", scriptFile));
    }
    save.empty() ? driver.Start() : driver.StartFrom(save);
    RunScript(driver, scriptFile.empty() ? std::cin : file);
}

} // namespace

int main(int argc, char** argv)
{
    // SIGTERM and SIGINT end the verbs, and the game quits with its last upload.
    Qel::QuitSignals::Install();
    // Declared before the sink, which refers to it: locals are destroyed in reverse order, so the
    // sink goes first.
    std::atomic<bool> failed = false;
    // Messages go to stderr and leave stdout to the verbs' answers.
    const Log::ScopedSink sink([&failed](Log::Level level, std::string_view text) {
        if (level != Log::Level::Info) {
            fmt::print(stderr, "{}: {}\n", level == Log::Level::Error ? "error" : "warning", text);
        }
        // A logged error fails the whole run even when every verb succeeded; a warning does not.
        failed = failed || level == Log::Level::Error;
    });
    try {
        // The driver lives inside Play, so it is gone before the exit code is chosen, and an error
        // logged while it shuts down still counts.
        Play(argc, argv);
    } catch (const std::exception& error) {
        fmt::print(stderr, "qel-drive: {}\n", error.what());
        failed = true;
    }
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
