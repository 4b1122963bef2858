// The directories the program reads: the current one, the entries of one, its free space, what stands at a name.
#include "system/Directory.h"

#include <fcntl.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <system_error>

#include "system/ActionFailure.h"
#include "system/WriteFully.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
}

}  // namespace

fs::path FileSystemPath(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(path);
}

fs::path CurrentDirectory() {
    std::error_code error;
    fs::path directory = fs::current_path(error);
    if (error) throw ActionFailure("no current directory");
    return directory;
}

int HoldCurrentDirectory() {
    const int directory = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return directory < 0 ? AT_FDCWD : directory;
}

std::vector<DirectoryEntry> ListDirectory(const fs::path& directory) {
    std::vector<DirectoryEntry> entries;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) throw DirectoryUnreadable("cannot list " + directory.string());
    // A failing step ends the loop with the error set.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (WaitsAbandoned()) Fail("stopped listing", directory);
        std::error_code ignored;
        entries.push_back({it->path().filename().string(), it->is_directory(ignored)});
    }
    if (error) throw DirectoryUnreadable("cannot list " + directory.string());
    return entries;
}

std::vector<std::string> FileNamesIn(const fs::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_directory(ignored)) names.push_back(it->path().filename().string());
    }
    return names;
}

double FreeBytes(const fs::path& directory) {
    struct statvfs info {};
    if (::statvfs(directory.c_str(), &info) != 0) Fail("cannot find the free space of", directory);
    return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

bool SomethingAt(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

bool NonDirectoryAt(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

}  // namespace tax1989
