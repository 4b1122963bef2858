// Columns, pages and cells of the directory listing, and the completion of a typed beginning.
#include "files/ListingLayout.h"

#include <algorithm>

#include "files/NameMatching.h"

namespace tax1989 {

namespace {

// Turns the shown names into a grid of equal columns and fixed pages, and converts between entry
// numbers and screen cells. LayOutListing computes the ListingLayout that the other layout
// functions read; it must come from the same names that are later drawn. CellOfEntry and EntryAt
// are inverses, and both take the row count from rowsOn, so drawing and mouse clicks agree.
// Completion of typed text stands apart and uses no layout.
constexpr int ColumnGap = 2;

}  // namespace

int ListingLayout::entriesOn(int page) const {
    if (page < 0 || page >= pages) return 0;
    return std::min(perPage, count - firstOf(page));
}

int ListingLayout::rowsOn(int page) const {
    const int entries = entriesOn(page);
    // Rounded up, so a short page spreads across the columns: 40 entries in 5 columns take 8 rows,
    // not 16.
    return std::min(ListingNameRows, (entries + columns - 1) / columns);
}

ListingLayout LayOutListing(const std::vector<std::string>& shownNames) {
    ListingLayout layout;
    layout.count = static_cast<int>(shownNames.size());
    std::size_t longest = 0;
    for (const std::string& name : shownNames) longest = std::max(longest, name.size());
    // The gap keeps the width at 2 or more even without names, so EntryAt can divide by it.
    layout.width = static_cast<int>(std::min<std::size_t>(longest + ColumnGap, ListingWidth));
    layout.columns = std::max(1, ListingWidth / std::max(layout.width, 1));
    layout.perPage = layout.columns * ListingNameRows;
    // With a longest name of 12, the width is 14, giving 5 columns and 80 entries a page; 200
    // names then need 3 pages. An empty listing still has one.
    layout.pages = std::max(1, (layout.count + layout.perPage - 1) / layout.perPage);
    return layout;
}

ListingCell CellOfEntry(const ListingLayout& layout, int entry) {
    const int page = PageOfEntry(layout, entry);
    const int onPage = entry - layout.firstOf(page);
    const int rows = std::max(1, layout.rowsOn(page));
    // Continuing that example, entry 100 is number 20 on page 1; with 16 rows it stands at row 6,
    // column 15.
    return {.row = ListingFirstNameRow + onPage % rows, .column = 1 + (onPage / rows) * layout.width};
}

int EntryAt(const ListingLayout& layout, int page, int row, int column) {
    const int rows = layout.rowsOn(page);
    if (rows == 0 || row < ListingFirstNameRow || row >= ListingFirstNameRow + rows || column < 1) return -1;
    const int inColumn = (column - 1) / layout.width;
    // Five columns of 14 end at column 70, so a click in columns 71 to 80 hits nothing.
    if (inColumn >= layout.columns) return -1;
    const int onPage = inColumn * rows + (row - ListingFirstNameRow);
    return onPage < layout.entriesOn(page) ? layout.firstOf(page) + onPage : -1;
}

std::string FittedText(std::string_view text, int width) {
    if (static_cast<int>(text.size()) <= width) return std::string(text);
    return std::string(text.substr(0, static_cast<std::size_t>(width - 1))) + "~";
}

std::vector<std::string> ListingPageRows(const std::vector<std::string>& shownNames, const ListingLayout& layout,
                                         int page) {
    std::vector<std::string> rows(static_cast<std::size_t>(layout.rowsOn(page)));
    const int first = layout.firstOf(page);
    for (int entry = first; entry < first + layout.entriesOn(page); ++entry) {
        const ListingCell cell = CellOfEntry(layout, entry);
        std::string& row = rows[static_cast<std::size_t>(cell.row - ListingFirstNameRow)];
        // Entries come in ascending order, so each row only grows here and no earlier name is cut.
        row.resize(static_cast<std::size_t>(cell.column - 1), ' ');
        row += FittedText(shownNames[static_cast<std::size_t>(entry)], layout.width);
    }
    for (std::string& row : rows) row.resize(ListingWidth, ' ');
    return rows;
}

std::string MoreLine(const ListingLayout& layout, int page) {
    if (layout.pages <= 1) return {};
    const int after = layout.count - layout.firstOf(page) - layout.entriesOn(page);
    return after > 0 ? std::to_string(after) + " MORE - PgDn" : "PgUp";
}

std::string CompletedBeginning(std::string_view typed, const std::vector<std::string>& names) {
    const std::string* first = nullptr;
    std::size_t shared = 0;
    for (const std::string& name : names) {
        if (!StartsIgnoringCase(name, typed)) continue;
        if (first == nullptr) {
            first = &name;
            shared = name.size();
            continue;
        }
        std::size_t same = 0;
        while (same < shared && same < name.size() && AsciiLower((*first)[same]) == AsciiLower(name[same])) ++same;
        // The shared length can only shrink: SMITH.TAX and Smyth.TAX leave 2, giving "SM".
        shared = same;
    }
    if (first == nullptr) return {};
    // Back to the start of a character: a continuation byte begins none.
    while (shared > 0 && shared < first->size() && (static_cast<unsigned char>((*first)[shared]) & 0xC0) == 0x80)
        --shared;
    // Stepping back never makes the answer shorter than what was typed.
    return first->substr(0, std::max(shared, typed.size()));
}

}  // namespace tax1989
