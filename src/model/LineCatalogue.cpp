// The line catalogue: the form lines as the screens and printouts show them, proven in shape when compiled.
#include "model/LineCatalogue.h"

#include "model/CodePage437.h"

namespace tax1989 {

namespace {

constexpr const auto& Rows = FormLines;

static_assert(Rows.back().numberText == "END" && Rows.back().label == "END");

// Tests right alignment by two signs: exactly four characters, and no blank at the end. "  8A"
// passes, "8A" fails on its length and "8A  " fails on its last character. Leading blanks are not
// required, as "6A-E" fills the whole width. The length is compared first, so back() is never
// called on an empty text.
constexpr bool NumberTextsFourWide() {
    // Stops one row early because the end row's "END" is three characters wide. With 256 rows the
    // last i tested is 254. Adding 1 to i, instead of subtracting 1 from the unsigned size, cannot
    // wrap around.
    for (std::size_t i = 0; i + 1 < Rows.size(); ++i)
        if (Rows[i].numberText.size() != 4 || Rows[i].numberText.back() == ' ') return false;
    return true;
}
// Evaluated while compiling, which is possible because Rows is constexpr. A badly aligned number
// text stops the build, and nothing is left to test at run time.
static_assert(NumberTextsFourWide());

// The field is a 16-bit integer, so the type would accept other values. Code that compares with 0
// and code that compares with 1 agree about a row only while these two are the only values; a 2
// would be neither typed nor marked as computed.
constexpr bool ComputedIsZeroOrOne() {
    // Spacers and the end row are included here without an exception, since they leave the field
    // out and so hold 0.
    for (const LineEntry& row : Rows)
        if (row.computed != 0 && row.computed != 1) return false;
    return true;
}
static_assert(ComputedIsZeroOrOne());

// The pages stand in the order of the menu, each after the one before, and
// a row on no page is the age count, a spacer or the end row: only those
// are named otherwise than by their page and number (LineIdentifiers.cpp).
constexpr bool PagesInOrder() {
    int previous = -1;
    for (const LineEntry& row : Rows) {
        if (row.page == FormPageId::None) {
            if (!IsSpacer(row) && row.name.empty()) return false;
            if (row.computed != 0) return false;
            continue;
        }
        if (!row.name.empty() || static_cast<int>(row.page) < previous) return false;
        previous = static_cast<int>(row.page);
    }
    return true;
}
static_assert(PagesInOrder());

// Every page holds 1 to 40 rows, at least one of them typed, and no page
// holds a spacer or the end row.
constexpr bool PagesFit() {
    // Going by the row numbers, the longest page is Form 1040 page 2, rows 33 to 69, which makes
    // 37 rows. That leaves space for three more before the limit of 40 is reached.
    for (const FormPage& page : FormPages) {
        // Both bounds belong to the page, hence the 1 added: Schedule B, rows 106 to 114, gives 9.
        // Equal bounds give a page of one row, and bounds in the wrong order give 0 or less, which
        // the next test rejects.
        const int rows = page.lastIndex - page.firstIndex + 1;
        // This has to come before the loop below, which uses the bounds to index Rows. LineCount
        // is the index of the end row itself, so >= rejects a page that reaches it, and the last
        // row a page may hold is 254.
        if (rows < 1 || rows > 40 || page.lastIndex >= LineCount) return false;
        // Starts again for each page, so that a typed row on one page cannot make up for another
        // page that has none.
        bool typed = false;
        // Runs up to and including lastIndex, the same inclusive range that was counted above.
        // Leaving out the last row would let a page end on a spacer unnoticed.
        for (int i = page.firstIndex; i <= page.lastIndex; ++i) {
            const LineEntry& row = Rows[static_cast<std::size_t>(i)];
            // A spacer is known by its label alone, and string_view compares the characters, not
            // the address. A real form line must therefore never be labelled "." or its page would
            // fail here. The test also has to precede the next one: a spacer has computed 0 and
            // would otherwise be taken for a typed row.
            if (row.label == Spacer.label) return false;
            // The comparison is evaluated first and its result is then merged in, so one typed row
            // keeps the flag true. On Schedule D page 2 it stays false through rows 182 to 204 and
            // turns true at row 205. The loop does not stop there, because the remaining rows
            // still have to be tested for spacers.
            typed |= row.computed == 0;
        }
        // Can only be decided after the whole page has been walked. A page made up of computed
        // rows alone would have no line to type an amount into.
        if (!typed) return false;
    }
    // Each page has been judged by itself. Whether two pages share rows, or follow each other in
    // row order, is not part of this result.
    return true;
}
// Ties the page bounds in the header to the rows above: changing either so that a page takes in a
// spacer or the end row stops the build. A shift that keeps every page on real rows still passes,
// so moved rows must be compared with the line names by hand.
static_assert(PagesFit());

// The screens and the printer show these texts as they stand, as code page
// 437 (TableText), and the batch commands write them as UTF-8: only ASCII is
// both.
constexpr bool TextsAreAscii() {
    // Covers all rows, with the spacers and the end row, and both texts of each.
    for (const LineEntry& row : Rows)
        if (!IsAscii(row.numberText) || !IsAscii(row.label)) return false;
    // The titles are defined in the header but tested here, so a change to one of them can make
    // this source file fail to compile.
    for (const FormPage& page : FormPages)
        if (!IsAscii(page.title)) return false;
    // Goes through the whole menu list, not just the leading entries that FormPages is matched
    // against.
    for (const MenuEntry& entry : MenuItems)
        if (!IsAscii(entry.text)) return false;
    // An accented letter shows why this matters: é is the single byte 0x82 in code page 437 but
    // the two bytes 0xC3 0xA9 in UTF-8. Since TableText passes bytes on unchanged, the UTF-8 form
    // would be drawn as two unrelated characters and take up two columns.
    return true;
}
// TableText relies on this result in place of a check of its own. Another table whose texts are to
// go through TableText needs its own loop in the function above.
static_assert(TextsAreAscii());

}  // namespace

// Stands outside the unnamed namespace so that it defines the Catalogue declared in the header.
// That earlier extern declaration also gives it external linkage, which a constexpr variable would
// not have by itself. Being constexpr, it is filled in before any code runs, so start-up code
// elsewhere can read it regardless of initialization order. The rows are copied from Rows, whose
// size must equal CatalogueRows for the types to match.
constexpr LineCatalogue Catalogue{.rows = Rows};

}  // namespace tax1989
