// One record per form line: its page, number text, label, and whether the recalculation fills it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tax1989 {

// The form page a line stands on, in the order of the pages' menu items
// (FormPages in LineCatalogue.h holds their titles and ranges).
enum class FormPageId : std::int8_t {
    None = -1,  // the age count, the spacers and the end row
    Form1040Page1,
    Form1040Page2,
    ScheduleA,
    ScheduleB,
    ScheduleC,
    ScheduleD,
    ScheduleDPage2,
    ScheduleE,
    ScheduleSE,
};

struct LineEntry {
    FormPageId page = FormPageId::None;
    std::string_view numberText;  // right-aligned in 4 characters, except in the end row
    std::string_view label;
    std::int16_t computed = 0;  // 1 for a line the recalculation fills
    // The identifier of a row on no page that is not a spacer. The others
    // are named by a rule (LineIdentifiers.cpp): a line by its page and
    // number text, a spacer by its index.
    std::string_view name = {};
};

// The rows a return file holds, 0 to the end row: a line keeps its index for
// ever, so a new line takes the place of a spacer on its page.
inline constexpr std::size_t CatalogueRows = 256;

// A row that belongs to no page and is never computed.
inline constexpr LineEntry Spacer{.numberText = "   .", .label = "."};

constexpr bool IsSpacer(const LineEntry& row) {
    return row.page == FormPageId::None && row.numberText == Spacer.numberText && row.label == Spacer.label;
}

