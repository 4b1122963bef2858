// The file dialog before a load or save: the directory listing and the name question.
#include "files/FileDialog.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <utility>
#include <vector>

#include "model/CodePage437.h"
#include "system/ActionFailure.h"
#include "system/WriteFully.h"

namespace tax1989 {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view FileNamePrompt = "SELECT A FILE ?????.TAX  ";
constexpr std::string_view FileNameEnding = ".TAX";
constexpr std::string_view FreeSpaceText = "Bytes free";
constexpr int EntriesPerLine = 4;
constexpr std::size_t NameColumns = 8;
constexpr std::size_t ExtensionColumns = 4;  // the dot included
constexpr int QuestionRow = 20;
constexpr int QuestionColumn = 20;

[[noreturn]] void Fail(std::string_view what, const fs::path& path) {
    throw ActionFailure(std::string(what) + " " + path.string());
}

std::string Padded(std::string_view text, std::size_t width) {
    std::string field(text.substr(0, width));
    field.resize(width, ' ');
    return field;
}

struct ListedEntry {
    std::string name;
    bool directory = false;
};

// Subdirectories first, then other files, then the return files, so that
// after a long listing has scrolled the ".TAX" files stand nearest to the
// question.
int GroupOf(const ListedEntry& entry) {
    if (entry.directory) return 0;
    return entry.name.ends_with(FileNameEnding) ? 2 : 1;
}

std::vector<ListedEntry> ListedEntries(const fs::path& directory) {
    std::vector<ListedEntry> entries;
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) Fail("cannot list", directory);
    // A failing step ends the loop with the error set.
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        // A huge directory must not hold up a program that is ending.
        if (WaitsAbandoned()) Fail("stopped listing", directory);
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;  // hidden
        std::error_code ignored;
        entries.push_back({std::move(name), it->is_directory(ignored)});
    }
    if (error) Fail("cannot list", directory);
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return std::pair(GroupOf(a), std::string_view(a.name)) < std::pair(GroupOf(b), std::string_view(b.name));
    });
    return entries;
}

double FreeBytes(const fs::path& directory) {
    struct statvfs info {};
    if (statvfs(directory.c_str(), &info) != 0) Fail("cannot find the free space of", directory);
    return static_cast<double>(info.f_bavail) * static_cast<double>(info.f_frsize);
}

}  // namespace

std::string ListingEntry(std::string_view name, bool directory) {
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    const std::string_view base = hasExtension ? name.substr(0, dot) : name;
    const std::string_view extension = hasExtension ? name.substr(dot) : std::string_view{};
    return Padded(base, NameColumns) + Padded(extension, ExtensionColumns) + (directory ? "<DIR> " : "      ");
}

void DirectoryListing(Console& console) {
    std::error_code error;
    const fs::path directory = fs::current_path(error);
    if (error) throw ActionFailure("no current directory");
    // A directory without visible entries is listed as such, not failed, so
    // that a first return can be saved into an empty directory.
    const std::vector<ListedEntry> entries = ListedEntries(directory);
    const double freeBytes = FreeBytes(directory);

    // Names on disk are UTF-8 (or any bytes); the screen shows code page 437.
    console.writeText(ToCp437(directory.string()), true);
    int onLine = 0;
    for (const ListedEntry& entry : entries) {
        // The entry is laid out from the name's code page 437 bytes.
        const Cp437Text name = ToCp437(entry.name);
        console.writeText(Cp437View::Bytes(ListingEntry(name.bytes(), entry.directory)), false);
        if (++onLine == EntriesPerLine) {
            console.writeText("", true);
            onLine = 0;
        }
    }
    // The last line of entries is ended, which leaves an empty line after a full one.
    if (!entries.empty()) console.writeText("", true);
    console.writeNumber(freeBytes, false);
    console.writeText(FreeSpaceText, true);
}

std::string CompletedFileName(std::string_view answer) {
    std::string name(answer);
    if (!name.ends_with(FileNameEnding)) name += FileNameEnding;
    return name;
}

fs::path FileSystemPath(std::string_view name) {
    std::string path(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return fs::path(path);
}

namespace {

// Asks for the file name at row 20, column 20. The completed name, or empty
// when the answer is empty.
std::string AskFileName(Console& console) {
    console.placeCursor(QuestionRow, QuestionColumn);
    const std::string answer = console.askText(FileNamePrompt);
    if (answer.empty()) return answer;
    return CompletedFileName(answer);
}

}  // namespace

std::string RunFileDialog(Console& console) {
    console.clearScreen();
    DirectoryListing(console);
    return AskFileName(console);
}

}  // namespace tax1989
