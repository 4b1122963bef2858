// The embedded item list from which start-up reads every fixed table, front to back.
#include "model/DataItems.h"

namespace tax1989 {

namespace {

// The order is the loaders' order; each loader takes exactly its own items.
constexpr std::string_view Items[] = {
    // Key names, read and dropped at start-up.
    "R", "L", "D", "U", "ESC", "RET", "END",
    // Menu texts; "END" closes the list and is an item of its own.
    "1 OF 2 1040",
    "2 OF 2 1040",
    "A SCHEDULE",
    "B SCHEDULE",
    "C SCHEDULE",
    "D SCHEDULE",
    "D PAGE 2",
    "E SCHEDULE",
    "SE SCHEDULE",
    "LOAD FILE",
    "FILE SAVE",
    "TAX RETURN PRINTED",
    "VARIABLE LIST TO PRINTER",
    "ZERO ALL VARIABLES",
    "RETURN TO DOS",
    "TAX TABLE",
    "END",
    // Key codes: Right, Left, Down, Up, Enter, Esc, F1.
    "77", "75", "80", "72", "13", "27", "59",
    // Line catalogue: number text, then label ("*" marks a computed line).
    "AGE", "HOW MANY +65", // 0
    "1-5", "FILING STATUS", // 1
    "6A-E", "EXEMPTIONS", // 2
    "7", "WAGES", // 3
    "8A", "*INTEREST", // 4
    "8B", "TAX EX INT", // 5
    "9", "*DIVIDEND", // 6
    "10", "TAX REFUNDS", // 7
    "11", "ALIM REC", // 8
    "12", "*BUS INCOME", // 9
    "13", "*CAP GAINS", // 10
    "14", "C G DIST", // 11
    "15", "OTHER GAINS", // 12
    "16B", "TAXED IRA", // 13
    "17B", "TAXED PENS.", // 14
    "18", "*RENTS", // 15
    "19", "FARM P/L", // 16
    "20", "UNEMPLOYMENT", // 17
    "21B", "TAXED SS", // 18
    "22", "OTHER INCOME", // 19
    "23", "*TOTAL INCOME", // 20
    "24", "YOUR IRA", // 21
    "25", "SPOUSE IRA", // 22
    "26", "SELF EMP DED", // 23
    "27", "KEOGH", // 24
    "28", "PENALY ON WITH", // 25
    "29", "ALIMONY PD", // 26
    "30", "*TOTAL ADJ.", // 27
    "31", "*ADJUSTED GROSS", // 28
    ".", ".", // 29
    ".", ".", // 30
    ".", ".", // 31
    ".", ".", // 32
    "32", "*ADJUSTED GROSS", // 33
    "33A", "# BLIND 65+", // 34
    "34", "*DEDUCTION", // 35
    "35", "*32 LESS 34", // 36
    "36", "*EXEMPTIONS", // 37
    "37", "*TAXABLE INCOME", // 38
    "38", "*TAX", // 39
    "39", "ADDITIONAL TAX", // 40
    "40", "*38 PLUS 39", // 41
    "41", "CREDIT FOR CARE", // 42
    "42", "CREDIT FOR OLD", // 43
    "43", "FOREIGN CREDIT", // 44
    "44", "BUS CREDIT", // 45
    "45", "PRIOR YEAR CREDIT", // 46
    "46", "*TOTAL 41-45", // 47
    "47", "*40 LESS 46", // 48
    "48", "*SELF-EMP TAX", // 49
    "49", "ALT MIN", // 50
    "50", "RECAPTURE TAX", // 51
    "51", "SS TAX", // 52
    "52", "TAX ON IRA", // 53
    "53", "*TOT 47-52", // 54
    "54", "MEDICARE P", // 55
    "55", "*TOT 53-54", // 56
    "56", "FED WITHHELD", // 57
    "57", "1989 EST PAY", // 58
    "58", "EARN INC CRED", // 59
    "59", "FORM 4868", // 60
    "60", "EXCESS SS", // 61
    "61", "FUEL CREDIT", // 62
    "62", "INVEST CRED", // 63
    "63", "*TOT 54-60", // 64
    "64", "*OVER PAYMENT", // 65
    "65", "*REFUND", // 66
    "66", "TO PAY 1990", // 67
    "67", "*YOU OWE", // 68
    "68", "PENALTY", // 69
    ".", ".", // 70
    ".", ".", // 71
    "1A", "MEDICINE & DOCTORS", // 72
    "1B", "OTHER", // 73
    "2", "*1A PLUS 1B", // 74
    "3", "*7.5% OF GROSS", // 75
    "4", "*TOT MEDICAL", // 76
    "5", "STATE & L TAX", // 77
    "6", "REAL E TAX", // 78
    "7", "OTHER TAX", // 79
    "8", "*TOT TAX", // 80
    "9A", "MORTGAGE INT", // 81
    "9B", "MORT INT -IND", // 82
    "10", "POINTS", // 83
    "11", "INVEST INT", // 84
    "12A", "PERS. INT", // 85
    "12B", "*DED P INT.", // 86
    "13", "*TOT INT", // 87
    "14", "CASH CONTRIBS", // 88
    "15", "OTHER CONTRIBS", // 89
    "16", "CARRYOVER", // 90
    "17", "*TOT CONTRIBS", // 91
    "18", "CASUALTY LOSS", // 92
    "19", "MOVING EXP", // 93
    "20", "UNREIMB EMP EXP", // 94
    "21", "OTHER EXP", // 95
    "22", "*TOT 20 PLUS 21", // 96
    "23", "*2% OF GROSS", // 97
    "24", "*22 LESS 23", // 98
    "25", "OTHER DEDS", // 99
    "26", "*TOT DEDUCTIONS", // 100
    ".", ".", // 101
    ".", ".", // 102
    ".", ".", // 103
    ".", ".", // 104
    ".", ".", // 105
    "1", "MORT INT EARNED", // 106
    "2", "OTHER INT", // 107
    "3", "*TOT INT", // 108
    "4", "DIVIDENDS", // 109
    "5", "*TOT DIVID", // 110
    "6", "CAP DISTRIB", // 111
    "7", "NON TAX DIST.", // 112
    "8", "*6 PLUS 7", // 113
    "9", "*5 LESS 8", // 114
    ".", ".", // 115
    ".", ".", // 116
    ".", ".", // 117
    ".", ".", // 118
    ".", ".", // 119
    "1", "GROSS SALES", // 120
    "2", "RETURNS", // 121
    "3", "*1 LESS 2", // 122
    "4", "COST OF GOODS", // 123
    "5", "*3 LESS 4", // 124
    "6", "OTHER INCOME", // 125
    "7", "*GROSS INCOME", // 126
    "8", "ADVERTISING", // 127
    "9", "BAD DEBT", // 128
    "10", "CAR EXP", // 129
    "11", "COMMISSIONS", // 130
    "12", "DEPLETIONS", // 131
    "13", "DEPRECIATION", // 132
    "14", "EMPL BENES", // 133
    "15", "FREIGHT", // 134
    "16", "INSURANCE", // 135
    "17A", "MORT INT", // 136
    "17B", "OTHER INT", // 137
    "18", "LEGAL FEES", // 138
    "19", "OFFICE EXP", // 139
    "20", "PENSION PLANS", // 140
    "21A", "EQUIP RENT", // 141
    "21B", "PROP RENT", // 142
    "22", "REPAIRS", // 143
    "23", "SUPPLIES", // 144
    "24", "TAXES", // 145
    "25A", "TRAVEL", // 146
    "25B", "MEALS", // 147
    "25C", "*20% OF 25B", // 148
    "25D", "*25B LESS 25C", // 149
    "26", "UTILITIES", // 150
    "27", "WAGES-CR", // 151
    "28", "OTHER EXP", // 152
    "29", "*TOT DEDUCTS", // 153
    "30", "*NET PROFIT/LOSS", // 154
    ".", ".", // 155
    ".", ".", // 156
    ".", ".", // 157
    ".", ".", // 158
    ".", ".", // 159
    ".", ".", // 160
    "1", "TOT STOCK SALE", // 161
    "2A", "SHORT STOCK SALE", // 162
    "2B", "D1 AMOUNTS", // 163
    "2C", "*TOTAL 2A+2B", // 164
    "2D", "OTHER ST", // 165
    "3", "SHORT HOME GAIN FORM 2119", // 166
    "4", "SHORT GAIN FORM 6252", // 167
    "5", "NET P/L PARTNERSHIP", // 168
    "6", "SHORT LOSS CARRYOVER", // 169
    "8", "*NET SHORT GAIN/LOSS", // 170
    "9A", "LONG STOCK SALE", // 171
    "9B", "D1 AMOUNTS", // 172
    "9C", "*TOTAL 9A+9B", // 173
    "9D", "OTHER", // 174
    "10", "GAIN FROM HOME FORM 2119", // 175
    "11", "GAINS FORM 6252", // 176
    "12", "NET P/L PARTNERSHIP", // 177
    "13", "CAP GAIN DISTRIB.", // 178
    "14", "GAINS FORM 4797", // 179
    "15", "LONG LOSS CARRYOVER", // 180
    "17", "*NET LONG GAIN/LOSS", // 181
    "18", "*LINES 8 + 17", // 182
    "19", "*CAPITAL LOSS", // 183
    "20", "*1040 L37", // 184
    "21", "*LOSS FROM 19", // 185
    "22", "*1040 L36", // 186
    "23", "*TOT 20+21+22", // 187
    "24", "*SMALLER 21/23", // 188
    "25", "*LINE 8", // 189
    "26", "*LINE 17", // 190
    "27", "*LINE 24", // 191
    "28", "*26 PLUS 27", // 192
    "29", "*25-28", // 193
    "30", "*LINE 17", // 194
    "31", "*LINE 8", // 195
    "32", "*LINE24", // 196
    "33", "*LINE 25", // 197
    "34", "*32-33", // 198
    "35", "*31+34", // 199
    "36", "*LINE 30-35", // 200
    "40", "*1040 LINE 22", // 201
    "41", "*SCHED C FROM 1040", // 202
    "42", "*SCHED D FROM 1040", // 203
    "43", "*SCHED E FROM 1040", // 204
    "44", "SCHED F FROM 1040", // 205
    "45", "OTHER", // 206
    "46", "*TOTAL 40 TO 45", // 207
    "4", "RENTS", // 208
    "5", "ROYALITIES", // 209
    "6", "ADVERTISING", // 210
    "7", "AUTO & TRAVEL", // 211
    "8", "CLEANING", // 212
    "9", "COMMISSIONS", // 213
    "10", "INSURANCE", // 214
    "11", "LEGAL FEES", // 215
    "12", "MORTGAGE INT", // 216
    "13", "OTHER INTEREST", // 217
    "14", "REPAIRS", // 218
    "15", "SUPPLIES", // 219
    "16", "TAXS", // 220
    "17", "UTILITIES", // 221
    "18", "WAGES", // 222
    "19", "OTHER", // 223
    "20", "*TOT EXPENSES", // 224
    "21", "DEPRECIATION", // 225
    "22", "*TOT 20 PLUS 21", // 226
    "27", "*NET PROFIT/LOSS", // 227
    "28", "NET FARM PROFITS", // 228
    "29", "*TOTAL PROFIT/LOSS", // 229
    ".", ".", // 230
    ".", ".", // 231
    ".", ".", // 232
    ".", ".", // 233
    ".", ".", // 234
    "1", "FARM P/L", // 235
    "2", "*NET FROM SCHEDULE C", // 236
    "3", "*TOT 1 + 2", // 237
    "4", "*MAX", // 238
    "5", "TOT SS WAGES & TIPS", // 239
    "6", "*TOT 5 LESS 4", // 240
    "7", "*SMALLER OF 3 OR 6", // 241
    "9", "*TAX", // 242
    ".", ".", // 243
    ".", ".", // 244
    ".", ".", // 245
    ".", ".", // 246
    ".", ".", // 247
    ".", ".", // 248
    ".", ".", // 249
    ".", ".", // 250
    ".", ".", // 251
    ".", ".", // 252
    ".", ".", // 253
    ".", ".", // 254
    "END", "END", // 255
    // Rate schedules: for each filing status 1 to 5, rows 1 to 5 of
    // (upper limit, tax at the lower limit, rate above it).
    "0", "0", "0", "18550", "0", ".15", "44900", "2782.5", ".28", "93130", "10160.5", ".33", "0", "0", "1",
    "0", "0", "0", "30950", "0", ".15", "74850", "4642.5", ".28", "155320", "16934.5", ".33", "0", "0", "1",
    "0", "0", "0", "15475", "0", ".15", "37425", "2321.25", ".28", "117895", "8467.25", ".33", "0", "0", "1",
    "0", "0", "0", "24850", "0", ".15", "64200", "3727.5", ".28", "128810", "14745.5", ".33", "0", "0", "1",
    "0", "0", "0", "30950", "0", ".15", "74850", "4642.5", ".28", "155320", "16934.5", ".33", "0", "0", "1",
    // Standard deduction by column (single; joint and widow; separate;
    // head of household) and number of age-65 or blindness boxes 0 to 4.
    "3100", "3850", "4600", "4600", "4600",
    "5200", "5800", "6400", "7000", "7600",
    "2600", "3200", "3800", "4400", "5000",
    "4550", "5300", "6050", "6050", "6050",
    // Base tax above the last limit of each schedule: the tax that row 4
    // gives at its own limit, so the tax keeps rising past it.
    "26076.4", "43489.6", "35022.35", "36066.8", "43489.6",
};

}  // namespace

// The span covers static storage and its views point at literals, so both stay valid for the whole
// run. Items carry no keys: DataItemReader knows only a position, so an item added or removed
// shifts all later ones, and the loader that takes them must change with it. Numbers are texts
// until read: nextNumber accepts "2782.5" and ".15", while nextInteger stops at the dot and
// throws. "END" is no unique marker either: it is a key name, the close of the menu texts and both
// halves of catalogue row 255, so its meaning depends on where the reader stands.
std::span<const std::string_view> DataItems() { return Items; }

}  // namespace tax1989