// Every row of every supported form, by index.
inline constexpr auto FormLines = std::to_array<LineEntry>({
    // On no page: the number of people aged 65 or older.
    {.numberText = " AGE", .label = "HOW MANY +65", .name = "age_65_count"},  // 0
    // Form 1040 page 1.
    {.page = FormPageId::Form1040Page1, .numberText = " 1-5", .label = "FILING STATUS"},  // 1
    {.page = FormPageId::Form1040Page1, .numberText = "6A-E", .label = "EXEMPTIONS"},  // 2
    {.page = FormPageId::Form1040Page1, .numberText = "   7", .label = "WAGES"},  // 3
    {.page = FormPageId::Form1040Page1, .numberText = "  8A", .label = "INTEREST", .computed = 1},  // 4
    {.page = FormPageId::Form1040Page1, .numberText = "  8B", .label = "TAX EX INT"},  // 5
    {.page = FormPageId::Form1040Page1, .numberText = "   9", .label = "DIVIDEND", .computed = 1},  // 6
    {.page = FormPageId::Form1040Page1, .numberText = "  10", .label = "TAX REFUNDS"},  // 7
    {.page = FormPageId::Form1040Page1, .numberText = "  11", .label = "ALIM REC"},  // 8
    {.page = FormPageId::Form1040Page1, .numberText = "  12", .label = "BUS INCOME", .computed = 1},  // 9
    {.page = FormPageId::Form1040Page1, .numberText = "  13", .label = "CAP GAINS", .computed = 1},  // 10
    {.page = FormPageId::Form1040Page1, .numberText = "  14", .label = "C G DIST"},  // 11
    {.page = FormPageId::Form1040Page1, .numberText = "  15", .label = "OTHER GAINS"},  // 12
    {.page = FormPageId::Form1040Page1, .numberText = " 16B", .label = "TAXED IRA"},  // 13
    {.page = FormPageId::Form1040Page1, .numberText = " 17B", .label = "TAXED PENS."},  // 14
    {.page = FormPageId::Form1040Page1, .numberText = "  18", .label = "RENTS", .computed = 1},  // 15
    {.page = FormPageId::Form1040Page1, .numberText = "  19", .label = "FARM P/L"},  // 16
    {.page = FormPageId::Form1040Page1, .numberText = "  20", .label = "UNEMPLOYMENT"},  // 17
    {.page = FormPageId::Form1040Page1, .numberText = " 21B", .label = "TAXED SS"},  // 18
    {.page = FormPageId::Form1040Page1, .numberText = "  22", .label = "OTHER INCOME"},  // 19
    {.page = FormPageId::Form1040Page1, .numberText = "  23", .label = "TOTAL INCOME", .computed = 1},  // 20
    {.page = FormPageId::Form1040Page1, .numberText = "  24", .label = "YOUR IRA"},  // 21
    {.page = FormPageId::Form1040Page1, .numberText = "  25", .label = "SPOUSE IRA"},  // 22
    {.page = FormPageId::Form1040Page1, .numberText = "  26", .label = "SELF EMP DED"},  // 23
    {.page = FormPageId::Form1040Page1, .numberText = "  27", .label = "KEOGH"},  // 24
    {.page = FormPageId::Form1040Page1, .numberText = "  28", .label = "PENALY ON WITH"},  // 25
    {.page = FormPageId::Form1040Page1, .numberText = "  29", .label = "ALIMONY PD"},  // 26
    {.page = FormPageId::Form1040Page1, .numberText = "  30", .label = "TOTAL ADJ.", .computed = 1},  // 27
    {.page = FormPageId::Form1040Page1, .numberText = "  31", .label = "ADJUSTED GROSS", .computed = 1},  // 28
    Spacer,  // 29
    Spacer,  // 30
    Spacer,  // 31
    Spacer,  // 32
    // Form 1040 page 2.
    {.page = FormPageId::Form1040Page2, .numberText = "  32", .label = "ADJUSTED GROSS", .computed = 1},  // 33
    {.page = FormPageId::Form1040Page2, .numberText = " 33A", .label = "# BLIND 65+"},  // 34
    {.page = FormPageId::Form1040Page2, .numberText = "  34", .label = "DEDUCTION", .computed = 1},  // 35
    {.page = FormPageId::Form1040Page2, .numberText = "  35", .label = "32 LESS 34", .computed = 1},  // 36
    {.page = FormPageId::Form1040Page2, .numberText = "  36", .label = "EXEMPTIONS", .computed = 1},  // 37
    {.page = FormPageId::Form1040Page2, .numberText = "  37", .label = "TAXABLE INCOME", .computed = 1},  // 38
    {.page = FormPageId::Form1040Page2, .numberText = "  38", .label = "TAX", .computed = 1},  // 39
    {.page = FormPageId::Form1040Page2, .numberText = "  39", .label = "ADDITIONAL TAX"},  // 40
    {.page = FormPageId::Form1040Page2, .numberText = "  40", .label = "38 PLUS 39", .computed = 1},  // 41
    {.page = FormPageId::Form1040Page2, .numberText = "  41", .label = "CREDIT FOR CARE"},  // 42
    {.page = FormPageId::Form1040Page2, .numberText = "  42", .label = "CREDIT FOR OLD"},  // 43
    {.page = FormPageId::Form1040Page2, .numberText = "  43", .label = "FOREIGN CREDIT"},  // 44
    {.page = FormPageId::Form1040Page2, .numberText = "  44", .label = "BUS CREDIT"},  // 45
    {.page = FormPageId::Form1040Page2, .numberText = "  45", .label = "PRIOR YEAR CREDIT"},  // 46
    {.page = FormPageId::Form1040Page2, .numberText = "  46", .label = "TOTAL 41-45", .computed = 1},  // 47
    {.page = FormPageId::Form1040Page2, .numberText = "  47", .label = "40 LESS 46", .computed = 1},  // 48
    {.page = FormPageId::Form1040Page2, .numberText = "  48", .label = "SELF-EMP TAX", .computed = 1},  // 49
    {.page = FormPageId::Form1040Page2, .numberText = "  49", .label = "ALT MIN"},  // 50
    {.page = FormPageId::Form1040Page2, .numberText = "  50", .label = "RECAPTURE TAX"},  // 51
    {.page = FormPageId::Form1040Page2, .numberText = "  51", .label = "SS TAX"},  // 52
    {.page = FormPageId::Form1040Page2, .numberText = "  52", .label = "TAX ON IRA"},  // 53
    {.page = FormPageId::Form1040Page2, .numberText = "  53", .label = "TOT 47-52", .computed = 1},  // 54
    {.page = FormPageId::Form1040Page2, .numberText = "  54", .label = "MEDICARE P"},  // 55
    {.page = FormPageId::Form1040Page2, .numberText = "  55", .label = "TOT 53-54", .computed = 1},  // 56
    {.page = FormPageId::Form1040Page2, .numberText = "  56", .label = "FED WITHHELD"},  // 57
    {.page = FormPageId::Form1040Page2, .numberText = "  57", .label = "1989 EST PAY"},  // 58
    {.page = FormPageId::Form1040Page2, .numberText = "  58", .label = "EARN INC CRED"},  // 59
    {.page = FormPageId::Form1040Page2, .numberText = "  59", .label = "FORM 4868"},  // 60
    {.page = FormPageId::Form1040Page2, .numberText = "  60", .label = "EXCESS SS"},  // 61
    {.page = FormPageId::Form1040Page2, .numberText = "  61", .label = "FUEL CREDIT"},  // 62
    {.page = FormPageId::Form1040Page2, .numberText = "  62", .label = "INVEST CRED"},  // 63
    {.page = FormPageId::Form1040Page2, .numberText = "  63", .label = "TOT 54-60", .computed = 1},  // 64
    {.page = FormPageId::Form1040Page2, .numberText = "  64", .label = "OVER PAYMENT", .computed = 1},  // 65
    {.page = FormPageId::Form1040Page2, .numberText = "  65", .label = "REFUND", .computed = 1},  // 66
    {.page = FormPageId::Form1040Page2, .numberText = "  66", .label = "TO PAY 1990"},  // 67
    {.page = FormPageId::Form1040Page2, .numberText = "  67", .label = "YOU OWE", .computed = 1},  // 68
    {.page = FormPageId::Form1040Page2, .numberText = "  68", .label = "PENALTY"},  // 69
    Spacer,  // 70
    Spacer,  // 71
    // Schedule A.
    {.page = FormPageId::ScheduleA, .numberText = "  1A", .label = "MEDICINE & DOCTORS"},  // 72
    {.page = FormPageId::ScheduleA, .numberText = "  1B", .label = "OTHER"},  // 73
    {.page = FormPageId::ScheduleA, .numberText = "   2", .label = "1A PLUS 1B", .computed = 1},  // 74
    {.page = FormPageId::ScheduleA, .numberText = "   3", .label = "7.5% OF GROSS", .computed = 1},  // 75
    {.page = FormPageId::ScheduleA, .numberText = "   4", .label = "TOT MEDICAL", .computed = 1},  // 76
    {.page = FormPageId::ScheduleA, .numberText = "   5", .label = "STATE & L TAX"},  // 77
    {.page = FormPageId::ScheduleA, .numberText = "   6", .label = "REAL E TAX"},  // 78
    {.page = FormPageId::ScheduleA, .numberText = "   7", .label = "OTHER TAX"},  // 79
    {.page = FormPageId::ScheduleA, .numberText = "   8", .label = "TOT TAX", .computed = 1},  // 80
    {.page = FormPageId::ScheduleA, .numberText = "  9A", .label = "MORTGAGE INT"},  // 81
    {.page = FormPageId::ScheduleA, .numberText = "  9B", .label = "MORT INT -IND"},  // 82
    {.page = FormPageId::ScheduleA, .numberText = "  10", .label = "POINTS"},  // 83
    {.page = FormPageId::ScheduleA, .numberText = "  11", .label = "INVEST INT"},  // 84
    {.page = FormPageId::ScheduleA, .numberText = " 12A", .label = "PERS. INT"},  // 85
    {.page = FormPageId::ScheduleA, .numberText = " 12B", .label = "DED P INT.", .computed = 1},  // 86
    {.page = FormPageId::ScheduleA, .numberText = "  13", .label = "TOT INT", .computed = 1},  // 87
    {.page = FormPageId::ScheduleA, .numberText = "  14", .label = "CASH CONTRIBS"},  // 88
    {.page = FormPageId::ScheduleA, .numberText = "  15", .label = "OTHER CONTRIBS"},  // 89
    {.page = FormPageId::ScheduleA, .numberText = "  16", .label = "CARRYOVER"},  // 90
    {.page = FormPageId::ScheduleA, .numberText = "  17", .label = "TOT CONTRIBS", .computed = 1},  // 91
    {.page = FormPageId::ScheduleA, .numberText = "  18", .label = "CASUALTY LOSS"},  // 92
    {.page = FormPageId::ScheduleA, .numberText = "  19", .label = "MOVING EXP"},  // 93
    {.page = FormPageId::ScheduleA, .numberText = "  20", .label = "UNREIMB EMP EXP"},  // 94
    {.page = FormPageId::ScheduleA, .numberText = "  21", .label = "OTHER EXP"},  // 95
    {.page = FormPageId::ScheduleA, .numberText = "  22", .label = "TOT 20 PLUS 21", .computed = 1},  // 96
    {.page = FormPageId::ScheduleA, .numberText = "  23", .label = "2% OF GROSS", .computed = 1},  // 97
    {.page = FormPageId::ScheduleA, .numberText = "  24", .label = "22 LESS 23", .computed = 1},  // 98
    {.page = FormPageId::ScheduleA, .numberText = "  25", .label = "OTHER DEDS"},  // 99
    {.page = FormPageId::ScheduleA, .numberText = "  26", .label = "TOT DEDUCTIONS", .computed = 1},  // 100
    Spacer,  // 101
    Spacer,  // 102
    Spacer,  // 103
    Spacer,  // 104
    Spacer,  // 105
    // Schedule B.
    {.page = FormPageId::ScheduleB, .numberText = "   1", .label = "MORT INT EARNED"},  // 106
    {.page = FormPageId::ScheduleB, .numberText = "   2", .label = "OTHER INT"},  // 107
    {.page = FormPageId::ScheduleB, .numberText = "   3", .label = "TOT INT", .computed = 1},  // 108
    {.page = FormPageId::ScheduleB, .numberText = "   4", .label = "DIVIDENDS"},  // 109
    {.page = FormPageId::ScheduleB, .numberText = "   5", .label = "TOT DIVID", .computed = 1},  // 110
    {.page = FormPageId::ScheduleB, .numberText = "   6", .label = "CAP DISTRIB"},  // 111
    {.page = FormPageId::ScheduleB, .numberText = "   7", .label = "NON TAX DIST."},  // 112
    {.page = FormPageId::ScheduleB, .numberText = "   8", .label = "6 PLUS 7", .computed = 1},  // 113
    {.page = FormPageId::ScheduleB, .numberText = "   9", .label = "5 LESS 8", .computed = 1},  // 114
    Spacer,  // 115
    Spacer,  // 116
    Spacer,  // 117
    Spacer,  // 118
    Spacer,  // 119
    // Schedule C.
    {.page = FormPageId::ScheduleC, .numberText = "   1", .label = "GROSS SALES"},  // 120
    {.page = FormPageId::ScheduleC, .numberText = "   2", .label = "RETURNS"},  // 121
    {.page = FormPageId::ScheduleC, .numberText = "   3", .label = "1 LESS 2", .computed = 1},  // 122
    {.page = FormPageId::ScheduleC, .numberText = "   4", .label = "COST OF GOODS"},  // 123
    {.page = FormPageId::ScheduleC, .numberText = "   5", .label = "3 LESS 4", .computed = 1},  // 124
    {.page = FormPageId::ScheduleC, .numberText = "   6", .label = "OTHER INCOME"},  // 125
    {.page = FormPageId::ScheduleC, .numberText = "   7", .label = "GROSS INCOME", .computed = 1},  // 126
    {.page = FormPageId::ScheduleC, .numberText = "   8", .label = "ADVERTISING"},  // 127
    {.page = FormPageId::ScheduleC, .numberText = "   9", .label = "BAD DEBT"},  // 128
    {.page = FormPageId::ScheduleC, .numberText = "  10", .label = "CAR EXP"},  // 129
    {.page = FormPageId::ScheduleC, .numberText = "  11", .label = "COMMISSIONS"},  // 130
    {.page = FormPageId::ScheduleC, .numberText = "  12", .label = "DEPLETIONS"},  // 131
    {.page = FormPageId::ScheduleC, .numberText = "  13", .label = "DEPRECIATION"},  // 132
    {.page = FormPageId::ScheduleC, .numberText = "  14", .label = "EMPL BENES"},  // 133
    {.page = FormPageId::ScheduleC, .numberText = "  15", .label = "FREIGHT"},  // 134
    {.page = FormPageId::ScheduleC, .numberText = "  16", .label = "INSURANCE"},  // 135
    {.page = FormPageId::ScheduleC, .numberText = " 17A", .label = "MORT INT"},  // 136
    {.page = FormPageId::ScheduleC, .numberText = " 17B", .label = "OTHER INT"},  // 137
    {.page = FormPageId::ScheduleC, .numberText = "  18", .label = "LEGAL FEES"},  // 138
    {.page = FormPageId::ScheduleC, .numberText = "  19", .label = "OFFICE EXP"},  // 139
    {.page = FormPageId::ScheduleC, .numberText = "  20", .label = "PENSION PLANS"},  // 140
    {.page = FormPageId::ScheduleC, .numberText = " 21A", .label = "EQUIP RENT"},  // 141
    {.page = FormPageId::ScheduleC, .numberText = " 21B", .label = "PROP RENT"},  // 142
    {.page = FormPageId::ScheduleC, .numberText = "  22", .label = "REPAIRS"},  // 143
    {.page = FormPageId::ScheduleC, .numberText = "  23", .label = "SUPPLIES"},  // 144
    {.page = FormPageId::ScheduleC, .numberText = "  24", .label = "TAXES"},  // 145
    {.page = FormPageId::ScheduleC, .numberText = " 25A", .label = "TRAVEL"},  // 146
    {.page = FormPageId::ScheduleC, .numberText = " 25B", .label = "MEALS"},  // 147
    {.page = FormPageId::ScheduleC, .numberText = " 25C", .label = "20% OF 25B", .computed = 1},  // 148
    {.page = FormPageId::ScheduleC, .numberText = " 25D", .label = "25B LESS 25C", .computed = 1},  // 149
    {.page = FormPageId::ScheduleC, .numberText = "  26", .label = "UTILITIES"},  // 150
    {.page = FormPageId::ScheduleC, .numberText = "  27", .label = "WAGES-CR"},  // 151
    {.page = FormPageId::ScheduleC, .numberText = "  28", .label = "OTHER EXP"},  // 152
    {.page = FormPageId::ScheduleC, .numberText = "  29", .label = "TOT DEDUCTS", .computed = 1},  // 153
    {.page = FormPageId::ScheduleC, .numberText = "  30", .label = "NET PROFIT/LOSS", .computed = 1},  // 154
    Spacer,  // 155
    Spacer,  // 156
    Spacer,  // 157
    Spacer,  // 158
    Spacer,  // 159
    Spacer,  // 160
    // Schedule D.
    {.page = FormPageId::ScheduleD, .numberText = "   1", .label = "TOT STOCK SALE"},  // 161
    {.page = FormPageId::ScheduleD, .numberText = "  2A", .label = "SHORT STOCK SALE"},  // 162
    {.page = FormPageId::ScheduleD, .numberText = "  2B", .label = "D1 AMOUNTS"},  // 163
    {.page = FormPageId::ScheduleD, .numberText = "  2C", .label = "TOTAL 2A+2B", .computed = 1},  // 164
    {.page = FormPageId::ScheduleD, .numberText = "  2D", .label = "OTHER ST"},  // 165
    {.page = FormPageId::ScheduleD, .numberText = "   3", .label = "SHORT HOME GAIN FORM 2119"},  // 166
    {.page = FormPageId::ScheduleD, .numberText = "   4", .label = "SHORT GAIN FORM 6252"},  // 167
    {.page = FormPageId::ScheduleD, .numberText = "   5", .label = "NET P/L PARTNERSHIP"},  // 168
    {.page = FormPageId::ScheduleD, .numberText = "   6", .label = "SHORT LOSS CARRYOVER"},  // 169
    {.page = FormPageId::ScheduleD, .numberText = "   8", .label = "NET SHORT GAIN/LOSS", .computed = 1},  // 170
    {.page = FormPageId::ScheduleD, .numberText = "  9A", .label = "LONG STOCK SALE"},  // 171
    {.page = FormPageId::ScheduleD, .numberText = "  9B", .label = "D1 AMOUNTS"},  // 172
    {.page = FormPageId::ScheduleD, .numberText = "  9C", .label = "TOTAL 9A+9B", .computed = 1},  // 173
    {.page = FormPageId::ScheduleD, .numberText = "  9D", .label = "OTHER"},  // 174
    {.page = FormPageId::ScheduleD, .numberText = "  10", .label = "GAIN FROM HOME FORM 2119"},  // 175
    {.page = FormPageId::ScheduleD, .numberText = "  11", .label = "GAINS FORM 6252"},  // 176
    {.page = FormPageId::ScheduleD, .numberText = "  12", .label = "NET P/L PARTNERSHIP"},  // 177
    {.page = FormPageId::ScheduleD, .numberText = "  13", .label = "CAP GAIN DISTRIB."},  // 178
    {.page = FormPageId::ScheduleD, .numberText = "  14", .label = "GAINS FORM 4797"},  // 179
    {.page = FormPageId::ScheduleD, .numberText = "  15", .label = "LONG LOSS CARRYOVER"},  // 180
    {.page = FormPageId::ScheduleD, .numberText = "  17", .label = "NET LONG GAIN/LOSS", .computed = 1},  // 181
    // Schedule D page 2.
    {.page = FormPageId::ScheduleDPage2, .numberText = "  18", .label = "LINES 8 + 17", .computed = 1},  // 182
    {.page = FormPageId::ScheduleDPage2, .numberText = "  19", .label = "CAPITAL LOSS", .computed = 1},  // 183
    {.page = FormPageId::ScheduleDPage2, .numberText = "  20", .label = "1040 L37", .computed = 1},  // 184
    {.page = FormPageId::ScheduleDPage2, .numberText = "  21", .label = "LOSS FROM 19", .computed = 1},  // 185
    {.page = FormPageId::ScheduleDPage2, .numberText = "  22", .label = "1040 L36", .computed = 1},  // 186
    {.page = FormPageId::ScheduleDPage2, .numberText = "  23", .label = "TOT 20+21+22", .computed = 1},  // 187
    {.page = FormPageId::ScheduleDPage2, .numberText = "  24", .label = "SMALLER 21/23", .computed = 1},  // 188
    {.page = FormPageId::ScheduleDPage2, .numberText = "  25", .label = "LINE 8", .computed = 1},  // 189
    {.page = FormPageId::ScheduleDPage2, .numberText = "  26", .label = "LINE 17", .computed = 1},  // 190
    {.page = FormPageId::ScheduleDPage2, .numberText = "  27", .label = "LINE 24", .computed = 1},  // 191
    {.page = FormPageId::ScheduleDPage2, .numberText = "  28", .label = "26 PLUS 27", .computed = 1},  // 192
    {.page = FormPageId::ScheduleDPage2, .numberText = "  29", .label = "25-28", .computed = 1},  // 193
    {.page = FormPageId::ScheduleDPage2, .numberText = "  30", .label = "LINE 17", .computed = 1},  // 194
    {.page = FormPageId::ScheduleDPage2, .numberText = "  31", .label = "LINE 8", .computed = 1},  // 195
    {.page = FormPageId::ScheduleDPage2, .numberText = "  32", .label = "LINE24", .computed = 1},  // 196
    {.page = FormPageId::ScheduleDPage2, .numberText = "  33", .label = "LINE 25", .computed = 1},  // 197
    {.page = FormPageId::ScheduleDPage2, .numberText = "  34", .label = "32-33", .computed = 1},  // 198
    {.page = FormPageId::ScheduleDPage2, .numberText = "  35", .label = "31+34", .computed = 1},  // 199
    {.page = FormPageId::ScheduleDPage2, .numberText = "  36", .label = "LINE 30-35", .computed = 1},  // 200
    {.page = FormPageId::ScheduleDPage2, .numberText = "  40", .label = "1040 LINE 22", .computed = 1},  // 201
    {.page = FormPageId::ScheduleDPage2, .numberText = "  41", .label = "SCHED C FROM 1040", .computed = 1},  // 202
    {.page = FormPageId::ScheduleDPage2, .numberText = "  42", .label = "SCHED D FROM 1040", .computed = 1},  // 203
    {.page = FormPageId::ScheduleDPage2, .numberText = "  43", .label = "SCHED E FROM 1040", .computed = 1},  // 204
    {.page = FormPageId::ScheduleDPage2, .numberText = "  44", .label = "SCHED F FROM 1040"},  // 205
    {.page = FormPageId::ScheduleDPage2, .numberText = "  45", .label = "OTHER"},  // 206
    {.page = FormPageId::ScheduleDPage2, .numberText = "  46", .label = "TOTAL 40 TO 45", .computed = 1},  // 207
    // Schedule E.
    {.page = FormPageId::ScheduleE, .numberText = "   4", .label = "RENTS"},  // 208
    {.page = FormPageId::ScheduleE, .numberText = "   5", .label = "ROYALITIES"},  // 209
    {.page = FormPageId::ScheduleE, .numberText = "   6", .label = "ADVERTISING"},  // 210
    {.page = FormPageId::ScheduleE, .numberText = "   7", .label = "AUTO & TRAVEL"},  // 211
    {.page = FormPageId::ScheduleE, .numberText = "   8", .label = "CLEANING"},  // 212
    {.page = FormPageId::ScheduleE, .numberText = "   9", .label = "COMMISSIONS"},  // 213
    {.page = FormPageId::ScheduleE, .numberText = "  10", .label = "INSURANCE"},  // 214
    {.page = FormPageId::ScheduleE, .numberText = "  11", .label = "LEGAL FEES"},  // 215
    {.page = FormPageId::ScheduleE, .numberText = "  12", .label = "MORTGAGE INT"},  // 216
    {.page = FormPageId::ScheduleE, .numberText = "  13", .label = "OTHER INTEREST"},  // 217
    {.page = FormPageId::ScheduleE, .numberText = "  14", .label = "REPAIRS"},  // 218
    {.page = FormPageId::ScheduleE, .numberText = "  15", .label = "SUPPLIES"},  // 219
    {.page = FormPageId::ScheduleE, .numberText = "  16", .label = "TAXS"},  // 220
    {.page = FormPageId::ScheduleE, .numberText = "  17", .label = "UTILITIES"},  // 221
    {.page = FormPageId::ScheduleE, .numberText = "  18", .label = "WAGES"},  // 222
    {.page = FormPageId::ScheduleE, .numberText = "  19", .label = "OTHER"},  // 223
    {.page = FormPageId::ScheduleE, .numberText = "  20", .label = "TOT EXPENSES", .computed = 1},  // 224
    {.page = FormPageId::ScheduleE, .numberText = "  21", .label = "DEPRECIATION"},  // 225
    {.page = FormPageId::ScheduleE, .numberText = "  22", .label = "TOT 20 PLUS 21", .computed = 1},  // 226
    {.page = FormPageId::ScheduleE, .numberText = "  27", .label = "NET PROFIT/LOSS", .computed = 1},  // 227
    {.page = FormPageId::ScheduleE, .numberText = "  28", .label = "NET FARM PROFITS"},  // 228
    {.page = FormPageId::ScheduleE, .numberText = "  29", .label = "TOTAL PROFIT/LOSS", .computed = 1},  // 229
    Spacer,  // 230
    Spacer,  // 231
    Spacer,  // 232
    Spacer,  // 233
    Spacer,  // 234
    // Schedule SE.
    {.page = FormPageId::ScheduleSE, .numberText = "   1", .label = "FARM P/L"},  // 235
    {.page = FormPageId::ScheduleSE, .numberText = "   2", .label = "NET FROM SCHEDULE C", .computed = 1},  // 236
    {.page = FormPageId::ScheduleSE, .numberText = "   3", .label = "TOT 1 + 2", .computed = 1},  // 237
    {.page = FormPageId::ScheduleSE, .numberText = "   4", .label = "MAX", .computed = 1},  // 238
    {.page = FormPageId::ScheduleSE, .numberText = "   5", .label = "TOT SS WAGES & TIPS"},  // 239
    {.page = FormPageId::ScheduleSE, .numberText = "   6", .label = "TOT 5 LESS 4", .computed = 1},  // 240
    {.page = FormPageId::ScheduleSE, .numberText = "   7", .label = "SMALLER OF 3 OR 6", .computed = 1},  // 241
    {.page = FormPageId::ScheduleSE, .numberText = "   9", .label = "TAX", .computed = 1},  // 242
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
    {.numberText = "END", .label = "END", .name = "end"},  // 255
});

