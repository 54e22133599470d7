/*
 * Wraps the system's file calls so that failures become exceptions carrying the error code and the
 * path. Descriptors opened for reading and writing belong to an OpenFile, which closes them on
 * each way out, exceptions included. Whole-file replacement goes through a draft beside the
 * target, while appending writes to the file itself. The lock and the temporary folder tie what
 * they hold to an object's lifetime.
 */
#include "foundation/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Qel::Files {
namespace {

// The default argument reads errno at the call, before the message is built. A caller that does
// other work after the failure must save the code first and pass it, as WriteAtomically does.
[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int code = errno)
{
    throw std::system_error(code, std::generic_category(), fmt::format("Cannot {} {}", action, path.string()));
}

/// Closes its file descriptor.
struct OpenFile {
    // Takes the result of open as it is: a negative one means failure, which IsOpen reports and
    // the destructor skips.
    explicit OpenFile(int descriptor) : Descriptor(descriptor) {}
    // A copy would close the same descriptor twice, and the second close could hit another file
    // that has since been given its number.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (IsOpen()) {
            close(Descriptor);
        }
    }

    bool IsOpen() const { return Descriptor >= 0; }

    // One write may take only part of the content, so this goes on until nothing is left. On
    // false, errno still holds the reason.
    bool Write(std::string_view content) const
    {
        while (!content.empty()) {
            const ssize_t written = write(Descriptor, content.data(), content.size());
            if (written < 0 && errno != EINTR) {
                return false;
            }
            // An interrupted write returns -1, which counts as 0 bytes here, so the same content
            // is tried again.
            content.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(written, 0)));
        }
        return true;
    }

    const int Descriptor;
};

void MakeFolderOf(const std::filesystem::path& path)
{
    // A bare file name has no parent path, and there is no folder to make for it.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
}

} // namespace

std::string Read(const std::filesystem::path& path)
{
    std::optional<std::string> content = ReadIfExists(path);
    if (!content) {
        // ReadIfExists returns nothing only for a missing file, so the code is given outright
        // instead of relying on errno.
        Fail("read", path, ENOENT);
    }
    return std::move(*content);
}

std::optional<std::string> ReadIfExists(const std::filesystem::path& path)
{
    const OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        Fail("read", path);
    }
    std::string content;
    std::array<char, 64 * 1024> block;
    // Zero marks the end of the file and ends the loop. An error is -1, which enters the body,
    // where an interrupted read is simply repeated.
    while (const ssize_t count = read(file.Descriptor, block.data(), block.size())) {
        if (count > 0) {
            content.append(block.data(), static_cast<std::size_t>(count));
        } else if (errno != EINTR) {
            Fail("read", path);
        }
    }
    return content;
}

void WriteAtomically(const std::filesystem::path& path, std::string_view content)
{
    MakeFolderOf(path);
    // The draft stands in the target's own folder because rename cannot cross file systems.
    // mkostemp replaces the X's in place, so afterwards `draft` holds the real name.
    std::string draft = path.string() + ".XXXXXX";
    const OpenFile file(mkostemp(draft.data(), O_CLOEXEC));
    if (!file.IsOpen()) {
        Fail("write", path);
    }
    // The order matters: the content must reach the disk before the rename gives it the final
    // name, or a crash could leave that name on an incomplete file. The first step that fails
    // stops the rest.
    if (!file.Write(content) || fdatasync(file.Descriptor) != 0 || rename(draft.c_str(), path.c_str()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int code = errno;
        unlink(draft.c_str());
        Fail("write", path, code);
    }
}

void Append(const std::filesystem::path& path, std::string_view content)
{
    MakeFolderOf(path);
    const OpenFile file(open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.IsOpen() || !file.Write(content)) {
        Fail("write", path);
    }
}

void AppendLine(const std::filesystem::path& path, std::string_view line)
{
    MakeFolderOf(path);
    // Opened for reading too, because the last byte is looked at below. O_APPEND puts the write at
    // the end wherever the file position is.
    const OpenFile file(open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.IsOpen()) {
        Fail("write", path);
    }
    // Starts as a line break so that an empty file, whose last byte is never read, gets no blank
    // first line.
    char last = '\n';
    if (const off_t size = lseek(file.Descriptor, 0, SEEK_END);
        size > 0 && pread(file.Descriptor, &last, 1, size - 1) != 1) {
        Fail("read", path);
    }
    // A file ending in "ab" that is given "c" receives "\nc\n". The repair and the new line are
    // joined so that they go out together.
    std::string text(last == '\n' ? "" : "\n");
    text.append(line).push_back('\n');
    if (!file.Write(text)) {
        Fail("write", path);
    }
}

std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view extension)
{
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives its entries in no particular order.
    std::ranges::sort(files);
    return files;
}

