// A test program ready to print: tables loaded, a small worked return, printer bytes split into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/TestProgram.h"

namespace tax1989::testing {

// A program as the menu leaves it when an action starts: tables loaded and
// the ActionText colours set.
struct PrintingProgram : TestProgram {
    PrintingProgram() {
        loadTables();
        state.console.setColours(state.colours.ActionText);
    }
};

// A single filer with one exemption: wages 21500.00, other interest 312.45
// (Schedule B line 2), 2800.00 withheld; standard deduction 3100, exemption
// 2000, taxable income 16712.45, tax 2509 from the table row 16700-16750,
// refund 291.00. The computed lines are filled in as the recalculation
// leaves them (to the cent), so the printout needs no recalculation of its
// own and the printer tests do not move with the tax engine.
inline void FillWorkedReturn(LineValues& v) {
    v[1] = 1;             // filing status: single
    v[2] = 1;             // exemptions
    v[3] = 21500;         // Form 1040 line 7: wages
    v[4] = 312.45;        // line 8A: interest, from Schedule B line 3
    v[20] = 21812.45;     // line 23: total income
    v[28] = 21812.45;     // line 31: adjusted gross income
    v[33] = 21812.45;     // line 32
    v[35] = 3100;         // line 34: standard deduction
    v[36] = 18712.45;     // line 35
    v[37] = 2000;         // line 36: one exemption
    v[38] = 16712.45;     // line 37: taxable income
    v[39] = 2509;         // line 38: tax
    v[41] = 2509;         // line 40
    v[48] = 2509;         // line 47
    v[54] = 2509;         // line 53
    v[56] = 2509;         // line 55: total tax
    v[57] = 2800;         // line 56: federal tax withheld
    v[64] = 2800;         // line 63: total payments
    v[65] = 291;          // line 64: overpaid
    v[66] = 291;          // line 65: refund
    v[75] = 1635.93;      // Schedule A line 3: 7.5% of line 32
    v[97] = 436.25;       // Schedule A line 23: 2% of line 32
    v[107] = 312.45;      // Schedule B line 2: other interest
    v[108] = 312.45;      // Schedule B line 3
}

// The printer stream cut at every CR LF; a last piece without CR LF is kept.
inline std::vector<std::string> PrinterLines(std::string_view bytes) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t end = bytes.find("\r\n");
        if (end == std::string_view::npos) break;
        lines.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end + 2);
    }
    if (!bytes.empty()) lines.emplace_back(bytes);
    return lines;
}

}  // namespace tax1989::testing
