// The file dialog before a load or save: the directory listing and the name question.
#include "files/FileDialog.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "files/ListingLayout.h"
#include "files/NameMatching.h"
#include "model/AsciiCase.h"
#include "model/CodePage437.h"
#include "system/Directory.h"

namespace tax1989 {

namespace {

constexpr std::string_view FileNamePrompt = "SELECT A FILE ?????.TAX  ";
constexpr std::string_view FreeSpaceText = "Bytes free";
constexpr std::string_view DirectoryMark = " <DIR>";
constexpr std::string_view UnreadableText = "THE FOLDER CANNOT BE LISTED";
constexpr int QuestionRow = 20;

// The listing's keys, as the window of keys at the question lists them.
constexpr std::string_view ListingKeyLines[] = {
    "Up, Down         a name of the listing into the answer",
    "PgDn, PgUp       the listing's next, last page",
    "Tab              complete the name typed",
    "a click          a file: into the answer; a folder: open",
    ".. and Enter     the folder above",
};
constexpr int QuestionColumn = 20;
constexpr std::string_view ReplaceQuestion = " EXISTS. REPLACE IT? (YES/NO) ";
constexpr std::string_view ConfirmingAnswer = "YES";

// The return files first, then other files, then subdirectories: the first
// page shows the returns.
int GroupOf(std::string_view name, bool directory) {
    if (directory) return 2;
    return HasReturnFileEnding(name) ? 0 : 1;
}

struct ListedEntry {
    std::string name;
    bool directory = false;
    int group = 0;  // GroupOf, found once
};

// A name as the answer line takes it back: quoted where a comma or
// surrounding blanks would change it. Nothing for a name that no answer
// gives back (a quote in one that needs quoting).
std::optional<std::string> AnswerTextOf(const std::string& name) {
    const bool plain = name.find(',') == std::string::npos && !name.starts_with(' ') && !name.starts_with('\t') &&
                       !name.ends_with(' ') && !name.starts_with('"');
    if (plain) return name;
    if (name.find('"') != std::string::npos) return std::nullopt;
    return "\"" + name + "\"";
}

// A file is listed only when picking it gives the answer line its very
// bytes: no backslash (which the answer takes for a directory's end), an
// answer that gives it back, and room for it on the line (a byte that no
// key types shows as its escape, four cells).
bool Offered(const std::string& name) {
    if (name.find('\\') != std::string::npos) return false;
    const std::optional<std::string> answer = AnswerTextOf(name);
    return answer && AnswerCells(*answer) <= static_cast<std::size_t>(MaxAnswerLength);
}

std::vector<ListedEntry> ListedEntries(const std::filesystem::path& directory) {
    std::vector<ListedEntry> entries;
    for (DirectoryEntry& entry : ListDirectory(directory)) {
        if (entry.name.empty() || entry.name.front() == '.') continue;  // hidden
        if (!entry.directory && !Offered(entry.name)) continue;
        const int group = GroupOf(entry.name, entry.directory);
        entries.push_back({std::move(entry.name), entry.directory, group});
    }
    std::sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return std::pair(a.group, std::string_view(a.name)) < std::pair(b.group, std::string_view(b.name));
    });
    return entries;
}

// The directory the dialog shows: a prefix of the names in it, empty for
// the current directory, else ending in '/'.
std::string PlaceOf(const std::filesystem::path& path) {
    const std::filesystem::path normal = path.lexically_normal();
    if (normal.empty() || normal == ".") return {};
    std::string place = normal.string();
    if (!place.ends_with('/')) place += '/';
    return place;
}

// The current directory, or one the dialog entered, as it shows it. Names
// on disk are UTF-8 (or any bytes); the screen shows code page 437.
struct Listing {
    std::string place;
    // The heading and the names as shown: code page 437 bytes, a byte a
    // column, as the listing's layout counts them.
    std::string heading;
    std::vector<ListedEntry> entries;
    std::vector<std::string> shown;
    // The files, which come before every directory: the names that can be picked.
    std::vector<std::string> files;
    ListingLayout layout;
    double freeBytes = 0;
    // The directory could not be read; a name can still be typed.
    bool unreadable = false;
};