void RequireWritable(const std::filesystem::path& folder)
{
    if (access(folder.c_str(), W_OK) != 0) {
        Fail("write in", folder);
    }
}

void RequireWritableFile(const std::filesystem::path& file)
{
    // Opened as it would be written, with nothing changed: the file's rights, the disk's and what stands there all
    // answer, also for the system's administrator, whom access(2) lets through. O_NONBLOCK keeps a pipe from waiting.
    const OpenFile opened(open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // A missing file passes. A pipe that nobody reads fails with ENXIO and is refused.
    if (!opened.IsOpen() && errno != ENOENT) {
        throw std::filesystem::filesystem_error("Cannot write", file, std::error_code(errno, std::generic_category()));
    }
}

void RequireReplaceable(const std::filesystem::path& file)
{
    // A bare file name has an empty parent, which access would report as missing, so the current
    // folder is asked instead.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (access(folder.c_str(), W_OK) != 0) {
        throw std::filesystem::filesystem_error("Cannot write in", folder,
                                                std::error_code(errno, std::generic_category()));
    }
    struct stat standing{};
    // A rename cannot put a file over a folder. When stat fails, as it does for a missing file,
    // there is nothing to object to.
    if (stat(file.c_str(), &standing) == 0 && S_ISDIR(standing.st_mode)) {
        throw std::filesystem::filesystem_error("Cannot replace", file,
                                                std::error_code(EISDIR, std::generic_category()));
    }
}

std::optional<ExclusiveLock> ExclusiveLock::TryTake(const std::filesystem::path& path)
{
    // Without O_CLOEXEC a program started from this one would inherit the descriptor and could
    // keep the lock after its holder is gone.
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), path.string());
    }
    // The lock belongs to this opening of the file, so a second TryTake in the same process is
    // refused as well. LOCK_NB makes it return at once instead of waiting.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        close(descriptor);
        if (reason == EWOULDBLOCK) {
            return std::nullopt;
        }
        throw std::system_error(reason, std::generic_category(), path.string());
    }
    return ExclusiveLock(descriptor);
}

// The source is left with -1, so its destructor does not release the lock that has moved here.
ExclusiveLock::ExclusiveLock(ExclusiveLock&& other) noexcept : Descriptor(std::exchange(other.Descriptor, -1)) {}

ExclusiveLock& ExclusiveLock::operator=(ExclusiveLock&& other) noexcept
{
    // Without this test, moving a lock onto itself would close its own descriptor. Otherwise the
    // lock held so far is released before the other is taken over.
    if (this != &other) {
        if (Descriptor >= 0) {
            close(Descriptor);
        }
        Descriptor = std::exchange(other.Descriptor, -1);
    }
    return *this;
}

ExclusiveLock::~ExclusiveLock()
{
    if (Descriptor >= 0) {
        close(Descriptor);
    }
}

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp writes the unique name over the X's, so Path is set only after it succeeds.
    std::string name = (std::filesystem::temp_directory_path() / "qel-XXXXXX").string();
    if (mkdtemp(name.data()) == nullptr) {
        Fail("create", name);
    }
    Path = name;
}

TemporaryFolder::~TemporaryFolder()
{
    // A destructor must not throw, so a folder that cannot be removed stays behind without a word.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
}

} // namespace Qel::Files
