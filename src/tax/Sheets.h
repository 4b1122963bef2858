// The two sheets the recalculation is worked on: plain amounts, or amounts that record how each was worked.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "model/LineCatalogue.h"
#include "model/TaxTables.h"
#include "tax/Trace.h"

namespace tax1989 {

// The rule of a line that a path of the run leaves at the 0 it started with.
inline constexpr std::string_view NotWorkedRule = "NOT WORKED ON THIS RETURN";

// The lines as plain doubles: what every run that asks for no explanation
// works on. Every call inlines to the bare arithmetic, and the names and
// words of the recording sheet are never made.
class PlainSheet {
public:
    using Value = double;
    using Condition = bool;

    // A sheet for figures alone, with no lines.
    PlainSheet() = default;
    explicit PlainSheet(LineValues& values) : values_(&values) {}

    double operator[](int line) const { return (*values_)[static_cast<std::size_t>(line)]; }
    void set(int line, double value) const { (*values_)[static_cast<std::size_t>(line)] = value; }
    static double figure(double value, const FigureNote& /*note*/) { return value; }
    static double zero() { return 0; }
    template <typename Words>
    static double rule(double value, Words&& /*words*/) {
        return value;
    }
    // A step worked by a function of its own, such as the exact rate.
    static double apply(Operation /*operation*/, double value, std::initializer_list<double> /*operands*/) {
        return value;
    }
    // Lines first to last added in increasing index order, starting from 0,
    // leaving out `except` (a line, or -1 for none).
    double sum(int first, int last) const {
        double total = 0;
        for (int line = first; line <= last; ++line) total += (*values_)[static_cast<std::size_t>(line)];
        return total;
    }
    double sum(int first, int last, int except) const {
        double total = 0;
        for (int line = first; line <= last; ++line)
            if (line != except) total += (*values_)[static_cast<std::size_t>(line)];
        return total;
    }
    // Lines the run clears, which only some paths write.
    void clear(int line) const { set(line, 0); }
    // Whether the run stops here: the lines still cleared keep their 0.
    static bool stopsWhen(bool condition, std::span<const int> /*lines*/) { return condition; }

private:
    LineValues* values_ = nullptr;
};

// The lines with every step recorded: each read, figure and operation, and
// for each line the step of its last write.
class TracingSheet {
public:
    using Value = Traced;
    using Condition = TracedCondition;

    TracingSheet(LineValues& values, Trace& trace) : values_(values), trace_(trace) {}

    Traced operator[](int line) const {
        const double value = values_[static_cast<std::size_t>(line)];
        Step step(Operation::Line, value);
        step.line = line;
        return {.value = value, .trace = &trace_, .step = trace_.add(std::move(step))};
    }
    void set(int line, const Traced& value) const {
        values_[static_cast<std::size_t>(line)] = value.value;
        trace_.write(line, value.step);
    }
    Traced figure(double value, const FigureNote& note) const {
        Step step(Operation::Figure, value);
        step.words = note.name;
        step.source = note.source;
        return {.value = value, .trace = &trace_, .step = trace_.add(std::move(step))};
    }
    Traced zero() const { return figure(0, {}); }
    template <typename Words>
    Traced rule(const Traced& value, Words&& words) const {
        Step step(Operation::Rule, value.value);
        step.words = std::forward<Words>(words)();
        step.operands = {value.step};
        return {.value = value.value, .trace = &trace_, .step = trace_.add(std::move(step))};
    }
    Traced apply(Operation operation, double value, std::initializer_list<Traced> operands) const {
        Step step(operation, value);
        for (const Traced& operand : operands) step.operands.push_back(operand.step);
        return {.value = value, .trace = &trace_, .step = trace_.add(std::move(step))};
    }
    Traced sum(int first, int last, int except = -1) const {
        double total = 0;
        Step step(Operation::Sum);
        for (int line = first; line <= last; ++line) {
            if (line == except) continue;
            const Traced read = (*this)[line];
            total += read.value;
            step.operands.push_back(read.step);
        }
        step.value = total;
        return {.value = total, .trace = &trace_, .step = trace_.add(std::move(step))};
    }
    void clear(int line) const {
        set(line, rule(zero(), [] { return std::string(NotWorkedRule); }));
    }
    // A line still cleared when the run stops takes the condition as its
    // reason: 0, since it held.
    bool stopsWhen(const TracedCondition& condition, std::span<const int> lines) const {
        if (!condition.holds) return false;
        for (const int line : lines) {
            const Step& last = trace_[trace_.stepOfLine(line)];
            if (last.operation != Operation::Rule || last.words != NotWorkedRule) continue;
            const Traced zero = this->zero();
            set(line, Choose(condition, zero, zero));
        }
        return true;
    }

private:
    LineValues& values_;
    Trace& trace_;
};

}  // namespace tax1989
