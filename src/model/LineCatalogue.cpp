// The line catalogue: one row per form line, as the screens and printouts show it.
#include "model/LineCatalogue.h"

#include "model/CodePage437.h"

namespace tax1989 {

namespace {

// A row that belongs to no page and is never computed.
constexpr LineEntry Spacer{.numberText = "   .", .label = "."};

constexpr auto Rows = std::to_array<LineEntry>({
    // On no page: the number of people aged 65 or older.
    {.numberText = " AGE", .label = "HOW MANY +65"},  // 0
    // Form 1040 page 1.
    {.numberText = " 1-5", .label = "FILING STATUS"},  // 1
    {.numberText = "6A-E", .label = "EXEMPTIONS"},  // 2
    {.numberText = "   7", .label = "WAGES"},  // 3
    {.numberText = "  8A", .label = "INTEREST", .computed = 1},  // 4
    {.numberText = "  8B", .label = "TAX EX INT"},  // 5
    {.numberText = "   9", .label = "DIVIDEND", .computed = 1},  // 6
    {.numberText = "  10", .label = "TAX REFUNDS"},  // 7
    {.numberText = "  11", .label = "ALIM REC"},  // 8
    {.numberText = "  12", .label = "BUS INCOME", .computed = 1},  // 9
    {.numberText = "  13", .label = "CAP GAINS", .computed = 1},  // 10
    {.numberText = "  14", .label = "C G DIST"},  // 11
    {.numberText = "  15", .label = "OTHER GAINS"},  // 12
    {.numberText = " 16B", .label = "TAXED IRA"},  // 13
    {.numberText = " 17B", .label = "TAXED PENS."},  // 14
    {.numberText = "  18", .label = "RENTS", .computed = 1},  // 15
    {.numberText = "  19", .label = "FARM P/L"},  // 16
    {.numberText = "  20", .label = "UNEMPLOYMENT"},  // 17
    {.numberText = " 21B", .label = "TAXED SS"},  // 18
    {.numberText = "  22", .label = "OTHER INCOME"},  // 19
    {.numberText = "  23", .label = "TOTAL INCOME", .computed = 1},  // 20
    {.numberText = "  24", .label = "YOUR IRA"},  // 21
    {.numberText = "  25", .label = "SPOUSE IRA"},  // 22
    {.numberText = "  26", .label = "SELF EMP DED"},  // 23
    {.numberText = "  27", .label = "KEOGH"},  // 24
    {.numberText = "  28", .label = "PENALY ON WITH"},  // 25
    {.numberText = "  29", .label = "ALIMONY PD"},  // 26
    {.numberText = "  30", .label = "TOTAL ADJ.", .computed = 1},  // 27
    {.numberText = "  31", .label = "ADJUSTED GROSS", .computed = 1},  // 28
    Spacer,  // 29
    Spacer,  // 30
    Spacer,  // 31
    Spacer,  // 32
    // Form 1040 page 2.
    {.numberText = "  32", .label = "ADJUSTED GROSS", .computed = 1},  // 33
    {.numberText = " 33A", .label = "# BLIND 65+"},  // 34
    {.numberText = "  34", .label = "DEDUCTION", .computed = 1},  // 35
    {.numberText = "  35", .label = "32 LESS 34", .computed = 1},  // 36
    {.numberText = "  36", .label = "EXEMPTIONS", .computed = 1},  // 37
    {.numberText = "  37", .label = "TAXABLE INCOME", .computed = 1},  // 38
    {.numberText = "  38", .label = "TAX", .computed = 1},  // 39
    {.numberText = "  39", .label = "ADDITIONAL TAX"},  // 40
    {.numberText = "  40", .label = "38 PLUS 39", .computed = 1},  // 41
    {.numberText = "  41", .label = "CREDIT FOR CARE"},  // 42
    {.numberText = "  42", .label = "CREDIT FOR OLD"},  // 43
    {.numberText = "  43", .label = "FOREIGN CREDIT"},  // 44
    {.numberText = "  44", .label = "BUS CREDIT"},  // 45
    {.numberText = "  45", .label = "PRIOR YEAR CREDIT"},  // 46
    {.numberText = "  46", .label = "TOTAL 41-45", .computed = 1},  // 47
    {.numberText = "  47", .label = "40 LESS 46", .computed = 1},  // 48
    {.numberText = "  48", .label = "SELF-EMP TAX", .computed = 1},  // 49
    {.numberText = "  49", .label = "ALT MIN"},  // 50
    {.numberText = "  50", .label = "RECAPTURE TAX"},  // 51
    {.numberText = "  51", .label = "SS TAX"},  // 52
    {.numberText = "  52", .label = "TAX ON IRA"},  // 53
    {.numberText = "  53", .label = "TOT 47-52", .computed = 1},  // 54
    {.numberText = "  54", .label = "MEDICARE P"},  // 55
    {.numberText = "  55", .label = "TOT 53-54", .computed = 1},  // 56
    {.numberText = "  56", .label = "FED WITHHELD"},  // 57
    {.numberText = "  57", .label = "1989 EST PAY"},  // 58
    {.numberText = "  58", .label = "EARN INC CRED"},  // 59
    {.numberText = "  59", .label = "FORM 4868"},  // 60
    {.numberText = "  60", .label = "EXCESS SS"},  // 61
    {.numberText = "  61", .label = "FUEL CREDIT"},  // 62
    {.numberText = "  62", .label = "INVEST CRED"},  // 63
    {.numberText = "  63", .label = "TOT 54-60", .computed = 1},  // 64
    {.numberText = "  64", .label = "OVER PAYMENT", .computed = 1},  // 65
    {.numberText = "  65", .label = "REFUND", .computed = 1},  // 66
    {.numberText = "  66", .label = "TO PAY 1990"},  // 67
    {.numberText = "  67", .label = "YOU OWE", .computed = 1},  // 68
    {.numberText = "  68", .label = "PENALTY"},  // 69
    Spacer,  // 70
    Spacer,  // 71
    // Schedule A.
    {.numberText = "  1A", .label = "MEDICINE & DOCTORS"},  // 72
    {.numberText = "  1B", .label = "OTHER"},  // 73
    {.numberText = "   2", .label = "1A PLUS 1B", .computed = 1},  // 74
    {.numberText = "   3", .label = "7.5% OF GROSS", .computed = 1},  // 75
    {.numberText = "   4", .label = "TOT MEDICAL", .computed = 1},  // 76
    {.numberText = "   5", .label = "STATE & L TAX"},  // 77
    {.numberText = "   6", .label = "REAL E TAX"},  // 78
    {.numberText = "   7", .label = "OTHER TAX"},  // 79
    {.numberText = "   8", .label = "TOT TAX", .computed = 1},  // 80
    {.numberText = "  9A", .label = "MORTGAGE INT"},  // 81
    {.numberText = "  9B", .label = "MORT INT -IND"},  // 82
    {.numberText = "  10", .label = "POINTS"},  // 83
    {.numberText = "  11", .label = "INVEST INT"},  // 84
    {.numberText = " 12A", .label = "PERS. INT"},  // 85
    {.numberText = " 12B", .label = "DED P INT.", .computed = 1},  // 86
    {.numberText = "  13", .label = "TOT INT", .computed = 1},  // 87
    {.numberText = "  14", .label = "CASH CONTRIBS"},  // 88
    {.numberText = "  15", .label = "OTHER CONTRIBS"},  // 89
    {.numberText = "  16", .label = "CARRYOVER"},  // 90
    {.numberText = "  17", .label = "TOT CONTRIBS", .computed = 1},  // 91
    {.numberText = "  18", .label = "CASUALTY LOSS"},  // 92
    {.numberText = "  19", .label = "MOVING EXP"},  // 93
    {.numberText = "  20", .label = "UNREIMB EMP EXP"},  // 94
    {.numberText = "  21", .label = "OTHER EXP"},  // 95
    {.numberText = "  22", .label = "TOT 20 PLUS 21", .computed = 1},  // 96
    {.numberText = "  23", .label = "2% OF GROSS", .computed = 1},  // 97
    {.numberText = "  24", .label = "22 LESS 23", .computed = 1},  // 98
    {.numberText = "  25", .label = "OTHER DEDS"},  // 99
    {.numberText = "  26", .label = "TOT DEDUCTIONS", .computed = 1},  // 100
    Spacer,  // 101
    Spacer,  // 102
    Spacer,  // 103
    Spacer,  // 104
    Spacer,  // 105
    // Schedule B.
    {.numberText = "   1", .label = "MORT INT EARNED"},  // 106
    {.numberText = "   2", .label = "OTHER INT"},  // 107
    {.numberText = "   3", .label = "TOT INT", .computed = 1},  // 108
    {.numberText = "   4", .label = "DIVIDENDS"},  // 109
    {.numberText = "   5", .label = "TOT DIVID", .computed = 1},  // 110
    {.numberText = "   6", .label = "CAP DISTRIB"},  // 111
    {.numberText = "   7", .label = "NON TAX DIST."},  // 112
    {.numberText = "   8", .label = "6 PLUS 7", .computed = 1},  // 113
    {.numberText = "   9", .label = "5 LESS 8", .computed = 1},  // 114
    Spacer,  // 115
    Spacer,  // 116
    Spacer,  // 117
    Spacer,  // 118
    Spacer,  // 119
    // Schedule C.
    {.numberText = "   1", .label = "GROSS SALES"},  // 120
    {.numberText = "   2", .label = "RETURNS"},  // 121
    {.numberText = "   3", .label = "1 LESS 2", .computed = 1},  // 122
    {.numberText = "   4", .label = "COST OF GOODS"},  // 123
    {.numberText = "   5", .label = "3 LESS 4", .computed = 1},  // 124
    {.numberText = "   6", .label = "OTHER INCOME"},  // 125
    {.numberText = "   7", .label = "GROSS INCOME", .computed = 1},  // 126
    {.numberText = "   8", .label = "ADVERTISING"},  // 127
    {.numberText = "   9", .label = "BAD DEBT"},  // 128
    {.numberText = "  10", .label = "CAR EXP"},  // 129
    {.numberText = "  11", .label = "COMMISSIONS"},  // 130
    {.numberText = "  12", .label = "DEPLETIONS"},  // 131
    {.numberText = "  13", .label = "DEPRECIATION"},  // 132
    {.numberText = "  14", .label = "EMPL BENES"},  // 133
    {.numberText = "  15", .label = "FREIGHT"},  // 134
    {.numberText = "  16", .label = "INSURANCE"},  // 135
    {.numberText = " 17A", .label = "MORT INT"},  // 136
    {.numberText = " 17B", .label = "OTHER INT"},  // 137
    {.numberText = "  18", .label = "LEGAL FEES"},  // 138
    {.numberText = "  19", .label = "OFFICE EXP"},  // 139
    {.numberText = "  20", .label = "PENSION PLANS"},  // 140
    {.numberText = " 21A", .label = "EQUIP RENT"},  // 141
    {.numberText = " 21B", .label = "PROP RENT"},  // 142
    {.numberText = "  22", .label = "REPAIRS"},  // 143
    {.numberText = "  23", .label = "SUPPLIES"},  // 144
    {.numberText = "  24", .label = "TAXES"},  // 145
    {.numberText = " 25A", .label = "TRAVEL"},  // 146
    {.numberText = " 25B", .label = "MEALS"},  // 147
    {.numberText = " 25C", .label = "20% OF 25B", .computed = 1},  // 148
    {.numberText = " 25D", .label = "25B LESS 25C", .computed = 1},  // 149
    {.numberText = "  26", .label = "UTILITIES"},  // 150
    {.numberText = "  27", .label = "WAGES-CR"},  // 151
    {.numberText = "  28", .label = "OTHER EXP"},  // 152
    {.numberText = "  29", .label = "TOT DEDUCTS", .computed = 1},  // 153
    {.numberText = "  30", .label = "NET PROFIT/LOSS", .computed = 1},  // 154
    Spacer,  // 155
    Spacer,  // 156
    Spacer,  // 157
    Spacer,  // 158
    Spacer,  // 159
    Spacer,  // 160
    // Schedule D.
    {.numberText = "   1", .label = "TOT STOCK SALE"},  // 161
    {.numberText = "  2A", .label = "SHORT STOCK SALE"},  // 162
    {.numberText = "  2B", .label = "D1 AMOUNTS"},  // 163
    {.numberText = "  2C", .label = "TOTAL 2A+2B", .computed = 1},  // 164
    {.numberText = "  2D", .label = "OTHER ST"},  // 165
    {.numberText = "   3", .label = "SHORT HOME GAIN FORM 2119"},  // 166
    {.numberText = "   4", .label = "SHORT GAIN FORM 6252"},  // 167
    {.numberText = "   5", .label = "NET P/L PARTNERSHIP"},  // 168
    {.numberText = "   6", .label = "SHORT LOSS CARRYOVER"},  // 169
    {.numberText = "   8", .label = "NET SHORT GAIN/LOSS", .computed = 1},  // 170
    {.numberText = "  9A", .label = "LONG STOCK SALE"},  // 171
    {.numberText = "  9B", .label = "D1 AMOUNTS"},  // 172
    {.numberText = "  9C", .label = "TOTAL 9A+9B", .computed = 1},  // 173
    {.numberText = "  9D", .label = "OTHER"},  // 174
    {.numberText = "  10", .label = "GAIN FROM HOME FORM 2119"},  // 175
    {.numberText = "  11", .label = "GAINS FORM 6252"},  // 176
    {.numberText = "  12", .label = "NET P/L PARTNERSHIP"},  // 177
    {.numberText = "  13", .label = "CAP GAIN DISTRIB."},  // 178
    {.numberText = "  14", .label = "GAINS FORM 4797"},  // 179
    {.numberText = "  15", .label = "LONG LOSS CARRYOVER"},  // 180
    {.numberText = "  17", .label = "NET LONG GAIN/LOSS", .computed = 1},  // 181
    // Schedule D page 2.
    {.numberText = "  18", .label = "LINES 8 + 17", .computed = 1},  // 182
    {.numberText = "  19", .label = "CAPITAL LOSS", .computed = 1},  // 183
    {.numberText = "  20", .label = "1040 L37", .computed = 1},  // 184
    {.numberText = "  21", .label = "LOSS FROM 19", .computed = 1},  // 185
    {.numberText = "  22", .label = "1040 L36", .computed = 1},  // 186
    {.numberText = "  23", .label = "TOT 20+21+22", .computed = 1},  // 187
    {.numberText = "  24", .label = "SMALLER 21/23", .computed = 1},  // 188
    {.numberText = "  25", .label = "LINE 8", .computed = 1},  // 189
    {.numberText = "  26", .label = "LINE 17", .computed = 1},  // 190
    {.numberText = "  27", .label = "LINE 24", .computed = 1},  // 191
    {.numberText = "  28", .label = "26 PLUS 27", .computed = 1},  // 192
    {.numberText = "  29", .label = "25-28", .computed = 1},  // 193
    {.numberText = "  30", .label = "LINE 17", .computed = 1},  // 194
    {.numberText = "  31", .label = "LINE 8", .computed = 1},  // 195
    {.numberText = "  32", .label = "LINE24", .computed = 1},  // 196
    {.numberText = "  33", .label = "LINE 25", .computed = 1},  // 197
    {.numberText = "  34", .label = "32-33", .computed = 1},  // 198
    {.numberText = "  35", .label = "31+34", .computed = 1},  // 199
    {.numberText = "  36", .label = "LINE 30-35", .computed = 1},  // 200
    {.numberText = "  40", .label = "1040 LINE 22", .computed = 1},  // 201
    {.numberText = "  41", .label = "SCHED C FROM 1040", .computed = 1},  // 202
    {.numberText = "  42", .label = "SCHED D FROM 1040", .computed = 1},  // 203
    {.numberText = "  43", .label = "SCHED E FROM 1040", .computed = 1},  // 204
    {.numberText = "  44", .label = "SCHED F FROM 1040"},  // 205
    {.numberText = "  45", .label = "OTHER"},  // 206
    {.numberText = "  46", .label = "TOTAL 40 TO 45", .computed = 1},  // 207
    // Schedule E.
    {.numberText = "   4", .label = "RENTS"},  // 208
    {.numberText = "   5", .label = "ROYALITIES"},  // 209
    {.numberText = "   6", .label = "ADVERTISING"},  // 210
    {.numberText = "   7", .label = "AUTO & TRAVEL"},  // 211
    {.numberText = "   8", .label = "CLEANING"},  // 212
    {.numberText = "   9", .label = "COMMISSIONS"},  // 213
    {.numberText = "  10", .label = "INSURANCE"},  // 214
    {.numberText = "  11", .label = "LEGAL FEES"},  // 215
    {.numberText = "  12", .label = "MORTGAGE INT"},  // 216
    {.numberText = "  13", .label = "OTHER INTEREST"},  // 217
    {.numberText = "  14", .label = "REPAIRS"},  // 218
    {.numberText = "  15", .label = "SUPPLIES"},  // 219
    {.numberText = "  16", .label = "TAXS"},  // 220
    {.numberText = "  17", .label = "UTILITIES"},  // 221
    {.numberText = "  18", .label = "WAGES"},  // 222
    {.numberText = "  19", .label = "OTHER"},  // 223
    {.numberText = "  20", .label = "TOT EXPENSES", .computed = 1},  // 224
    {.numberText = "  21", .label = "DEPRECIATION"},  // 225
    {.numberText = "  22", .label = "TOT 20 PLUS 21", .computed = 1},  // 226
    {.numberText = "  27", .label = "NET PROFIT/LOSS", .computed = 1},  // 227
    {.numberText = "  28", .label = "NET FARM PROFITS"},  // 228
    {.numberText = "  29", .label = "TOTAL PROFIT/LOSS", .computed = 1},  // 229
    Spacer,  // 230
    Spacer,  // 231
    Spacer,  // 232
    Spacer,  // 233
    Spacer,  // 234
    // Schedule SE.
    {.numberText = "   1", .label = "FARM P/L"},  // 235
    {.numberText = "   2", .label = "NET FROM SCHEDULE C", .computed = 1},  // 236
    {.numberText = "   3", .label = "TOT 1 + 2", .computed = 1},  // 237
    {.numberText = "   4", .label = "MAX", .computed = 1},  // 238
    {.numberText = "   5", .label = "TOT SS WAGES & TIPS"},  // 239
    {.numberText = "   6", .label = "TOT 5 LESS 4", .computed = 1},  // 240
    {.numberText = "   7", .label = "SMALLER OF 3 OR 6", .computed = 1},  // 241
    {.numberText = "   9", .label = "TAX", .computed = 1},  // 242
    Spacer,  // 243
    Spacer,  // 244
    Spacer,  // 245
    Spacer,  // 246
    Spacer,  // 247
    Spacer,  // 248
    Spacer,  // 249
    Spacer,  // 250
    Spacer,  // 251
    Spacer,  // 252
    Spacer,  // 253
    Spacer,  // 254
    // The end row.
    {.numberText = "END", .label = "END"},  // 255
});

// std::to_array takes its length from the list itself, so a forgotten or extra row would otherwise
// just give a different size. The last row is numbered 255, which makes 256 rows with row 0. Only
// the count is compared: replacing a spacer with a new row further up keeps the size right while
// moving the rows between them.
static_assert(Rows.size() == CatalogueRows);
// The right count alone does not show that the end row comes last. LineCount is used as the index
// of that row and as the bound that pages must stay below, so an ordinary row in the last place
// would be shut out of every page.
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
