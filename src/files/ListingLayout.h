// The directory listing laid out above the file question: whole names in columns of one width, a page at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tax1989 {

// Rows 1 to 19 hold the listing, so the question at row 20 never moves: the
// heading on row 1, up to ListingNameRows rows of names from row 2, then on
// a listing of several pages the line of how many more, then the free space.
inline constexpr int ListingHeadingRow = 1;
inline constexpr int ListingFirstNameRow = 2;
inline constexpr int ListingNameRows = 16;
inline constexpr int ListingMoreRow = ListingFirstNameRow + ListingNameRows;
inline constexpr int ListingFreeSpaceRow = ListingMoreRow + 1;
inline constexpr int ListingWidth = 80;

// How names of these lengths (in screen cells) stand: every column as wide
// as the longest name and two blanks (a row at most), as many columns as
// fit; each page fills its columns top to bottom, left to right.
struct ListingLayout {
    int count = 0;
    int width = 0;
    int columns = 1;
    int perPage = ListingNameRows;
    int pages = 1;

    // The entries of a page: [first, first + entries).
    int firstOf(int page) const { return page * perPage; }
    int entriesOn(int page) const;
    int rowsOn(int page) const;
};
ListingLayout LayOutListing(const std::vector<std::string>& shownNames);

struct ListingCell {
    int row = 0;
    int column = 0;
};
// Where an entry stands on its own page.
ListingCell CellOfEntry(const ListingLayout& layout, int entry);
// The entry whose cell (name and the blanks after it) holds the screen cell
// on a page, or -1.
int EntryAt(const ListingLayout& layout, int page, int row, int column);
// The page an entry stands on.
inline int PageOfEntry(const ListingLayout& layout, int entry) { return entry / layout.perPage; }

// The text that fits a row: itself, or cut with "~" as its last character.
std::string FittedText(std::string_view text, int width = ListingWidth);

// The rows of names of a page, each padded to the full width.
std::vector<std::string> ListingPageRows(const std::vector<std::string>& shownNames, const ListingLayout& layout,
                                         int page);

// Under a page of several: "37 MORE - PgDn" while names follow it, "PgUp"
// on the last; empty for a listing of one page.
std::string MoreLine(const ListingLayout& layout, int page);

// The longest beginning, ignoring ASCII case, that the names starting with
// `typed` share, in the letters of the first of them; the whole name when
// only one does; empty when none does. Never cuts a UTF-8 character.
std::string CompletedBeginning(std::string_view typed, const std::vector<std::string>& names);

}  // namespace tax1989
