// A test program ready to print: tables loaded, a small worked return, printer bytes split into lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/LineNames.h"
#include "support/TestProgram.h"

namespace tax1989::testing {

// A program as the menu leaves it when an action starts: tables loaded and
// the ActionText colours set.
struct PrintingProgram : TestProgram {
    PrintingProgram() {
        chooseColours();
        state.screen.console.setColours(state.screen.colours.ActionText);
    }
};

// A single filer with one exemption: wages 21500.00, other interest 312.45
// (Schedule B line 2), 2800.00 withheld; standard deduction 3100, exemption
// 2000, taxable income 16712.45, tax 2509 from the table row 16700-16750,
// refund 291.00. The computed lines are filled in as the recalculation
// leaves them (to the cent), so the printout needs no recalculation of its
// own and the printer tests do not move with the tax engine.
inline void FillWorkedReturn(LineValues& v) {
    namespace F = Form1040;
    v[F::FilingStatusCode] = 1;  // single
    v[F::ExemptionCount] = 1;
    v[F::Line7] = 21500;  // wages
    v[F::Line8A] = 312.45;  // interest, from Schedule B line 3
    v[F::Line23] = 21812.45;  // total income
    v[F::Line31] = 21812.45;  // adjusted gross income
    v[F::Line32] = 21812.45;
    v[F::Line34] = 3100;  // standard deduction
    v[F::Line35] = 18712.45;
    v[F::Line36] = 2000;  // one exemption
    v[F::Line37] = 16712.45;  // taxable income
    v[F::Line38] = 2509;  // tax
    v[F::Line40] = 2509;
    v[F::Line47] = 2509;
    v[F::Line53] = 2509;
    v[F::Line55] = 2509;  // total tax
    v[F::Line56] = 2800;  // federal tax withheld
    v[F::Line63] = 2800;  // total payments
    v[F::Line64] = 291;  // overpaid
    v[F::Line65] = 291;  // refund
    v[ScheduleA::Line3] = 1635.93;  // 7.5% of Form 1040 line 32
    v[ScheduleA::Line23] = 436.25;  // 2% of Form 1040 line 32
    v[ScheduleB::Line2] = 312.45;  // other interest
    v[ScheduleB::Line3] = 312.45;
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
