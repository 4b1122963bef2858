// The record of how the recalculation worked each line: every operation it ran, its operands and their values.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "model/LineCatalogue.h"

namespace tax1989 {

// What one step of the arithmetic does with its operands (earlier steps), in
// the order given. Each is exactly the floating-point operation the
// recalculation runs, so a step evaluated again from its operands' values
// gives its own value bit for bit.
enum class Operation : std::uint8_t {
    Line,  // the value of a line, no operands
    Figure,  // a figure of the law (or a plain 0), no operands
    Sum,  // 0 + the operands, from the first to the last
    Plus,  // a + b
    Minus,  // a - b
    Times,  // a x b
    Negate,  // -a
    LargerOf,  // b if b > a, else a
    SmallerOf,  // b if b < a, else a
    Choice,  // b if the condition a holds, else c
    Less,  // conditions: 1 when they hold, else 0
    AtMost,
    AtLeast,
    Greater,
    Equal,
    Both,  // a and b both hold
    Not,  // a does not hold
    RowMiddle,  // the middle of a's row of width b: floor(a / b) x b + b / 2
    NearestDollar,  // floor(a + 0.5)
    ShownCents,  // a at the cents a field with two decimals shows
    RateExact,  // a x the exact rate b / c, as Schedule SE line 9 works it
    RateExactToCent,  // the same to the nearest cent, half up, as Form 1040 line 48 takes it
    Rule,  // a itself, under the rule of the law that chose it
};

// The name the explanations and the JSON give an operation.
std::string_view OperationName(Operation operation);

// One step: its operation, its value, and what it was worked from.
struct Step {
    explicit Step(Operation kind, double amount = 0) : operation(kind), value(amount) {}

    Operation operation = Operation::Figure;
    double value = 0;
    int line = -1;  // the line read, for Operation::Line
    std::string words;  // a figure's name, or the rule of a Rule step
    std::string_view source;  // where the law tables take a figure from
    std::vector<int> operands;  // earlier steps
};

// Every step of one recalculation, and the step that last wrote each line.
class Trace {
public:
    Trace() { lineSteps_.fill(NotWritten); }

    int add(Step step) {
        steps_.push_back(std::move(step));
        return static_cast<int>(steps_.size()) - 1;
    }
    void write(int line, int step) { lineSteps_.at(static_cast<std::size_t>(line)) = step; }

    const Step& operator[](int step) const { return steps_.at(static_cast<std::size_t>(step)); }
    // The step whose value the line holds, or NotWritten for a line the
    // recalculation left as typed.
    int stepOfLine(int line) const { return lineSteps_.at(static_cast<std::size_t>(line)); }
    std::size_t size() const { return steps_.size(); }

    static constexpr int NotWritten = -1;

private:
    std::vector<Step> steps_;
    std::array<int, CatalogueRows> lineSteps_{};
};

// A value as the recording sheet works it: the double itself and the step
// that gave it. Every operation on it records a step.
struct Traced {
    double value = 0;
    Trace* trace = nullptr;
    int step = Trace::NotWritten;
};

// A condition as the recording sheet works it.
struct TracedCondition {
    bool holds = false;
    Trace* trace = nullptr;
    int step = Trace::NotWritten;
};

// The step of an operation on earlier values.
Traced Record(Operation operation, double value, std::initializer_list<int> operands, Trace* trace);

// The plain arithmetic, which the recalculation runs when nothing is
// recorded. The Traced overloads below run exactly these and record them.
inline double LargerOf(double a, double b) { return b > a ? b : a; }
inline double SmallerOf(double a, double b) { return b < a ? b : a; }
inline double Choose(bool condition, double then, double otherwise) { return condition ? then : otherwise; }
inline bool Both(bool a, bool b) { return a && b; }
inline bool Not(bool a) { return !a; }
inline double ValueOf(double value) { return value; }
inline bool Holds(bool condition) { return condition; }

inline double ValueOf(const Traced& value) { return value.value; }
inline bool Holds(const TracedCondition& condition) { return condition.holds; }

inline Traced operator+(const Traced& a, const Traced& b) {
    return Record(Operation::Plus, a.value + b.value, {a.step, b.step}, a.trace);
}
inline Traced operator-(const Traced& a, const Traced& b) {
    return Record(Operation::Minus, a.value - b.value, {a.step, b.step}, a.trace);
}
inline Traced operator*(const Traced& a, const Traced& b) {
    return Record(Operation::Times, a.value * b.value, {a.step, b.step}, a.trace);
}
inline Traced operator-(const Traced& a) { return Record(Operation::Negate, -a.value, {a.step}, a.trace); }
inline Traced LargerOf(const Traced& a, const Traced& b) {
    return Record(Operation::LargerOf, LargerOf(a.value, b.value), {a.step, b.step}, a.trace);
}
inline Traced SmallerOf(const Traced& a, const Traced& b) {
    return Record(Operation::SmallerOf, SmallerOf(a.value, b.value), {a.step, b.step}, a.trace);
}
inline Traced Choose(const TracedCondition& condition, const Traced& then, const Traced& otherwise) {
    return Record(Operation::Choice, Choose(condition.holds, then.value, otherwise.value),
                  {condition.step, then.step, otherwise.step}, then.trace);
}

TracedCondition RecordCondition(Operation operation, bool holds, std::initializer_list<int> operands, Trace* trace);
inline TracedCondition operator<(const Traced& a, const Traced& b) {
    return RecordCondition(Operation::Less, a.value < b.value, {a.step, b.step}, a.trace);
}
inline TracedCondition operator<=(const Traced& a, const Traced& b) {
    return RecordCondition(Operation::AtMost, a.value <= b.value, {a.step, b.step}, a.trace);
}
inline TracedCondition operator>=(const Traced& a, const Traced& b) {
    return RecordCondition(Operation::AtLeast, a.value >= b.value, {a.step, b.step}, a.trace);
}
inline TracedCondition operator>(const Traced& a, const Traced& b) {
    return RecordCondition(Operation::Greater, a.value > b.value, {a.step, b.step}, a.trace);
}
inline TracedCondition operator==(const Traced& a, const Traced& b) {
    return RecordCondition(Operation::Equal, a.value == b.value, {a.step, b.step}, a.trace);
}
inline TracedCondition Both(const TracedCondition& a, const TracedCondition& b) {
    return RecordCondition(Operation::Both, a.holds && b.holds, {a.step, b.step}, a.trace);
}
inline TracedCondition Not(const TracedCondition& a) {
    return RecordCondition(Operation::Not, !a.holds, {a.step}, a.trace);
}

}  // namespace tax1989
