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

std::string MatchedFileName(const std::string& name, NameUse use) {
    // The exact name is looked at first, so the directory is read only when it is missing.
    if (SomethingAt(FileSystemPath(name))) return name;
    const std::size_t slash = name.find_last_of("\\/");
    const std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string base = name.substr(directory.size());
    if (base.empty()) return name;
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
    default: return name;
    }
}

}  // namespace tax1989
