// Names matched without case, as names were on the disks the returns come from.
#include "files/NameMatching.h"

#include <algorithm>

#include "system/ActionFailure.h"
#include "system/Directory.h"

namespace tax1989 {

bool HasReturnFileEnding(std::string_view name) {
    return name.size() >= ReturnFileEnding.size() &&
           SameIgnoringCase(name.substr(name.size() - ReturnFileEnding.size()), ReturnFileEnding);
}

std::string CompletedFileName(std::string_view answer) {
    std::string name(answer);
    if (!HasReturnFileEnding(name)) name += ReturnFileEnding;
    return name;
}

std::string AskedFileName(std::string_view typed) {
    if (NonDirectoryAt(FileSystemPath(typed))) return std::string(typed);
    return CompletedFileName(typed);
}

NameMatch MatchName(std::string_view wanted, const std::vector<std::string>& directoryNames) {
    NameMatch match;
    for (const std::string& name : directoryNames) {
        if (name == wanted) return {.kind = NameMatch::Kind::Exact, .names = {name}};
        if (SameIgnoringCase(name, wanted)) match.names.push_back(name);
    }
    std::sort(match.names.begin(), match.names.end());
    match.kind = match.names.empty()       ? NameMatch::Kind::None
                 : match.names.size() == 1 ? NameMatch::Kind::OneOther
                                           : NameMatch::Kind::Several;
    return match;
}

namespace {

// The directory part of a name (each part ended by its separator) as the
// disk spells it: a part that is missing as typed is the one directory of
// its parent that is the same ignoring case, if there is exactly one.
std::string MatchedDirectory(const std::string& directory) {
    std::string matched;
    std::size_t start = 0;
    while (start < directory.size()) {
        const std::size_t end = directory.find_first_of("\\/", start);
        const std::string part = directory.substr(start, end - start);
        const std::string separator = directory.substr(end, 1);
        start = end + 1;
        if (part.empty() || part == "." || part == ".." || SomethingAt(FileSystemPath(matched + part))) {
            matched += part + separator;
            continue;
        }
        std::vector<std::string> directories;
        try {
            for (const DirectoryEntry& entry : ListDirectory(FileSystemPath(matched.empty() ? "." : matched)))
                if (entry.directory) directories.push_back(entry.name);
        } catch (const ActionFailure&) {
            // Unlisted, it matches nothing: the open that follows says why.
        }
        const NameMatch match = MatchName(part, directories);
        matched += (match.kind == NameMatch::Kind::OneOther ? match.names.front() : part) + separator;
    }
    return matched;
}

}  // namespace

std::string MatchedFileName(const std::string& name, NameUse use) {
    // The exact name is looked at first, so the directory is read only when it is missing.
    if (SomethingAt(FileSystemPath(name))) return name;
    const std::size_t slash = name.find_last_of("\\/");
    std::string directory = slash == std::string::npos ? std::string() : MatchedDirectory(name.substr(0, slash + 1));
    const std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
    if (base.empty()) return directory;
    // A directory that cannot be listed matches nothing: the open that follows says why.
    const NameMatch match = MatchName(base, FileNamesIn(FileSystemPath(directory.empty() ? "." : directory)));
    switch (match.kind) {
    case NameMatch::Kind::OneOther: return directory + match.names.front();
    case NameMatch::Kind::Several: {
        if (use == NameUse::Save) return name;
        std::string names;
        for (const std::string& other : match.names) names += (names.empty() ? "" : ", ") + other;
        throw ActionFailure(std::to_string(match.names.size()) + " files match: " + names);
    }
    default: return directory + base;
    }
}

}  // namespace tax1989
