// The directories the program reads: the current one, the entries of one, its free space, what stands at a name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "system/ActionFailure.h"

namespace tax1989 {

// The name as the file system takes it: a backslash separates directories.
std::filesystem::path FileSystemPath(std::string_view name);

// The current directory's absolute path; ActionFailure "no current directory"
// when it has none (it was removed under the program).
std::filesystem::path CurrentDirectory();

// A descriptor of the current directory, so that files can still be made in
// it once the program stands elsewhere; AT_FDCWD when it cannot be opened.
int HoldCurrentDirectory();

struct DirectoryEntry {
    std::string name;
    bool directory = false;  // once symbolic links are followed
};

// The directory cannot be read (a folder that may be written and searched
// but not read, one that has gone): its names cannot be told, though files
// in it may still be opened and made by name.
class DirectoryUnreadable : public ActionFailure {
public:
    using ActionFailure::ActionFailure;
};

// Every entry but "." and "..", in the order the file system gives them.
// DirectoryUnreadable "cannot list DIR" when the directory cannot be read,
// and ActionFailure "stopped listing DIR" once waits are abandoned: a huge
// directory must not hold up a program that is ending.
std::vector<DirectoryEntry> ListDirectory(const std::filesystem::path& directory);

// The names of the entries that are not directories: as many as can be
// read, none when the directory cannot be listed.
std::vector<std::string> FileNamesIn(const std::filesystem::path& directory);

// The bytes free to this user on the file system that holds the directory;
// ActionFailure "cannot find the free space of DIR" when it cannot be told.
double FreeBytes(const std::filesystem::path& directory);

// Whether anything stands at the path, a link to nothing included. True when
// it cannot be told (a directory on the way that cannot be searched).
bool SomethingAt(const std::filesystem::path& path);

// Whether something other than a directory stands at the path once links are
// followed: a file that a load could read. False when it cannot be told.
bool NonDirectoryAt(const std::filesystem::path& path);

}  // namespace tax1989