Listing ReadListing(const std::string& place) {
    std::filesystem::path directory = CurrentDirectory();
    if (!place.empty()) {
        // Shown without the separator at its end, as the current one is.
        directory = (directory / FileSystemPath(place)).lexically_normal();
        if (!directory.has_filename() && directory.has_relative_path()) directory = directory.parent_path();
    }
    Listing listing;
    listing.place = place;
    listing.heading = FittedText(ToCp437(directory.string()).bytes());
    // A directory without visible entries is listed as such, not failed, so
    // that a first return can be saved into an empty directory; one that
    // cannot be read says so, and the name is still asked.
    try {
        listing.entries = ListedEntries(directory);
    } catch (const DirectoryUnreadable&) {
        listing.unreadable = true;
    }
    listing.freeBytes = FreeBytes(directory);
    for (const ListedEntry& entry : listing.entries) {
        listing.shown.push_back(std::string(ToCp437(entry.name).bytes()) +
                                (entry.directory ? std::string(DirectoryMark) : ""));
        if (!entry.directory) listing.files.push_back(entry.name);
    }
    listing.layout = LayOutListing(listing.shown);
    return listing;
}

// Rows 1 to 19: the heading, one page of names (the highlighted one, if it
// is on the page, in the cursor field's colours), the line of how many
// more, the free space.
void DrawListing(Console& console, const ColourTriplet& normal, const ColourTriplet& highlighted,
                 const Listing& listing, int page, int highlight) {
    const std::string blankRow(ListingWidth, ' ');
    console.setColours(normal);
    for (int row = ListingHeadingRow; row <= ListingFreeSpaceRow; ++row)
        console.writeAt(row, 1, Cp437View::Bytes(blankRow));
    console.writeAt(ListingHeadingRow, 1, Cp437View::Bytes(listing.heading));
    const ListingLayout& layout = listing.layout;
    int row = ListingFirstNameRow;
    if (listing.unreadable) console.writeAt(row++, 1, UnreadableText);
    for (const std::string& text : ListingPageRows(listing.shown, layout, page))
        console.writeAt(row++, 1, Cp437View::Bytes(text));
    if (highlight >= 0 && PageOfEntry(layout, highlight) == page) {
        const ListingCell cell = CellOfEntry(layout, highlight);
        console.setColours(highlighted);
        console.writeAt(cell.row, cell.column,
                        Cp437View::Bytes(FittedText(listing.shown[static_cast<std::size_t>(highlight)], layout.width)));
        console.setColours(normal);
    }
    if (layout.pages > 1) {
        console.writeAt(ListingMoreRow, 1, Cp437View::Ascii(MoreLine(layout, page)));
        row = ListingFreeSpaceRow;
    }
    console.placeCursor(row, 1);
    console.writeNumber(listing.freeBytes, false);
    console.writeText(FreeSpaceText, false);
}

// The listing's keys while the name is asked: PgDn and PgUp page, Up and
// Down move the highlight over the entries and put the name in the answer
// line, a click on a file puts it there, a click on a directory opens it,
// Tab completes the typed text.
class ListingKeys {
public:
    ListingKeys(Console& console, const ColourScheme& colours, Listing listing, Cp437View notice)
        : console_(console), normal_(console.colours()), highlighted_(colours.CursorField),
          listing_(std::move(listing)), notice_(notice) {}

    const Listing& listing() const { return listing_; }

    void draw() {
        DrawListing(console_, normal_, highlighted_, listing_, page_, highlight_);
        if (!notice_.empty())
            console_.writeAt(QuestionRow - 1, PageColumns - static_cast<int>(notice_.size()) + 1, notice_);
    }

    AnswerEdit operator()(const KeyText& key, const std::string& line) {
        const ListingLayout& layout = listing_.layout;
        const int files = static_cast<int>(listing_.files.size());
        const int entries = static_cast<int>(listing_.entries.size());
        if (key == ExtendedKey(ScanCode::PageDown) || key == ExtendedKey(ScanCode::PageUp)) {
            const int page = page_ + (key == ExtendedKey(ScanCode::PageDown) ? 1 : -1);
            if (page < 0 || page >= layout.pages) return {};
            page_ = page;
            highlight_ = -1;
            draw();
            return {};
        }
        if (key == ExtendedKey(ScanCode::Down) || key == ExtendedKey(ScanCode::Up)) {
            const bool down = key == ExtendedKey(ScanCode::Down);
            int entry = highlight_;
            if (entry < 0) {
                // From nothing, the first or last file of the page shown.
                const int first = layout.firstOf(page_);
                entry = down ? first : std::min(first + layout.entriesOn(page_), entries) - 1;
                if (entry < first) return {};
            } else {
                entry = std::clamp(entry + (down ? 1 : -1), 0, entries - 1);
            }
            if (entry >= entries) return {};
            return pick(entry);
        }
        if (const auto click = MouseClickOf(key)) {
            const int entry = EntryAt(layout, page_, click->row, click->column);
            if (entry < 0 || entry >= entries) return {};
            if (entry >= files) return enter(listing_.entries[static_cast<std::size_t>(entry)].name);
            return pick(entry);
        }
        if (key == OrdinaryKey('\t')) {
            const std::string completed = CompletedBeginning(line, listing_.files);
            if (completed.empty()) return {};
            const auto whole = std::find(listing_.files.begin(), listing_.files.end(), completed);
            if (whole != listing_.files.end()) return pick(static_cast<int>(whole - listing_.files.begin()));
            return {.text = completed, .enter = false};
        }
        return {};
    }