static_assert(FormLines.size() == CatalogueRows);

// The number text without its leading blanks, as the paper form writes it.
constexpr std::string_view UnpaddedNumber(std::string_view numberText) {
    while (!numberText.empty() && numberText.front() == ' ') numberText.remove_prefix(1);
    return numberText;
}

// The first and last row of each page, by FormPageId; a page shows them
// all, in order, so a row of another page between them does not compile.
struct RowRange {
    std::int16_t first = -1;
    std::int16_t last = -1;
};
inline constexpr std::size_t FormPageCount = 9;

consteval std::array<RowRange, FormPageCount> RowsOfThePages() {
    std::array<RowRange, FormPageCount> ranges{};
    for (std::size_t index = 0; index < FormLines.size(); ++index) {
        if (FormLines[index].page == FormPageId::None) continue;
        RowRange& range = ranges.at(static_cast<std::size_t>(FormLines[index].page));
        if (range.first < 0) range.first = static_cast<std::int16_t>(index);
        if (range.last >= 0 && range.last + 1 != static_cast<int>(index)) throw "the rows of a page stand together";
        range.last = static_cast<std::int16_t>(index);
    }
    for (const RowRange& range : ranges)
        if (range.first < 0) throw "every page holds a row";
    return ranges;
}
inline constexpr std::array<RowRange, FormPageCount> FormPageRows = RowsOfThePages();

// The index of the one row on the page whose number text is `number` (as
// the paper form writes it: "8A", "1-5"). A number the page does not hold,
// or holds twice, does not compile.
consteval int LineOn(FormPageId page, std::string_view number) {
    std::size_t first = 0;
    std::size_t last = FormLines.size() - 1;
    if (page != FormPageId::None) {
        first = static_cast<std::size_t>(FormPageRows.at(static_cast<std::size_t>(page)).first);
        last = static_cast<std::size_t>(FormPageRows.at(static_cast<std::size_t>(page)).last);
    }
    int found = -1;
    for (std::size_t index = first; index <= last; ++index) {
        const LineEntry& row = FormLines[index];
        if (row.page != page || IsSpacer(row) || UnpaddedNumber(row.numberText) != number) continue;
        if (found >= 0) throw "two rows of the page have this number";
        found = static_cast<int>(index);
    }
    if (found < 0) throw "the page has no row of this number";
    return found;
}

}  // namespace tax1989
