// Reading whole files, and replacing them so that a crash leaves either the old content or the new.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Failures throw std::system_error, whose text names the file and the reason.
namespace Qel::Files {

std::string Read(const std::filesystem::path& path);
/// Nothing when the file does not exist; one that exists but cannot be read still throws.
std::optional<std::string> ReadIfExists(const std::filesystem::path& path);

/// Both make the folders on the way, and a new file is readable by its owner only.
void WriteAtomically(const std::filesystem::path& path, std::string_view content);
void Append(const std::filesystem::path& path, std::string_view content);
/// Appends `line` and a line break. A last line that a crash cut short is ended first, so that it takes no other with
/// it.
void AppendLine(const std::filesystem::path& path, std::string_view line);

/// Throws when nothing can be written in the folder, as on a read-only disk, or when there is no such folder.
void RequireWritable(const std::filesystem::path& folder);
/// Throws std::filesystem::filesystem_error, which names the file, when it is there but cannot be written where it
/// stands: another user's, on a read-only disk, or a folder in its place. One that is not there passes: whether it can
/// be made is its folder's to say.
void RequireWritableFile(const std::filesystem::path& file);
/// Throws std::filesystem::filesystem_error when WriteAtomically could not put a new file in its place: when its
/// folder, which it names, takes no new file, or when a folder stands there. The file's own rights do not matter: it
/// is replaced, not written.
void RequireReplaceable(const std::filesystem::path& file);

/// The files directly in `folder` with that extension (".json"), in name order; none when there is no such folder.
std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view extension);

/// Holds a lock on a file, which it makes when there is none, for as long as it lives. The system lets it go when the
/// process ends, however it ends. Another holder, in this process or any other, cannot take it meanwhile.
class ExclusiveLock {
public:
    /// Empty when another holds the lock; throws when the file cannot be opened.
    static std::optional<ExclusiveLock> TryTake(const std::filesystem::path& path);
    ExclusiveLock(ExclusiveLock&& other) noexcept;
    ExclusiveLock& operator=(ExclusiveLock&& other) noexcept;
    ~ExclusiveLock();

private:
    explicit ExclusiveLock(int descriptor) : Descriptor(descriptor) {}

    int Descriptor = -1;
};

/// A fresh folder under the system's temporary one, removed with all it holds.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& GetPath() const { return Path; }

private:
    std::filesystem::path Path;
};

} // namespace Qel::Files