    // Lists the directory of that name in the one shown, the answer emptied.
    AnswerEdit enter(const std::string& directory) {
        listing_ = ReadListing(PlaceOf(FileSystemPath(listing_.place) / FileSystemPath(directory)));
        page_ = 0;
        highlight_ = -1;
        draw();
        return {.text = std::string(), .enter = false};
    }

private:
    AnswerEdit pick(int entry) {
        highlight_ = entry;
        page_ = PageOfEntry(listing_.layout, entry);
        draw();
        // Only offered files are listed, and each has its answer text; a
        // directory's name goes in as it is.
        const ListedEntry& listed = listing_.entries[static_cast<std::size_t>(entry)];
        const auto text = listed.directory ? std::optional<std::string>(listed.name) : AnswerTextOf(listed.name);
        return {.text = text.value_or(listed.name), .enter = false};
    }

    Console& console_;
    const ColourTriplet normal_;
    const ColourTriplet highlighted_;
    Listing listing_;
    const Cp437View notice_;
    int page_ = 0;
    int highlight_ = -1;
};

// The directory of the listing an answer names, in any case: ".." or one of
// the directories listed; nothing for any other answer. A file the answer
// names (with ".TAX" added, in any case) comes first, as it did before
// directories could be entered.
std::optional<std::string> DirectoryAnswered(const Listing& listing, const std::string& answer) {
    if (answer == "..") return answer;
    const std::string completed = CompletedFileName(answer);
    for (const std::string& file : listing.files)
        if (file == answer || SameIgnoringCase(file, completed)) return std::nullopt;
    for (const ListedEntry& entry : listing.entries)
        if (entry.directory && SameIgnoringCase(entry.name, answer)) return entry.name;
    return std::nullopt;
}

}  // namespace

std::string RunFileDialog(Screen& screen, NameUse use, Cp437View notice) {
    Console& console = screen.console;
    std::string place;
    for (;;) {
        console.clearScreen();
        ListingKeys keys(console, screen.colours, ReadListing(place), notice);
        keys.draw();
        console.placeCursor(QuestionRow, QuestionColumn);
        std::string answer = console.askTextInPlace(FileNamePrompt, std::ref(keys), ListingKeyLines);
        const Listing& listing = keys.listing();
        if (answer.empty()) return answer;
        // Enter on a directory's name opens it; ".." goes up.
        if (const auto directory = DirectoryAnswered(listing, answer)) {
            place = PlaceOf(FileSystemPath(listing.place) / FileSystemPath(*directory));
            continue;
        }
        const std::string name = FileSystemPath(answer).is_absolute() ? answer : listing.place + answer;
        return use == NameUse::Load ? AskedFileName(name) : CompletedFileName(name);
    }
}

bool ConfirmedReplace(Screen& screen, std::string_view name) {
    Console& console = screen.console;
    // The listing's last row gives way to the question; room is left for "YES".
    constexpr int Room = PageColumns - QuestionColumn + 1 - static_cast<int>(ReplaceQuestion.size()) -
                         static_cast<int>(ConfirmingAnswer.size());
    std::string shown(ToCp437(name).bytes());
    if (shown.size() > static_cast<std::size_t>(Room)) shown = "..." + shown.substr(shown.size() - (Room - 3));
    console.writeAt(QuestionRow - 1, 1, Cp437View::Bytes(std::string(static_cast<std::size_t>(PageColumns), ' ')));
    console.placeCursor(QuestionRow - 1, QuestionColumn);
    const std::string answer = console.askLine(Cp437View::Bytes(shown + std::string(ReplaceQuestion)));
    return SameIgnoringCase(answer, ConfirmingAnswer);
}

}  // namespace tax1989
